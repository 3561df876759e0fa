/*
 * Puts static names over the dynamic asset group. Look-ups and insertions go to the group, and the
 * entry that comes back passes through PromoteIfStatic, which takes one extra count when its name
 * is marked. MarkStatic and Clear give that count back through Demote, so an entry's flag, its
 * place in m_staticAssetRef and the extra count change together.
 */
#include "resources/assets/asset_cache_manager.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace Loaders {

REGISTER_CLASS(AssetCacheManager, engine::Component);

void AssetCacheManager::Describe(engine::Type<AssetCacheManager>& type) {
    type.Field("m_CachedAssetGroupDynamic", &AssetCacheManager::m_CachedAssetGroupDynamic)
        .Field("LoadHit_Scene_Threshold", &AssetCacheManager::LoadHit_Scene_Threshold, engine::Scripted())
        .Field("LoadHit_Loading_Threshold", &AssetCacheManager::LoadHit_Loading_Threshold,
               engine::Scripted());
}

engine::Handle<AssetCacheManager> AssetCacheManager::Create(engine::Node& host) {
    const auto group = host.AddComponent<CachedAssetGroupDynamic>();
    const auto manager = host.AddComponent<AssetCacheManager>();
    // Must be linked before the first look-up, since CachingAsset and GetCachedAsset go straight
    // through this handle.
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

// Passes a missing entry through. The flag limits promotion to once: the first use of a marked
// bundle adds one count, and ten more uses add none.
AssetCacheManager::Entry AssetCacheManager::PromoteIfStatic(Entry entry) {
    if (entry && !entry->isStatic() && staticCachedAssetNames.contains(entry->name())) {
        entry->SetIsStatic(true);
        entry->Retain();
        m_staticAssetRef.push_back(entry);
    }
    return entry;
}

void AssetCacheManager::Demote(std::vector<Entry>::iterator static_entry) {
    // A copy, because the erase ends the iterator and drops the list's own reference.
    const Entry entry = *static_entry;
    m_staticAssetRef.erase(static_entry);
    entry->SetIsStatic(false);
    entry->Release();
}

bool AssetCacheManager::IsStatic(const std::string& bundle_name) {
    return Instance()->staticCachedAssetNames.contains(bundle_name);
}

void AssetCacheManager::MarkStatic(const std::string& bundle_name, bool is_static) {
    AssetCacheManager& self = *Instance();
    if (is_static) {
        self.staticCachedAssetNames.insert(bundle_name);
        return;
    }
    self.staticCachedAssetNames.erase(bundle_name);
    const auto found = std::ranges::find_if(self.m_staticAssetRef,
                                            [&](const Entry& entry) { return entry->name() == bundle_name; });
    if (found != self.m_staticAssetRef.end()) {
        self.Demote(found);
    }
}

void AssetCacheManager::Clear(bool with_static, bool clear_all) {
    const engine::Handle<AssetCacheManager> self = Instance();
    if (!self) {
        return;
    }
    // Static entries give up their extra count first, so the group is cleared without it holding
    // them. Taking the last one each time moves no other element.
    while (with_static && !self->m_staticAssetRef.empty()) {
        self->Demote(std::prev(self->m_staticAssetRef.end()));
    }
    if (self->m_CachedAssetGroupDynamic) {
        self->m_CachedAssetGroupDynamic->Clear(clear_all);
    }
}

}  // namespace Loaders
