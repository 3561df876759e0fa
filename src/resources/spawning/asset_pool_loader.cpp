/*
 * Serves spawn requests from named pools and loads a template first when its pool lacks it. A
 * request becomes an order that is also the load callback: it is filled at once if the template is
 * there, or else travels with the load, finds the pool on arrival, adds a template pool and is
 * filled by the same code. A process-wide table of marked keys is kept apart from the pools, so a
 * template can be marked as cached before it or its pool exists; the mark is applied when the
 * template pool is added.
 */
#include "resources/spawning/asset_pool_loader.h"

#include "engine/base/immortal.h"
#include "resources/pools/pool_keeper.h"

namespace Loaders {
namespace {

using PoolSystem::Instance;
using PoolSystem::PooledAsset;
using PoolSystem::PrefabPool;
using PoolSystem::SpawnPool;

// Immortal is given nothing but a type, so a distinct type keeps this table apart from other maps
// of the same shape.
struct CacheMarks : AssetPoolLoader::Marks {};

AssetPoolLoader::Marks& MarkedKeys() {
    return engine::Immortal<CacheMarks>();
}

bool IsMarked(const std::string& pool_name, const std::string& key) {
    // Looks up with find, since the index operator would add an empty entry for each pool that is
    // merely asked about.
    const auto keys = MarkedKeys().find(pool_name);
    return keys != MarkedKeys().end() && keys->second.contains(key);
}

void AddPrefabPool(SpawnPool& spawn_pool, const std::string& key, Instance prefab, const AssetRef& handle) {
    if (!spawn_pool.prefabPoolCreator) {
        throw engine::Error("the users of the spawn pool {0} make its template pools themselves",
                            spawn_pool.poolName);
    }
    const engine::Shared<PrefabPool> pool = spawn_pool.prefabPoolCreator(prefab);
    pool->prefabPoolName = key;
    spawn_pool.SetupPrefabPool(*pool);
    // The mark is applied after SetupPrefabPool, so that nothing the setup writes can replace the
    // cull settings of a cached template.
    if (IsMarked(spawn_pool.poolName, key)) {
        AssetPoolLoader::MarkCache(*pool);
    }
    pool->SetAssetRef(handle);
    spawn_pool.CreatePrefabPool(pool);
}

/// One wish for an instance.
struct SpawnOrder {
    // The pool is kept by name and not by handle, because it can be created or destroyed while the
    // template is loading.
    std::string pool_name;
    std::string key;
    LoadSpawnPoolCallback callback;
    LoadFailedCallback failed;

    // Requires that the pool already has the template for the key; both callers check or arrange
    // that first.
    void Fill(const engine::Values& args, SpawnPool& pool) const {
        if (!pool.pooledAssetCreator) {
            throw engine::Error("the users of the spawn pool {0} make its pooled assets themselves",
                                pool.poolName);
        }
        const Instance prefab = pool.GetPrefab(key);
        const engine::Transform& place = prefab->GetTransform();
        // Spawn takes only a position and a rotation, so the template's scale is set on the
        // instance afterwards.
        const engine::Vector3 scale = place.LocalScale();
        const Instance instance = pool.Spawn(prefab, place.LocalPosition(), place.LocalRotation());
        if (!instance) {
            failed.CallIfSet();
            return;
        }
        instance->GetTransform().SetLocalScale(scale);
        const engine::Handle<PooledAsset> asset = pool.pooledAssetCreator(pool, *instance);
        if (callback) {
            callback(args, asset);
        } else {
            // With nobody to take the instance, it goes straight back to the pool, ready for the
            // next spawn.
            asset->Despawn();
        }
    }

    /// The template has arrived.
    void operator()(const engine::Values& args, const engine::Shared<engine::Template>& loaded,
                    const AssetRef& handle) const {
        const engine::Handle<SpawnPool> pool = AssetPoolLoader::GetSpawnPool(pool_name);
        if (loaded->IsDiscarded()) {
            engine::LogError("unable to spawn {0}", key);
        }
        if (!loaded->IsDiscarded() && !pool) {
            // Whoever makes the pool has not yet: a scene or a script that forgot it shows nothing.
            engine::LogWarning("there is no spawn pool {0} to spawn {1} in", pool_name, key);
        }
        if (loaded->IsDiscarded() || !pool) {
            failed.CallIfSet();
            return;
        }
        // Several orders for one key can be loading together. The first to arrive adds the
        // template pool and the later ones use it.
        if (!pool->GetPrefabPool(key)) {
            AddPrefabPool(*pool, key, loaded->Root(), handle);
        }
        Fill(args, *pool);
    }
};

}  // namespace

engine::Handle<SpawnPool> AssetPoolLoader::GetSpawnPool(const std::string& pool_name) {
    return PoolSystem::PoolKeeper::GetSpawnPool(pool_name);
}

engine::Shared<PrefabPool> AssetPoolLoader::GetPrefabPoolByName(const std::string& pool_name,
                                                                const std::string& key) {
    const engine::Handle<SpawnPool> pool = GetSpawnPool(pool_name);
    return pool ? pool->GetPrefabPool(key) : nullptr;
}

void AssetPoolLoader::SpawnGameObject(engine::Values args, std::string pool_name, std::string bundle_name,
                                      std::string asset_name, bool sync_load, LoadSpawnPoolCallback callback,
                                      NeedDownloadCallback need_download, eABLoadPriority priority,
                                      LoadFailedCallback failed) {
    // The key is built before the names are moved into the load: "ui" and "Icon" give "uiIcon".
    // The failure callback is copied here and moved into the load below, so both the order and the
    // loader can report a failure.
    const SpawnOrder order{std::move(pool_name), bundle_name + asset_name, std::move(callback), failed};
    const engine::Handle<SpawnPool> pool = GetSpawnPool(order.pool_name);
    if (pool && pool->GetPrefab(order.key)) {
        order.Fill(args, *pool);
        return;
    }
    AssetLoader::LoadAssetAsGameObject(std::move(args), std::move(bundle_name), std::move(asset_name),
                                       sync_load, order, std::move(need_download), priority,
                                       std::move(failed));
}

void AssetPoolLoader::Preload(const std::string& pool_name, const std::string& bundle_name,
                              const std::string& asset_name, LoadSpawnPoolCallback callback) {
    // SetCache comes first and records the mark even when it returns false, so the template pool
    // added by the synchronous load below is cached from the start.
    if (!SetCache(pool_name, bundle_name, asset_name, true)) {
        SpawnGameObject({}, pool_name, bundle_name, asset_name, true, std::move(callback), {},
                        eABLoadPriority::eLow);
    }
}

void AssetPoolLoader::PreloadCallback(const engine::Values& /*args*/,
                                      engine::Handle<PoolSystem::PooledAsset> asset) {
    asset->Despawn();
}

bool AssetPoolLoader::SetCache(const std::string& pool_name, const std::string& bundle_name,
                               const std::string& asset_name, bool keep) {
    const std::string key = bundle_name + asset_name;
    if (keep) {
        MarkedKeys()[pool_name].insert(key);
    } else {
        MarkedKeys()[pool_name].erase(key);
    }

    const engine::Shared<PrefabPool> pool = GetPrefabPoolByName(pool_name, key);
    if (pool && keep) {
        MarkCache(*pool);
    } else if (pool) {
        UnMarkCache(*pool->spawnPool(), *pool);
    }
    return pool != nullptr;
}

// Lowers the culling limit to one instance and keeps the template pool when it is empty. The key
// is not recorded here; SetCache does that.
void AssetPoolLoader::MarkCache(PrefabPool& pool) {
    pool.cullAbove = 1;
    pool.cullSelfWhenEmpty = false;
}

void AssetPoolLoader::UnMarkCache(const SpawnPool& spawn_pool, PrefabPool& pool) {
    pool.cullAbove = spawn_pool.prefabPoolConfig.cullAbove;
    pool.cullSelfWhenEmpty = spawn_pool.prefabPoolConfig.cullSelfWhenEmpty;
    // Culling starts last, so that it works with the restored settings and not with the cached
    // limit of 1.
    pool.StartCullAbove();
}

void AssetPoolLoader::ClearCache(const std::string& pool_name) {
    const engine::Handle<SpawnPool> spawn_pool = GetSpawnPool(pool_name);
    const auto marks = MarkedKeys().find(pool_name);
    // Without the spawn pool the marks stay, and still apply if the pool is made later.
    if (!spawn_pool || marks == MarkedKeys().end()) {
        return;
    }
    for (const std::string& key : marks->second) {
        if (const engine::Shared<PrefabPool> pool = spawn_pool->GetPrefabPool(key)) {
            UnMarkCache(*spawn_pool, *pool);
        }
    }
    MarkedKeys().erase(marks);
}

void AssetPoolLoader::ClearAllCache() {
    while (!MarkedKeys().empty()) {
        // The name is copied because ClearCache may erase the entry that holds it.
        const std::string pool_name = MarkedKeys().begin()->first;
        ClearCache(pool_name);
        // ClearCache leaves the entry of a missing pool in place. Without this erase the loop
        // would meet that entry again and never end.
        MarkedKeys().erase(pool_name);
    }
}

const AssetPoolLoader::Marks& AssetPoolLoader::s_Cache() {
    // This is the live table, so later marking shows through the reference.
    return MarkedKeys();
}

}  // namespace Loaders
