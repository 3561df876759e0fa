/*
 * Static entry points for map queries and scene control, mostly passed on to the singletons that
 * do the work. Movement questions go to different sources: the navigation mesh, the loaded
 * GridMap, or SceneGridConfig for a map given by name, and these can disagree about the same spot.
 * Path queries that need only an answer share one scratch path, while FindPath fills the caller's.
 * The camera and render setters take JSON and write it into live objects or config rows.
 */
#include "scene/helpers/map_helper.h"

#include "camera/rig/map_camera.h"
#include "config/models/scene_model.h"
#include "config/table/json_row.h"
#include "engine/assets/json.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/nav/navigation.h"
#include "engine/render/effects/image_effect.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/environment.h"
#include "engine/scene/node.h"
#include "engine/scene/types/authored.h"
#include "engine/scene/types/type.h"
#include "engine/scene/types/type_info.h"
#include "scene/grid/grid_map.h"
#include "scene/grid/scene_grid_config.h"
#include "scene/helpers/nav_mesh_path_ex.h"
#include "scene/helpers/physics_util.h"
#include "scene/loading/map_manager.h"
#include "scene/loading/scene_loader.h"
#include "scene/routes/teleport_model.h"

namespace Helpers {
namespace {

using AStarPathFinder::GridMap;
using Common::PhysicsUtil;

// HasPath fills this path and GetPathWithLength reads its corners straight afterwards, so no other
// query may come between the two. Sharing it also means these helpers must not run at the same
// time.
engine::NavMeshPath& TestPath() {
    return engine::Immortal<engine::NavMeshPath>();
}

/// The camera of the map camera rig, which its image effects sit on.
engine::Handle<engine::Camera> ChildCamera() {
    const engine::Handle<GameLogic::MapCamera> rig = GameLogic::MapCamera::Instance();
    return rig ? rig->ChildCamera : nullptr;
}

// Ground at height 0 and no ground at all look the same to callers.
float HeightOrZero(float x, float z) {
    float y = 0;
    return GridMap::Instance().DetectGround(x, z, y) ? y : 0;
}

}  // namespace

// The far point is position + direction * length, so length is a world distance only when the
// direction has length 1. PushOrPullPosition normalizes for that reason.
bool MapHelper::GridPathOnDirection(engine::Vector3 position, engine::Vector3 direction, float length,
                                    engine::Vector3& end) {
    return PhysicsUtil::IsTwoPointConnected(position, position + direction * length, end,
                                            PhysicsUtil::sValidDistance2Edge, PhysicsUtil::sMinDistance2Edge);
}

// Asks the navigation mesh for a point within maxDistance and drops the point found. SampleCanMove
// makes the same query but hands the point back.
bool MapHelper::CanMove(engine::Vector3 position, float maxDistance) {
    engine::NavMeshHit hit;
    return engine::Navigation::SamplePosition(position, hit, maxDistance);
}

// Uses the cached cells of the named map, not the navigation mesh, so no distance is involved.
bool MapHelper::CanMove(const std::string& map_name, engine::Vector3 position) {
    return SceneMap::SceneGridConfig::Instance().CanMove(map_name, position);
}

// The height comes from the loaded grid. Where that has no ground the sample is taken around
// height 0, so maxDistance has to reach the mesh from there.
bool MapHelper::CanMove(float x, float z, float maxDistance) {
    return CanMove(engine::Vector3(x, HeightOrZero(x, z), z), maxDistance);
}

// The next question about a map by name reads its file again.
void MapHelper::ClearSceneGridData() {
    SceneMap::SceneGridConfig::Instance().Clear();
}

// Truncates the coordinates without dividing by the grid unit, unlike GetAreaId. At x = 7.9 this
// asks for cell 7, while GetAreaId with a unit of 2 asks for cell 3.
bool MapHelper::CanMoveByGridMap(float x, float z) {
    return GridMap::Instance().GetAStar().isNavNode(engine::Truncate(x), engine::Truncate(z));
}

int MapHelper::GetAreaId(engine::Vector3 position) {
    return GridMap::Instance().GetAstarGridArea(position);
}

int MapHelper::GetAreaIDWithIndex(int x, int z) {
    return GridMap::Instance().GetAStarGridArea(x, z);
}

// The y of the result holds the z index, and both are whole numbers stored as floats.
engine::Vector2 MapHelper::GetIndexPosByPos(engine::Vector3 position) {
    int x = 0;
    int z = 0;
    GridMap::Instance().transVector3ToIndex(position, x, z);
    return {static_cast<float>(x), static_cast<float>(z)};
}

// The position moves to the sampled point on success and keeps its value on failure.
bool MapHelper::SampleCanMove(engine::Vector3& position, float maxDistance) {
    engine::NavMeshHit hit;
    if (!engine::Navigation::SamplePosition(position, hit, maxDistance)) {
        return false;
    }
    position = hit.position;
    return true;
}

bool MapHelper::PushOrPullPosition(engine::Vector3 source, engine::Vector3 other, float length, bool away,
                                   engine::Vector3& end) {
    // Pushing goes from other towards source, pulling the opposite way. With source at x = 5,
    // other at x = 2 and a length of 4, a push aims at x = 9 and a pull at x = 1.
    engine::Vector3 direction = away ? source - other : other - source;
    // Height is dropped before normalizing; otherwise a difference in height would use up part of
    // the length and shorten the move over the ground.
    direction.y = 0;
    return GridPathOnDirection(source, engine::Normalized(direction), length, end);
}

// A path that was calculated but is not Complete counts as none. The corners stay in TestPath for
// GetPathWithLength.
bool MapHelper::HasPath(engine::Vector3 start, engine::Vector3 end) {
    return engine::Navigation::CalculatePath(start, end, engine::Navigation::kAllAreas, TestPath()) &&
           TestPath().status == engine::NavMeshPathStatus::Complete;
}

bool MapHelper::HasPath2D(float start_x, float start_z, float end_x, float end_z) {
    return HasPath(PhysicsUtil::GetTerrainPosition({start_x, 0, start_z}),
                   PhysicsUtil::GetTerrainPosition({end_x, 0, end_z}));
}

// Length of the path over flattened points, so climbing adds nothing. Flattened points (0, 0), (3,
// 4) and (3, 10) give 5 + 6 = 11. No path gives -1, which keeps it apart from a path of length 0.
float MapHelper::GetPathWithLength(engine::Vector3 start, engine::Vector3 end) {
    const engine::Vector3 from = PhysicsUtil::GetTerrainPosition(start);
    if (!HasPath(from, PhysicsUtil::GetTerrainPosition(end))) {
        return -1;
    }
    float length = 0;
    // Counting starts at the terrain position of the start, so any gap between it and the first
    // corner is included.
    engine::Vector2 previous = engine::Flattened(from);
    for (const engine::Vector3& corner : TestPath().corners) {
        length += glm::distance(previous, engine::Flattened(corner));
        previous = engine::Flattened(corner);
    }
    return length;
}

bool MapHelper::CheckSameArea(engine::Vector3 start, engine::Vector3 end) {
    return GridMap::Instance().CheckSameArea(start, end);
}

// Reports what CalculatePath returned and does not look at the status, so true is a weaker answer
// here than from HasPath. ResetPath runs after the calculation, whether or not it succeeded.
bool MapHelper::FindPath(engine::Vector3 source, engine::Vector3 target, SceneMap::NavMeshPathEx& path) {
    const bool found =
        engine::Navigation::CalculatePath(source, target, engine::Navigation::kAllAreas, path.Path());
    path.ResetPath();
    return found;
}

// Adds the scene to those already loaded. Without a scene loader the call does nothing, as in
// UnLoadScene.
void MapHelper::LoadScenceAndAddtion(const std::string& bundle_name, const std::string& scene_name,
                                     bool active) {
    if (const auto loader = SceneMap::SceneLoader::Instance()) {
        loader->LoadScene(bundle_name, scene_name, active, engine::SceneLoadMode::Additive, "e");
    }
}

void MapHelper::UnLoadScene(const std::string& scene_name) {
    if (const auto loader = SceneMap::SceneLoader::Instance()) {
        loader->UnLoadScene(scene_name);
    }
}

void MapHelper::UsingHeightMap(bool flag) {
    GridMap::Instance().UsingHeightMap = flag;
}

// The height map switch and the state of the scene change together: true turns the height map on
// and wakes the scene, false turns it off and puts the scene to sleep.
void MapHelper::SetRealWorldActive(bool flag) {
    UsingHeightMap(flag);
    if (flag) {
        SceneMap::MapManager::Instance()->SetSceneAwake(true);
    } else {
        SceneMap::MapManager::Instance()->SetSceneSleep(true);
    }
}

void MapHelper::EnableMapCamera(bool value) {
    SceneMap::MapManager::Instance()->EnableMapCamera(value);
}

void MapHelper::ActiveEventTrigger(int id) {
    SceneMap::MapManager::Instance()->ActiveEventTrigger(id);
}

void MapHelper::DisactiveEventTrigger(int id) {
    SceneMap::MapManager::Instance()->DisactiveEventTrigger(id);
}

void MapHelper::InitTeleports(int scene_id) {
    SceneMap::MapManager::Instance()->InitTeleports(scene_id);
}

std::optional<std::vector<int>> MapHelper::FindTeleport(int current_map, int target_map, int target_x,
                                                        int target_y) {
    return SceneMap::TeleportModel::Instance().FindTeleport(current_map, target_map, target_x, target_y);
}

// Positive when the two ground heights differ by more than the given height: 7 and 2 with a height
// of 3 give 2. The order of the points does not matter, and a point without ground counts as
// height 0.
float MapHelper::DifferHeight(engine::Vector2 a, engine::Vector2 b, float height) {
    return std::abs(HeightOrZero(a.x, a.y) - HeightOrZero(b.x, b.y)) - height;
}

void MapHelper::ShowSelectiveObstacle(int type, int value) {
    SceneMap::MapManager::Instance()->ShowSelectiveObstacle(type, value);
}

void MapHelper::HideSelectiveObstacle(int type, int value) {
    SceneMap::MapManager::Instance()->HideSelectiveObstacle(type, value);
}

void MapHelper::SetMapCameraConfig(int camera_id, const std::string& json, bool store_value,
                                   float tween_speed, engine::Ease tween_ease) {
    // The row is replaced first because the camera below is given only the id, not the new values.
    // Empty JSON leaves the existing row alone, and without a map camera the new row is still
    // stored.
    if (!json.empty()) {
        ConfigData::SceneModel::Instance().cameraConfig.Replace(
            ConfigData::ReadJsonRow<ConfigData::camera_config>(camera_id, json));
    }
    if (const engine::Handle<GameLogic::MapCamera> camera = GameLogic::MapCamera::Instance()) {
        camera->SetMapCameraParams(camera_id, store_value, tween_speed, tween_ease);
    }
}

// Writes into the current environment itself, not a copy, so there is no separate step to apply
// the settings.
void MapHelper::SetRenderSettings(const std::string& json) {
    const engine::JsonDocument settings(json, "render settings");
    // Keys that name no field of the environment are not for it.
    engine::Type<engine::Environment>::OfRecord().ReadKnownFields(&engine::Environment::Current(),
                                                                  settings.Root());
}

// Turns on an effect that already sits on the map camera and sets its fields from the JSON. It
// does not add a missing component; in that case nothing changes.
void MapHelper::SetCameraShaderComponent(const std::string& type_name, const std::string& json) {
    const engine::JsonDocument settings(json, "camera effect " + type_name);
    const engine::TypeInfo* type = engine::TypeInfo::Find(type_name);
    // The camera's effects are the components that guard their own errors; others are not for scripts.
    if (!type || !type->DerivesFrom(typeid(engine::ImageEffect))) {
        return;
    }
    const engine::Handle<engine::Camera> camera = ChildCamera();
    const engine::Handle<engine::Component> found = camera ? camera->GetNode().GetComponent(*type) : nullptr;
    // The cast gives access to HasError. A missing camera or component arrives here as null and
    // stays null through the cast, so the one check below covers both.
    const auto* effect = dynamic_cast<engine::ImageEffect*>(found.Get());
    // An effect that has reported an error is left as it is and not switched on again.
    if (!effect || effect->HasError()) {
        return;
    }
    // Brings back an effect that DisableCameraBaseEffect has switched off.
    found->SetEnabled(true);
    type->ReadKnownFields(found.Get(), settings.Root());
}

// Effects are disabled but stay on the camera, so SetCameraShaderComponent can find them again by
// type.
void MapHelper::DisableCameraBaseEffect() {
    if (const engine::Handle<engine::Camera> camera = ChildCamera()) {
        for (const engine::Handle<engine::ImageEffect>& effect :
             camera->GetNode().GetComponents<engine::ImageEffect>()) {
            effect->SetEnabled(false);
        }
    }
}

}  // namespace Helpers
