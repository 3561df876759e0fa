#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/object.h"

namespace ConfigData {
class RawFile;
}
namespace SceneMap {
class SceneObjConfig;
}

namespace SceneEditor {

enum class SETriggerRectType : std::int32_t {
    eSpawn = 0,
    eObstacle = 1,
    eEvent = 2,
    eEntryPoint = 3,
    eTeleport = 4,
    eAttribute = 5,
};

/// A rectangle of the ground plane from the scene editor: x from left to right, z from bottom to top. An
/// obstacle or event rectangle shows and hides the effects that it names.
class SETriggerRectData : public engine::Object {
public:
    std::int32_t id = 0;
    std::string name;
    std::int32_t tag = 0;
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    /// The names of the scene objects; none when the record has no names.
    std::optional<std::vector<std::string>> args;

    /// Binds the named objects of the map's effect layer, once.
    void Initialize();
    bool IsActive() const { return m_active; }
    /// A change shows or hides the objects and the rectangle's navigation obstacle.
    void SetIsActive(bool active);
    void ActiveSceneObj();
    void DisactiveSceneObj();
    bool Intersect(float x, float y) const;
    /// Marks the cells of the ground grid's obstacle layer, ends included.
    void WriteObstacle(std::uint8_t flag) const;

    const std::optional<std::vector<engine::Shared<SceneMap::SceneObjConfig>>>& SceneObjConfigList() const {
        return m_sceneObjConfigList;
    }

    void Read(ConfigData::RawFile& file);
    void Write(ConfigData::RawFile& file) const;

private:
    bool m_active = false;
    std::optional<std::vector<engine::Shared<SceneMap::SceneObjConfig>>> m_sceneObjConfigList;
};

}  // namespace SceneEditor
