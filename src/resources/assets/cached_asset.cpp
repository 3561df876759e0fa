/*
 * Keeps assets by name beside one count on their bundle: the constructor takes the count, and
 * DeleteSelf gives it back after letting go of the assets.
 */
#include "resources/assets/cached_asset.h"

#include "resources/bundles/asset_bundle_ref.h"

namespace Loaders {

CachedAsset::CachedAsset(std::string name, BundleRef bundle)
    : m_name(std::move(name)), m_bundle(std::move(bundle)) {
    if (m_bundle) {
        m_bundle->Retain();
    }
}

engine::Shared<engine::Asset> CachedAsset::GetAsset(const std::string& name) const {
    const auto found = m_assets.find(name);
    // A discarded asset reads as missing, so that a load fetches it again.
    return found == m_assets.end() || found->second->IsDiscarded() ? nullptr : found->second;
}

void CachedAsset::AddAsset(const std::string& name, engine::Shared<engine::Asset> asset) {
    m_assets[name] = std::move(asset);
}

void CachedAsset::DeleteSelf() {
    m_assets.clear();
    if (const BundleRef bundle = std::exchange(m_bundle, nullptr)) {
        bundle->Release();
    }
}

}  // namespace Loaders
