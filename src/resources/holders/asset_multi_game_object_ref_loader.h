#pragma once

#include "resources/assets/asset_loader.h"
#include "resources/holders/asset_multi_ref_holder.h"

namespace Loaders {

template <class T>
using LoadAssetMultiCallback = engine::Delegate<void(int slot, const engine::Shared<T>& asset)>;

/// Loads templates into numbered slots. Of the loads into one slot, only the latest is held and delivered.
class AssetMultiGameObjectRefLoader : public AssetMultiRefHolder {
public:
    using Callback = LoadAssetMultiCallback<engine::Template>;

    /// Calls back inside the call when the template is cached. Without a callback nothing is held.
    void LoadGameObject(std::string bundle_name, std::string asset_name, int slot, Callback callback,
                        bool sync_load, eABLoadPriority priority);
    /// Frees the slot, and drops a load into it that is under way.
    void Unload(int slot);
};

/// The same for as long as its node lives. An override of WillDestroy calls this one.
class AssetMultiGameObjectRefLoaderMono : public engine::Component {
public:
    void LoadGameObject(std::string bundle_name, std::string asset_name, int slot,
                        AssetMultiGameObjectRefLoader::Callback callback, bool sync_load,
                        eABLoadPriority priority);
    void UnLoad(int slot) { m_assetRefHolder.Unload(slot); }
    void OnDespawn() { m_assetRefHolder.OnDespawn(); }
    void OnRespawn() { m_assetRefHolder.OnRespawn(); }

protected:
    void WillDestroy() override { m_assetRefHolder.Dispose(); }

    AssetMultiGameObjectRefLoader m_assetRefHolder;
};

}  // namespace Loaders
