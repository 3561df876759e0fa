/*
 * Keeps the state of the current map and switches from one map to the next. LoadLevel stores the
 * target in the statics of LoadScene and opens the loading scene; its component calls back into
 * RealLoadLevel, which starts the map loader. The generation number grows when a load begins and
 * when a map is left, and asynchronous loads compare it to drop results that come too late.
 * Lookups go through _mapResInfo, which is empty until a load has found the map's resource node,
 * so callers must expect null.
 */
#include "scene/loading/map_manager.h"

#include <algorithm>

#include "camera/rig/map_camera.h"
#include "config/models/scene_model.h"
#include "core/text/language.h"
#include "engine/assets/trees/scene_loader.h"
#include "engine/base/log.h"
#include "engine/math/rotation.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "graphics/shaders/shader_helper.h"
#include "graphics/shadows/shadow_mgr.h"
#include "scene/areas/area_trigger_manager.h"
#include "scene/editor/se_trigger_rect_data.h"
#include "scene/grid/grid_map.h"
#include "scene/helpers/physics_util.h"
#include "scene/helpers/scene_player.h"
#include "scene/loading/load_scene.h"
#include "scene/loading/map_loader.h"
#include "scene/loading/map_loading_events.h"
#include "scene/loading/map_res_info.h"
#include "scene/loading/scene_default.h"
#include "scene/streaming/dynamic_obj_base.h"
#include "scene/streaming/selective_obstacle.h"
#include "script/facades/option_interface.h"
#include "sound/sound_manager.h"

namespace SceneMap {
namespace {

/// The height of a rectangle's navigation obstacle, and of its collider.
constexpr float kObstacleHeight = 5;
constexpr float kColliderHeight = 255;
// Reach of the ray in UpdateTilePos; ground farther from the camera is not hit.
constexpr float kTouchRayLength = 1000;
/// Posts of the teleport table that the manager gathers.
constexpr int kTeleportPostType = 2;

}  // namespace

engine::Handle<MapManager> MapManager::Create() {
    if (!Instance()) {
        engine::Log("Constructor MapManager!");
        const engine::Handle<engine::Node> node = engine::Node::Create("MapManager");
        // The loading scene replaces whatever is loaded. The manager must outlive that, since its
        // routines carry the load on.
        node->KeepAcrossScenes();
        node->AddComponent<MapManager>();
    }
    return Instance();
}

void MapManager::DidWake() {
    SharedSingletonBehaviour::DidWake();
    // The loader may not exist yet, so this handle can be empty; Loader() looks again in that
    // case.
    _sceneLoader = MapLoader::Instance();
    RegisterMessages();
}

void MapManager::WillDestroy() {
    // Undoes DidWake in reverse order: the messages go first, while the instance is still
    // registered.
    UnregisterMessages();
    SharedSingletonBehaviour::WillDestroy();
}

// Starts the load of the scene that the model holds as current, and does nothing without one. A
// scene without a configuration row enters with direction 0. The player enters the scene even when
// the map has no name and nothing is loaded.
void MapManager::LoadCurrentScene() {
    ConfigData::SceneModel& scenes = ConfigData::SceneModel::Instance();
    const engine::Shared<ConfigData::SceneEnterParam> entry = scenes.CurrentSceneConfig();
    if (!entry) {
        return;
    }
    const ConfigData::sceneconfig* row = scenes.GetSceneConfig(entry->Scene_id);
    ScenePlayer::EnterScene(row ? row->defaultDirection : 0);
    // A map without a name has no bundle.
    if (entry->MapName.empty()) {
        return;
    }
    const std::string level = ConfigData::SceneModel::GetSceneFileName(entry->MapName);
    const std::string data = scenes.GetSceneDataName(entry->Scene_id).value_or("");
    if (IMapLoadingEvents* events = IMapLoadingEvents::Get()) {
        events->OnSceneLoadStart();
    }
    Instance()->LoadLevel(level, data, entry->Scene_id);
}

// Prefers the handle from DidWake and asks for the instance only when that is empty. The result
// can still be null, which the callers check.
engine::Handle<MapLoader> MapManager::Loader() const {
    return _sceneLoader ? _sceneLoader : MapLoader::Instance();
}

void MapManager::LoadLevel(std::string levelName, std::string dataName, int sceneID) {
    engine::Log("加载场景:场景ID:{0} 美术资源{1} 触发点配置:{2}", levelName, dataName, sceneID);
    // These statics must be set before the loading scene opens, because LoadScene::DidStart reads
    // the name from them and the loader takes the scene id.
    LoadScene::nextSceneName = std::move(levelName);
    LoadScene::nextSceneDataName = std::move(dataName);
    LoadScene::sceneID = sceneID;
    // From here on, loads that were requested for the previous map no longer match and are dropped
    // when they land.
    ++m_generation;
    StartRoutine(LoadLoadingScene());
    InitTeleports(sceneID);
}

engine::Routine MapManager::LoadLoadingScene() {
    // Waiting for the end of the frame lets LoadLevel finish, teleports included, before the
    // current scene is replaced.
    co_await engine::EndOfFrame();
    engine::Scenes::Load(loadSceneName, engine::SceneLoadMode::Replace);
}

// Called by the loading scene once it has started. Without a loader it still reports a failed
// finish, so that the ready flag and the finish message come in this case too.
void MapManager::RealLoadLevel(std::string configName, engine::Handle<LoadScene> loadS) {
    const engine::Handle<MapLoader> loader = Loader();
    if (!loader) {
        engine::LogError("there is no map loader for {0}", configName);
        LoadScene::LoadFinish(false, GameCore::Language::Get("解析配置文件出错:") + configName);
        return;
    }
    // The routine runs on this manager, not on the loading scene's component, and so does not
    // depend on that scene staying loaded.
    StartRoutine(loader->DoLoadScene(std::move(configName), std::move(loadS)));
}

void MapManager::OnSceneLoadFinish() {
    // The camera has to be set up first, since OnSceneReadyToPlay tells its listener that it is
    // active.
    ActiveMapCamera();
    if (IMapLoadingEvents* events = IMapLoadingEvents::Get()) {
        events->OnSceneReadyToPlay();
    }
}

bool MapManager::IsLoadingMap() const {
    const engine::Handle<MapLoader> loader = Loader();
    return loader && loader->IsLoadingMap();
}

// With true the map is left for good. With false, as MapLoader::LoadSceneData calls it, only the
// obstacles and their effects go, while layers, triggers and sounds stay. The game modes hear of
// it first, while everything is still in place.
void MapManager::PrepareForLoading(bool loadNewMap) {
    if (IMapLoadingEvents* events = IMapLoadingEvents::Get()) {
        events->LeaveSceneMap(loadNewMap);
    }
    ClearObstacleEffect(loadNewMap);
    ClearNavMeshObstacle();
    if (loadNewMap) {
        DOLeaveSceneMap();
    }
}

void MapManager::DOLeaveSceneMap() {
    // Raised before anything is torn down. A load requested at generation 4 then finds 5 when it
    // lands and places nothing in the map that is going away. Only the difference counts, so it
    // does no harm that LoadLevel raises the number as well.
    ++m_generation;
    KillLayers();
    ClearTriggerObj();
    if (_mapResInfo) {
        if (_mapResInfo->_areaTriggerMgr) {
            // The trigger manager is told of the leave while it still has its triggers; only then
            // are they removed.
            _mapResInfo->_areaTriggerMgr->OnLeaveScene();
            _mapResInfo->_areaTriggerMgr->ClearTrigger();
        }
        if (_mapResInfo->_selectiveObstacleRoot) {
            ClearSelectiveObstacle();
        }
    }
    if (const auto sounds = GameEffects::SoundManager::Instance()) {
        sounds->ClearSceneSound();
    }
}

void MapManager::ActiveMapCamera() {
    // After a failed load the node may be missing or gone: it then has neither manager nor light root.
    if (const engine::Handle<AreaTriggerManager> triggers = GetAreaTriggerManager()) {
        triggers->AreaCheck();
    } else {
        engine::LogError("请为MapResInfoNode配置区域触发器管理器");
    }
    if (const engine::Handle<GameLogic::MapCamera> camera = GetMapCamera()) {
        camera->RestoreDefaultCameraParams(0, engine::Ease::Unset);
    }
    // Applies the last requested state again, so a map that finishes loading while its camera is
    // switched off does not switch it on.
    EnableMapCamera(mEnableCamera);
    if (GameLogic::OptionInterface::EnablePlayerShadow) {
        SetProjectorShadowDir();
    }
}

void MapManager::EnableMapCamera(bool enable) {
    // The wish is stored even when there is no camera yet; ActiveMapCamera applies it once the map
    // is ready.
    mEnableCamera = enable;
    if (const engine::Handle<GameLogic::MapCamera> camera = GetMapCamera()) {
        camera->EnableMapCamera(enable);
    }
    // While the map is not drawn, what is drawn instead takes the high effects.
    GameLogic::ShaderHelper::EnableHighEffectModel(!enable);
}

engine::Handle<GameLogic::MapCamera> MapManager::GetMapCamera() const {
    return GameLogic::MapCamera::Instance();
}

// Takes the rotation of the first child under the light root as the sun's direction for the
// shadows. The root is hidden afterwards even if it has no children or there is no shadow manager.
void MapManager::SetProjectorShadowDir() {
    if (!_mapResInfo || !_mapResInfo->_runtimeLightRoot) {
        return;
    }
    // The lights of that root only give the sun's direction.
    const engine::Handle<GameLogic::ShadowMgr> shadows = GameLogic::ShadowMgr::Instance();
    if (shadows && _mapResInfo->_runtimeLightRoot->ChildCount() > 0) {
        const engine::Handle<engine::Node> sun = _mapResInfo->_runtimeLightRoot->Children().front();
        shadows->m_shadowSunDir = engine::ToEuler(sun->GetTransform().Rotation());
    }
    _mapResInfo->_runtimeLightRoot->SetActive(false);
}

// Listeners receive true for sleep and false for waking. They are told even when no map is present
// and SetSceneAwakeState has changed nothing.
void MapManager::SetSceneSleep(bool /*isChangeVisible*/) {
    SetSceneAwakeState(false);
    SceneSleepChanged.Raise(true);
}

void MapManager::SetSceneAwake(bool /*isChangeVisible*/) {
    SetSceneAwakeState(true);
    SceneSleepChanged.Raise(false);
}

// Switches camera, map content, player shadows and navigation root together. Without a resource
// node it returns before touching the camera, so mEnableCamera keeps its value too.
void MapManager::SetSceneAwakeState(bool awake) {
    if (!_mapResInfo) {
        return;
    }
    EnableMapCamera(awake);
    if (_mapResInfo->_thisMapOnly) {
        _mapResInfo->_thisMapOnly->SetActive(awake);
    } else {
        engine::LogError("MapResInfo not configre thisMapOnly!");
    }
    if (GameLogic::OptionInterface::EnablePlayerShadow) {
        // The runtime lights only give the sun's direction, so they stay hidden when the map wakes too.
        if (_mapResInfo->_runtimeLightRoot) {
            _mapResInfo->_runtimeLightRoot->SetActive(false);
        }
        if (const engine::Handle<GameLogic::ShadowMgr> shadows = GameLogic::ShadowMgr::Instance()) {
            shadows->SetEnabled(awake);
        }
    }
    if (_mapResInfo->_navRoot) {
        _mapResInfo->_navRoot->SetActive(awake);
    }
}

void MapManager::SetLOD(int index) {
    if (_mapResInfo) {
        _mapResInfo->SetLOD(index);
    }
}

// Takes the complete set of active obstacles, not a change to it: with rectangles 1, 2 and 3,
// passing only 2 switches 2 on and both others off. The result says whether there are obstacles at
// all, not whether an id matched.
bool MapManager::SetObstacleActive(const std::vector<int>& ObstacleIDS) {
    if (!m_obstacles) {
        engine::LogError("ObstacleList not loaded");
        return false;
    }
    // The loop runs over a copy of the list, so it stays valid even if switching a rectangle
    // changes the original.
    for (const engine::Shared<SceneEditor::SETriggerRectData>& rectangle :
         AStarPathFinder::ObstacleTrigger(*m_obstacles)) {
        rectangle->SetIsActive(std::find(ObstacleIDS.begin(), ObstacleIDS.end(), rectangle->id) !=
                               ObstacleIDS.end());
    }
    return !m_obstacles->empty();
}

// Changes a single obstacle and leaves the others alone. The first one with the id is taken, an
// unknown id is ignored, and a flag other than 0 means on.
void MapManager::SetObstacleActive(int obstacleID, std::int8_t flag) {
    if (!m_obstacles) {
        return;
    }
    for (const engine::Shared<SceneEditor::SETriggerRectData>& rectangle : *m_obstacles) {
        if (rectangle->id == obstacleID) {
            rectangle->SetIsActive(flag != 0);
            return;
        }
    }
}

void MapManager::ActiveEventTrigger(int eventID) {
    if (!m_events) {
        return;
    }
    // The search ends at the first match, so a second rectangle with the same id would not be
    // reached. DisactiveEventTrigger works the same way.
    for (const engine::Shared<SceneEditor::SETriggerRectData>& rectangle : *m_events) {
        if (rectangle->id == eventID) {
            rectangle->ActiveSceneObj();
            return;
        }
    }
}

void MapManager::DisactiveEventTrigger(int eventID) {
    if (!m_events) {
        return;
    }
    for (const engine::Shared<SceneEditor::SETriggerRectData>& rectangle : *m_events) {
        if (rectangle->id == eventID) {
            rectangle->DisactiveSceneObj();
            return;
        }
    }
}

// Shows or hides the navigation obstacle of a rectangle. Place and size are set only when the id
// is first seen; later calls just switch the node, so changed bounds take effect only after
// ClearNavMeshObstacle.
void MapManager::ShowNavMeshObstacle(const SceneEditor::SETriggerRectData& data, bool flag) {
    // A reference into the map, which adds an empty entry for a new id. Filling the handle below
    // therefore stores it as well.
    engine::Handle<engine::NavMeshObstacle>& obstacle = NavMeshObstacleMap[data.id];
    if (!obstacle) {
        // Pooled obstacles may have been destroyed in the meantime, so empty handles are thrown
        // away until a live one turns up or the pool runs out.
        while (!mNavMeshObstaclePool.empty() && !obstacle) {
            obstacle = mNavMeshObstaclePool.front();
            mNavMeshObstaclePool.pop_front();
        }
        if (!obstacle) {
            obstacle = engine::Node::Create("NavMeshObstacle")->AddComponent<engine::NavMeshObstacle>();
        }
        engine::Node& node = obstacle->GetNode();
        obstacle->SetCarving(true);
        obstacle->SetCarveOnlyStationary(true);
        obstacle->SetCenter({0, 0, 0});
        // The rectangle lies in the x-z plane. Left 10, right 14, bottom 20 and top 30 give width
        // 4, depth 10 and the centre (12, 25); the height of the node comes from the terrain
        // there.
        const float width = data.right - data.left;
        const float depth = data.top - data.bottom;
        const float x = data.left + width * 0.5f;
        const float z = data.bottom + depth * 0.5f;
        node.GetTransform().SetPosition({x, Common::PhysicsUtil::GetTerrainHeight({x, 0, z}), z});
        obstacle->SetSize({width, kObstacleHeight, depth});
        // A node from the pool already has its collider, so it is reused and only resized.
        node.GetOrAddComponent<engine::BoxCollider>()->SetSize({width, kColliderHeight, depth});
        if (SceneDefault::MaskOf(SceneDefault::LAYER_WALL) != 0) {
            node.SetLayer(SceneDefault::LAYER_WALL);
        }
        // The position was set in world space, so it must be kept while the parent changes. Under
        // the manager's node the obstacle also survives a scene change and can be pooled.
        node.SetParent(engine::Handle<engine::Node>(&GetNode()), engine::Placement::KeepWorld);
    }
    obstacle->GetNode().SetActive(flag);
}

// Hides the live obstacles and puts them into the pool instead of destroying them. Emptying the
// map makes the next rectangle with the same id set its own place and size.
void MapManager::ClearNavMeshObstacle() {
    for (auto& [id, obstacle] : NavMeshObstacleMap) {
        if (obstacle) {
            obstacle->GetNode().SetActive(false);
            mNavMeshObstaclePool.push_back(obstacle);
        }
    }
    NavMeshObstacleMap.clear();
}

void MapManager::ClearObstacleEffect(bool loadNewMap) {
    if (!m_obstacles) {
        return;
    }
    // When the map stays, its scene objects stay as well, so each obstacle has to switch off its
    // own. For a new map DOLeaveSceneMap kills the layers right after.
    if (!loadNewMap) {
        for (const engine::Shared<SceneEditor::SETriggerRectData>& rectangle : *m_obstacles) {
            rectangle->DisactiveSceneObj();
        }
    }
    // The list itself is kept, so later calls find it empty, not missing.
    m_obstacles->clear();
}

void MapManager::InitTeleports(int sceneId) {
    // Rows of an earlier scene would match teleports of this one.
    m_teleports.clear();
    for (const auto& [id, row] : ConfigData::SceneModel::Instance().Teleportconfig.GetData()) {
        if (row->posType == kTeleportPostType && row->fromSceneid == sceneId) {
            m_teleports.push_back(row);
        }
    }
}

engine::Handle<AreaTriggerManager> MapManager::GetAreaTriggerManager() const {
    return _mapResInfo ? _mapResInfo->_areaTriggerMgr : nullptr;
}

engine::Handle<engine::Component> MapManager::GetTrainsServerCenter() const {
    return _mapResInfo ? _mapResInfo->_trainServerCenter : nullptr;
}

// This and the getters after it return a pointer into the resource node, or null without one. It
// must not be kept beyond the life of that node.
const GroundList<Ground_FogEffectConfig>* MapManager::Get_Ground_FogEffectConfig() const {
    return _mapResInfo ? &_mapResInfo->_Ground_FogEffectConfig : nullptr;
}

const GroundList<Ground_CameraEffectConfig>* MapManager::Get_Ground_CameraEffectConfig() const {
    return _mapResInfo ? &_mapResInfo->_Ground_CameraEffectConfig : nullptr;
}

const GroundList<Ground_RunEffectConfig>* MapManager::Get_Ground_RunEffectConfig() const {
    return _mapResInfo ? &_mapResInfo->_Ground_RunEffectConfig : nullptr;
}

const GroundList<Ground_EnvirBGMEffectConfig>* MapManager::Get_Ground_EnvirBGMEffectConfig() const {
    return _mapResInfo ? &_mapResInfo->_Ground_EnvirBGMEffectConfig : nullptr;
}

const GroundList<Ground_EnvirSoundEffectConfig>* MapManager::Get_Ground_EnvirSoundEffectConfig() const {
    return _mapResInfo ? &_mapResInfo->_Ground_EnvirSoundEffectConfig : nullptr;
}

const GroundList<Ground_EnvirVoiceEffectConfig>* MapManager::Get_Ground_EnvirVoiceEffectConfig() const {
    return _mapResInfo ? &_mapResInfo->_Ground_EnvirVoiceEffectConfig : nullptr;
}

float MapManager::GetFloorY(float x, float z) const {
    float y = kNoFloor;
    // The result of DetectGround decides, not y: where no ground is found the answer is kNoFloor,
    // whatever was written to y.
    return AStarPathFinder::GridMap::Instance().DetectGround(x, z, y) ? y : kNoFloor;
}

// Turns a screen position into the grid tile under it. TileX and TileY keep their earlier values
// when there is no main camera or the ray hits nothing.
void MapManager::UpdateTilePos(engine::Vector2 position) {
    const engine::Handle<engine::Camera> camera = engine::Camera::Main();
    if (!camera) {
        return;
    }
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(position), kTouchRayLength,
                                              SceneDefault::TOUCHMASK);
    if (hit) {
        AStarPathFinder::GridMap::Instance().transVector3ToIndex(hit->point, TileX, TileY);
    }
}

void MapManager::AddTriggerredObj(GameLogic::DynamicObjBase& obj) {
    // A second object with the same index replaces the first in the table.
    triggerredObjDic[obj.Index()] = &obj;
}

void MapManager::RemoveTriggerredObj(int index) {
    triggerredObjDic.erase(index);
}

engine::Handle<GameLogic::DynamicObjBase> MapManager::GetTriggerredObjByIndex(int index) const {
    const auto at = triggerredObjDic.find(index);
    return at == triggerredObjDic.end() ? nullptr : at->second;
}

void MapManager::SetTriggerObjActive(int index, bool active) {
    // Covers an index that was not registered and also an object that has gone without being
    // removed from the table.
    if (const engine::Handle<GameLogic::DynamicObjBase> object = GetTriggerredObjByIndex(index)) {
        object->SetObjActive(active);
    }
}

void MapManager::InitSelectiveObstacle() {
    if (_mapResInfo && _mapResInfo->_selectiveObstacleRoot) {
        // Inactive obstacles must be included, because being switched off is a normal state for
        // them.
        for (const engine::Handle<SelectiveObstacle>& obstacle :
             _mapResInfo->_selectiveObstacleRoot->GetComponentsInChildren<SelectiveObstacle>(
                 engine::Inactive::Include)) {
            mSelectiveObstacleList.push_back(obstacle);
        }
    }
    // Applies the pair from the last ShowSelectiveObstacle call, so that new obstacles start in
    // the state already chosen.
    ShowSelectiveObstacle(s_type, s_Value);
}

// Replaces the current obstacles with those under the given root. The old ones are destroyed
// first, because they sit below the same parent and a later search there would find both sets.
// Each new one keeps its place in the world when it moves.
void MapManager::AddSelectiveObstacle(engine::Handle<engine::Node> obstacleRoot) {
    if (!_mapResInfo || !_mapResInfo->_selectiveObstacleRoot || !obstacleRoot) {
        return;
    }
    ClearSelectiveObstacle();
    for (const engine::Handle<SelectiveObstacle>& obstacle :
         obstacleRoot->GetComponentsInChildren<SelectiveObstacle>(engine::Inactive::Include)) {
        mSelectiveObstacleList.push_back(obstacle);
        obstacle->GetNode().SetParent(_mapResInfo->_selectiveObstacleRoot, engine::Placement::KeepWorld);
    }
    ShowSelectiveObstacle(s_type, s_Value);
}

void MapManager::ClearSelectiveObstacle() {
    if (_mapResInfo && _mapResInfo->_selectiveObstacleRoot) {
        // Searches below the root, not in the list, so it also removes obstacles that were never
        // registered. The list is emptied even without a root.
        for (const engine::Handle<SelectiveObstacle>& obstacle :
             _mapResInfo->_selectiveObstacleRoot->GetComponentsInChildren<SelectiveObstacle>(
                 engine::Inactive::Include)) {
            engine::DestroyNow(engine::Handle<engine::Node>(&obstacle->GetNode()));
        }
    }
    mSelectiveObstacleList.clear();
}

// Switches off the obstacles that match both type and value and switches on the rest. For type 1
// and value 3, the obstacle (1, 3) goes off, while (1, 2) and (2, 3) go on. The pair is remembered
// for obstacles that are added later.
void MapManager::ShowSelectiveObstacle(int type, int value) {
    for (const engine::Handle<SelectiveObstacle>& obstacle : mSelectiveObstacleList) {
        if (obstacle) {
            obstacle->SetActive(!(static_cast<int>(obstacle->mType) == type && obstacle->mValue == value));
        }
    }
    s_type = type;
    s_Value = value;
}

// The reverse of ShowSelectiveObstacle: matching obstacles go on and the rest go off. The pair is
// not stored, so obstacles registered later still follow the last ShowSelectiveObstacle call.
void MapManager::HideSelectiveObstacle(int type, int value) {
    for (const engine::Handle<SelectiveObstacle>& obstacle : mSelectiveObstacleList) {
        if (obstacle) {
            obstacle->SetActive(static_cast<int>(obstacle->mType) == type && obstacle->mValue == value);
        }
    }
}

REGISTER_CLASS(MapManager, SceneObjectLayerManager);

}  // namespace SceneMap
