#pragma once

#include <string>

#include "effects/effect_ptr.h"
#include "effects/states/state_effect_base.h"

namespace GameEffects {

/// An effect played on the creature for as long as the look lasts: on a hang point, at its root, or riding
/// along a ballistics path. Masking switches the effect's renderers off.
class StateEffectPlayEffect : public StateEffectBase {
public:
    int slotID() const override { return mSlotID; }
    void SetSlotID(int id) override { mSlotID = id; }
    void OnStart(IStateEffectHost& creature) override;
    /// Puts the effect to sleep, through its fade when it has one.
    void OnStop() override;
    /// Destroys the effect at once.
    void OnRemove() override;
    void OnMask(bool value) override;

    std::int32_t mEffectID = 0;
    /// Empty for the creature itself.
    std::string mHPName;
    std::int32_t mSlotID = 0;
    EffectPtr mEffectPtr;
    /// The ballistics path to ride along; empty for none.
    std::string mBallistics;
    /// The mark that finds the effect again; empty for none.
    std::string mEffect_guid;
    std::int32_t mLayerIndex = 0;
};

}  // namespace GameEffects
