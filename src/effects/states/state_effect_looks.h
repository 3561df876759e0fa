#pragma once

#include <vector>

#include "effects/states/state_effect_base.h"

namespace GameEffects {

/// A buff that switches the model's material sets: `args0` holds the set ids, switched in order and
/// restored once each at the end.
class StateEffectSwitchMaterial : public StateEffectBase {
public:
    int slotID() const override { return SlotId(StateEffectSlotType::eStateEffectSwitchMaterial); }
    void OnStart(IStateEffectHost& creature) override;
    void OnStop() override;
};

/// A buff's icon over the head.
class StateOverHeadIcon : public StateEffectBase {
public:
    int slotID() const override { return SlotId(StateEffectSlotType::eOverheadIcon); }
    void OnStart(IStateEffectHost& creature) override;
    void OnStop() override;

    std::int32_t overHeadIconIndex = 0;
};

/// A buff that hides the effects in the listed slots, perhaps except its own.
class StateEffectMaskEffect : public StateEffectBase {
public:
    int slotID() const override { return SlotId(StateEffectSlotType::eMaskEffect); }
    void OnStart(IStateEffectHost& creature) override;
    /// Unmasks every slot, listed or not.
    void OnStop() override;

    std::vector<int> MaskSlots;
    bool ExceptSelf = false;
};

}  // namespace GameEffects
