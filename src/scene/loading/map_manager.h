#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/base/event.h"
#include "engine/base/value.h"
#include "scene/grid/a_star.h"
#include "scene/loading/ground_effect_config.h"
#include "scene/streaming/scene_object_layer_manager.h"

namespace ConfigData {
struct teleportconfig;
}
namespace Messages {
struct ObstacleChange;
struct ObstacleList;
}  // namespace Messages
namespace GameLogic {
class DynamicObjBase;
class MapCamera;
}  // namespace GameLogic
namespace SceneEditor {
class SETriggerRectData;
}

namespace SceneMap {

class AreaTriggerManager;
class LoadScene;
class MapLoader;
class MapResInfo;
class SelectiveObstacle;

/// The one manager of the current map: it starts level loads, and while a map is up answers for its resource
/// node, its obstacle and event rectangles with their navigation obstacles, its teleports, the map camera and
/// its sleep. Its per-frame step is the streaming of scene objects.
class MapManager : public GameCore::SharedSingletonBehaviour<MapManager, SceneObjectLayerManager> {
public:
    static constexpr std::string_view loadSceneName = "LoadScene";
    /// Height of GetFloorY where the grid has no ground.
    static constexpr float kNoFloor = -100;
    static inline bool showGrid = false;
    static inline bool showTilePosition = false;
    static inline bool showAreaRegionGrid = false;
    static inline int s_type = 0;
    static inline int s_Value = 0;
    /// Raised with true when the scene goes to sleep, and with false when it wakes.
    static inline engine::Event<bool> SceneSleepChanged;
    /// Stops every walking creature when the obstacles change; the entity manager installs it at start-up.
    static inline engine::Delegate<void()> s_stopWalkers;
    /// Sets every creature's shadow up again for the shadow settings; the entity manager installs it.
    static inline engine::Delegate<void()> s_resetEntityShadows;

    /// Made by the loading driver, on a node of its own that survives scene loads; gives the one there is
    /// when there is one.
    static engine::Handle<MapManager> Create();

    /// Loads the map of the scene entry that the scene facade made, with the scene's data.
    static void LoadCurrentScene();
    void LoadLevel(std::string levelName, std::string dataName, int sceneID);
    void RealLoadLevel(std::string configName, engine::Handle<LoadScene> loadS);
    void OnSceneLoadFinish();
    bool IsLoadingMap() const;
    /// Counts the maps entered and left, so that late loads can tell that theirs is gone.
    int MapGeneration() const { return m_generation; }

    void PrepareForLoading(bool loadNewMap);
    void DOLeaveSceneMap();

    void ActiveMapCamera();
    void EnableMapCamera(bool enable);
    /// None while the map camera rig is not there.
    engine::Handle<GameLogic::MapCamera> GetMapCamera() const;
    void SetProjectorShadowDir();
    void SetSceneSleep(bool isChangeVisible);
    void SetSceneAwake(bool isChangeVisible);
    void SetLOD(int index);

    /// False, with an error, before the map's rectangles are read.
    bool SetObstacleActive(const std::vector<int>& ObstacleIDS);
    void SetObstacleActive(int obstacleID, std::int8_t flag);
    void ActiveEventTrigger(int eventID);
    void DisactiveEventTrigger(int eventID);
    void ShowNavMeshObstacle(const SceneEditor::SETriggerRectData& data, bool flag);
    void ClearNavMeshObstacle();
    void ClearObstacleEffect(bool loadNewMap);
    const engine::Shared<AStarPathFinder::ObstacleTrigger>& ObstacleList() const { return m_obstacles; }
    void SetObstacle(engine::Shared<AStarPathFinder::ObstacleTrigger> obstacles) {
        m_obstacles = std::move(obstacles);
    }
    const engine::Shared<AStarPathFinder::EventTrigger>& EventList() const { return m_events; }
    void SetEventTrigger(engine::Shared<AStarPathFinder::EventTrigger> events) {
        m_events = std::move(events);
    }

    /// The rows of the teleport table of type 2 that stand in the scene, in place of those of the last scene.
    void InitTeleports(int sceneId);
    const std::vector<ConfigData::teleportconfig*>& GetTeleportsInCurrentScene() const { return m_teleports; }

    void SetMapResInfo(engine::Handle<MapResInfo> info) { _mapResInfo = std::move(info); }
    /// None before the first map, and once the map's node is gone.
    engine::Handle<MapResInfo> GetMapResInfo() const { return _mapResInfo; }
    engine::Handle<AreaTriggerManager> GetAreaTriggerManager() const;
    engine::Handle<engine::Component> GetTrainsServerCenter() const;
    // None without a resource node.
    const GroundList<Ground_FogEffectConfig>* Get_Ground_FogEffectConfig() const;
    const GroundList<Ground_CameraEffectConfig>* Get_Ground_CameraEffectConfig() const;
    const GroundList<Ground_RunEffectConfig>* Get_Ground_RunEffectConfig() const;
    const GroundList<Ground_EnvirBGMEffectConfig>* Get_Ground_EnvirBGMEffectConfig() const;
    const GroundList<Ground_EnvirSoundEffectConfig>* Get_Ground_EnvirSoundEffectConfig() const;
    const GroundList<Ground_EnvirVoiceEffectConfig>* Get_Ground_EnvirVoiceEffectConfig() const;

    float GetFloorY(float x, float z) const;
    void UpdateAudioObj(engine::Vector3 /*pos*/, float /*radius*/) {}
    /// The grid cell under a point of the screen.
    void UpdateTilePos(engine::Vector2 position);
    int TileX = 0;
    int TileY = 0;
    bool IsSceneAllReady = false;
    bool EnableCamera() const { return mEnableCamera; }

    // The game mode's notices.
    void EnterMode() {}
    void LeaveMode() { DOLeaveSceneMap(); }
    bool IsDataReady() const { return true; }

    void AddTriggerredObj(GameLogic::DynamicObjBase& obj);
    void RemoveTriggerredObj(int index);
    engine::Handle<GameLogic::DynamicObjBase> GetTriggerredObjByIndex(int index) const;
    void SetTriggerObjActive(int index, bool active);
    void ClearTriggerObj() { triggerredObjDic.clear(); }

    void InitSelectiveObstacle();
    void AddSelectiveObstacle(engine::Handle<engine::Node> obstacleRoot);
    void ClearSelectiveObstacle();
    void ShowSelectiveObstacle(int type, int value);
    void HideSelectiveObstacle(int type, int value);
    void TestSelectiveObstacle() { ShowSelectiveObstacle(3, 1); }
    std::size_t SelectiveObstacleCount() const { return mSelectiveObstacleList.size(); }

private:
    void DidWake() override;
    void WillDestroy() override;
    /// Takes the server's obstacles, and asks for them at the end of each map load.
    void RegisterMessages();
    void UnregisterMessages();
    /// (scene id, success, text).
    void OnMessageMapLoadFinish(const engine::Values& args);
    void Recv_ObstacleList(const Messages::ObstacleList& message);
    void Recv_ObstacleChange(const Messages::ObstacleChange& message);
    engine::Routine LoadLoadingScene();
    engine::Handle<MapLoader> Loader() const;
    void SetSceneAwakeState(bool awake);

    engine::Handle<MapLoader> _sceneLoader;
    engine::Handle<MapResInfo> _mapResInfo;
    bool mEnableCamera = true;
    engine::Shared<AStarPathFinder::ObstacleTrigger> m_obstacles;
    engine::Shared<AStarPathFinder::EventTrigger> m_events;
    std::unordered_map<std::int32_t, engine::Handle<GameLogic::DynamicObjBase>> triggerredObjDic;
    std::vector<engine::Handle<SelectiveObstacle>> mSelectiveObstacleList;
    std::vector<ConfigData::teleportconfig*> m_teleports;
    int m_generation = 0;
};

}  // namespace SceneMap
