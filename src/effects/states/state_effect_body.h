#pragma once

#include "effects/states/state_effect_base.h"
#include "engine/math/vector.h"

namespace GameEffects {

/// A buff that grows the body to an absolute scale, holds it while the buff lasts, and shrinks it back.
class StateEffectScale : public StateEffectBase {
public:
    /// Seconds the growth and the shrink take.
    static constexpr float ScaleTime = 0.5f;

    int slotID() const override { return SlotId(StateEffectSlotType::eScaler); }
    bool needUpdate() const override { return true; }
    void OnStart(IStateEffectHost& creature) override;
    StateUpdateFlag OnUpdate() override;
    void OnEnterExitUpdate() override;
    bool OnExitUpdate() override;
    void OnStop() override;

    /// The factor, 1 for the natural size.
    float scale = 1;
    engine::Vector3 OldScale{1, 1, 1};
    engine::Vector3 NewScale{1, 1, 1};
    bool IsEntry = false;

private:
    /// Where the shrink starts: the scale when the buff ended.
    engine::Vector3 mShrinkFrom{1, 1, 1};
};

/// A buff that changes the body, plays a start animation once the new body has loaded, may issue a command
/// after a delay, and changes the body back at its end.
class StateEffectTransform : public StateEffectBase {
public:
    int slotID() const override { return SlotId(StateEffectSlotType::eTransform); }
    bool needUpdate() const override { return true; }
    void OnStart(IStateEffectHost& creature) override;
    StateUpdateFlag OnUpdate() override;
    bool OnExitUpdate() override;
    void OnStop() override;

    std::int32_t mTransformBodyID = 0;
    std::int32_t mStartAnimationID = -1;
    std::int32_t mAddBehaviorID = -1;
    /// Seconds after the start.
    float mStartBehaviorTime = 0;
    bool mChangeBodyOK = false;
    bool mLeaveChangeBodyOK = false;
    bool mHasAddBehavior = false;
    /// Seconds since the start.
    float mTime = 0;
};

/// A buff that issues one generic command when it starts.
class StateEffectBehavior : public StateEffectBase {
public:
    int slotID() const override { return SlotId(StateEffectSlotType::eBehavior); }
    void OnStart(IStateEffectHost& creature) override;

    std::int32_t mBehaviorID = 0;
};

}  // namespace GameEffects
