#pragma once

#include <map>
#include <set>
#include <string>

#include "resources/assets/asset_loader.h"
#include "resources/pools/pooled_asset.h"
#include "resources/pools/spawn_pool.h"

namespace Loaders {

using LoadSpawnPoolCallback =
    engine::Delegate<void(const engine::Values& args, engine::Handle<PoolSystem::PooledAsset> asset)>;

/// Spawns templates by bundle and asset name from named spawn pools, loading each the first time. A
/// template's key in its pool is the two names joined without a separator.
class AssetPoolLoader {
public:
    /// By spawn pool, the keys of the templates that are kept cached.
    using Marks = std::map<std::string, std::set<std::string>>;

    /// Kept for the scripts.
    static inline int PoolCullDelay = 30;

    static engine::Handle<PoolSystem::SpawnPool> GetSpawnPool(const std::string& pool_name);
    /// Empty when either is missing.
    static engine::Shared<PoolSystem::PrefabPool> GetPrefabPoolByName(const std::string& pool_name,
                                                                      const std::string& key);

    /// The instance has the template's local placement. Calls back inside the call when the pool has the
    /// template; calls `failed` instead when the load fails, the pool is missing or it is at its limit.
    static void SpawnGameObject(engine::Values args, std::string pool_name, std::string bundle_name,
                                std::string asset_name, bool sync_load, LoadSpawnPoolCallback callback,
                                NeedDownloadCallback need_download = {},
                                eABLoadPriority priority = eABLoadPriority::eMid,
                                LoadFailedCallback failed = {});

    /// Keeps the template cached. Unless the pool has it, one instance is spawned and given to the callback.
    static void Preload(const std::string& pool_name, const std::string& bundle_name,
                        const std::string& asset_name, LoadSpawnPoolCallback callback = &PreloadCallback);
    /// Parks the instance.
    static void PreloadCallback(const engine::Values& args, engine::Handle<PoolSystem::PooledAsset> asset);

    /// A template that is kept cached stays in its pool with one instance. It may be marked before it is
    /// loaded. Tells whether the pool has it.
    static bool SetCache(const std::string& pool_name, const std::string& bundle_name,
                         const std::string& asset_name, bool keep);
    static void MarkCache(PoolSystem::PrefabPool& pool);
    static void UnMarkCache(const PoolSystem::SpawnPool& spawn_pool, PoolSystem::PrefabPool& pool);
    /// Unmarks every template of the pool, if that exists.
    static void ClearCache(const std::string& pool_name);
    static void ClearAllCache();
    static const Marks& s_Cache();
};

}  // namespace Loaders
