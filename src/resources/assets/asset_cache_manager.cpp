#include "resources/assets/asset_cache_manager.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/type.h"

namespace Loaders {

REGISTER_CLASS(AssetCacheManager, engine::Component);

void AssetCacheManager::Describe(engine::Type<AssetCacheManager>& type) {
    type.Field("m_CachedAssetGroupDynamic", &AssetCacheManager::m_CachedAssetGroupDynamic)
        .Field("LoadHit_Scene_Threshold", &AssetCacheManager::LoadHit_Scene_Threshold)
        .Field("LoadHit_Loading_Threshold", &AssetCacheManager::LoadHit_Loading_Threshold);
}

engine::Handle<AssetCacheManager> AssetCacheManager::Create(engine::Node& host) {
    const auto group = host.AddComponent<CachedAssetGroupDynamic>();
    const auto manager = host.AddComponent<AssetCacheManager>();
    manager->m_CachedAssetGroupDynamic = group;
    return manager;
}

AssetCacheManager::Entry AssetCacheManager::CachingAsset(const std::string& bundle_name,
                                                         const CachedAsset::BundleRef& bundle) {
    AssetCacheManager& self = *Instance();
    return self.PromoteIfStatic(self.m_CachedAssetGroupDynamic->CachingAsset(bundle_name, bundle));
}

AssetCacheManager::Entry AssetCacheManager::GetCachedAsset(const std::string& bundle_name) {
    AssetCacheManager& self = *Instance();
    return self.PromoteIfStatic(self.m_CachedAssetGroupDynamic->GetCachedAsset(bundle_name));
}

AssetCacheManager::Entry AssetCacheManager::PromoteIfStatic(Entry entry) {
    if (entry && m_static_names.contains(entry->name()) &&
        std::ranges::find(m_static_entries, entry) == m_static_entries.end()) {
        entry->Retain();
        m_static_entries.push_back(entry);
    }
    return entry;
}

bool AssetCacheManager::IsStatic(const std::string& bundle_name) {
    return Instance()->m_static_names.contains(bundle_name);
}

void AssetCacheManager::MarkStatic(const std::string& bundle_name, bool is_static) {
    AssetCacheManager& self = *Instance();
    if (is_static) {
        self.m_static_names.insert(bundle_name);
        return;
    }
    self.m_static_names.erase(bundle_name);
    const auto found = std::ranges::find_if(self.m_static_entries,
                                            [&](const Entry& entry) { return entry->name() == bundle_name; });
    if (found != self.m_static_entries.end()) {
        const Entry entry = *found;
        self.m_static_entries.erase(found);
        entry->Release();
    }
}

void AssetCacheManager::Clear(bool with_static, bool clear_all) {
    const engine::Handle<AssetCacheManager> self = Instance();
    if (!self) {
        return;
    }
    while (with_static && !self->m_static_entries.empty()) {
        const Entry entry = self->m_static_entries.back();
        self->m_static_entries.pop_back();
        entry->Release();
    }
    if (self->m_CachedAssetGroupDynamic) {
        self->m_CachedAssetGroupDynamic->Clear(clear_all);
    }
}

}  // namespace Loaders
