/*
 * Gathers the triggers below its node, gives each an index and feeds them the player's position
 * every frame. Init or AddTrigger must fill the list before anything is checked. Triggers answer
 * through SendMessageToScripts, and a dying one calls RemoveCheckEventState, so the list can
 * shrink during a check. The index map outlives those removals and serves the calls that name a
 * trigger by index.
 */
#include "scene/areas/area_trigger_manager.h"

#include "engine/base/immortal.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "scene/areas/area_trigger.h"
#include "scene/helpers/scene_player.h"
#include "scene/loading/map_manager.h"

namespace SceneMap {

void AreaTriggerManager::Describe(engine::Type<AreaTriggerManager>& type) {
    type.Field("_showTriggers", &AreaTriggerManager::_showTriggers);
}

engine::Event<int, int, int>& AreaTriggerManager::AreaEvents() {
    return engine::Immortal<engine::Event<int, int, int>>();
}

void AreaTriggerManager::FrameStep() {
    AreaCheck();
}

void AreaTriggerManager::AreaCheck() {
    // The cheap flag comes first, and hasInstance must precede Instance, whose result is used at
    // once.
    if (!_enableTriggerSys || !MapManager::hasInstance() || !MapManager::Instance()->IsSceneAllReady) {
        return;
    }
    const std::optional<engine::Vector3> player = ScenePlayer::Position();
    if (!player) {
        return;
    }
    // A trigger that dies leaves the list; this run still reaches every check it started with. The copy keeps
    // its memory from frame to frame; a check inside another one's finds it taken, and makes its own.
    std::vector<engine::Handle<AreaTrigger>> checks = std::move(m_checks);
    checks.assign(_onAreaCheck.begin(), _onAreaCheck.end());
    for (const engine::Handle<AreaTrigger>& trigger : checks) {
        // A listener to an earlier trigger's event may have destroyed this one, for instance
        // through ClearTrigger, so each handle is tested when its turn comes.
        if (trigger) {
            trigger->CheckEventState(*player);
        }
    }
    m_checks = std::move(checks);
}

// Needs _areaTriggerMaps to hold a map already, as it is dereferenced unchecked.
void AreaTriggerManager::Index(const std::vector<engine::Handle<AreaTrigger>>& triggers, int first) {
    for (std::size_t k = 0; k < triggers.size(); ++k) {
        // With three triggers indexed before, first is 3 and two new ones get 3 and 4.
        const int index = first + static_cast<int>(k);
        const engine::Handle<AreaTrigger>& trigger = triggers[k];
        _onAreaCheck.push_back(trigger);
        trigger->SetManager(this);
        (*_areaTriggerMaps)[index] = trigger;
        // Besides storing the index, this moves the trigger to OutSide; from its initial state, a
        // player already standing in it would cause no enter.
        trigger->ResetTrigger(index);
    }
}

// The map starts afresh but the check list is only appended to, so a second Init needs
// ClearTrigger before it, or triggers found again are checked twice a frame.
void AreaTriggerManager::Init() {
    const std::vector<engine::Handle<AreaTrigger>> triggers =
        GetNode().GetComponentsInChildren<AreaTrigger>();
    if (triggers.empty()) {
        _enableTriggerSys = false;
        return;
    }
    _areaTriggerMaps.emplace();
    Index(triggers, 0);
    _enableTriggerSys = true;
}

void AreaTriggerManager::AddTrigger(engine::Handle<engine::Node> triggerRoot) {
    if (!triggerRoot) {
        return;
    }
    // Remembered even if it holds no triggers, because ClearTrigger destroys the roots recorded
    // here.
    _addtionTriggerNode.push_back(triggerRoot);
    // The root keeps its local placement, so its place in the map follows from this node's
    // transform.
    triggerRoot->SetParent(engine::Handle<engine::Node>(&GetNode()), engine::Placement::KeepLocal);
    const std::vector<engine::Handle<AreaTrigger>> triggers =
        triggerRoot->GetComponentsInChildren<AreaTrigger>();
    if (!_areaTriggerMaps) {
        _areaTriggerMaps.emplace();
    }
    // The map's size is the next free index, because indexes are given without gaps and dead
    // triggers keep their entries.
    const int indexed = static_cast<int>(_areaTriggerMaps->size());
    if (triggers.empty()) {
        return;
    }
    // Switches checking back on if the death of the last earlier trigger had turned it off.
    _enableTriggerSys = true;
    Index(triggers, indexed);
}

// Forgets every trigger, but destroys only the roots that AddTrigger brought; those found by Init
// stay in the scene unchecked. The lists are emptied first, so nothing reached during the
// destruction finds the old triggers in them.
void AreaTriggerManager::ClearTrigger() {
    _enableTriggerSys = false;
    _onAreaCheck.clear();
    _areaTriggerMaps.reset();
    for (const engine::Handle<engine::Node>& root : _addtionTriggerNode) {
        engine::DestroyNow(root);
    }
    _addtionTriggerNode.clear();
}

// Gives an empty handle before any indexing and for an unknown index, which turns the four calls
// below into no-ops.
engine::Handle<AreaTrigger> AreaTriggerManager::TriggerAt(int index) const {
    if (!_areaTriggerMaps) {
        return nullptr;
    }
    const auto at = _areaTriggerMaps->find(index);
    return at == _areaTriggerMaps->end() ? nullptr : at->second;
}

void AreaTriggerManager::EnableBehavior(int triggerIndex, int behaviorID) {
    if (const auto trigger = TriggerAt(triggerIndex)) {
        // The id is used as a tree group: triggers themselves run group 0 on entering and 1 on
        // leaving.
        trigger->EnableBehavior(behaviorID);
    }
}

void AreaTriggerManager::DisableBehavior(int index) {
    if (const auto trigger = TriggerAt(index)) {
        trigger->DisableBehavior();
    }
}

void AreaTriggerManager::DoEnterAction(int index) {
    if (const auto trigger = TriggerAt(index)) {
        trigger->DoEnterAction();
    }
}

void AreaTriggerManager::DoExitAction(int index) {
    if (const auto trigger = TriggerAt(index)) {
        trigger->DoExitAction();
    }
}

void AreaTriggerManager::OnLeaveScene() {
    // Walks the nodes and not _onAreaCheck, so triggers that die on this leave can drop out of
    // that list without disturbing the loop.
    for (const engine::Handle<AreaTrigger>& trigger : GetNode().GetComponentsInChildren<AreaTrigger>()) {
        trigger->OnLeaveScene();
    }
}

void AreaTriggerManager::SendMessageToScripts(int type, int eventID, int index) {
    AreaEvents().Raise(type, eventID, index);
}

void AreaTriggerManager::RemoveCheckEventState(const AreaTrigger& trigger) {
    if (_onAreaCheck.empty()) {
        return;
    }
    std::erase_if(_onAreaCheck,
                  [&](const engine::Handle<AreaTrigger>& item) { return item.Get() == &trigger; });
    // With nothing left to check, AreaCheck then returns at its first test, until AddTrigger or
    // Init finds triggers again.
    if (_onAreaCheck.empty()) {
        _enableTriggerSys = false;
    }
}

REGISTER_CLASS(AreaTriggerManager, engine::Component);

}  // namespace SceneMap
