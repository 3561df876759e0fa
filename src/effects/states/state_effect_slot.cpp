/*
 * Drives one state from its start through its updates and an exit phase to its stop, and tells the
 * owner through one bit whether the slot needs stepping. A call into a state may start, replace or
 * remove a state in this same slot, so the methods hold a shared pointer across such calls, and
 * compare mStateEff or mStarts afterwards where the outcome matters. The held state and the
 * running flag are written only through Hold and SetRunning, which refresh the owner's bit.
 */
#include "effects/states/state_effect_slot.h"

#include <utility>

#include "effects/states/state_effect_host.h"

namespace GameEffects {

void StateEffectBase::OnStart(IStateEffectHost& creature) {
    mCreature = &creature;
    mIsRunning = true;
    mIsApplied = true;
}

void StateEffectBase::OnStop() {
    mIsRunning = false;
    mIsApplied = false;
}

void StateEffectSlot::SetIsMask(bool value) {
    if (value == mIsMask) {
        return;
    }
    mIsMask = value;
    UpdateMask();
}

void StateEffectSlot::EnableState(IStateEffectHost* creature, std::shared_ptr<StateEffectBase> state) {
    if (!state || !creature || !creature->IsHostAlive()) {
        return;
    }
    SetRunning(true);
    mCreature = creature;
    ++mStarts;
    if (std::shared_ptr<StateEffectBase> old = mStateEff) {
        // The slot is emptied before the old state stops, so whatever mStateEff holds after that
        // call was started by the call itself.
        Hold(nullptr);
        old->OnStop();
        if (mStateEff) {
            // The old state's stop started another look here; the newest request still wins.
            mStateEff->OnStop();
        }
    }
    Hold(state);
    state->OnStart(*creature);
    // OnStart may have put another state in or removed this one, and then the mask is no longer
    // this state's to receive.
    if (mStateEff == state) {
        state->OnMask(mIsMask);
    }
}

void StateEffectSlot::DisableState() {
    if (const std::shared_ptr<StateEffectBase> state = mStateEff) {
        // The state stays held: with the running flag off, later updates go to OnExitUpdate until
        // it returns true.
        SetRunning(false);
        state->OnEnterExitUpdate();
    }
}

void StateEffectSlot::RestartState(bool restartIfNotApplied) {
    const std::shared_ptr<StateEffectBase> state = mStateEff;
    if (!state || (restartIfNotApplied && state->IsApplied()) || !mCreature) {
        return;
    }
    SetRunning(true);
    ++mStarts;
    state->OnStop();
    if (mStateEff != state) {
        return;
    }
    state->OnStart(*mCreature);
    if (mStateEff == state) {
        state->OnMask(mIsMask);
    }
}

void StateEffectSlot::OnUpdate() {
    const std::shared_ptr<StateEffectBase> state = mStateEff;
    if (!state) {
        return;
    }
    if (mIsRunning) {
        const StateUpdateFlag result = state->OnUpdate();
        // The update may have replaced or removed the state; the newcomer keeps its own phase.
        if (mStateEff != state) {
            return;
        }
        if (result != StateUpdateFlag::eRunning) {
            SetRunning(false);
            state->OnEnterExitUpdate();
        } else if (state->UpdatesNothing()) {
            // UpdatesNothing may have changed during the update, which passes through neither Hold
            // nor SetRunning, so the bit is refreshed here.
            ReportSteps();
        }
        return;
    }
    if (state->OnExitUpdate() && mStateEff == state && !mIsRunning) {
        const int starts = mStarts;
        state->OnStop();
        // A stop that restarted this state, or put another one in, leaves the slot to it.
        if (mStarts == starts) {
            Hold(nullptr);
        }
    }
}

void StateEffectSlot::OnRemove() {
    const std::shared_ptr<StateEffectBase> state = mStateEff;
    if (!state) {
        return;
    }
    // Comparing the count also catches a restart of the same state, which comparing pointers would
    // miss.
    const int starts = mStarts;
    state->OnRemove();
    if (mStarts == starts) {
        Reset();
    }
}

void StateEffectSlot::UpdateMask() {
    if (const std::shared_ptr<StateEffectBase> state = mStateEff) {
        state->OnMask(mIsMask);
    }
}

void StateEffectSlot::Reset() {
    mIsMask = false;
    SetRunning(false);
    Hold(nullptr);
}

// The bit must be below 32, the width of the word, and the word must outlive the reporting. The
// current need is reported at once.
void StateEffectSlot::ReportStepsTo(std::uint32_t* stepped, unsigned bit, const engine::Action* on_needed) {
    mStepped = stepped;
    mSteppedBit = static_cast<std::uint8_t>(bit);
    mOnStepsNeeded = on_needed;
    ReportSteps();
}

bool StateEffectSlot::NeedsStep() const {
    return mStateEff && (!mIsRunning || !mStateEff->UpdatesNothing());
}

void StateEffectSlot::Hold(std::shared_ptr<StateEffectBase> state) {
    mStateEff = std::move(state);
    ReportSteps();
}

void StateEffectSlot::SetRunning(bool running) {
    mIsRunning = running;
    ReportSteps();
}

void StateEffectSlot::ReportSteps() {
    if (mStepped) {
        const std::uint32_t bit = std::uint32_t{1} << mSteppedBit;
        const std::uint32_t before = *mStepped;
        *mStepped = NeedsStep() ? (before | bit) : (before & ~bit);
        // Only the change from 0 calls the owner: bit 3 turns 0 into 8 and calls, then bit 5 turns
        // 8 into 40 silently.
        if (before == 0 && *mStepped != 0 && mOnStepsNeeded) {
            mOnStepsNeeded->CallIfSet();
        }
    }
}

}  // namespace GameEffects
