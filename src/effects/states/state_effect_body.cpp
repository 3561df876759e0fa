/*
 * Buffs that act on a creature's body: one scales it, one swaps it for another body, one issues a
 * command. The first two are stepped while they run and again in an exit phase, and their stop
 * puts the host's own scale or body back. The command buff does everything at its start and undoes
 * nothing.
 */
#include "effects/states/state_effect_body.h"

#include "actor/model/actor.h"
#include "effects/states/state_effect_host.h"
#include "engine/base/time.h"
#include "engine/scene/transform.h"

namespace GameEffects {
namespace {

constexpr int kIdleAnimation = 0;
constexpr int kRunAnimation = 1;

}  // namespace

// Scale.

void StateEffectScale::OnStart(IStateEffectHost& creature) {
    StateEffectBase::OnStart(creature);
    IsEntry = true;
    // The host's base scale, not the transform's present one, so a scale in progress is not taken
    // for the natural size.
    OldScale = creature.HostBaseLocalScale();
    mTimePass = 0;
    NewScale = engine::Vector3(scale, scale, scale);
}

StateUpdateFlag StateEffectScale::OnUpdate() {
    // From 1 to a scale of 1.5, the size is 1.25 after 0.25 s. The time keeps counting past
    // ScaleTime, so holding the size relies on Lerp limiting its factor to 1.
    mTimePass += engine::Time::Delta();
    // Grown, the body keeps its size for as long as the buff lasts.
    mCreature->HostTransform().SetLocalScale(engine::Lerp(OldScale, NewScale, mTimePass / ScaleTime));
    return StateUpdateFlag::eRunning;
}

void StateEffectScale::OnEnterExitUpdate() {
    // The shrink takes its full time from wherever the growth had come to.
    mShrinkFrom = mCreature->HostTransform().LocalScale();
    mTimePass = 0;
}

bool StateEffectScale::OnExitUpdate() {
    mTimePass += engine::Time::Delta();
    const float f = mTimePass / ScaleTime;
    engine::Transform& transform = mCreature->HostTransform();
    if (f >= 1) {
        mTimePass = 0;
        transform.SetLocalScale(OldScale);
        return true;
    }
    transform.SetLocalScale(engine::Lerp(mShrinkFrom, OldScale, f));
    return false;
}

void StateEffectScale::OnStop() {
    if (mCreature) {
        // OnRemove comes straight here without an exit phase, so the scale has to be reset here
        // too.
        mCreature->HostTransform().SetLocalScale(OldScale);
    }
    StateEffectBase::OnStop();
}

// Body change.

void StateEffectTransform::OnStart(IStateEffectHost& creature) {
    mCreature = &creature;
    mIsRunning = true;
    mChangeBodyOK = false;
    mLeaveChangeBodyOK = false;
    // An ID below 1 means no command, so it counts as already issued.
    mHasAddBehavior = mAddBehaviorID < 1;
    mTime = 0;
    if (mTransformBodyID > 0) {
        creature.HostChangeBody(mTransformBodyID);
    } else {
        // With no body to wait for, the start animation is not played either.
        mChangeBodyOK = true;
    }
}

StateUpdateFlag StateEffectTransform::OnUpdate() {
    ActorSystem::Actor* actor = mCreature->StateActor();
    // The animation waits for the new body; without an actor the wait goes on.
    if (!mChangeBodyOK && actor && !actor->IsLoadingBody()) {
        mChangeBodyOK = true;
        mCreature->HostRunAnimator(mStartAnimationID, true, 1);
    }
    if (!mHasAddBehavior) {
        // The delay runs from the start of the buff, whether or not the body has loaded.
        mTime += engine::Time::Delta();
        if (mTime >= mStartBehaviorTime) {
            mHasAddBehavior = true;
            mCreature->HostCommandAny(mAddBehaviorID, 0);
        }
    }
    return StateUpdateFlag::eRunning;
}

bool StateEffectTransform::OnExitUpdate() {
    ActorSystem::Actor* actor = mCreature->StateActor();
    // A body still loading holds the exit phase open.
    if (mLeaveChangeBodyOK || (actor && actor->IsLoadingBody())) {
        return false;
    }
    mLeaveChangeBodyOK = true;
    const bool running = actor && actor->ModelAniamtionID() == kRunAnimation;
    mCreature->HostRunAnimator(running ? kRunAnimation : kIdleAnimation, true, 1);
    return true;
}

void StateEffectTransform::OnStop() {
    if (mCreature) {
        mCreature->HostChangeBody(mCreature->HostBodyID());
    }
    StateEffectBase::OnStop();
}

// Behaviour command.

void StateEffectBehavior::OnStart(IStateEffectHost& creature) {
    StateEffectBase::OnStart(creature);
    creature.HostCommandAny(mBehaviorID, 0);
}

}  // namespace GameEffects
