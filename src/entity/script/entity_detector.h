#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/object.h"
#include "engine/lua/reference.h"
#include "entity/creature/creature_ptr.h"
#include "script/facades/timers/timer_manager_base.h"

namespace GameLogic {

class Creature;

/// Watches, for an owner creature, which creatures of the scene come within a range of it and which leave
/// it, and tells a script function of each entry and exit. Each watch is a check that its stage runs at an
/// interval. Its instance is the first that woke; a later one leaves it.
class EntityDetector
    : public GameCore::SharedSingletonBehaviour<EntityDetector, Framework::TimerManagerBase> {
public:
    /// What a check counts.
    enum class eCheckKind : std::int32_t {
        /// Creatures sharing a camp bit with the value, checked in the fixed step.
        eCamp = 0,
        /// Creatures of that attribute id, checked every frame.
        eEntityID = 1,
    };

    class EntityCheckBase;

    /// Reports go to `callback`: (-1, handle) for an exit, (1, handle, entity id, distance, x, y, z) for an
    /// entry. `range` is a squared ground distance; a `nearR` of 0 reports the plain distance and the
    /// creature's place, another the walk that brings the owner within `nearR` of it and where that ends.
    /// `checkargs` holds the kind and its value. The key of the new check, 0 without a detector; raises for
    /// another kind. `updatetype` is not used.
    static std::uint32_t StartCheck(int updatetype, std::int64_t ownerhandle, float interval, float range,
                                    float nearR, engine::lua::Function callback,
                                    const std::vector<std::int32_t>& checkargs);
    /// The check goes at its stage's next pass. Nothing for an unknown key.
    static void StopCheck(std::uint32_t key);
    /// A paused check keeps what it counted.
    static void PauseCheck(std::uint32_t key, bool flag);

private:
    void DidWake() override;
    // Not the base's: destroying a later one leaves the first, whose handle dies with it anyway.
    void WillDestroy() override { TimerManagerBase::WillDestroy(); }  // NOLINT(bugprone-parent-virtual-call)
};

/// One watch. Scripts that its reports reach may remove creatures, the owner or the whole world, or stop
/// the check: it holds creatures by their weak handles and looks again after every report.
class EntityDetector::EntityCheckBase : public engine::Object, public Framework::ITimerEntry {
public:
    /// An owner that no entity has leaves the check to die at its first check, without a report.
    void Initialize(std::uint32_t key, std::int64_t ownerhandle, float interval, float range, float nearR,
                    engine::lua::Function callback, float step);

    /// True once it is dead; checks when `mInterval` seconds of its stage have passed.
    bool Update(float now) override;
    /// Lets the function and the removal event go.
    void Kill() override;
    void MarkDead() override { mDead = true; }
    bool IsDead() const override { return mDead; }

protected:
    /// True when dead. Here: dead once the owner is gone.
    virtual bool SelfUpdate();
    /// Counts the creature in or out by its squared ground distance to the owner.
    void Measure(const Creature& creature, const Creature& owner);
    /// Counts the creature out.
    void Leave(std::int64_t handle);
    /// Exits, then entries, each list from its last entry. A report that fails drops the rest of its list.
    void DispatchEvent();
    const Creature* Owner() const;

private:
    struct Entered {
        std::int64_t handle = 0;
        CreaturePtr creature;
    };

    void OnEntityRemove(std::int64_t handle);

    CreaturePtr mOwner;
    std::int64_t mOwnerHandle = 0;
    bool mDead = false;
    std::unordered_set<std::int64_t> mWasInRange;
    std::vector<Entered> mTempEnterList;
    std::vector<std::int64_t> mTempLeaveList;
    float mTimePass = 0;
    float mInterval = 0;
    /// Seconds that one pass of its stage adds.
    float mStep = 0;
    engine::lua::Function mLuaFunction;
    /// Squared metres.
    float mRange = 0;
    float mNearRadius = 0;
    bool mSubscribed = false;
};

}  // namespace GameLogic
