/*
 * Writes the animator parameters that choose an action, and passes the end of an action back to a
 * listener. On the way in, the static setters of ActorStateMachineControllerBase write the id, the
 * trigger and the flags. On the way back, the three EndAnimation behaviours differ only in the
 * moment at which they call Report, which finds the listener on the animator's node and picks the
 * id to send. ActorStateMachineController writes the same parameters without checks and reports
 * through a delegate instead.
 */
#include "actor/anim/actor_state_machine_controller.h"

#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace ActorAnimator {

REGISTER_CLASS(ActorStateMachineControllerBase, engine::StateBehaviour);
REGISTER_CLASS(EndAnimationWhenStateEnter, ActorStateMachineControllerBase);
REGISTER_CLASS(EndAnimationWhenStateExit, ActorStateMachineControllerBase);
REGISTER_CLASS(EndAnimationWhenMachineExit, ActorStateMachineControllerBase);
REGISTER_CLASS(ActorStateMachineController, engine::StateBehaviour);

void ActorStateMachineControllerBase::Describe(engine::Type<ActorStateMachineControllerBase>& type) {
    type.Field("EndOfAnimationStateID", &ActorStateMachineControllerBase::EndOfAnimationStateID);
}

bool ActorStateMachineControllerBase::AnimatorHasParameter(const engine::Animator* animator,
                                                           engine::AnimatorId parameter) {
    return animator && animator->HasParameter(parameter);
}

// The check up front is needed for the last step: SetLeave looks only for the parameter, so
// without the early return it could write to an animator that is not initialised.
void ActorStateMachineControllerBase::SetState(engine::Animator& animator, int stateID, bool leaving) {
    if (!animator.IsInitialized()) {
        return;
    }
    SetInteger(animator, stateID);
    SetTrigger(animator);
    SetLeave(animator, leaving);
}

// Here the trigger goes before the id, the reverse of SetState, and the leave flag keeps its old
// value.
void ActorStateMachineControllerBase::SetStateWithTrigger(engine::Animator& animator, int value) {
    SetTrigger(animator);
    SetInteger(animator, value);
}

void ActorStateMachineControllerBase::SetInteger(engine::Animator& animator, int value) {
    if (animator.IsInitialized() && AnimatorHasParameter(&animator, stateIDHash)) {
        animator.SetInt(stateIDHash, value);
    }
}

void ActorStateMachineControllerBase::SetTrigger(engine::Animator& animator) {
    if (animator.IsInitialized() && AnimatorHasParameter(&animator, triggerBreakHash)) {
        animator.SetTrigger(triggerBreakHash);
    }
}

void ActorStateMachineControllerBase::SetPose(engine::Animator& animator, int poseID) {
    if (animator.IsInitialized() && AnimatorHasParameter(&animator, poseStateHash)) {
        animator.SetInt(poseStateHash, poseID);
    }
}

void ActorStateMachineControllerBase::SetIdleID(engine::Animator& animator, float value) {
    if (animator.IsInitialized() && AnimatorHasParameter(&animator, idleHash)) {
        animator.SetFloat(idleHash, value);
    }
}

void ActorStateMachineControllerBase::SetLeave(engine::Animator& animator, bool leaving) {
    if (AnimatorHasParameter(&animator, boolLeaveHash)) {
        animator.SetBool(boolLeaveHash, leaving);
    }
}

IAnimationStateEvents* ActorStateMachineControllerBase::GetMonoOnEndOfAnimation(engine::Animator& animator) {
    // The flag is kept apart from the handle so that a node without a listener is searched only
    // once. A listener added after the first report is therefore not found.
    if (!m_hasEventSet) {
        m_hasEventSet = true;
        // The first component in the node's order that implements the interface wins; later ones
        // are never told.
        for (const std::unique_ptr<engine::Component>& component : animator.GetNode().Components()) {
            if (dynamic_cast<IAnimationStateEvents*>(component.get())) {
                m_monoOnEndOfAnimation = component.get();
                break;
            }
        }
    }
    // The handle holds a component, and the interface is not one, so each call casts across again.
    // A null pointer casts to null, which Report treats as no listener.
    return dynamic_cast<IAnimationStateEvents*>(m_monoOnEndOfAnimation.Get());
}

void ActorStateMachineControllerBase::Report(engine::Animator& animator) {
    IAnimationStateEvents* events = GetMonoOnEndOfAnimation(animator);
    if (!events) {
        return;
    }
    // Zero counts as a real id and is sent as it stands. With -1 and an "nStateID" of 1001, the
    // listener gets 1001.
    events->OnEndOfAnimation(EndOfAnimationStateID >= 0 ? EndOfAnimationStateID
                                                        : animator.GetInt(stateIDHash));
}

void ActorStateMachineController::SetInteger(engine::Animator& animator, int value) {
    animator.SetInt(ActorStateMachineControllerBase::stateIDHash, value);
}

// Unlike the base class's SetTrigger, this one also writes the id, after the trigger.
void ActorStateMachineController::SetTrigger(engine::Animator& animator, int value) {
    animator.SetTrigger(ActorStateMachineControllerBase::triggerBreakHash);
    animator.SetInt(ActorStateMachineControllerBase::stateIDHash, value);
}

void ActorStateMachineController::SetState(engine::Animator& animator, int stateID, bool leaving) {
    animator.SetInt(ActorStateMachineControllerBase::stateIDHash, stateID);
    animator.SetTrigger(ActorStateMachineControllerBase::triggerBreakHash);
    animator.SetBool(ActorStateMachineControllerBase::boolLeaveHash, leaving);
}

void ActorStateMachineController::DidExitMachine(engine::Animator& animator) {
    // The id is read at the moment of leaving, so a new "nStateID" written before the exit is the
    // one reported.
    mMonoOnStateMachineExit.CallIfSet(animator.GetInt(ActorStateMachineControllerBase::stateIDHash));
}

}  // namespace ActorAnimator
