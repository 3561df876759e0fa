/*
 * Registers spawn pools by name, tells listeners when a pool of their name enters, and clears
 * parked instances across the registered pools. Creating or destroying a pool by name only touches
 * nodes and components; the map itself changes in Add, Remove and DestroyAll. The keeper's static
 * functions all work on the one registry that Pools returns.
 */
#include "resources/pools/pool_keeper.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/base/text/text.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/node.h"
#include "resources/release/release_asset_controller.h"

namespace PoolSystem {

SpawnPoolsDict::Pool SpawnPoolsDict::TryGetValue(const std::string& name) const {
    const Pool* pool = _pools.Find(name);
    return pool ? *pool : nullptr;
}

std::vector<SpawnPoolsDict::Pool> SpawnPoolsDict::All() const {
    std::vector<Pool> pools;
    for (const auto& [name, pool] : _pools) {
        pools.push_back(pool);
    }
    return pools;
}

std::string SpawnPoolsDict::ToString() const {
    return engine::Format("[{0}]", engine::Join(_pools.Keys(), ", "));
}

SpawnPoolsDict::Pool SpawnPoolsDict::Create(std::string name) {
    return engine::Node::Create(std::move(name))->AddComponent<SpawnPool>();
}

SpawnPoolsDict::Pool SpawnPoolsDict::Create(std::string name, engine::Node& owner) {
    // The owner carries the pool's name only while the component is added, so that code running
    // inside AddComponent sees it. An owner called "Hero" that is given the pool "Weapons" is
    // "Weapons" during that call and "Hero" again after it.
    const std::string own_name = owner.Name();
    owner.SetName(std::move(name));
    const Pool pool = owner.AddComponent<SpawnPool>();
    owner.SetName(own_name);
    return pool;
}

bool SpawnPoolsDict::Destroy(const std::string& name) const {
    const Pool pool = TryGetValue(name);
    if (!pool) {
        engine::LogError("PoolKeeper: Unable to destroy '{0}'. Not in PoolKeeper", name);
        return false;
    }
    // The map entry is not taken out here, so the name stays taken until Remove is called for the
    // pool.
    engine::Destroy(pool->GetNode());
    return true;
}

void SpawnPoolsDict::DestroyAll() {
    // The map is emptied before the loop. A pool that then asked to be removed would not be found
    // and would log an error, hence needRemove is turned off first.
    for (const auto& [name, pool] : std::exchange(_pools, {})) {
        pool->needRemove = false;
        engine::Destroy(pool->GetNode());
    }
}

void SpawnPoolsDict::AddOnCreatedDelegate(const std::string& name, CreatedListener listener) {
    onCreatedDelegates[name].Add(std::move(listener));
}

void SpawnPoolsDict::RemoveOnCreatedDelegate(const std::string& name, const CreatedListener& listener) {
    const auto listeners = onCreatedDelegates.find(name);
    if (listeners == onCreatedDelegates.end()) {
        throw engine::KeyError("No OnCreatedDelegates found for pool name '{0}'.", name);
    }
    // The entry stays when its last listener goes, so a second removal for the same name does not
    // throw.
    listeners->second.Remove(listener);
}

void SpawnPoolsDict::Add(SpawnPool& pool) {
    if (ContainsKey(pool.poolName)) {
        engine::LogError(
            "A pool with the name '{0}' already exists. This should only happen if a SpawnPool with "
            "this name is added to a scene twice.",
            pool.poolName);
        return;
    }
    // Entered before the event is raised, so that a listener can already find the pool by its
    // name.
    _pools.Set(pool.poolName, pool);
    if (const auto listeners = onCreatedDelegates.find(pool.poolName);
        listeners != onCreatedDelegates.end()) {
        listeners->second.Raise(pool);
    }
}

bool SpawnPoolsDict::Remove(SpawnPool& pool) {
    // By identity: the name may be another pool's, or have been changed since.
    for (const auto& [name, registered] : _pools) {
        if (registered.Get() == &pool) {
            // The name is copied because the reference points into the entry being removed.
            // Returning at once keeps the loop from stepping through a changed map.
            _pools.Remove(std::string(name));
            return true;
        }
    }
    if (!engine::Application::IsQuitRequested()) {
        engine::LogError("PoolKeeper: Unable to remove '{0}'. Pool not in PoolKeeper", pool.poolName);
    }
    return false;
}

SpawnPoolsDict& PoolKeeper::Pools() {
    return engine::Immortal<SpawnPoolsDict>();
}

void PoolKeeper::FroceClearDespawned(int count, bool cull_self, const PoolNames& names) {
    // Clearing may make pools come or go, so this walks a snapshot and skips handles that have
    // gone empty.
    for (const engine::Handle<SpawnPool>& pool : Pools().All()) {
        if (pool) {
            // The names narrow only `cull_self`; `count` is passed to every pool, named or not.
            const bool is_named = !names || std::ranges::find(*names, pool->poolName) != names->end();
            pool->FroceClearDespawned(count, cull_self && is_named);
        }
    }
}

void PoolKeeper::SearchOldPrefabPoolAndClear(int pool_count) {
    Loaders::ReleaseAssetController::ShowDebugToast("查找最旧的预制池");

    // The sweep comes back every few seconds while the game stands idle, and its list keeps its room from one
    // to the next, so that it makes nothing new once the pools are known. The list holds them while the
    // oldest are cleared, and lets go of them afterwards.
    static SpawnPool::PrefabPoolList used;
    used.clear();
    Pools().ForEach([](const SpawnPool& spawn_pool) {
        if (!spawn_pool.dontGC) {
            spawn_pool.AppendPrefabPools(used);
        }
    });
    // Zero is the starting value, so pools that were never stamped drop out before the sort.
    std::erase_if(used, [](const engine::Shared<PrefabPool>& pool) { return !(pool->lastSpawnTime() > 0); });
    std::ranges::sort(used, {}, [](const engine::Shared<PrefabPool>& pool) { return pool->lastSpawnTime(); });
    for (int index = 0; index < pool_count && index < std::ssize(used); ++index) {
        // With times 40, 10 and 25 and a `pool_count` of 2, the pools at 10 and 25 are cleared.
        // The call also stamps them with the current time, even if they ignore the request, so the
        // next sweep turns to others first.
        used[index]->ClearDespawned(-1);
    }
    used.clear();
}

}  // namespace PoolSystem
