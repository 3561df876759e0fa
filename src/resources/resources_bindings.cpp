/*
 * Makes asset loading, the asset cache settings and the spawn pools available to Lua. Small
 * adapters take the arguments in the order in which scripts pass them, drop the ones without
 * effect and forward the rest to the native loaders. The script's own argument value does not
 * travel through those loaders: it is held in the wrapped callback, and the native argument list
 * stays empty. The binding block at the end ties the script names to these adapters or directly to
 * native members.
 */
#include "engine/lua/bindings.h"
#include "engine/render/sprites/sprite.h"
#include "resources/assets/asset_cache_manager.h"
#include "resources/spawning/asset_pool_loader.h"

// The scripts pass some arguments that have no effect: a cache group, and flags named `cache` and `reserved`.

namespace Loaders {
namespace {

using engine::Shared;
using engine::lua::Reference;
using PoolSystem::PooledAsset;
using PoolSystem::PrefabPool;
using PoolSystem::SpawnPool;

// A script callback gets its argument value first and the results after it, the same order as in
// the native callbacks, where engine::Values takes the first place.
template <class... Results>
using ScriptCallback = engine::Delegate<void(const Reference& args, Results...)>;
template <class T>
using ScriptAssetCallback = ScriptCallback<const Shared<T>&, const AssetRef&>;
using ScriptSpawnCallback = ScriptCallback<engine::Handle<PooledAsset>>;

/// Hands a script its own argument value back, whatever that is, and not a converted copy.
template <class... Results>
engine::Delegate<void(const engine::Values&, Results...)> WithArgs(
    Reference args, engine::Delegate<void(const Reference&, Results...)> callback) {
    // A missing callback has to stay empty. A wrapper around nothing would look like a real
    // callback to the loaders, and a spawn without a callback would no longer park its instance by
    // itself.
    if (!callback) {
        return nullptr;
    }
    // The native values are ignored, because the adapters pass an empty list there.
    return [args = std::move(args), callback](const engine::Values&, Results... results) {
        callback(args, results...);
    };
}

// The order of the parameters is what the scripts rely on, so the unused cache group has to keep
// its place between sync_load and callback.
void LoadTemplate(Reference args, std::string bundle_name, std::string asset_name, bool sync_load,
                  int /*cache_group*/, ScriptAssetCallback<engine::Template> callback,
                  NeedDownloadCallback need_download, eABLoadPriority priority) {
    AssetLoader::LoadAssetAsGameObject({}, std::move(bundle_name), std::move(asset_name), sync_load,
                                       WithArgs(args, callback), need_download, priority);
}

// Bound under two script names, LoadAssetSprite and LoadAssetSpriteAndAltas, which therefore
// behave alike.
void LoadSprite(Reference args, std::string bundle_name, std::string sprite_name, bool sync_load,
                bool /*cache*/, ScriptAssetCallback<engine::Sprite> callback, bool /*reserved*/) {
    AssetLoader::LoadAssetSprite({}, std::move(bundle_name), std::move(sprite_name), sync_load,
                                 WithArgs(args, callback));
}

// Takes no bundle name, so a script identifies the sprite by its name alone.
void LoadIcon(Reference args, std::string sprite_name, bool sync_load, bool /*cache*/,
              ScriptAssetCallback<engine::Sprite> callback, bool /*reserved*/) {
    AssetLoader::LoadAssetSpriteFromAtlas({}, std::move(sprite_name), sync_load, WithArgs(args, callback));
}

// The mark applies to the bundle as a whole: naming two different assets of one bundle sets the
// same flag.
void MarkStatic(const std::string& bundle_name, const std::string& /*asset_name*/, bool is_static) {
    AssetLoader::MarkStatic(bundle_name, is_static);
}

void Spawn(Reference args, std::string pool_name, std::string bundle_name, std::string asset_name,
           bool sync_load, ScriptSpawnCallback callback, NeedDownloadCallback need_download,
           eABLoadPriority priority) {
    // No failure callback is passed on. When the load fails, the pool is missing or it is at its
    // limit, the script's callback is simply not called, so a script must not count on an answer.
    AssetPoolLoader::SpawnGameObject({}, std::move(pool_name), std::move(bundle_name), std::move(asset_name),
                                     sync_load, WithArgs(args, callback), need_download, priority);
}

void PreloadIntoPool(const std::string& pool_name, const std::string& bundle_name,
                     const std::string& asset_name, ScriptSpawnCallback callback) {
    // The callback is passed even when it is empty, which keeps the default PreloadCallback out of
    // use; the spawning code then parks the instance itself. A callback that is given receives an
    // empty reference as its first argument.
    AssetPoolLoader::Preload(pool_name, bundle_name, asset_name, WithArgs({}, callback));
}

/// A copy for the scripts: `s_Cache[pool][key]` is true for a template that is kept cached.
struct CacheMarks {};

}  // namespace
}  // namespace Loaders

// CacheMarks carries no data and only selects this conversion. The marks are read at the moment of
// the push, so each push builds new tables, and a script that changes them does not change the
// marks.
template <>
struct engine::lua::Convert<Loaders::CacheMarks> {
    static void Push(Stack& stack, Loaders::CacheMarks /*marks*/) {
        stack.PushTable();
        // The absolute index is kept because each inner table is pushed above the outer one, after
        // which -1 means the inner table. A pool "ui" with the key "ab" ends up as s_Cache.ui.ab
        // == true.
        const int pools = stack.Top();
        for (const auto& [pool_name, keys] : Loaders::AssetPoolLoader::s_Cache()) {
            stack.PushTable();
            for (const std::string& key : keys) {
                stack.SetField(-1, key, true);
            }
            stack.StoreField(pools, pool_name);
        }
    }
};

namespace Loaders {

LUA_BINDINGS(lua) {
    // Scripts can read the count and the name, but can write only unloadFlag.
    lua.Class<IAssetRef>("IAssetRef")
        .Method("Retain", [](IAssetRef& self) { self.Retain(); })
        .Method("Release", [](IAssetRef& self) { self.Release(); })
        .Property("ReferencedCount", &IAssetRef::ReferencedCount)
        .Property("name", &IAssetRef::name)
        .Property("unloadFlag", &IAssetRef::unloadFlag, &IAssetRef::SetUnloadFlag);

    // PoolCullDelay is the variable of AssetPoolLoader, bound here and again in the
    // AssetPoolLoader table, so a value written through one name is read through the other.
    lua.Class<AssetLoader, engine::Component>("AssetLoader")
        .Static("GetInstance", &AssetLoader::Instance)
        .Static("LoadAssetAsGameObject", &LoadTemplate)
        .Static("LoadAssetSprite", &LoadSprite)
        .Static("LoadAssetSpriteAndAltas", &LoadSprite)
        .Static("LoadAssetSpriteFromAtlas", &LoadIcon)
        .Static("Preload", &AssetLoader::Preload)
        .Static("MarkStatic", &MarkStatic)
        .StaticField("s_loaded_count", &AssetLoader::s_loaded_count)
        .StaticField("s_assetload_count", &AssetLoader::s_assetload_count)
        .StaticField("PoolCullDelay", &AssetPoolLoader::PoolCullDelay);

    // SetCachedAssetGroup accepts its three arguments and does nothing, so that scripts which call
    // it keep running.
    lua.Class<AssetCacheManager, engine::Component>("AssetCacheManager")
        .DescribedFields()
        .StaticProperty("Instance", &AssetCacheManager::Instance)
        .Static("IsStatic", &AssetCacheManager::IsStatic)
        .Static("Clear", &AssetCacheManager::Clear)
        .Static("SetCachedAssetGroup", [](int /*index*/, float /*time*/, int /*count*/) {})
        .Field("LoadHit_Scene_WaitTime", &AssetCacheManager::LoadHit_Scene_WaitTime)
        .Field("LoadHit_Loading_WaitTime", &AssetCacheManager::LoadHit_Loading_WaitTime)
        .Field("LoadHit_Loading_Timeout", &AssetCacheManager::LoadHit_Loading_Timeout)
        .Field("DownloadHit_Scene_Threshold", &AssetCacheManager::DownloadHit_Scene_Threshold)
        .Field("DownloadHit_Scene_WaitTime", &AssetCacheManager::DownloadHit_Scene_WaitTime)
        .Field("DownloadHit_Loading_Threshold", &AssetCacheManager::DownloadHit_Loading_Threshold)
        .Field("DownloadHit_Loading_WaitTime", &AssetCacheManager::DownloadHit_Loading_WaitTime)
        .Field("DownloadHit_Loading_Timeout", &AssetCacheManager::DownloadHit_Loading_Timeout);

    lua.Class<SpawnPool, engine::Component>("SpawnPool")
        .DescribedFields()
        // Read when the pool wakes: 3 for the parts of models, whose components hear when they go back.
        .Property("Count", &SpawnPool::Count)
        .Method("ClearDespawned", &SpawnPool::ClearDespawned)
        .Method("SetCullDelayTimeForPrefabPool", &SpawnPool::SetCullDelayTimeForPrefabPool);
    // cullAbove and cullSelfWhenEmpty are the same two fields that MarkCache and UnMarkCache
    // write. A value set by a script lasts only until one of those runs on the pool, and setting
    // it does not touch the recorded marks.
    lua.Class<PrefabPool>("PrefabPool")
        .Field("prefabPoolName", &PrefabPool::prefabPoolName)
        .Field("cullAbove", &PrefabPool::cullAbove)
        .Field("cullSelfWhenEmpty", &PrefabPool::cullSelfWhenEmpty)
        .Property("totalCount", &PrefabPool::totalCount)
        .Method("ClearDespawned", &PrefabPool::ClearDespawned);

    // These are plain functions in a table, with no instance behind them. PoolAssetCleanup is
    // accepted without effect, and PreloadCallback ignores its first argument and parks the asset.
    lua.Statics("AssetPoolLoader")
        .Static("GetSpawnPool", &AssetPoolLoader::GetSpawnPool)
        .Static("GetPrefabPoolByName", &AssetPoolLoader::GetPrefabPoolByName)
        .Static("SpawnGameObject", &Spawn)
        .Static("Preload", &PreloadIntoPool)
        .Static("PreloadCallback", [](Reference /*args*/, PooledAsset& asset) { asset.Despawn(); })
        .Static("SetCache", &AssetPoolLoader::SetCache)
        .Static("MarkCache", &AssetPoolLoader::MarkCache)
        .Static("UnMarkCache", &AssetPoolLoader::UnMarkCache)
        .Static("ClearCache", &AssetPoolLoader::ClearCache)
        .Static("ClearAllCache", &AssetPoolLoader::ClearAllCache)
        .Static("PoolAssetCleanup", [] {})
        .StaticField("PoolCullDelay", &AssetPoolLoader::PoolCullDelay)
        .StaticProperty("s_Cache", [] { return CacheMarks(); });
}

}  // namespace Loaders
