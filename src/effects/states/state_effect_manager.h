#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/states/state_effect_slot.h"
#include "engine/math/color.h"

namespace ConfigData {
struct buffconfig;
}

namespace GameEffects {

class IStateEffectHost;
class StateEffectFlashColor;
class StateEffectFlashRim;

/// The visual state effects of one creature: the looks of its buffs, the hit flash, fades and dissolves, and
/// the foot dust, each kind in its own slot from 1000 to 1016. The creature makes it on first use, steps it
/// every frame before its commands, and recycles it with itself. Nothing here reports to the scripts.
class StateEffectManager {
public:
    StateEffectManager();
    ~StateEffectManager();
    StateEffectManager(const StateEffectManager&) = delete;
    StateEffectManager& operator=(const StateEffectManager&) = delete;

    /// `creature` outlives the manager. `isEnableHitFlashEffect` is not used.
    void OnAwake(IStateEffectHost& creature, bool isEnableHitFlashEffect);
    /// Every slot in id order.
    void OnUpdate();
    /// From now on the slots note in `steps` which of them need OnUpdate, instead of in the manager: an
    /// owner that keeps the word where its frame step reads anyway may skip the call while it is 0, and so
    /// never touch the manager of a creature whose looks have nothing to update. `on_needed` is called when
    /// the word stops being 0, and at once if it is not 0 now, for an owner that does not step while it is.
    /// `steps` outlives the manager.
    void KeepStepsIn(std::uint32_t& steps, engine::Action on_needed = {});
    /// Removes every state at once and clears every mask.
    void OnRecycle();

    // Buffs.

    /// The looks of one buff, each into its slot when `replace` is set or the slot is not running. Nothing
    /// for a creature without a model or out of sight, or a row that is absent or changes no look.
    /// `buff_layer` is the path index of an effect that follows a ballistics path; `slotid` and
    /// `max_buff_layer` are not used.
    void StartBuff(std::int64_t handle, const ConfigData::buffconfig* config, bool replace, int slotid,
                   int buff_layer, int max_buff_layer);
    /// Every look that still carries the buff's handle plays its exit phase. A look that a later buff
    /// replaced is left alone.
    void EndBuff(std::int64_t handle);
    /// Every state plays its exit phase.
    void StopAllEffect();
    /// Unknown ids do nothing.
    void RestartEffect(int slotID, bool restartIfNotApplied);
    /// Into the slot the state names; a state naming no slot is dropped.
    void EnableState(std::shared_ptr<StateEffectBase> state);
    /// `replace` is not used.
    void DisableState(int slotId, bool replace);
    bool IsEffestSlotRunning(int id) const;

    // One-shot looks; each needs the creature's model.

    /// The rim flash on a monster, the colour flash on anything else.
    void EnableHitFlashEffect();
    /// Ignored while the flash slot runs.
    void EnableFlashEffect();
    void EnableRimFlash();
    // The fades and dissolves also need the creature to allow alpha changes. Durations in seconds.
    /// Unless `replace` is set, ignored while the shader slot runs.
    void EnableFadeIn(float duration, bool replace);
    void EnableFadeOut(float duration, bool replace);
    /// These three are ignored while the shader slot runs.
    void EnableDissolve(float duration);
    void EnableReappear(float duration, engine::Color edgeColor, float edgeWidth);
    void EnableDissolve_Real(float duration, engine::Color edgeColor, float edgeWidth);
    /// A played effect in any slot, replacing what runs there. An empty hang point means the creature itself.
    void EnableEffect(int slotID, int ID, const std::string& hpname);

    // Masking.

    /// Masks the listed slots and unmasks the others; a listed slot whose state carries `exceptHandle`
    /// (when that is positive) is unmasked instead.
    void SetMaskState(const std::vector<int>& maskSlots, std::int64_t exceptHandle);
    void ClearMaskState();

    /// Null for an id outside 1000 to 1016.
    StateEffectSlot* Slot(int id);
    const StateEffectSlot* Slot(int id) const;
    /// Null before OnAwake.
    IStateEffectHost* Creature() const { return mCreature; }

private:
    bool HasActor() const;
    /// The model is there and allows fades and dissolves.
    bool AllowsAlpha() const;
    /// Starts `state` when `replace` is set or its slot is idle.
    void StartLook(std::shared_ptr<StateEffectBase> state, std::int64_t handle, bool replace);
    void StartEffectLook(int slot, int effectID, const std::string& hpname, std::int64_t handle,
                         bool replace);

    IStateEffectHost* mCreature = nullptr;
    /// Bit i is set while slot eBegin + i needs its step; the slots keep it. Most slots of most creatures
    /// stand empty or hold a look that has nothing to update until it ends, and the frame step reads this
    /// instead of every slot. The manager's own word, or the owner's from KeepStepsIn.
    std::uint32_t* mStepped = &mOwnSteps;
    std::uint32_t mOwnSteps = 0;
    /// The owner's call from KeepStepsIn.
    engine::Action mOnStepsNeeded;
    std::shared_ptr<StateEffectFlashColor> mFlashColor;
    std::shared_ptr<StateEffectFlashRim> mFlashRim;
    static constexpr int kSlotCount = SlotId(StateEffectSlotType::eMax) - SlotId(StateEffectSlotType::eBegin);
    static_assert(kSlotCount <= 32, "one occupancy bit per slot");

    /// In id order, from eBegin.
    std::array<StateEffectSlot, kSlotCount> mStateEffSlots;
};

}  // namespace GameEffects
