#include "effects/mapevents/map_event_interface.h"

#include <algorithm>

#include "effects/mapevents/ground_camera_effect_control.h"
#include "effects/mapevents/ground_envir_sound_control.h"
#include "effects/mapevents/ground_fog_control.h"
#include "effects/mapevents/ground_run_effect_control.h"

namespace GameEffects {

template <class Control>
void MapEventInterface::Create(engine::Node& node) {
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

void MapEventInterface::ResetAllEffectConfig() {
    // A controller's reset may change the registry.
    const auto registered = list;
    for (const auto& ctrl : registered) {
        if (ctrl) {
            ctrl->ResetEffectConfig();
        }
    }
}

}  // namespace GameEffects
