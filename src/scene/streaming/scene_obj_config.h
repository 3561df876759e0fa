#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/base/handle.h"
#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/math/vector.h"
#include "resources/assets/asset_ref.h"
#include "scene/editor/light_map_config.h"

namespace ConfigData {
class RawFile;
}
namespace engine {
class Component;
class Node;
class Template;
}  // namespace engine
namespace GameLogic {
class ISceneObj;
}

namespace SceneMap {

/// One scene object of a map's editor data. One with a bound radius above zero streams: it loads and shows
/// when the visible sphere reaches it, and hides when the sphere leaves it.
class SceneObjConfig : public engine::Object {
public:
    /// Seconds after leaving the bound that an object becomes due for killing.
    static inline float LeaveKillTime = 30;

    std::string name;
    bool isTriggerReferenced = false;
    std::string templateName;
    std::string assetBundleName;
    engine::Vector3 position{0};
    engine::Quaternion rotation;
    engine::Vector3 scale{1};
    /// None when the record has no entries.
    std::optional<std::unordered_map<std::string, LightMapConfig>> lightMapping;
    engine::Vector3 activeBoundOffset{0};
    float activeBoundRadius = 0;
    std::int32_t activeLOD = 0;

    /// The sphere's radius is compared squared and the bound radius as it is: a bound of 9 is reached at
    /// sqrt(R * R + 9). Heights do not count.
    bool CheckIsVisible(engine::Vector3 input_pos, float input_radius) const;
    void OnEnterBound();
    void OnLeaveBound();
    void OnLoadSceneObject(const engine::Values& args, const engine::Shared<engine::Template>& asset,
                           const Loaders::AssetRef& handle);
    void CheckKill();
    /// For good: later loads deliver nothing.
    void Kill();
    void SetParent(engine::Handle<engine::Node> parent) { mParent = std::move(parent); }
    void InitGeometryInfo(engine::Handle<engine::Node> /*object*/) {}

    bool IsActive() const { return mIsActive; }
    bool IsLoading() const { return mIsLoading; }
    bool IsKilled() const { return mIsKilled; }
    float KillTime() const { return mKillTime; }
    /// The scene object of the clone, while it lives.
    GameLogic::ISceneObj* SceneObj() const;

    void Read(ConfigData::RawFile& file);
    void Write(ConfigData::RawFile& file) const;

private:
    engine::Handle<engine::Component> mISceneObj;
    engine::Handle<engine::Node> mParent;
    float mKillTime = 0;
    bool mIsLoading = false;
    bool mIsKilled = false;
    bool mIsActive = false;
};

/// Places a clone of a scene object's template: its placement, its name, its light maps, and a holder of the
/// asset handle for its life. Under `parent`, or a root of the active scene.
engine::Handle<engine::Node> CloneSceneObject(const engine::Template& asset, const Loaders::AssetRef& handle,
                                              engine::Handle<engine::Node> parent,
                                              const SceneObjConfig& config);

}  // namespace SceneMap
