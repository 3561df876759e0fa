#pragma once

#include "effects/states/state_effect_base.h"
#include "engine/scene/component.h"

namespace ActorSystem {
class AttachmentSlot;
}

namespace GameEffects {

/// The short flash of a hit over the whole body. The manager keeps one and lends it to the flash slot for
/// every hit.
class StateEffectFlashColor : public StateEffectBase {
public:
    /// Written to "_Flash"; the scripts may change it for every later flash.
    static inline float FlashValue = 0.75f;
    /// Seconds.
    static inline float Duration = 0.25f;

    int slotID() const override { return SlotId(StateEffectSlotType::eFlashModifier); }
    bool needUpdate() const override { return true; }
    void OnStart(IStateEffectHost& creature) override;
    StateUpdateFlag OnUpdate() override;
    void OnStop() override;

    virtual void FlashBegin(ActorSystem::AttachmentSlot& slot);
    virtual void FlashEnd(ActorSystem::AttachmentSlot& slot);
    /// Un-flashes every body part.
    void DOStop();

    /// Seconds since the start.
    float Now = 0;
};

/// The flash of a hit on a monster: its rim widens for a moment. Tuned by the model's
/// FlashRimParamContainer, when it has one.
class StateEffectFlashRim : public StateEffectBase {
public:
    int slotID() const override { return SlotId(StateEffectSlotType::eFlashModifier); }
    bool needUpdate() const override { return true; }
    void OnStart(IStateEffectHost& creature) override;
    StateUpdateFlag OnUpdate() override;
    void OnStop() override;

    virtual void FlashBegin(ActorSystem::AttachmentSlot& slot);
    virtual void FlashEnd(ActorSystem::AttachmentSlot& slot);
    void DOStop();

    float Now = 0;
    float FlashDuration = 0;
    float FlashRimPowerVariation = 0;
    float FlashRimWidthVariation = 0;
    float FlashValue = 0;
};

/// The rim flash of one model, set in its template.
class FlashRimParamContainer : public engine::Component {
public:
    static void Describe(engine::Type<FlashRimParamContainer>& type);

    float FlashRimPowerVariation() const { return mFlashRimPowerVariation; }
    float FlashRimWidthVariation() const { return mFlashRimWidthVariation; }
    /// Seconds.
    float FlashDuration() const { return mFlashDuration; }
    float FlashValue() const { return mFlashValue; }

private:
    float mFlashRimPowerVariation = 0;
    float mFlashRimWidthVariation = 0.33f;
    float mFlashDuration = 0.3f;
    float mFlashValue = 0.1f;
};

}  // namespace GameEffects
