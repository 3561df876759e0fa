#include "camera/rig/map_camera.h"
#include "config/models/scene_model.h"
#include "engine/lua/bindings.h"
#include "entity/creature/creature.h"
#include "scene/loading/map_manager.h"

// The scene and game facades' calls on the map camera. Without one they do nothing to it.

namespace GameLogic {
namespace {

/// Stores the camera row in the scene's entry, and returns the map camera to it at once.
void SetSceneCamera(int camera_id) {
    if (const auto& entry = ConfigData::SceneModel::Instance().CurrentSceneConfig()) {
        entry->camera_param_id = camera_id;
    }
    if (const engine::Handle<MapCamera> camera = MapCamera::Instance()) {
        camera->RestoreDefaultCameraParams(0, engine::Ease::Unset);
    }
}

void HideSceneTriggerEffects() {
    if (MapCamera::Instance()) {
        SceneMap::MapManager::Instance()->HideAllTriggeredEffects();
    }
}

void EnableSwitchSceneEffect() {
    if (const engine::Handle<MapCamera> camera = MapCamera::Instance()) {
        camera->EnableSwitchSceneEffect();
    }
}

/// Switches the map camera on and has it follow the creature, or nothing for none.
void SetupMapCamera(const engine::Handle<Creature>& player, bool now) {
    if (const engine::Handle<MapCamera> camera = MapCamera::Instance()) {
        camera->EnableMapCamera(true);
        if (player) {
            camera->SetFollowTarget(player->ThisWeakPtr(), now);
        } else {
            camera->SetFollowTarget({}, true);
        }
    }
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Statics("GameInterface").Static("SetupMapCamera", &SetupMapCamera);
    lua.Statics("SceneInterface")
        .Static("SetSceneCamera", &SetSceneCamera)
        .Static("HideSceneTriggerEffects", &HideSceneTriggerEffects)
        .Static("EnableSwitchSceneEffect", &EnableSwitchSceneEffect);
}

}  // namespace GameLogic
