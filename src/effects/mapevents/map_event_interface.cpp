/*
 * Keeps the list of ground controllers and passes a map change on to them. The Create_ functions
 * add a controller to a node and to the list; the loading of a map's ground events leads to
 * ResetAllEffectConfig through the listener below. A controller takes itself out of the list in
 * its WillDestroy.
 */
#include "effects/mapevents/map_event_interface.h"

#include <algorithm>

#include "effects/mapevents/ground_camera_effect_control.h"
#include "effects/mapevents/ground_envir_sound_control.h"
#include "effects/mapevents/ground_fog_control.h"
#include "effects/mapevents/ground_run_effect_control.h"
#include "engine/lua/bindings.h"
#include "scene/loading/map_loader.h"

namespace GameEffects {
namespace {

// The constant exists for its initializer, which adds the listener during static initialization;
// the instance is looked up when the event comes.
[[maybe_unused]] const bool kListening = [] {
    SceneMap::MapLoader::GroundEventsLoaded().Add(
        [] { MapEventInterface::Instance().ResetAllEffectConfig(); });
    return true;
}();

}  // namespace

template <class Control>
void MapEventInterface::Create(engine::Node& node) {
    // A second controller of one kind would answer the same ground twice, so a repeated call
    // changes nothing.
    if (!node.GetComponent<Control>()) {
        Instance().Add(node.AddComponent<Control>());
    }
}

void MapEventInterface::Create_Ground_RunEffectControl(engine::Node& node) {
    Create<MapEvent_Ground_RunEffectControl>(node);
}

void MapEventInterface::Create_Ground_FogEffectControl(engine::Node& node) {
    Create<MapEvent_Ground_FogEffectControler>(node);
}

void MapEventInterface::Create_Ground_CameraEffectControl(engine::Node& node) {
    Create<MapEvent_Ground_CameraEffectControler>(node);
}

void MapEventInterface::Create_Ground_EnvirSoundControl(engine::Node& node) {
    Create<MapEvent_Ground_EnvirSoundControler>(node);
}

void MapEventInterface::Add(engine::Handle<MapEventControlerBase> ctrl) {
    if (!ctrl) {
        return;
    }
    // Removing first keeps each controller in the list once, so a reset reaches it once.
    Remove(ctrl);
    list.push_back(std::move(ctrl));
}

void MapEventInterface::Remove(const engine::Handle<MapEventControlerBase>& ctrl) {
    std::erase(list, ctrl);
}

void MapEventInterface::RemovePlayerEffect(engine::Node& node) {
    for (const auto& ctrl : node.GetComponents<MapEventControlerBase>()) {
        Remove(ctrl);
    }
}

// The scripts reach the registry through its instance; the map change is also a plain call. The forms that
// name an entity by its handle are bound by the entities.
LUA_BINDINGS(lua) {
    lua.Class<MapEventInterface>("MapEventInterface")
        .StaticProperty("Instance", [] { return engine::Handle(&MapEventInterface::Instance()); })
        .Method("Add", &MapEventInterface::Add)
        .Method("Remove", &MapEventInterface::Remove)
        .Method("ResetAllEffectConfig", &MapEventInterface::ResetAllEffectConfig)
        .Static("ResetAllEffectConfig", [] { MapEventInterface::Instance().ResetAllEffectConfig(); });
    // camera/ binds PlayMapCameraAnimation.
}

void MapEventInterface::ResetAllEffectConfig() {
    // A controller's reset may change the registry.
    const auto registered = list;
    for (const auto& ctrl : registered) {
        // A handle in the copy can turn to none when an earlier reset destroys its controller.
        if (ctrl) {
            ctrl->ResetEffectConfig();
        }
    }
}

}  // namespace GameEffects
