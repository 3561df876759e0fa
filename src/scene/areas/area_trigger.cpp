/*
 * Follows one position through the states of a spherical trigger and acts on the changes.
 * CheckEventState drives it: OutSide becomes Enter, a second check inside makes it Inside, and
 * only Inside can become Leave. Entering and leaving either send an event through the manager or
 * restart behaviour trees and play an action, depending on _sendEventToScripts. ResetTrigger has
 * to run first, since it sets the OutSide state from which an enter is recognised.
 */
#include "scene/areas/area_trigger.h"

#include "engine/behavior/behavior_tree.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "scene/areas/area_trigger_manager.h"

namespace SceneMap {

void AreaTrigger::Describe(engine::Type<AreaTrigger>& type) {
    type.Field("_totalUseCount", &AreaTrigger::_totalUseCount)
        .Field("_eventID", &AreaTrigger::_eventID)
        .Field("_triggerSize", &AreaTrigger::_triggerSize)
        .Field("_sendEventToScripts", &AreaTrigger::_sendEventToScripts)
        .Field("_dynamicObj", &AreaTrigger::_dynamicObj)
        .Field("_enterActionId", &AreaTrigger::_enterActionId)
        .Field("_exitActionId", &AreaTrigger::_exitActionId);
}

void AreaTrigger::DidWake() {
    _curUseCount = 0;
    _behaviors = GetNode().GetComponents<engine::BehaviorTree>();
    AreaTriggerActions::prepare.CallIfSet(GetNode());
}

TriggerState AreaTrigger::CheckEventState(engine::Vector3 position) {
    // An inactive node answers OutSide but keeps its stored state, so the sequence resumes from
    // there once it is active again.
    if (!GetNode().ActiveInHierarchy()) {
        return TriggerState::OutSide;
    }
    if (_triggerState == TriggerState::Dead) {
        return TriggerState::Dead;
    }
    const bool inside = glm::distance(GetTransform().Position(), position) < _triggerSize;
    if (inside) {
        // Enter, Leave and the initial Other all turn into Inside here, without an event or a use
        // being counted.
        if (_triggerState != TriggerState::OutSide) {
            _triggerState = TriggerState::Inside;
        } else if (_curUseCount < _totalUseCount) {
            _triggerState = TriggerState::Enter;
            if (_sendEventToScripts) {
                if (_areaMgr) {
                    _areaMgr->SendMessageToScripts(AreaTriggerManager::kEnterEvent, _eventID, _index);
                }
            } else {
                EnableBehavior(0);
                DoEnterAction();
            }
            ++_curUseCount;
        } else {
            Die();
        }
    } else if (_triggerState != TriggerState::Inside) {
        _triggerState = TriggerState::OutSide;
    } else {
        _triggerState = TriggerState::Leave;
        if (_sendEventToScripts) {
            if (_areaMgr) {
                _areaMgr->SendMessageToScripts(AreaTriggerManager::kLeaveEvent, _eventID, _index);
            }
        } else {
            EnableBehavior(1);
            DoExitAction();
        }
        // With a use count of 1, the first leave still sends its event or plays its action, and
        // then this check returns Dead instead of Leave.
        if (_curUseCount >= _totalUseCount) {
            Die();
        }
    }
    return _triggerState;
}

void AreaTrigger::Die() {
    if (_areaMgr) {
        // Takes the trigger off the per-frame list only; its index stays valid in the manager.
        // Dead lasts until ResetTrigger.
        _areaMgr->RemoveCheckEventState(*this);
    }
    _triggerState = TriggerState::Dead;
}

void AreaTrigger::EnableBehavior(int group) {
    // Shown for either group, before the trees start.
    if (_dynamicObj) {
        _dynamicObj->SetActive(true);
    }
    for (const engine::Handle<engine::BehaviorTree>& tree : _behaviors) {
        if (tree && tree->Group() == group) {
            tree->Restart();
        }
    }
}

void AreaTrigger::DisableBehavior() {
    for (const engine::Handle<engine::BehaviorTree>& tree : _behaviors) {
        if (tree) {
            tree->Stop();
        }
    }
}

void AreaTrigger::DoEnterAction() {
    // Ids below 1, such as the default 0, mean that there is no action.
    if (_enterActionId >= 1) {
        AreaTriggerActions::play.CallIfSet(GetNode(), 0, _enterActionId);
    }
}

void AreaTrigger::DoExitAction() {
    if (_exitActionId >= 1) {
        AreaTriggerActions::play.CallIfSet(GetNode(), 1, _exitActionId);
    }
}

void AreaTrigger::ResetTrigger(int index) {
    _triggerState = TriggerState::OutSide;
    _curUseCount = 0;
    _index = index;
}

void AreaTrigger::OnLeaveScene() {
    // A point some 17320 units from the origin, outside any trigger of ordinary size, so an Inside
    // trigger goes through its normal leave, including its death when the uses are spent.
    CheckEventState({-10000, -10000, -10000});
}

REGISTER_CLASS(AreaTrigger, engine::Component);

}  // namespace SceneMap
