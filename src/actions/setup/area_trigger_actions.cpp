// The enter and exit actions of area triggers, which the map's folder cannot reach by itself.

#include "actions/runtime/action_manager.h"
#include "actions/setup/action_system_config.h"
#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "scene/areas/area_trigger.h"

namespace ActionSystem {
namespace {

constexpr int kManagers = 2;

void PrepareManagers(engine::Node& node) {
    // Counts what the node already has, so a node with one manager gets one more and a repeated
    // call adds none.
    for (std::size_t count = node.GetComponents<ActionManager>().size(); count < kManagers; ++count) {
        node.AddComponent<ActionManager>();
    }
}

void PlayCommon(engine::Node& node, int manager, int behaviorId) {
    const std::vector<engine::Handle<ActionManager>> managers = node.GetComponents<ActionManager>();
    const engine::Handle<ActionManager> chosen = engine::At(managers, manager);
    // The handle is tested again after the setup, since binding a tree may run code that destroys
    // the manager.
    if (chosen && ActionSystemConfig::Instance().SetupCommon(*chosen, behaviorId) && chosen) {
        chosen->EnableAction();
    }
}

// Runs during static initialization; area triggers reach the two functions above only through
// these pointers.
[[maybe_unused]] const bool kInstalled = [] {
    SceneMap::AreaTriggerActions::prepare = &PrepareManagers;
    SceneMap::AreaTriggerActions::play = &PlayCommon;
    return true;
}();

}  // namespace
}  // namespace ActionSystem
