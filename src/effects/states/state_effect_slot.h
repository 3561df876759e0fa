#pragma once

#include <cstdint>
#include <memory>

#include "effects/states/state_effect_base.h"
#include "engine/base/delegate.h"

namespace GameEffects {

/// One slot of a creature's state effects: at most one state, which a newer one replaces at once. The mask
/// flag belongs to the slot and is handed to every state that comes into it.
///
/// Idle, then running after EnableState or RestartState, then in the exit phase once the state reports done
/// or is disabled, then idle again once the exit phase is over and the state has stopped.
class StateEffectSlot {
public:
    explicit StateEffectSlot(int slotID) : mSlotID(slotID) {}
    // A copy would keep the occupancy bit of the original's owner.
    StateEffectSlot(const StateEffectSlot&) = delete;
    StateEffectSlot& operator=(const StateEffectSlot&) = delete;

    int SlotID() const { return mSlotID; }
    void SetSlotID(int id) { mSlotID = id; }
    bool IsMask() const { return mIsMask; }
    /// A change reaches the current state.
    void SetIsMask(bool value);
    bool IsRunning() const { return mIsRunning; }
    /// The current state's buff handle; 0 when the slot is empty.
    std::int64_t Handle() const { return mStateEff ? mStateEff->Handle() : 0; }
    /// Null when the slot is empty.
    StateEffectBase* State() const { return mStateEff.get(); }

    /// Stops the current state at once, with no exit phase, and starts `state` running. Nothing happens for
    /// no state or a creature that is gone.
    void EnableState(IStateEffectHost* creature, std::shared_ptr<StateEffectBase> state);
    /// Begins the exit phase.
    void DisableState();
    /// Stops the state and starts it again on the same creature, unless `restartIfNotApplied` is set and
    /// its look is applied.
    void RestartState(bool restartIfNotApplied);
    void OnUpdate();
    /// Ends the state at once and forgets it with the mask.
    void OnRemove();
    void UpdateMask();
    /// Forgets state and mask without telling the state.
    void Reset();
    /// Whether OnUpdate may do anything: the slot holds a state that is in its exit phase, or running and
    /// not known to update nothing.
    bool NeedsStep() const;
    /// From now on the slot keeps `bit` of `*stepped` equal to NeedsStep(), so that its owner can step only
    /// the slots that need it, and calls `*on_needed`, where set, when the word stops being 0.
    void ReportStepsTo(std::uint32_t* stepped, unsigned bit, const engine::Action* on_needed);

private:
    // Every change of the state or of the running flag goes through these two, to keep the owner's bit true.
    void Hold(std::shared_ptr<StateEffectBase> state);
    void SetRunning(bool running);
    void ReportSteps();

    int mSlotID;
    /// Counts starts and restarts, so that a stop that starts the slot again is not undone after it.
    int mStarts = 0;
    bool mIsMask = false;
    bool mIsRunning = false;
    std::uint8_t mSteppedBit = 0;
    IStateEffectHost* mCreature = nullptr;
    // Shared, so that a state stays alive through its own call when that replaces it, and so that the
    // manager's two flash states can be lent to the flash slot.
    std::shared_ptr<StateEffectBase> mStateEff;
    std::uint32_t* mStepped = nullptr;
    const engine::Action* mOnStepsNeeded = nullptr;
};

}  // namespace GameEffects
