#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "resources/assets/cached_asset_group_dynamic.h"

namespace Loaders {

/// The front of the asset cache. It also keeps the entries of static bundles from being dropped, and carries
/// the settings that throttle loading.
class AssetCacheManager : public GameCore::SharedSingletonBehaviour<AssetCacheManager> {
public:
    using Entry = engine::Shared<CachedAsset>;

    static void Describe(engine::Type<AssetCacheManager>& type);

    /// Adds a group and a manager for it to a node that outlives every scene.
    static engine::Handle<AssetCacheManager> Create(engine::Node& host);

    static Entry CachingAsset(const std::string& bundle_name, const CachedAsset::BundleRef& bundle);
    static Entry GetCachedAsset(const std::string& bundle_name);

    static bool IsStatic(const std::string& bundle_name);
    /// An entry becomes static when it is next used, and stops being so at once.
    static void MarkStatic(const std::string& bundle_name, bool is_static);
    /// Static names stay marked. See CachedAssetGroupDynamic::Clear.
    static void Clear(bool with_static, bool clear_all);

    engine::Handle<CachedAssetGroupDynamic> m_CachedAssetGroupDynamic;

    // How many bundles may be loading at a time, in a scene and while a map loads.
    int LoadHit_Scene_Threshold = 1;
    int LoadHit_Loading_Threshold = 8;

    // Kept for the scripts.
    float LoadHit_Scene_WaitTime = 1.0f / 30;
    float LoadHit_Loading_WaitTime = 1.0f / 30;
    float LoadHit_Loading_Timeout = 3;
    int DownloadHit_Scene_Threshold = 2;
    float DownloadHit_Scene_WaitTime = 1.0f / 30;
    int DownloadHit_Loading_Threshold = 2;
    float DownloadHit_Loading_WaitTime = 0.5f;
    float DownloadHit_Loading_Timeout = 30;

private:
    Entry PromoteIfStatic(Entry entry);
    void Demote(std::vector<Entry>::iterator static_entry);

    std::unordered_set<std::string> staticCachedAssetNames;
    /// The manager holds one count on each of these.
    std::vector<Entry> m_staticAssetRef;
};

}  // namespace Loaders
