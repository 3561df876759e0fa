#pragma once

#include <cstdint>

#include "resources/assets/asset_loader.h"
#include "resources/holders/asset_ref_holder.h"

namespace engine {
class Material;
}

namespace Loaders {

/// Gets the asset alone: the loader keeps the handle.
template <class T>
using LoadAssetCallback = engine::Delegate<void(const engine::Values& args, const engine::Shared<T>& asset)>;

/// Loads one T at a time. Only the latest load is held and delivered.
template <class T>
class AssetRefLoaderGeneric : public engine::Object, public AssetRefHolder {
public:
    AssetRefLoaderGeneric() = default;
    AssetRefLoaderGeneric(AssetRefLoaderGeneric&&) = delete;

    /// Wakes the loader. Calls back inside the call when the asset is cached, and never when the load fails:
    /// `failed` is told instead, as long as this is still the latest load.
    void LoadAsset(std::string bundle_name, std::string asset_name, LoadAssetCallback<T> callback,
                   engine::Values args, bool sync_load, eABLoadPriority priority,
                   LoadFailedCallback failed = {}) {
        SetSleeping(false);
        m_callback = std::move(callback);
        const std::uint64_t request = ++m_loadSessionID;
        const auto receive = [self = engine::Handle(this), request](const engine::Values& own_args,
                                                                    const engine::Shared<T>& asset,
                                                                    const AssetRef& handle) {
            if (self && self->AcceptsResults() && self->m_loadSessionID == request) {
                self->SetAssetRef(handle);
                self->OnAssetLoaded(own_args, asset);
            }
        };
        LoadFailedCallback report;
        if (failed) {
            report = [self = engine::Handle(this), request, failed = std::move(failed)] {
                if (self && self->AcceptsResults() && self->m_loadSessionID == request) {
                    failed();
                }
            };
        }
        AssetLoader::LoadAsset<T>(std::move(args), std::move(bundle_name), std::move(asset_name), sync_load,
                                  receive, {}, priority, std::move(report));
    }

    /// Releases the held handle. A load that is under way is still held when it arrives, but not delivered.
    virtual void Clear() {
        m_callback = nullptr;
        Unload();
    }

    /// Clears and goes to sleep. No load begun before will be applied.
    virtual void OnDespawn() {
        ++m_loadSessionID;
        Clear();
        SetSleeping(true);
    }
    void OnRespawn() { SetSleeping(false); }

protected:
    virtual void OnAssetLoaded(const engine::Values& args, const engine::Shared<T>& asset) {
        std::exchange(m_callback, nullptr).CallIfSet(args, asset);
    }

private:
    LoadAssetCallback<T> m_callback;
    std::uint64_t m_loadSessionID = 0;
};

using AssetRefGameObjectLoader = AssetRefLoaderGeneric<engine::Template>;
using AssetRefMaterialLoader = AssetRefLoaderGeneric<engine::Material>;

/// The same for as long as its node lives. A subclass registers with engine::Component as its base, and its
/// override of WillDestroy calls this one.
template <class T>
class AssetRefLoaderGenericMono : public engine::Component {
public:
    const AssetRef& assetRef() const { return m_assetRefHolder.assetRef(); }
    void SetAssetRef(AssetRef handle) { m_assetRefHolder.SetAssetRef(std::move(handle)); }
    bool unloadFlag() const { return m_assetRefHolder.unloadFlag(); }
    void SetUnloadFlag(bool flag) const { m_assetRefHolder.SetUnloadFlag(flag); }

    void LoadAsset(std::string bundle_name, std::string asset_name, LoadAssetCallback<T> callback,
                   engine::Values args, bool sync_load, eABLoadPriority priority) {
        m_assetRefHolder.LoadAsset(std::move(bundle_name), std::move(asset_name), std::move(callback),
                                   std::move(args), sync_load, priority);
    }
    virtual void OnDespawn() { m_assetRefHolder.OnDespawn(); }
    void OnRespawn() { m_assetRefHolder.OnRespawn(); }

protected:
    void WillDestroy() override { m_assetRefHolder.Dispose(); }

    AssetRefLoaderGeneric<T> m_assetRefHolder;
};

class AssetRefGameObjectLoaderMono : public AssetRefLoaderGenericMono<engine::Template> {};
class AssetRefMaterialLoaderMono : public AssetRefLoaderGenericMono<engine::Material> {};

}  // namespace Loaders
