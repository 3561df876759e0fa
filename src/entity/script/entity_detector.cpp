/*
 * Runs range watches as timers: StartCheck builds a check for one owner creature and hands it to a
 * timer stage of the detector, which then calls Update on its passes. Once the interval has
 * passed, the check walks the EntityManager's creatures, and Measure and Leave compare them with
 * the remembered set mWasInRange and queue the differences. DispatchEvent then empties the two
 * queues into the script function. Removal events feed the same queues between passes. Scripts are
 * called only from DispatchEvent, after the walk, so a report that removes creatures does not
 * change the registry while it is being iterated.
 */
#include "entity/script/entity_detector.h"

#include <algorithm>
#include <utility>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"

namespace GameLogic {
namespace {

using Check = EntityDetector::EntityCheckBase;

/// Creatures that share a camp bit with the mask; the others are counted out.
class EntityCampRangeCheck final : public Check {
public:
    void Initialize(std::int32_t camp) { mCampValue = camp; }

protected:
    bool SelfUpdate() override {
        if (Check::SelfUpdate()) {
            return true;
        }
        EntityManager& manager = engine::Require(EntityManager::Instance());
        manager.Entities().ForEach([this](std::int64_t handle, const engine::Handle<Creature>& creature) {
            const Creature* owner = Owner();
            if (!creature || !owner) {
                return;
            }
            // One shared bit is enough. With a mask of 6, a camp value of 2 gives 2 and is
            // measured, while 1 gives 0 and is counted out. Calling Leave rather than skipping
            // means that a creature which changes camp while in range is reported as an exit.
            if ((creature->CampValue() & static_cast<std::uint32_t>(mCampValue)) == 0) {
                Leave(handle);
            } else {
                Measure(*creature, *owner);
            }
        });
        DispatchEvent();
        return false;
    }

private:
    std::int32_t mCampValue = 0;
};

/// Creatures of one attribute id.
class EntityIDRangeCheck final : public Check {
public:
    void Initialize(std::int32_t entity_id) { mEntityID = entity_id; }

protected:
    bool SelfUpdate() override {
        if (Check::SelfUpdate()) {
            return true;
        }
        EntityManager& manager = engine::Require(EntityManager::Instance());
        manager.Entities().ForEach([this](std::int64_t /*handle*/, const engine::Handle<Creature>& creature) {
            const Creature* owner = Owner();
            if (creature && owner && creature->EntityID() == mEntityID) {
                Measure(*creature, *owner);
            }
        });
        DispatchEvent();
        return false;
    }

private:
    std::int32_t mEntityID = 0;
};

}  // namespace

REGISTER_CLASS(EntityDetector, Framework::TimerManagerBase);

void EntityDetector::DidWake() {
    // Not the service base's: the first one stays the instance.
    TimerManagerBase::DidWake();  // NOLINT(bugprone-parent-virtual-call)
    if (!Instance()) {
        SetInstance(this);
    }
}

std::uint32_t EntityDetector::StartCheck(int /*updatetype*/, std::int64_t ownerhandle, float interval,
                                         float range, float nearR, engine::lua::Function callback,
                                         const std::vector<std::int32_t>& checkargs) {
    const engine::Handle<EntityDetector> detector = Instance();
    if (!detector) {
        return 0;
    }
    // The kind comes first, then its value: {0, 6} watches camps that share a bit with 6, {1, 6}
    // watches creatures whose attribute id is 6.
    const auto kind = static_cast<eCheckKind>(engine::At(checkargs, 0));
    const std::int32_t value = engine::At(checkargs, 1);
    engine::Shared<Check> check;
    Framework::TimerUpdateStage stage{};
    float step = 0;
    switch (kind) {
        case eCheckKind::eCamp: {
            auto camp = engine::MakeShared<EntityCampRangeCheck>();
            camp->Initialize(value);
            check = camp;
            stage = Framework::TimerUpdateStage::eFixUpdate;
            // A nonzero step makes Update count fixed time; the other kind leaves it at 0 and so
            // counts frame time. Stage and step must be chosen together, or the interval would be
            // measured by the wrong clock.
            step = engine::Time::kFixedDelta;
            break;
        }
        case eCheckKind::eEntityID: {
            auto by_id = engine::MakeShared<EntityIDRangeCheck>();
            by_id->Initialize(value);
            check = by_id;
            stage = Framework::TimerUpdateStage::eUpdate;
            break;
        }
        default:
            throw engine::Error("there is no entity check of kind {0}", static_cast<int>(kind));
    }
    check->Initialize(detector->NextTimerID(), ownerhandle, interval, range, nearR, std::move(callback),
                      step);
    return detector->_StartTimer(check, stage);
}

void EntityDetector::StopCheck(std::uint32_t key) {
    if (const engine::Handle<EntityDetector> detector = Instance()) {
        detector->_StopTimer(key);
    }
}

void EntityDetector::PauseCheck(std::uint32_t key, bool flag) {
    if (const engine::Handle<EntityDetector> detector = Instance()) {
        detector->_PauseTimer(key, flag);
    }
}

void Check::Initialize(std::uint32_t key, std::int64_t ownerhandle, float interval, float range, float nearR,
                       engine::lua::Function callback, float step) {
    // The key is set before the owner is looked up, so a check without an owner still has one. Its
    // interval then stays 0 and its owner empty, so its first Update marks it dead.
    ID = key;
    mStep = step;
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    Creature* owner = manager ? manager->Entities().Find(ownerhandle) : nullptr;
    if (!owner) {
        return;
    }
    mOwner = owner->ThisWeakPtr();
    mOwnerHandle = ownerhandle;
    mInterval = interval;
    mRange = range;
    mNearRadius = nearR;
    mLuaFunction = std::move(callback);
    // The event is given this object's address, so Kill must remove the same pair before the check
    // goes away; mSubscribed records that there is something to remove.
    manager->mOnEntityRemoveEvent.Add({this, &Check::OnEntityRemove});
    mSubscribed = true;
}

bool Check::Update(float /*now*/) {
    // The frame's step outside the fixed stage, read when the check runs.
    mTimePass += mStep > 0 ? mStep : engine::Time::Delta();
    if (mTimePass < mInterval) {
        return false;
    }
    // Time beyond the interval is dropped, not carried over. With an interval of 0.5 and frames of
    // 0.3, the check runs at 0.6 and counts from 0 again.
    mTimePass = 0;
    return SelfUpdate();
}

bool Check::SelfUpdate() {
    if (mDead) {
        return true;
    }
    if (!mOwner.IsVaildSafe()) {
        MarkDead();
        return true;
    }
    return false;
}

const Creature* Check::Owner() const {
    return mOwner.IsVaildSafe() ? mOwner.Object().Get() : nullptr;
}

void Check::Measure(const Creature& creature, const Creature& owner) {
    const std::int64_t handle = creature.Handle();
    // A range of 25 means 5 units, and a creature at exactly 5 is outside. insert tells whether
    // the handle is new, so a creature that stays in range is queued once.
    if (creature.Distance2DSqr(owner) < mRange) {
        if (mWasInRange.insert(handle).second) {
            mTempEnterList.push_back({handle, creature.ThisWeakPtr()});
        }
    } else {
        Leave(handle);
    }
}

void Check::Leave(std::int64_t handle) {
    // Does nothing for a creature that was not counted in, so callers may use it for any that is
    // out of range. The search keeps a handle from being queued twice.
    if (mWasInRange.erase(handle) != 0 && std::ranges::find(mTempLeaveList, handle) == mTempLeaveList.end()) {
        mTempLeaveList.push_back(handle);
    }
}

void Check::OnEntityRemove(std::int64_t handle) {
    if (mOwner.IsVaildSafe() && handle == mOwnerHandle) {
        MarkDead();
        return;
    }
    // One counted in but not yet reported was never seen to enter, so it is not seen to leave either.
    const auto pending = std::ranges::find(mTempEnterList, handle, &Entered::handle);
    if (pending != mTempEnterList.end()) {
        mTempEnterList.erase(pending);
        mWasInRange.erase(handle);
        return;
    }
    // Only queued here; the script hears of it from the next DispatchEvent, or from the one under
    // way if its exits are still being reported.
    Leave(handle);
}

void Check::DispatchEvent() {
    // Each report may change both lists, so each takes its entry off before the call.
    while (!mTempLeaveList.empty() && mLuaFunction) {
        const std::int64_t handle = mTempLeaveList.back();
        mTempLeaveList.pop_back();
        try {
            mLuaFunction.Call(-1, handle);
        } catch (const std::exception& error) {
            engine::LogException(error);
            mTempLeaveList.clear();
            break;
        }
    }
    while (!mTempEnterList.empty() && mLuaFunction) {
        const Entered entered = mTempEnterList.back();
        mTempEnterList.pop_back();
        const Creature* owner = Owner();
        if (!owner || !entered.creature.IsVaildSafe()) {
            continue;
        }
        const Creature& creature = *entered.creature.Object();
        engine::Vector3 point = creature.GetPosition3D();
        float distance = 0;
        if (mNearRadius != 0) {
            distance = std::max(creature.GetNearestPosition(*owner, mNearRadius, point), 0.0f);
        } else {
            distance = creature.Distance2D(*owner);
        }
        try {
            mLuaFunction.Call(1, entered.handle, creature.EntityID(), distance, point.x, point.y, point.z);
        } catch (const std::exception& error) {
            engine::LogException(error);
            mTempEnterList.clear();
            break;
        }
    }
}

void Check::Kill() {
    if (!mLuaFunction) {
        return;
    }
    // Cleared first, so that a second Kill returns at once and a dispatch still running stops at
    // its next loop test.
    mLuaFunction = nullptr;
    if (mSubscribed) {
        if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
            manager->mOnEntityRemoveEvent.Remove({this, &Check::OnEntityRemove});
        }
        mSubscribed = false;
    }
}

}  // namespace GameLogic
