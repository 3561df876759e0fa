/*
 * Two buffs that change what a creature plays, driven by the integers in args0. One registers
 * replacements with the host and withdraws them at the end; the other forces one animation and
 * pose, then puts the earlier pose back. Both do their work on start and stop, with no step per
 * frame.
 */
#include "effects/states/state_effect_animation.h"

#include "effects/states/state_effect_host.h"

namespace GameEffects {
namespace {

constexpr int kIdleAnimation = 0;
constexpr int kRunAnimation = 1;
/// Animation, pose, exit animation.
constexpr std::size_t kRunAnimationEntries = 3;

}  // namespace

// Animation replacement.

void StateEffectReplaceAnimation::OnStart(IStateEffectHost& creature) {
    StateEffectBase::OnStart(creature);
    // A last entry without a partner replaces nothing.
    for (std::size_t i = 0; i + 1 < args0.size(); i += 2) {
        creature.HostReplaceAnimationID(args0[i], args0[i + 1]);
    }
}

void StateEffectReplaceAnimation::OnStop() {
    if (mCreature) {
        bool idle_replaced = false;
        bool run_replaced = false;
        for (std::size_t i = 0; i < args0.size(); i += 2) {
            mCreature->HostRemoveAnimationID(args0[i]);
            idle_replaced = idle_replaced || args0[i] == kIdleAnimation;
            run_replaced = run_replaced || args0[i] == kRunAnimation;
        }
        // The replacements are withdrawn by now, so an animation run here no longer picks them up.
        // With args0 {0, 12}, a standing creature at animation 0 gets idle again, while one
        // playing animation 5 is left alone.
        if (mCreature->HostIsMoving()) {
            if (run_replaced) {
                mCreature->HostRunAnimator(kRunAnimation, false, 1);
            }
        } else if ((idle_replaced && mCreature->HostCurrentAnimationID() <= 0) || run_replaced) {
            mCreature->HostRunAnimator(kIdleAnimation, false, 1);
        }
    }
    StateEffectBase::OnStop();
}

// Forced animation.

void StateEffectRunAnimation::ApplyAnimation(IStateEffectHost& creature, const std::vector<int>& args0) {
    if (args0.size() < kRunAnimationEntries) {
        return;
    }
    creature.HostSetAnimationPose(args0[1], false);
    creature.HostRunAnimator(args0[0], false, 1);
}

void StateEffectRunAnimation::OnStart(IStateEffectHost& creature) {
    StateEffectBase::OnStart(creature);
    if (args0.size() < kRunAnimationEntries) {
        return;
    }
    // Must be read before ApplyAnimation overwrites the pose.
    LastPose = creature.HostCurrentAnimationPose();
    ApplyAnimation(creature, args0);
}

void StateEffectRunAnimation::OnStop() {
    if (mCreature && args0.size() >= kRunAnimationEntries) {
        // When something else has taken over the animation, it plays on and just the pose goes
        // back.
        if (mCreature->HostCurrentAnimationID() == args0[0]) {
            mCreature->HostSetAnimationPose(LastPose, false);
            mCreature->HostRunAnimator(args0[2], true, 1);
        } else {
            mCreature->HostSetAnimationPose(LastPose, true);
        }
    }
    StateEffectBase::OnStop();
}

}  // namespace GameEffects
