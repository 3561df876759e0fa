#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/tween/ease.h"

namespace SceneMap {
class NavMeshPathEx;
}

namespace Helpers {

/// The map facade of the scripts and of native callers: the navigation mesh, the ground grid, the map
/// manager, the scene loader and the teleport routes.
class MapHelper {
public:
    static bool GridPathOnDirection(engine::Vector3 position, engine::Vector3 direction, float length,
                                    engine::Vector3& end);
    static bool CanMove(engine::Vector3 position, float maxDistance);
    static bool CanMove(const std::string& map_name, engine::Vector3 position);
    static bool CanMove(float x, float z, float maxDistance);
    static void ClearSceneGridData();
    static bool CanMoveByGridMap(float x, float z);
    static int GetAreaId(engine::Vector3 position);
    static int GetAreaIDWithIndex(int x, int z);
    static engine::Vector2 GetIndexPosByPos(engine::Vector3 position);
    static bool SampleCanMove(engine::Vector3& position, float maxDistance);
    static bool PushOrPullPosition(engine::Vector3 source, engine::Vector3 other, float length, bool away,
                                   engine::Vector3& end);
    /// Only a complete path counts.
    static bool HasPath(engine::Vector3 start, engine::Vector3 end);
    static bool HasPath2D(float start_x, float start_z, float end_x, float end_z);
    /// On the ground plane; -1 without a complete path.
    static float GetPathWithLength(engine::Vector3 start, engine::Vector3 end);
    static bool CheckSameArea(engine::Vector3 start, engine::Vector3 end);
    static bool FindPath(engine::Vector3 source, engine::Vector3 target, SceneMap::NavMeshPathEx& path);
    static void LoadScenceAndAddtion(const std::string& bundle_name, const std::string& scene_name,
                                     bool active);
    static void UnLoadScene(const std::string& scene_name);
    static void UsingHeightMap(bool flag);
    static void SetRealWorldActive(bool flag);
    static void EnableMapCamera(bool value);
    static void ActiveEventTrigger(int id);
    static void DisactiveEventTrigger(int id);
    static void InitTeleports(int scene_id);
    static std::optional<std::vector<int>> FindTeleport(int current_map, int target_map, int target_x,
                                                        int target_y);
    /// A height counts as 0 where the grid has no ground.
    static float DifferHeight(engine::Vector2 a, engine::Vector2 b, float height);
    static void ShowSelectiveObstacle(int type, int value);
    static void HideSelectiveObstacle(int type, int value);
    /// A JSON text, unless empty, is a camera row in the form of a table source's row, which takes the place
    /// of the row `camera_id` before the camera applies it. A bad text raises and changes nothing.
    static void SetMapCameraConfig(int camera_id, const std::string& json, bool store_value,
                                   float tween_speed, engine::Ease tween_ease);
    static void SetRenderSettings(const std::string& json);
    static void SetCameraShaderComponent(const std::string& type_name, const std::string& json);
    static void DisableCameraBaseEffect();
};

}  // namespace Helpers
