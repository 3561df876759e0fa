#pragma once

#include "engine/scene/component.h"
#include "resources/assets/asset_ref.h"

namespace Loaders {

/// Holds one count on one asset handle, until it is given another, disposed or destroyed.
class AssetRefHolder {
public:
    AssetRefHolder() = default;
    explicit AssetRefHolder(AssetRef handle) { SetAssetRef(std::move(handle)); }
    AssetRefHolder(AssetRefHolder&& other) noexcept = default;
    AssetRefHolder& operator=(AssetRefHolder other) noexcept;
    ~AssetRefHolder() { Unload(); }

    const AssetRef& assetRef() const { return m_IAssetRef; }
    /// Retains the new handle, which may be none, before it releases the old one.
    void SetAssetRef(AssetRef handle);
    /// Clears the flag first.
    void Unload() {
        SetUnloadFlag(false);
        SetAssetRef(nullptr);
    }

    /// The held handle's, and true when none is held.
    bool unloadFlag() const { return !m_IAssetRef || m_IAssetRef->unloadFlag(); }
    void SetUnloadFlag(bool flag) const {
        if (m_IAssetRef) {
            m_IAssetRef->SetUnloadFlag(flag);
        }
    }

    /// Set while the owner is back in its pool.
    bool Sleeping() const { return m_sleeping; }
    void SetSleeping(bool sleeping) { m_sleeping = sleeping; }
    /// Unloads, and turns away the results of loads for good.
    void Dispose();
    bool AcceptsResults() const { return !m_sleeping && !m_isDestroyed; }

private:
    AssetRef m_IAssetRef;
    bool m_sleeping = false;
    bool m_isDestroyed = false;
};

/// Holds an asset handle for as long as its node lives. An override of WillDestroy calls this one.
class AssetRefHolderMono : public engine::Component {
public:
    const AssetRef& assetRef() const { return m_assetRefHolder.assetRef(); }
    void SetAssetRef(AssetRef handle) { m_assetRefHolder.SetAssetRef(std::move(handle)); }
    bool unloadFlag() const { return m_assetRefHolder.unloadFlag(); }
    void SetUnloadFlag(bool flag) const { m_assetRefHolder.SetUnloadFlag(flag); }
    bool Sleeping() const { return m_assetRefHolder.Sleeping(); }
    void SetSleeping(bool sleeping) { m_assetRefHolder.SetSleeping(sleeping); }

protected:
    void WillDestroy() override { m_assetRefHolder.Dispose(); }

    AssetRefHolder m_assetRefHolder;
};

}  // namespace Loaders
