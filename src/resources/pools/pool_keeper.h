#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "resources/pools/spawn_pool.h"

namespace PoolSystem {

/// The spawn pools by name, in the order in which they woke. They enter and leave it themselves.
class SpawnPoolsDict {
public:
    using Pool = engine::Handle<SpawnPool>;
    using CreatedListener = engine::Delegate<void(SpawnPool&)>;

    /// Empty for an unknown name.
    Pool TryGetValue(const std::string& name) const;
    bool ContainsKey(const std::string& name) const { return _pools.Contains(name); }
    int Count() const { return static_cast<int>(_pools.Size()); }
    /// A snapshot.
    std::vector<Pool> All() const;
    /// Calls `visit(pool)` for every pool, in the order in which they woke, without a snapshot: the visit
    /// must neither add nor remove a pool.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const auto& [name, pool] : _pools) {
            visit(*pool);
        }
    }
    std::string ToString() const;

    /// On a new node. The name loses any "Pool", as a node's does.
    static Pool Create(std::string name);
    static Pool Create(std::string name, engine::Node& owner);
    /// Destroys its node at the end of the frame. False, with an error, for an unknown name.
    bool Destroy(const std::string& name) const;
    /// The names are free at once, and the pools do not look for themselves when they go.
    void DestroyAll();

    /// Called whenever a pool of that name has entered.
    void AddOnCreatedDelegate(const std::string& name, CreatedListener listener);
    /// Raises KeyError for a name that never had a listener.
    void RemoveOnCreatedDelegate(const std::string& name, const CreatedListener& listener);
    /// Takes off the listeners of every name.
    void RemoveAllOnCreatedDelegates() { onCreatedDelegates.clear(); }

private:
    friend class SpawnPool;

    /// Refuses a name that is taken, with an error.
    void Add(SpawnPool& pool);
    /// False, with an error unless the application quits, for a pool that is not registered.
    bool Remove(SpawnPool& pool);

    engine::OrderedMap<std::string, Pool> _pools;
    std::unordered_map<std::string, engine::Event<SpawnPool&>> onCreatedDelegates;
};

/// Finds spawn pools, and clears all of them. See PrefabPool::ClearDespawned for the counts.
class PoolKeeper {
public:
    /// None stands for every pool.
    using PoolNames = std::optional<std::vector<std::string>>;

    static SpawnPoolsDict& Pools();
    /// Empty for an unknown name.
    static engine::Handle<SpawnPool> GetSpawnPool(const std::string& name) {
        return Pools().TryGetValue(name);
    }

    static void ClearDespawned(int count) { FroceClearDespawned(count, false); }
    /// With `cull_self`, the named pools also lose the templates that are kept cached.
    static void FroceClearDespawned(int count, bool cull_self, const PoolNames& names = {});
    /// Clears so many template pools at once, the least recently used first.
    static void SearchOldPrefabPoolAndClear(int pool_count);
};

}  // namespace PoolSystem
