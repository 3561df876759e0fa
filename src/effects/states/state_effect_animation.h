#pragma once

#include <vector>

#include "effects/states/state_effect_base.h"

namespace GameEffects {

/// A buff that plays other animations in place of some: `args0` holds pairs of (animation, replacement).
class StateEffectReplaceAnimation : public StateEffectBase {
public:
    int slotID() const override { return SlotId(StateEffectSlotType::eReplaceAnimation); }
    void OnStart(IStateEffectHost& creature) override;
    /// Takes the replacements back, and plays idle or run again where one of them was showing.
    void OnStop() override;
};

/// A buff that holds an animation and a pose while it lasts: `args0` is (animation, pose, exit animation).
class StateEffectRunAnimation : public StateEffectBase {
public:
    int slotID() const override { return SlotId(StateEffectSlotType::eRunAnimation); }
    void OnStart(IStateEffectHost& creature) override;
    void OnStop() override;

    /// Sets the pose without its trigger, then runs the animation. Lists shorter than three do nothing.
    static void ApplyAnimation(IStateEffectHost& creature, const std::vector<int>& args0);

    std::int32_t LastPose = 0;
};

}  // namespace GameEffects
