#pragma once

#include <cstdint>
#include <vector>

namespace GameEffects {

class IStateEffectHost;

/// The fixed slots of a creature's state effects, one per kind of look. They run from 1000.
enum class StateEffectSlotType : std::int32_t {
    eFlashModifier = 1000,
    eBegin = eFlashModifier,
    eShader = 1001,
    eScaler = 1002,
    eTransform = 1003,
    eBehavior = 1004,
    eFootDust = 1005,
    eReplaceAnimation = 1006,
    eStateEffectSwitchMaterial = 1007,
    eRunAnimation = 1008,
    eOverheadIcon = 1009,
    eHeadEffect = 1010,
    eGroundEffect = 1011,
    eFootEffect = 1012,
    eAnyEffect = 1013,
    eMaskEffect = 1014,
    eHaloEffect = 1015,
    eRuneEffect = 1016,
    eMax = 1017,
};

constexpr int SlotId(StateEffectSlotType type) {
    return static_cast<int>(type);
}

/// What one update of a state answers. The slot treats eFinish and eDeleteSelf alike.
enum class StateUpdateFlag : std::int32_t {
    eRunning = 0,
    eFinish = 1,
    eDeleteSelf = 2,
};

/// One look in one slot of a creature: started, updated every frame while running, then given an exit phase
/// that may take frames, then stopped. `OnRemove` ends it at once when the creature goes back to its pool.
///
/// A state's calls may reach the creature, and from there a script that starts another state in the same
/// slot: the slot keeps the state alive until the call returns.
class StateEffectBase {
public:
    virtual ~StateEffectBase() = default;

    /// The slot the state belongs in; 0 for none.
    virtual int slotID() const { return 0; }
    /// Ignored by every kind that has a fixed slot.
    virtual void SetSlotID(int /*id*/) {}
    /// Descriptive only.
    virtual bool needUpdate() const { return false; }
    /// Whether fades and dissolves may run over this look.
    virtual bool supportAlphaModifier() const { return true; }

    virtual void OnStart(IStateEffectHost& creature);
    /// The base's update does nothing and notes that it was called: a kind that keeps it needs no further
    /// steps while it runs, and its slot stops stepping it.
    virtual StateUpdateFlag OnUpdate() {
        mUpdatesNothing = true;
        return StateUpdateFlag::eRunning;
    }
    virtual void OnStop();
    /// Once, as the exit phase begins.
    virtual void OnEnterExitUpdate() {}
    /// True when the exit phase is over.
    virtual bool OnExitUpdate() { return true; }
    virtual void OnRemove() { OnStop(); }
    virtual void OnMask(bool /*value*/) {}

    bool IsRunning() const { return mIsRunning; }
    bool IsApplied() const { return mIsApplied; }
    bool IsMask() const { return mIsMask; }
    /// The buff that made the state; 0 for looks not made from a buff. Client-side buffs are negative.
    std::int64_t Handle() const { return m_handle; }
    void SetHandle(std::int64_t handle) { m_handle = handle; }
    /// Null before the first start.
    IStateEffectHost* Creature() const { return mCreature; }
    /// Known once the base's update has run: the kind does not override it.
    bool UpdatesNothing() const { return mUpdatesNothing; }

    /// The parameter list of the list-driven kinds.
    std::vector<std::int32_t> args0;

protected:
    bool mIsRunning = false;
    std::int64_t m_handle = 0;
    IStateEffectHost* mCreature = nullptr;
    /// Seconds, for the timed kinds.
    float mTimePass = 0;
    bool mIsApplied = false;
    bool mIsMask = false;

private:
    bool mUpdatesNothing = false;
};

}  // namespace GameEffects
