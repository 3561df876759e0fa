#pragma once

#include "engine/scene/component.h"

namespace engine {
class NavMeshObstacle;
class Template;
}  // namespace engine

namespace SceneMap {

enum class eSelectiveObstacleType : std::int32_t {
    Level = 0,
    Sex = 1,
    Vocation = 2,
    StandPoint = 3,
    Max = 4
};

/// A way that is open to some players and closed to others: its navigation obstacle blocks unless the
/// selection matches its type and value.
class SelectiveObstacle : public engine::Component {
public:
    static void Describe(engine::Type<SelectiveObstacle>& type);

    eSelectiveObstacleType mType = eSelectiveObstacleType::StandPoint;
    std::int32_t mValue = 0;

    void SetActive(bool value);
    /// Authoring: gives the node its obstacle box, on the wall layer.
    void Init();

private:
    void DidWake() override;

    engine::Handle<engine::NavMeshObstacle> mObstacle;
};

/// Authoring: places an NPC's model in a map.
class SceneNPC : public engine::Component {
public:
    static void Describe(engine::Type<SceneNPC>& type);

    void FlushShowModle(engine::Shared<engine::Template> model);

    std::int32_t posx = 0;
    std::int32_t posz = 0;
    std::int32_t modelID = 0;
    std::string modelAssetBundle;
    std::string modelName;

private:
    void DidStart() override;

    engine::Shared<engine::Template> showModel;
    engine::Handle<engine::Node> _npcModel;
};

}  // namespace SceneMap
