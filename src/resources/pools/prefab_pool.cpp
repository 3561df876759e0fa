/*
 * Hands out copies of one template, parks them when they come back and destroys surplus ones in
 * the background. An instance in the pool is listed either as spawned or as despawned, and the
 * limit and the culling threshold both go by the sum of the two lists. Spawning prefers the oldest
 * parked instance to a new copy, and despawning may start the culling routine. Routines run on the
 * owning spawn pool. Cleaning up happens once and drops the owner, the template and the asset
 * reference, after which the pool can make nothing.
 */
#include "resources/pools/prefab_pool.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "resources/pools/spawn_pool.h"

namespace PoolSystem {
namespace {

bool IsOrigin(engine::Vector3 position) {
    // This is the squared length, so anything within 0.00001 units of the origin counts as the
    // origin.
    return glm::dot(position, position) < 1e-10f;
}

bool IsIdentity(engine::Quaternion rotation) {
    // For a unit quaternion w is the cosine of half the angle, so this accepts turns of up to
    // about 0.16 degrees.
    return rotation.w > 0.999999f;
}

// The parameter lives in the coroutine's frame, so the pool outlasts its running routine even if
// the spawn pool lets go of it.
engine::Routine KeepingAlive([[maybe_unused]] engine::Shared<PrefabPool> pool, engine::Routine routine) {
    co_await std::move(routine);
}

}  // namespace

// The shared pointer keeps the template's asset alive for as long as the pool may copy from it.
PrefabPool::PrefabPool(Instance prefab)
    : m_prefab(prefab), m_prefab_owner(prefab ? prefab->Root().OwningAsset() : nullptr) {}

engine::RoutineHandle PrefabPool::Start(engine::Routine routine) {
    return m_owner->StartRoutine(KeepingAlive(engine::ShareOf(*this), std::move(routine)));
}

Instance PrefabPool::SpawnInstance(engine::Vector3 position, engine::Quaternion rotation) {
    // DespawnInstance does not touch the owner's records, so they are put right here first. With a
    // limit of 3 and three in use, the first spawned is parked and, if nothing else is parked,
    // handed out again below.
    if (limitInstances && limitFIFO && !_spawned.IsEmpty() && _spawned.Count() >= limitAmount) {
        const Instance oldest = _spawned.Oldest();
        m_owner->EndPendingDespawns(oldest);
        m_owner->_spawned.Remove(oldest);
        DespawnInstance(oldest);
    }

    m_last_spawn_time = engine::Time::Now();
    if (_despawned.IsEmpty()) {
        return MakeForSpawn(position, rotation);
    }
    const Instance instance = _despawned.TakeOldest();
    if (!instance) {
        throw engine::NullError("Make sure you didn't delete a despawned instance directly.");
    }
    _spawned.Append(instance);
    instance->GetTransform().SetPosition(position);
    instance->GetTransform().SetRotation(rotation);
    Show(*instance);
    return instance;
}

bool PrefabPool::DespawnInstance(Instance instance) {
    _spawned.Remove(instance);
    // An instance that is already destroyed only leaves the list of those in use; parking it would
    // make a later spawn throw.
    if (instance) {
        _despawned.Append(instance);
        Hide(*instance);
    }
    StartCullAbove();
    return true;
}

void PrefabPool::Hide(engine::Node& instance) {
    instance.SetActive(false);
}

void PrefabPool::Show(engine::Node& instance) {
    instance.SetActive(true);
}

Instance PrefabPool::MakeForSpawn(engine::Vector3 position, engine::Quaternion rotation) {
    return SpawnNew(position, rotation);
}

Instance PrefabPool::SpawnNew(engine::Vector3 position, engine::Quaternion rotation) {
    // Parked instances count towards the limit as well.
    if (limitInstances && totalCount() >= limitAmount) {
        return nullptr;
    }
    const engine::Handle<SpawnPool> owner = m_owner;
    const engine::Transform& group = owner->group()->GetTransform();
    const Instance instance =
        owner->InstantiatePrefab(*m_prefab, IsOrigin(position) ? group.Position() : position,
                                 IsIdentity(rotation) ? group.Rotation() : rotation);
    if (!instance) {
        return nullptr;
    }
    // The new copy is not listed yet, hence the + 1: with two instances listed, a copy named
    // "Crate" becomes "Crate003".
    instance->SetName(engine::Format("{0}{1:000}", instance->Name(), totalCount() + 1));
    if (!owner->dontReparent) {
        SpawnPool::MoveUnder(*instance, owner->group());
    }
    _spawned.Append(instance);
    return instance;
}

void PrefabPool::PreloadInstances() {
    _preloaded = true;
    const std::string& pool_name = m_owner->poolName;
    if (!m_prefab) {
        engine::LogError("SpawnPool {0} ({1}): Prefab cannot be null.", pool_name, prefabPoolName);
        return;
    }
    const auto warn = [&](std::string_view text) {
        engine::LogWarning("SpawnPool {0} ({1}): {2}", pool_name, m_prefab->Name(), text);
    };

    if (limitInstances && preloadAmount > limitAmount) {
        warn(
            "You turned ON 'Limit Instances' and entered a 'Limit Amount' greater than the 'Preload Amount'! "
            "Setting preload amount to limit amount.");
        preloadAmount = limitAmount;
    }
    if (!cullSelfWhenEmpty && cullDespawned && preloadAmount > cullAbove) {
        warn(
            "You turned ON Culling and entered a 'Cull Above' threshold greater than the 'Preload Amount'! "
            "This will cause the culling feature to trigger immediatly, which is wrong conceptually. Only "
            "use "
            "culling for extreme situations. See the docs.");
    }
    if (preloadTime && preloadAmount < preloadFrames) {
        warn(
            "Preloading over-time is on but the frame duration is greater than the number of instances to "
            "preload. The minimum spawned per frame is 1, so the maximum time is the same as the number of "
            "instances. Changing the preloadFrames value...");
        preloadFrames = preloadAmount;
    }

    m_last_spawn_time = engine::Time::Now();
    if (preloadTime) {
        Start(PreloadOverTime());
        return;
    }
    // The number is fixed before the loop, so a copy that is refused cannot keep it running for
    // ever.
    for (int missing = preloadAmount - totalCount(); missing > 0; --missing) {
        PreloadOne();
    }
}

void PrefabPool::PreloadOne() {
    // SpawnNew lists the copy as in use, and DespawnInstance then parks it the usual way. After a
    // clean-up there is no owner to make one, so a delayed preload does nothing.
    if (const Instance instance = m_cleaned_up ? nullptr : SpawnNew()) {
        DespawnInstance(instance);
    }
}

engine::Routine PrefabPool::PreloadOverTime() {
    co_await engine::Seconds(preloadDelay);
    const int amount = preloadAmount - totalCount();
    const int steps = std::max(preloadFrames, 1);
    for (int step = 1; step <= steps && totalCount() <= preloadAmount; ++step) {
        // The last step takes the remainder: 7 instances in 3 steps are shared out as 2, 2 and 3.
        // A negative amount makes none.
        const int count = amount / steps + (step == steps ? amount % steps : 0);
        for (int made = 0; made < count; ++made) {
            PreloadOne();
            co_await engine::NextFrame();
        }
    }
}

void PrefabPool::StartCullAbove() {
    const bool can_run = m_owner && m_owner->CanRunRoutines();
    // One culling routine runs at a time, as a second would trim twice as fast.
    if (can_run && !cullingActive() && cullDespawned && totalCount() > cullAbove) {
        cullingCoroutine = Start(Cull());
    }
}

void PrefabPool::ReStartCullAbove() {
    StopCulling();
    StartCullAbove();
}

engine::Routine PrefabPool::Cull() {
    while (true) {
        co_await engine::Seconds(static_cast<float>(m_owner->m_cull_wait));
        co_await engine::Seconds(static_cast<float>(cullDelay));
        // Counted again after the waits, since instances may have come or gone meanwhile.
        if (totalCount() <= cullAbove) {
            break;
        }
        // With 60 instances, a `cullAbove` of 50 and 5 per pass, two passes reach 50 if enough are
        // parked, and the check after the next wait ends the routine. If too few are parked, it
        // keeps waiting for later passes.
        for (int step = 0; step < cullMaxPerPass && HasSurplus(); ++step) {
            if (!DestroyOldestDespawned()) {
                engine::LogError("Inst already Destroy {0}", prefabPoolName);
            }
        }
    }
    CleanUpIfEmpty();
}

void PrefabPool::ClearDespawned(int count) {
    // Stamped before the test below, so a pool that is kept cached also counts as recently used.
    m_last_spawn_time = engine::Time::Now();
    if (!cullSelfWhenEmpty || !m_owner) {
        return;
    }
    StopCulling();
    if (count >= 0 && m_owner->CanRunRoutines()) {
        // The routine may finish inside Start and clean up, which can make the spawn pool drop
        // this pool. This reference keeps the object valid for the assignment that follows.
        const engine::Shared<PrefabPool> alive = engine::ShareOf(*this);
        cullingCoroutine = Start(ClearGradually(count));
        return;
    }
    while (HasSurplus()) {
        if (!DestroyOldestDespawned()) {
            engine::LogWarning("PrefabPool {0} inst has destroy", prefabPoolName);
        }
    }
    CleanUpIfEmpty();
}

engine::Routine PrefabPool::ClearGradually(int count) {
    for (int destroyed = 1; HasSurplus(); ++destroyed) {
        DestroyOldestDespawned();
        // With a count of 2, the third destruction is the first to wait for the end of the frame.
        if (destroyed > count) {
            co_await engine::EndOfFrame();
        }
    }
    CleanUpIfEmpty();
}

bool PrefabPool::DestroyOldestDespawned() {
    // The entry leaves the list even if its instance is gone, so loops over HasSurplus move on
    // after a false result.
    const Instance instance = _despawned.TakeOldest();
    if (!instance) {
        return false;
    }
    m_owner->DestroyInstance(*instance);
    return true;
}

void PrefabPool::CleanUpIfEmpty() {
    if (cullSelfWhenEmpty && totalCount() == 0) {
        SelfCleanup();
    }
}

void PrefabPool::SelfCleanup() {
    // The spawn pool may be the last owner.
    const engine::Shared<PrefabPool> alive = engine::ShareOf(*this);
    if (!BeginCleanup()) {
        return;
    }
    // The owner must be told before ForgetEverything clears the handle to it.
    if (m_owner) {
        m_owner->RemovePrefabPool(*this);
    }
    ForgetEverything();
}

void PrefabPool::SelfDestruct() {
    if (!BeginCleanup()) {
        return;
    }
    for (InstanceList* list : {&_despawned, &_spawned}) {
        // TakeAll empties the list before anything is destroyed, so whatever a destruction sets
        // off cannot disturb this loop.
        for (const Instance& instance : list->TakeAll()) {
            if (instance) {
                m_owner->DestroyInstance(*instance);
            }
        }
    }
    ForgetEverything();
}

bool PrefabPool::BeginCleanup() {
    // The flag is set in the same step as it is tested, so a clean-up that is entered again midway
    // is refused.
    if (std::exchange(m_cleaned_up, true)) {
        engine::LogError("prefabPool {0} already cleanup", prefabPoolName);
        return false;
    }
    return true;
}

void PrefabPool::ForgetEverything() {
    StopCulling();
    _spawned.TakeAll();
    _despawned.TakeAll();
    m_owner = nullptr;
    m_prefab = nullptr;
    m_prefab_owner.reset();
    m_assetRef.Dispose();
}

}  // namespace PoolSystem
