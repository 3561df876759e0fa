#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "scene/loading/ground_effect_config.h"

namespace engine {
class Node;
class TextAsset;
}  // namespace engine
namespace SceneMap {
class AreaTriggerManager;
}

namespace SceneMap {

enum class ChildSceneOp : std::int32_t { eNone = 0, eSetThisMapOnly = 1 };

/// A scene that a map loads beside its own.
struct ChildScene {
    static void Describe(engine::Type<ChildScene>& type);

    std::string abname;
    std::string scenename;
    bool isMainScene = false;
    std::optional<std::vector<ChildSceneOp>> PostLoadOperation;
};

/// The resource node of a map, tagged "MapResInfoNode": the parts of the map that code switches, and its
/// ground effects.
class MapResInfo : public engine::Component {
public:
    static constexpr std::string_view kTag = "MapResInfoNode";

    static void Describe(engine::Type<MapResInfo>& type);

    /// Appends the fog that the scene has now.
    void AddCurFogConfig();
    bool IsDone() const { return m_ChildScenes.empty(); }
    engine::Routine LoadChildMap();
    /// Hides the roots before `index` and shows the others; nothing for an index out of range.
    void SetLOD(int index);
    void TestLOD();
    void InitializeLOD();
    void EnableNavMeshObstacle();

    std::string _mapName = "mapName";
    engine::Handle<engine::Node> _navRoot;
    engine::Handle<engine::Node> _runtimeLightRoot;
    engine::Handle<engine::Node> _thisMapOnly;
    /// The map's train centre with its stations, a component of the creature kinds.
    engine::Handle<engine::Component> _trainServerCenter;
    engine::Handle<AreaTriggerManager> _areaTriggerMgr;
    engine::Handle<engine::Node> _movieCamRoot;
    engine::Handle<engine::Node> _selectiveObstacleRoot;
    GroundList<Ground_FogEffectConfig> _Ground_FogEffectConfig;
    GroundList<Ground_CameraEffectConfig> _Ground_CameraEffectConfig;
    GroundList<Ground_RunEffectConfig> _Ground_RunEffectConfig;
    GroundList<Ground_EnvirBGMEffectConfig> _Ground_EnvirBGMEffectConfig;
    GroundList<Ground_EnvirSoundEffectConfig> _Ground_EnvirSoundEffectConfig;
    GroundList<Ground_EnvirVoiceEffectConfig> _Ground_EnvirVoiceEffectConfig;
    engine::Shared<engine::TextAsset> GroundEventConfigAsset;
    std::vector<engine::Handle<engine::Node>> SceneLODRoot;
    std::vector<ChildScene> m_ChildScenes;
    std::int32_t LOD = 0;

private:
    void DidWake() override;
};

/// Places its node on the ground of the grid, late in each frame.
class GroundDetection : public engine::Component {
public:
    static void Describe(engine::Type<GroundDetection>& type);

    bool detectPos = false;
    bool detectNormal = false;
    engine::Vector3 offset{0};

private:
    void LateStep() override;
};

/// Shows the nodes of its list when asked.
class SceneLoadAction : public engine::Component {
public:
    static void Describe(engine::Type<SceneLoadAction>& type);

    void ActiveWhenLoad();

    std::vector<engine::Handle<engine::Node>> objects;
};

}  // namespace SceneMap
