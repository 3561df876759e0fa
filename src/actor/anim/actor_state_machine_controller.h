#pragma once

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/base/delegate.h"
#include "engine/base/handle.h"

namespace ActorAnimator {

/// What a state behaviour reports the end of an action to: the animation control on the animator's node.
class IAnimationStateEvents {
public:
    virtual ~IAnimationStateEvents() = default;
    virtual void OnEndOfAnimation(int id) = 0;
};

/// The parameters that every controller of the game shares, and the base of the behaviours that report the
/// end of an action. Each setter does nothing while the animator is not initialised or lacks the parameter.
class ActorStateMachineControllerBase : public engine::StateBehaviour {
public:
    static constexpr std::string_view stateIDKey = "nStateID";
    static constexpr std::string_view breakIDKey = "tBreak";
    static constexpr std::string_view leaveStateIDKey = "bLeave";
    static constexpr std::string_view poseStateIDKey = "nPoseID";
    static constexpr std::string_view nextIDKey = "tNext";
    /// A float, whatever its prefix says.
    static constexpr std::string_view idleIDKey = "nIdleID";
    static constexpr engine::AnimatorId stateIDHash = stateIDKey;
    static constexpr engine::AnimatorId triggerBreakHash = breakIDKey;
    static constexpr engine::AnimatorId boolLeaveHash = leaveStateIDKey;
    static constexpr engine::AnimatorId poseStateHash = poseStateIDKey;
    static constexpr engine::AnimatorId nextHash = nextIDKey;
    static constexpr engine::AnimatorId idleHash = idleIDKey;
    static constexpr engine::AnimatorId actorDefaultStateHash = "idle";
    static constexpr engine::AnimatorId effectDefaultStateHash = "start";

    static void Describe(engine::Type<ActorStateMachineControllerBase>& type);

    /// The id, the trigger and the leave flag, in that order.
    static void SetState(engine::Animator& animator, int stateID, bool leaving);
    static void SetStateWithTrigger(engine::Animator& animator, int value);
    static void SetInteger(engine::Animator& animator, int value);
    static void SetTrigger(engine::Animator& animator);
    static void SetPose(engine::Animator& animator, int poseID);
    static void SetIdleID(engine::Animator& animator, float value);
    /// Checks only for the parameter.
    static void SetLeave(engine::Animator& animator, bool leaving);
    static bool AnimatorHasParameter(const engine::Animator* animator, engine::AnimatorId parameter);

    /// The id that is reported; a negative one reports the animator's "nStateID" instead.
    int EndOfAnimationStateID = 0;

protected:
    void Report(engine::Animator& animator);

private:
    /// Looked up once, at the first report, even when there was none.
    IAnimationStateEvents* GetMonoOnEndOfAnimation(engine::Animator& animator);

    engine::Handle<engine::Component> m_monoOnEndOfAnimation;
    bool m_hasEventSet = false;
};

/// Reports when its state is entered.
class EndAnimationWhenStateEnter : public ActorStateMachineControllerBase {
    void DidEnterState(engine::Animator& animator, const engine::StateInfo& /*state*/) override {
        Report(animator);
    }
};

/// Reports when its state is left, also by an interrupting transition.
class EndAnimationWhenStateExit : public ActorStateMachineControllerBase {
    void DidExitState(engine::Animator& animator, const engine::StateInfo& /*state*/) override {
        Report(animator);
    }
};

/// Reports when its sub-machine is left through its exit.
class EndAnimationWhenMachineExit : public ActorStateMachineControllerBase {
    void DidExitMachine(engine::Animator& animator) override { Report(animator); }
};

/// The older behaviour: tells a callable, which nothing sets yet, the "nStateID" with which its sub-machine
/// was left. Its setters check neither initialisation nor parameters.
class ActorStateMachineController : public engine::StateBehaviour {
public:
    using MonoOnStateMachineExit = engine::Delegate<void(int stateID)>;

    static void SetInteger(engine::Animator& animator, int value);
    static void SetTrigger(engine::Animator& animator, int value);
    static void SetState(engine::Animator& animator, int stateID, bool leaving);

    MonoOnStateMachineExit mMonoOnStateMachineExit;

private:
    void DidExitMachine(engine::Animator& animator) override;
};

}  // namespace ActorAnimator
