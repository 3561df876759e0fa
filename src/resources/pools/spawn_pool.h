#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "resources/pools/prefab_pool.h"

namespace engine {
class AudioSource;
}

namespace PoolSystem {

class PooledAsset;

/// The names of the spawn pools that the scenes are expected to carry.
namespace PreDefinedSpawnPools {
inline constexpr const char* ClientDropObject = "#ClientDropObject";
inline constexpr const char* ShadowNode = "#ShadowNode";
inline constexpr const char* HUDText = "#HUDText";
inline constexpr const char* HUDHeadOver = "#HUDHeadOver";
inline constexpr const char* Effects = "#GameEffect";
inline constexpr const char* Attachments = "#Attachments";
}  // namespace PreDefinedSpawnPools

// Which classes the pool loader makes for a spawn pool. It cannot serve one that is `CreateByCode`.
enum class PrefabPoolType { SetActive, NoneOperation, CreateByCode };
enum class PooledAssetType { GameObject, Effect, CreateByCode, Attachment };

/// Makes a template pool that is neither named, set up nor added.
using PrefabPoolCreator = engine::Delegate<engine::Shared<PrefabPool>(Instance prefab)>;
/// Begins a life of an instance that has just been spawned. See PooledAsset::Create.
using PooledAssetCreator =
    engine::Delegate<engine::Handle<PooledAsset>(SpawnPool& pool, engine::Node& instance)>;

/// The trimming that a spawn pool gives its template pools. See PrefabPool.
struct PrefabPoolConfig {
    static void Describe(engine::Type<PrefabPoolConfig>& type);

    /// Also turns the preload off.
    void SetupPrefabPool(PrefabPool& pool) const;

    int cullDelay = 30;
    int cullAbove = 0;
    int cullMaxPerPass = 5;
    bool cullDespawned = true;
    bool cullSelfWhenEmpty = true;
};

/// Replaces how every spawn pool without hooks of its own copies and destroys.
struct InstanceHandler {
    using Instantiate = engine::Delegate<Instance(engine::Node& prefab, engine::Vector3, engine::Quaternion)>;
    using Destroy = engine::Delegate<void(engine::Node& instance)>;

    static inline Instantiate InstantiateDelegates;
    static inline Destroy DestroyDelegates;
};

/// A named pool of copies of templates, with a PrefabPool for each template. It is known to PoolKeeper from
/// its waking, and destroys all of its instances with itself. A spawn or despawn takes no longer among many
/// instances than among few.
class SpawnPool : public engine::Component {
public:
    using PrefabPoolList = std::vector<engine::Shared<PrefabPool>>;

    static void Describe(engine::Type<SpawnPool>& type);

    /// When empty on waking, the group's name without "Pool" and "(Clone)".
    std::string poolName;
    PrefabPoolConfig prefabPoolConfig;
    PrefabPoolType prefabPoolType = PrefabPoolType::SetActive;
    PooledAssetType pooledAssetType = PooledAssetType::GameObject;
    /// Instances are not moved under the group.
    bool dontReparent = false;
    /// The group is an inactive child, and not the pool's own node.
    bool inActiveRoot = false;
    /// Spared when the oldest template pools are cleared.
    bool dontGC = false;
    bool logMessages = false;
    /// Leaves the registry when destroyed, unless the registry has let it go first.
    bool needRemove = true;
    InstanceHandler::Instantiate instantiateDelegates;
    InstanceHandler::Destroy destroyDelegates;
    /// Chosen on waking from the two types, and empty for `CreateByCode`: the pool's users may set their own.
    PrefabPoolCreator prefabPoolCreator;
    PooledAssetCreator pooledAssetCreator;

    /// The parent of the instances.
    Instance group() const { return m_group; }
    bool dontDestroyOnLoad() const { return m_survives_loads; }
    /// On a pool that is awake, either value keeps it across scenes.
    void SetDontDestroyOnLoad(bool survives);

    void SetupPrefabPool(PrefabPool& pool) const { prefabPoolConfig.SetupPrefabPool(pool); }
    /// Adds and preloads it. Raises for a pool without a name, and when its name or its template is here.
    void CreatePrefabPool(engine::Shared<PrefabPool> pool);
    /// A snapshot, in the order of adding.
    PrefabPoolList PrefabPools() const;
    /// Appends the template pools to `pools`, in the order of adding.
    void AppendPrefabPools(PrefabPoolList& pools) const;

    // All four are empty when there is none.
    engine::Shared<PrefabPool> GetPrefabPool(const std::string& key) const;
    engine::Shared<PrefabPool> GetPrefabPool(Instance prefab) const;
    Instance GetPrefab(const std::string& key) const;
    /// The template of an instance, in use or parked.
    Instance GetPrefab(Instance instance) const;

    /// The oldest parked instance, or else a new one; empty at the template's limit. A new one takes the
    /// origin and the identity to mean the group's placement. Raises for a template that has no pool here.
    Instance Spawn(Instance prefab, engine::Vector3 position, engine::Quaternion rotation,
                   Instance parent = {});
    Instance Spawn(Instance prefab, Instance parent = {}) { return Spawn(prefab, {}, {}, parent); }
    /// Spawns, plays the instance's audio source and despawns when that falls silent. None without a source.
    engine::Handle<engine::AudioSource> SpawnAudio(Instance prefab, engine::Vector3 position = {},
                                                   engine::Quaternion rotation = {}, Instance parent = {});

    /// Moves it under `parent` first, if given. An instance that is not in use is logged as an error.
    void Despawn(Instance instance, Instance parent = {});
    /// After scaled seconds, unless the instance has become inactive.
    void Despawn(Instance instance, float seconds, Instance parent = {});
    void DespawnAll();
    /// Forgets an instance that somebody else destroys.
    void RemoveFromSpawned(Instance instance);
    bool IsSpawned(Instance instance) const { return _spawned.Contains(instance); }
    /// Of the instances in use.
    int Count() const { return _spawned.Count(); }
    std::vector<Instance> Spawned() const { return _spawned.Snapshot(); }
    /// The names of the instances in use, one a line.
    std::string ToString() const override;

    /// An extra wait before each pass of trimming. Below 1 it is a frame.
    void SetCullDelayTimeForPrefabPool(int seconds);
    int CullDelayTimeForPrefabPool() const { return m_cull_wait; }
    /// See PrefabPool::ClearDespawned.
    void ClearDespawned(int count) { FroceClearDespawned(count, false); }
    /// With `cull_self`, also of the templates that are kept cached, which they are no longer.
    void FroceClearDespawned(int count, bool cull_self);

private:
    friend class PrefabPool;

    void DidWake() override;
    void WillDestroy() override;

    /// Keeps the placement in the world, or a UI element's layout.
    static void MoveUnder(engine::Node& instance, Instance parent);
    bool CanRunRoutines() const;
    Instance InstantiatePrefab(engine::Node& prefab, engine::Vector3 position,
                               engine::Quaternion rotation) const;
    void DestroyInstance(engine::Node& instance) const;
    void RemovePrefabPool(const PrefabPool& pool);
    engine::Shared<PrefabPool> PoolHolding(Instance instance) const;
    engine::Routine DespawnLater(Instance instance, float seconds, Instance parent);
    /// The delayed despawns asked for in the instance's present life will not end its next one.
    void EndPendingDespawns(Instance instance);
    /// The instance's present life, which a delayed despawn may end.
    std::uint64_t AwaitDespawn(Instance instance);
    bool IsDespawnDue(Instance instance, std::uint64_t life) const;
    /// Whether the life has lasted until now.
    bool StopAwaitingDespawn(Instance instance, std::uint64_t life);
    engine::Routine DespawnWhenSilent(engine::Handle<engine::AudioSource> source);
    void LogOfInstance(engine::LogLevel level, Instance instance, std::string_view text) const;

    Instance m_group;
    /// By the key that each had when it was added.
    engine::OrderedMap<std::string, engine::Shared<PrefabPool>> _prefabPools;
    InstanceList _spawned;
    /// The instances that wait for a delayed despawn.
    struct PendingDespawns {
        /// Counts the lives that ended while they waited.
        std::uint64_t life = 0;
        int waiting = 0;
    };
    std::unordered_map<Instance, PendingDespawns> m_pending_despawns;
    int m_cull_wait = 0;
    bool m_survives_loads = false;
};

}  // namespace PoolSystem
