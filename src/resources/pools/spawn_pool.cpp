/*
 * Hands out and takes back copies of templates through one PrefabPool per template, and keeps its
 * own list of the instances in use across them. Spawn looks the pool up by template, whereas
 * Despawn has to ask the pools which of them holds the instance. The two lists have to agree, so
 * after a spawn or despawn this code consults the pool's list before it changes its own. Delayed
 * despawns are routines that remember a life number of their instance and give up once it has
 * changed. A template must have been added through CreatePrefabPool before it can be spawned.
 */
#include "resources/pools/spawn_pool.h"

#include "engine/audio/audio_source.h"
#include "engine/base/text/text.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/spawn_pool_creator.h"

namespace PoolSystem {
namespace {

constexpr std::string_view kNotFound = "not found in SpawnPool";
constexpr std::string_view kDespawnedTwice =
    "has already been despawned. You cannot despawn something more than once!";

std::string NameOf(Instance node) {
    return node ? node->Name() : "null";
}

int InstanceIdOf(Instance node) {
    return node ? node->InstanceId() : 0;
}

}  // namespace

REGISTER_CLASS(SpawnPool, engine::Component);

void PrefabPoolConfig::Describe(engine::Type<PrefabPoolConfig>& type) {
    type.Field("cullDelay", &PrefabPoolConfig::cullDelay)
        .Field("cullAbove", &PrefabPoolConfig::cullAbove)
        .Field("cullMaxPerPass", &PrefabPoolConfig::cullMaxPerPass)
        .Field("cullDespawned", &PrefabPoolConfig::cullDespawned)
        .Field("cullSelfWhenEmpty", &PrefabPoolConfig::cullSelfWhenEmpty);
}

// Overwrites all of these settings, so values meant for a single template must be set after this
// call. The preload amount has to be settled before CreatePrefabPool, which may preload at once.
void PrefabPoolConfig::SetupPrefabPool(PrefabPool& pool) const {
    pool.cullDelay = cullDelay;
    pool.cullAbove = cullAbove;
    pool.cullMaxPerPass = cullMaxPerPass;
    pool.cullDespawned = cullDespawned;
    pool.cullSelfWhenEmpty = cullSelfWhenEmpty;
    pool.preloadAmount = 0;
}

void SpawnPool::Describe(engine::Type<SpawnPool>& type) {
    type.Field("poolName", &SpawnPool::poolName, engine::Scripted())
        .Field("prefabPoolConfig", &SpawnPool::prefabPoolConfig)
        .Field("prefabPoolType", &SpawnPool::prefabPoolType)
        .Field("pooledAssetType", &SpawnPool::pooledAssetType, engine::Scripted())
        .Field("dontReparent", &SpawnPool::dontReparent)
        .Field("inActiveRoot", &SpawnPool::inActiveRoot)
        .Field("_dontDestroyOnLoad", &SpawnPool::m_survives_loads)
        .Field("dontGC", &SpawnPool::dontGC)
        .Field("logMessages", &SpawnPool::logMessages);
}

// The order matters: the name derives from the group, so the group must exist first, and the pool
// joins the registry only once its name and creators are set.
void SpawnPool::DidWake() {
    if (m_survives_loads) {
        GetNode().KeepAcrossScenes();
    }
    m_group = GetNode();
    if (inActiveRoot) {
        m_group = engine::Node::Create(GetNode().Name() + "_root");
        m_group->SetActive(false);
        m_group->SetParent(GetNode());
    }
    // A node "HUDPool(Clone)" gives "HUD". With inActiveRoot the group is called
    // "HUDPool(Clone)_root", and the result is "HUD_root".
    if (poolName.empty()) {
        poolName = engine::ReplaceAll(engine::ReplaceAll(m_group->Name(), "Pool", ""), "(Clone)", "");
    }
    if (logMessages) {
        engine::Log("SpawnPool {0}: Initializing..", poolName);
    }
    prefabPoolCreator = SpawnPoolCreator::GetPrefabPoolCreator(prefabPoolType);
    pooledAssetCreator = SpawnPoolCreator::GetPooledAssetCreator(pooledAssetType);
    PoolKeeper::Pools().Add(*this);
}

void SpawnPool::WillDestroy() {
    if (logMessages) {
        engine::Log("SpawnPool {0}: Destroying...", poolName);
    }
    if (needRemove) {
        PoolKeeper::Pools().Remove(*this);
    }
    // Routines stop before the records they rely on are cleared, so no delayed despawn resumes
    // while the template pools are being torn down.
    StopAllRoutines();
    m_pending_despawns.clear();
    _spawned.TakeAll();
    // The map is emptied before the loop. A pool that calls RemovePrefabPool while it destroys
    // itself then finds nothing to remove, and the entries being walked stay valid.
    for (const auto& [key, pool] : std::exchange(_prefabPools, {})) {
        pool->SelfDestruct();
    }
}

void SpawnPool::SetDontDestroyOnLoad(bool survives) {
    m_survives_loads = survives;
    if (m_group) {
        m_group->KeepAcrossScenes();
    }
}

// Checks come before any change, so a pool with no name or with a template already present is
// refused and the map stays as it was. The key is a copy of the name at this moment, and a later
// change of the pool's name does not move its entry.
void SpawnPool::CreatePrefabPool(engine::Shared<PrefabPool> pool) {
    const std::string key = pool->prefabPoolName;
    if (key.empty()) {
        throw engine::Error("prefabPool.prefabPoolName is empty");
    }
    if (GetPrefabPool(pool->prefab())) {
        throw engine::Error(
            "Prefab '{0}' is already in  SpawnPool '{1}'. Prefabs can be in more than 1 SpawnPool "
            "but cannot be in the same SpawnPool twice.",
            NameOf(pool->prefab()), poolName);
    }
    if (_prefabPools.Contains(key)) {
        engine::LogError("{0} {1} {2} {3} {4}", key, NameOf(pool->prefab()), InstanceIdOf(pool->prefab()),
                         NameOf(GetPrefab(key)), InstanceIdOf(GetPrefab(key)));
    }
    _prefabPools.Add(key, pool);
    // The owner must be set before the preload below, since the pool's instances are copied by way
    // of its spawn pool.
    pool->m_owner = this;

    if (!pool->preloaded()) {
        if (logMessages) {
            engine::Log("SpawnPool {0}: Preloading {1} {2}", poolName, pool->preloadAmount,
                        NameOf(pool->prefab()));
        }
        pool->PreloadInstances();
    }
}

// Searches by address and not by name, because the entry keeps the name that the pool had when it
// was added.
void SpawnPool::RemovePrefabPool(const PrefabPool& pool) {
    const auto found = std::find_if(_prefabPools.begin(), _prefabPools.end(),
                                    [&](const auto& entry) { return entry.second.get() == &pool; });
    if (found != _prefabPools.end()) {
        // The key is copied first: a reference to it would point into the very entry that is being
        // removed.
        _prefabPools.Remove(std::string(found->first));
    }
}

SpawnPool::PrefabPoolList SpawnPool::PrefabPools() const {
    PrefabPoolList pools;
    AppendPrefabPools(pools);
    return pools;
}

void SpawnPool::AppendPrefabPools(PrefabPoolList& pools) const {
    for (const auto& [key, pool] : _prefabPools) {
        pools.push_back(pool);
    }
}

engine::Shared<PrefabPool> SpawnPool::GetPrefabPool(const std::string& key) const {
    const engine::Shared<PrefabPool>* pool = _prefabPools.Find(key);
    return pool ? *pool : nullptr;
}

// Walks the template pools in the order of adding. A pool whose template is gone is logged and
// passed over, so an empty `prefab` never matches and gives an empty result.
engine::Shared<PrefabPool> SpawnPool::GetPrefabPool(Instance prefab) const {
    for (const auto& [key, pool] : _prefabPools) {
        if (!pool->prefab()) {
            engine::LogError("SpawnPool {0} -> {1}: PrefabPool.prefabGO is null", poolName, key);
        } else if (pool->prefab() == prefab) {
            return pool;
        }
    }
    return nullptr;
}

Instance SpawnPool::GetPrefab(const std::string& key) const {
    const engine::Shared<PrefabPool> pool = GetPrefabPool(key);
    return pool ? pool->prefab() : nullptr;
}

// A pool whose template is gone is still asked here. If it holds the instance, the result is
// empty, just as for an instance that no pool holds.
Instance SpawnPool::GetPrefab(Instance instance) const {
    for (const auto& [key, pool] : _prefabPools) {
        if (!pool->prefab()) {
            engine::LogError("SpawnPool {0}: PrefabPool.prefabGO is null", poolName);
        }
        if (pool->Contains(instance)) {
            return pool->prefab();
        }
    }
    return nullptr;
}

engine::Shared<PrefabPool> SpawnPool::PoolHolding(Instance instance) const {
    for (const auto& [key, pool] : _prefabPools) {
        if (pool->Contains(instance)) {
            return pool;
        }
    }
    return nullptr;
}

Instance SpawnPool::Spawn(Instance prefab, engine::Vector3 position, engine::Quaternion rotation,
                          Instance parent) {
    const engine::Shared<PrefabPool> pool = GetPrefabPool(prefab);
    if (!pool) {
        throw engine::Error("prefab {0} is not in any pool", NameOf(prefab));
    }
    const Instance instance = pool->SpawnInstance(position, rotation);
    if (!instance) {
        return nullptr;
    }
    // Its hooks may have given it back already.
    if (pool->_spawned.Contains(instance)) {
        _spawned.Append(instance);
    }
    if (parent) {
        MoveUnder(*instance, parent);
    }
    return instance;
}

engine::Handle<engine::AudioSource> SpawnPool::SpawnAudio(Instance prefab, engine::Vector3 position,
                                                          engine::Quaternion rotation, Instance parent) {
    const Instance instance = Spawn(prefab, position, rotation, parent);
    const auto source = instance ? instance->GetComponent<engine::AudioSource>() : nullptr;
    if (source) {
        // Playback starts before the routine, which ends the instance's life as soon as it finds
        // the source silent.
        source->Play();
        StartRoutine(DespawnWhenSilent(source));
    }
    return source;
}

// Polls once a frame until the source is gone, has stopped playing, or the instance's life has
// ended by another despawn. The wait is registered before the first suspension, so a despawn
// during that frame is noticed too.
engine::Routine SpawnPool::DespawnWhenSilent(engine::Handle<engine::AudioSource> source) {
    const Instance instance = source->GetNode();
    const std::uint64_t life = AwaitDespawn(instance);
    co_await engine::NextFrame();
    co_await engine::Until([this, source, instance, life] {
        return !source || !source->IsPlaying() || !IsDespawnDue(instance, life);
    });
    // Once given back, the instance and its sound belong to its next life.
    if (!StopAwaitingDespawn(instance, life) || !source) {
        co_return;
    }
    // An inactive one has been given back by somebody else already.
    if (source->GetNode().ActiveInHierarchy()) {
        Despawn(source->GetNode());
    } else {
        source->Stop();
    }
}

// Ends the current life first, so delayed despawns still waiting for this instance lapse even if
// the rest only logs an error. An instance already parked is reported as despawned twice, and one
// that no pool holds or that its pool refuses as not found.
void SpawnPool::Despawn(Instance instance, Instance parent) {
    EndPendingDespawns(instance);
    if (instance && parent) {
        MoveUnder(*instance, parent);
    }
    const engine::Shared<PrefabPool> pool = PoolHolding(instance);
    if (pool && pool->_despawned.Contains(instance)) {
        LogOfInstance(engine::LogLevel::Error, instance, kDespawnedTwice);
    } else if (!pool || !pool->DespawnInstance(instance)) {
        LogOfInstance(engine::LogLevel::Error, instance, kNotFound);
    } else if (!pool->_spawned.Contains(instance)) {
        _spawned.Remove(instance);
    }
}

void SpawnPool::Despawn(Instance instance, float seconds, Instance parent) {
    StartRoutine(DespawnLater(instance, seconds, parent));
}

// Counts down by the frame time, so the despawn comes at the first frame that reaches zero. With
// 0.05 seconds and frames of 0.02 the rest goes 0.03, 0.01, -0.01, which takes three frames. Zero
// or less skips the loop and despawns without waiting a frame.
engine::Routine SpawnPool::DespawnLater(Instance instance, float seconds, Instance parent) {
    const std::uint64_t life = AwaitDespawn(instance);
    bool due = true;
    while (due && seconds > 0) {
        co_await engine::NextFrame();
        // Given back and perhaps handed out again meanwhile, or hidden by somebody else.
        due = IsDespawnDue(instance, life) && instance && instance->ActiveInHierarchy();
        seconds -= engine::Time::Delta();
    }
    // StopAwaitingDespawn comes before `due` so that the short-circuit cannot skip it and leave
    // the waiting count too high.
    if (StopAwaitingDespawn(instance, life) && due) {
        Despawn(instance, parent);
    }
}

// Each call must be matched by one StopAwaitingDespawn with the returned number. Say two routines
// wait at life 0: a despawn raises it to 1, both find that 0 no longer matches, and the second to
// leave erases the entry. Numbering may restart at 0 then, because nobody holds an old number any
// more.
std::uint64_t SpawnPool::AwaitDespawn(Instance instance) {
    PendingDespawns& pending = m_pending_despawns[instance];
    ++pending.waiting;
    return pending.life;
}

// A missing entry counts as not due, as after WillDestroy has cleared the records.
bool SpawnPool::IsDespawnDue(Instance instance, std::uint64_t life) const {
    const auto found = m_pending_despawns.find(instance);
    return found != m_pending_despawns.end() && found->second.life == life;
}

bool SpawnPool::StopAwaitingDespawn(Instance instance, std::uint64_t life) {
    // Must be read before the count drops, since the last waiter erases the entry that holds the
    // life.
    const bool due = IsDespawnDue(instance, life);
    if (const auto found = m_pending_despawns.find(instance);
        found != m_pending_despawns.end() && --found->second.waiting == 0) {
        m_pending_despawns.erase(found);
    }
    return due;
}

// Uses find and not the index operator, so an instance that nobody waits for gets no entry that
// would never be erased.
void SpawnPool::EndPendingDespawns(Instance instance) {
    if (const auto found = m_pending_despawns.find(instance); found != m_pending_despawns.end()) {
        ++found->second.life;
    }
}

void SpawnPool::DespawnAll() {
    // Works on a copy, because each Despawn changes the list.
    for (const Instance& instance : _spawned.Snapshot()) {
        // One instance may take another with it.
        if (IsSpawned(instance)) {
            Despawn(instance);
        }
    }
}

// Drops the instance from the lists without destroying or hiding it. One that was parked gives a
// warning but is forgotten all the same, while one that no pool holds is only logged.
void SpawnPool::RemoveFromSpawned(Instance instance) {
    EndPendingDespawns(instance);
    const engine::Shared<PrefabPool> pool = PoolHolding(instance);
    if (!pool) {
        LogOfInstance(engine::LogLevel::Error, instance, kNotFound);
        return;
    }
    if (pool->_despawned.Remove(instance)) {
        LogOfInstance(engine::LogLevel::Warning, instance, kDespawnedTwice);
    }
    pool->_spawned.Remove(instance);
    _spawned.Remove(instance);
}

void SpawnPool::LogOfInstance(engine::LogLevel level, Instance instance, std::string_view text) const {
    engine::WriteLog(level, engine::Format("SpawnPool {0}: {1} {2}", poolName, NameOf(instance), text));
}

std::string SpawnPool::ToString() const {
    std::vector<std::string> names;
    for (const Instance& instance : Spawned()) {
        names.push_back(NameOf(instance));
    }
    return engine::Join(names, "\n");
}

void SpawnPool::SetCullDelayTimeForPrefabPool(int seconds) {
    m_cull_wait = std::max(seconds, 0);
    for (const engine::Shared<PrefabPool>& pool : PrefabPools()) {
        pool->StartCullAbove();
    }
}

void SpawnPool::FroceClearDespawned(int count, bool cull_self) {
    // The copied list shares ownership, so a pool that removes itself while it is being cleared
    // neither breaks the loop nor dies in the middle of its call.
    for (const engine::Shared<PrefabPool>& pool : PrefabPools()) {
        if (cull_self) {
            // These settings must change before ClearDespawned, and they stay changed after the
            // call.
            pool->cullSelfWhenEmpty = true;
            pool->cullAbove = 0;
        }
        pool->ClearDespawned(count);
    }
}

void SpawnPool::MoveUnder(engine::Node& instance, Instance parent) {
    // Only UI elements have a transform of a derived class.
    const engine::Transform& transform = instance.GetTransform();
    const bool is_ui = typeid(transform) != typeid(engine::Transform);
    instance.SetParent(parent, is_ui ? engine::Placement::KeepLocal : engine::Placement::KeepWorld);
}

// Looks at the pool's own node and not at the group, which is inactive on purpose when
// inActiveRoot is set.
bool SpawnPool::CanRunRoutines() const {
    return GetNode().ActiveInHierarchy() && !IsDestroyed();
}

// The pool's own hook wins over the shared one, and without either the engine copies the template.
// The choice is made anew at each call, and separately from that in DestroyInstance, so a pool
// with only a copy hook of its own still destroys through the shared one.
Instance SpawnPool::InstantiatePrefab(engine::Node& prefab, engine::Vector3 position,
                                      engine::Quaternion rotation) const {
    const auto& hook = instantiateDelegates ? instantiateDelegates : InstanceHandler::InstantiateDelegates;
    return hook ? hook(prefab, position, rotation) : engine::Clone(prefab, position, rotation);
}

void SpawnPool::DestroyInstance(engine::Node& instance) const {
    if (const auto& hook = destroyDelegates ? destroyDelegates : InstanceHandler::DestroyDelegates) {
        hook(instance);
    } else {
        engine::Destroy(instance);
    }
}

}  // namespace PoolSystem
