/*
 * Holds what a loaded map brings along as a scene component: its ground effect lists, child
 * scenes, detail roots and navigation obstacles. On waking it fills the effect lists from a text
 * asset and makes sure that there is a fog list. Child scenes are loaded afterwards by a routine,
 * which can supply the node that the detail roots are looked up under, so the detail setup has to
 * follow it where a child scene provides that node. Two small components beside it keep a node on
 * the grid's ground and switch on a set of nodes.
 */
#include "scene/loading/map_res_info.h"

#include "engine/assets/kinds/text_asset.h"
#include "engine/base/log.h"
#include "engine/math/rotation.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/render/view/environment.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/types/type.h"
#include "scene/areas/area_trigger_manager.h"
#include "scene/grid/grid_map.h"
#include "scene/loading/scene_loader.h"

namespace SceneMap {

void ChildScene::Describe(engine::Type<ChildScene>& type) {
    type.Field("abname", &ChildScene::abname)
        .Field("scenename", &ChildScene::scenename)
        .Field("isMainScene", &ChildScene::isMainScene)
        .Field("PostLoadOperation", &ChildScene::PostLoadOperation);
}

void MapResInfo::Describe(engine::Type<MapResInfo>& type) {
    type.Field("_mapName", &MapResInfo::_mapName)
        .Field("_navRoot", &MapResInfo::_navRoot)
        .Field("_runtimeLightRoot", &MapResInfo::_runtimeLightRoot)
        .Field("_thisMapOnly", &MapResInfo::_thisMapOnly)
        .Field("_trainServerCenter", &MapResInfo::_trainServerCenter)
        .Field("_areaTriggerMgr", &MapResInfo::_areaTriggerMgr)
        .Field("_movieCamRoot", &MapResInfo::_movieCamRoot)
        .Field("_selectiveObstacleRoot", &MapResInfo::_selectiveObstacleRoot)
        .Field("_Ground_FogEffectConfig", &MapResInfo::_Ground_FogEffectConfig)
        .Field("_Ground_CameraEffectConfig", &MapResInfo::_Ground_CameraEffectConfig)
        .Field("_Ground_RunEffectConfig", &MapResInfo::_Ground_RunEffectConfig)
        .Field("_Ground_EnvirBGMEffectConfig", &MapResInfo::_Ground_EnvirBGMEffectConfig)
        .Field("_Ground_EnvirSoundEffectConfig", &MapResInfo::_Ground_EnvirSoundEffectConfig)
        .Field("_Ground_EnvirVoiceEffectConfig", &MapResInfo::_Ground_EnvirVoiceEffectConfig)
        .Field("GroundEventConfigAsset", &MapResInfo::GroundEventConfigAsset)
        .Field("SceneLODRoot", &MapResInfo::SceneLODRoot)
        .Field("m_ChildScenes", &MapResInfo::m_ChildScenes)
        .Field("LOD", &MapResInfo::LOD);
}

// With a config asset, all six lists are replaced by what was parsed for this map name, so lists
// set in the scene survive only when there is no asset.
void MapResInfo::DidWake() {
    if (GroundEventConfigAsset) {
        GroundEventConfing config = GroundEventConfing::Parse(GroundEventConfigAsset->Text(), _mapName);
        _Ground_FogEffectConfig = std::move(config._Ground_FogEffectConfig);
        _Ground_CameraEffectConfig = std::move(config._Ground_CameraEffectConfig);
        _Ground_RunEffectConfig = std::move(config._Ground_RunEffectConfig);
        _Ground_EnvirBGMEffectConfig = std::move(config._Ground_EnvirBGMEffectConfig);
        _Ground_EnvirSoundEffectConfig = std::move(config._Ground_EnvirSoundEffectConfig);
        _Ground_EnvirVoiceEffectConfig = std::move(config._Ground_EnvirVoiceEffectConfig);
    }
    // Tested after the parse, because the parse may leave the fog list unset. A list that is
    // present but empty counts as set and gets no entry here.
    if (!_Ground_FogEffectConfig) {
        AddCurFogConfig();
    }
    engine::Log("成功加载场景 {0}", _mapName);
}

// Appends the environment's present fog as one more entry, making the list first if needed. The ID
// is the size before the append, so it equals the entry's index: 0 in a new list, 2 in a list that
// held two.
void MapResInfo::AddCurFogConfig() {
    if (!_Ground_FogEffectConfig) {
        _Ground_FogEffectConfig.emplace();
    }
    const engine::Fog& fog = engine::Environment::Current().fog;
    _Ground_FogEffectConfig->push_back({.ID = static_cast<std::int32_t>(_Ground_FogEffectConfig->size()),
                                        .fogColor_r = fog.color.r,
                                        .fogColor_g = fog.color.g,
                                        .fogColor_b = fog.color.b,
                                        .fogColor_a = fog.color.a,
                                        .startDistance = fog.start,
                                        .endDistance = fog.end});
}

engine::Routine MapResInfo::LoadChildMap() {
    // The routine suspends inside the loop, so it walks a copy; a change to m_ChildScenes in the
    // meantime would otherwise invalidate the iteration.
    const std::vector<ChildScene> children = m_ChildScenes;
    for (const ChildScene& child : children) {
        // Children load one after another, each added to the scenes already there, so a later
        // child starts only when the earlier one and its operations are done.
        co_await SceneLoader::Load(child.abname, child.scenename, child.isMainScene,
                                   engine::SceneLoadMode::Additive);
        if (!child.PostLoadOperation) {
            continue;
        }
        co_await engine::NextFrame();
        for (const ChildSceneOp operation : *child.PostLoadOperation) {
            if (operation == ChildSceneOp::eSetThisMapOnly) {
                // The lookup goes by node name, a frame after the child's load. If several
                // children ask for it, the result for the last one stays.
                _thisMapOnly = engine::Node::Find("ThisMapOnly");
            }
        }
    }
}

// Switches off the roots before the index and switches on the rest. With three roots, index 1
// turns the first off and leaves the second and third on, while index 0 turns on all three. An
// index out of range, or an empty list, changes nothing.
void MapResInfo::SetLOD(int index) {
    if (SceneLODRoot.empty() || index < 0 || index >= static_cast<int>(SceneLODRoot.size())) {
        return;
    }
    for (int i = 0; i < static_cast<int>(SceneLODRoot.size()); ++i) {
        if (SceneLODRoot[static_cast<std::size_t>(i)]) {
            SceneLODRoot[static_cast<std::size_t>(i)]->SetActive(i >= index);
        }
    }
}

// The order matters, since SetLOD uses the position in this list as the level. An entry without a
// node keeps its place and is skipped there. Without _thisMapOnly the list stays as it was.
void MapResInfo::InitializeLOD() {
    if (!_thisMapOnly) {
        return;
    }
    SceneLODRoot = {_thisMapOnly->FindChild("LOD1"), _thisMapOnly->FindChild("LOD2"),
                    _thisMapOnly->FindChild("LOD3")};
}

void MapResInfo::TestLOD() {
    if (SceneLODRoot.empty()) {
        InitializeLOD();
    }
    SetLOD(LOD);
}

// Inactive nodes are included in the search, since the obstacles that need switching on would
// otherwise be missed. Only each obstacle's own node is activated, so one under an inactive parent
// still has no effect.
void MapResInfo::EnableNavMeshObstacle() {
    if (!_navRoot) {
        return;
    }
    for (const engine::Handle<engine::NavMeshObstacle>& obstacle :
         _navRoot->GetComponentsInChildren<engine::NavMeshObstacle>(engine::Inactive::Include)) {
        obstacle->GetNode().SetActive(true);
    }
}

void GroundDetection::Describe(engine::Type<GroundDetection>& type) {
    type.Field("detectPos", &GroundDetection::detectPos)
        .Field("detectNormal", &GroundDetection::detectNormal)
        .Field("offset", &GroundDetection::offset);
}

void GroundDetection::LateStep() {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.Position();
    const AStarPathFinder::GridMap& grid = AStarPathFinder::GridMap::Instance();
    if (detectPos) {
        // Starts from the present height, so that is what remains if the grid writes none.
        float height = position.y;
        grid.DetectGround(position.x, position.z, height);
        transform.SetPosition(engine::Vector3(position.x, height, position.z) + offset);
    }
    if (detectNormal) {
        if (const auto hit = grid.DetectGroundRaycastHit(position.x, position.z)) {
            // The turn from the node's up axis to the ground normal is applied on top of the
            // present rotation, so the node tilts with the slope and keeps its heading as far as
            // possible. Once both directions agree, the turn is the identity. Without a hit the
            // rotation stays.
            const engine::Quaternion turn = engine::FromToRotation(transform.Up(), hit->normal);
            transform.SetRotation(turn * transform.Rotation());
        }
    }
}

void SceneLoadAction::Describe(engine::Type<SceneLoadAction>& type) {
    type.Field("objects", &SceneLoadAction::objects);
}

// Only switches nodes on, in list order; empty entries are passed over.
void SceneLoadAction::ActiveWhenLoad() {
    for (const engine::Handle<engine::Node>& node : objects) {
        if (node) {
            node->SetActive(true);
        }
    }
}

REGISTER_CLASS(MapResInfo, engine::Component);
REGISTER_CLASS(GroundDetection, engine::Component);
REGISTER_CLASS(SceneLoadAction, engine::Component);

}  // namespace SceneMap
