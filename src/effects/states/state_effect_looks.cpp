/*
 * Switches materials, shows an over-head icon or masks effect slots while a buff lasts, and undoes
 * it in OnStop through the creature kept by the base class.
 */
#include "effects/states/state_effect_looks.h"

#include "effects/states/state_effect_host.h"
#include "effects/states/state_effect_manager.h"

namespace GameEffects {
namespace {

// SetMaskState excepts positive handles only, so -1 excepts nothing.
constexpr std::int64_t kNoExcept = -1;

}  // namespace

// Material switch.

void StateEffectSwitchMaterial::OnStart(IStateEffectHost& creature) {
    StateEffectBase::OnStart(creature);
    for (const int id : args0) {
        creature.HostSwitchMaterial(id);
    }
}

void StateEffectSwitchMaterial::OnStop() {
    if (mCreature) {
        // One restore for each id switched: three ids in `args0` mean three restores.
        for (std::size_t i = 0; i < args0.size(); ++i) {
            mCreature->HostRestoreMaterial();
        }
    }
    StateEffectBase::OnStop();
}

// Over-head icon.

void StateOverHeadIcon::OnStart(IStateEffectHost& creature) {
    StateEffectBase::OnStart(creature);
    creature.HostStartEmot(overHeadIconIndex);
}

void StateOverHeadIcon::OnStop() {
    if (mCreature) {
        mCreature->HostEndEmot(overHeadIconIndex);
    }
    StateEffectBase::OnStop();
}

// Mask.

void StateEffectMaskEffect::OnStart(IStateEffectHost& creature) {
    StateEffectBase::OnStart(creature);
    // `m_handle` is already set here, because the manager calls SetHandle before it enables the
    // state.
    creature.StateEffects().SetMaskState(MaskSlots, ExceptSelf ? m_handle : kNoExcept);
}

void StateEffectMaskEffect::OnStop() {
    if (mCreature) {
        mCreature->StateEffects().ClearMaskState();
    }
    StateEffectBase::OnStop();
}

}  // namespace GameEffects
