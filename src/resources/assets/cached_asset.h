#pragma once

#include <string>
#include <unordered_map>

#include "engine/assets/asset.h"
#include "resources/assets/asset_ref.h"

namespace AssetBundleBuilder {
class AssetBundleRef;
}

namespace Loaders {

/// The asset cache's entry for one bundle: the assets taken from it so far, and a count that keeps it open.
class CachedAsset final : public GameCore::RefObject, public IAssetRef {
public:
    using BundleRef = engine::Shared<AssetBundleBuilder::AssetBundleRef>;

    /// Retains the bundle, which may be none.
    CachedAsset(std::string name, BundleRef bundle);

    int ReferencedCount() const override { return RefObject::ReferencedCount(); }
    const std::string& name() const override { return m_name; }
    /// None after the deletion.
    const BundleRef& assetBundleRef() const { return m_bundle; }

    // The empty name stands for the bundle's main asset.
    engine::Shared<engine::Asset> GetAsset(const std::string& name) const;
    void AddAsset(const std::string& name, engine::Shared<engine::Asset> asset);
    engine::Shared<engine::Asset> mainAsset() const { return GetAsset({}); }
    void SetMainAsset(engine::Shared<engine::Asset> asset) { AddAsset({}, std::move(asset)); }

    /// While the asset cache holds its extra count for a static bundle.
    bool isStatic() const { return m_isStatic; }
    void SetIsStatic(bool is_static) { m_isStatic = is_static; }

    void DeleteSelf() override;

private:
    std::string m_name;
    BundleRef m_bundle;
    bool m_isStatic = false;
    std::unordered_map<std::string, engine::Shared<engine::Asset>> m_assets;
};

}  // namespace Loaders
