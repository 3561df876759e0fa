#pragma once

#include <string>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/assets/trees/template.h"
#include "engine/base/text/text.h"
#include "engine/base/value.h"
#include "engine/scene/component.h"
#include "engine/scene/types/authored.h"
#include "resources/assets/asset_ref.h"
#include "resources/bundles/load_priority.h"

namespace engine {
class Shader;
class Sprite;
}  // namespace engine

namespace Loaders {

using AssetBundleBuilder::eABLoadPriority;

// `args` is the caller's own array, handed back untouched.
template <class T>
using LoadAssetRefCallback = engine::Delegate<void(const engine::Values& args, const engine::Shared<T>& asset,
                                                   const AssetRef& handle)>;
template <class T>
using LoadAssetRefArrayCallback = engine::Delegate<void(
    const engine::Values& args, const std::vector<engine::Shared<T>>& assets, const AssetRef& handle)>;
/// Only a notice: the load goes on after the download.
using NeedDownloadCallback = engine::Action;
/// Called in place of the callback when a load ends with nothing to deliver, for whatever reason.
using LoadFailedCallback = engine::Action;

/// Takes assets out of bundles. A load calls back inside the call when its asset is cached, frames later when
/// it is not, and never when it fails; a failure is logged, except for an empty bundle name. `sync_load` only
/// says that the asset is read as soon as its bundle is open. Every callback may be empty. Without a loader,
/// before start-up or in teardown, a load fails as one with an empty bundle name does.
class AssetLoader : public GameCore::SharedSingletonBehaviour<AssetLoader> {
public:
    using SpriteLookup = engine::Delegate<engine::OptionalText(const std::string& sprite_name)>;

    /// How many loads have been started. The scripts may reset it.
    static inline int s_loaded_count = 0;
    /// Kept for the scripts.
    static inline int s_assetload_count = 0;

    /// Puts the loader and its controller on a node of their own below the manager root, unless there is one.
    static engine::Handle<AssetLoader> Create();

    /// An empty asset name means the bundle's main asset. The asset is renamed after its bundle.
    template <class T>
    static void LoadAsset(engine::Values args, std::string bundle_name, std::string asset_name,
                          bool sync_load, LoadAssetRefCallback<T> callback,
                          NeedDownloadCallback need_download = {},
                          eABLoadPriority priority = eABLoadPriority::eMid, LoadFailedCallback failed = {}) {
        StartAssetLoad({.bundle_name = std::move(bundle_name),
                        .asset_name = std::move(asset_name),
                        .sync_load = sync_load,
                        .priority = priority,
                        .wanted = engine::WantedClass::Of<T>(),
                        .deliver = DeliverOne<T>(std::move(args), std::move(callback)),
                        .need_download = std::move(need_download),
                        .failed = std::move(failed)});
    }

    static void LoadAssetAsGameObject(engine::Values args, std::string bundle_name, std::string asset_name,
                                      bool sync_load, LoadAssetRefCallback<engine::Template> callback,
                                      NeedDownloadCallback need_download = {},
                                      eABLoadPriority priority = eABLoadPriority::eMid,
                                      LoadFailedCallback failed = {});

    /// Every T of the bundle, in its order and under their own names.
    template <class T>
    static void LoadAssetList(engine::Values args, std::string bundle_name, bool sync_load,
                              LoadAssetRefArrayCallback<T> callback, LoadFailedCallback failed = {}) {
        StartListLoad({.bundle_name = std::move(bundle_name),
                       .sync_load = sync_load,
                       .priority = eABLoadPriority::eHigh,
                       .wanted = engine::WantedClass::Of<T>(),
                       .deliver = DeliverAll<T>(std::move(args), std::move(callback)),
                       .failed = std::move(failed)});
    }

    /// Does nothing when either name is empty.
    static void LoadAssetSprite(engine::Values args, std::string bundle_name, std::string sprite_name,
                                bool sync_load, LoadAssetRefCallback<engine::Sprite> callback,
                                LoadFailedCallback failed = {});
    /// From the bundle that the sprite look-up names.
    static void LoadAssetSpriteFromAtlas(engine::Values args, std::string sprite_name, bool sync_load,
                                         LoadAssetRefCallback<engine::Sprite> callback,
                                         LoadFailedCallback failed = {});
    /// The look-up gives a sprite's bundle, or none. The sprite atlas index installs its own when it is read.
    static void SetSpriteLookup(SpriteLookup lookup);

    /// Reads and warms up so many of the bundle's assets a frame.
    static void LoadAssetShaders(engine::Values args, std::string bundle_name, int count_for_frame,
                                 LoadAssetRefArrayCallback<engine::Shader> callback,
                                 LoadFailedCallback failed = {});

    /// At once, past the asset cache and without the bundle's dependencies. With an empty asset name, the
    /// first T. None when the file is not on the device or has no such asset; raises for an unknown bundle.
    template <class T>
    static engine::Shared<T> LoadAssetFromFile(const std::string& bundle_name,
                                               const std::string& asset_name) {
        return ReadFromFile(bundle_name, asset_name, engine::WantedClass::Of<T>()).template As<T>();
    }

    /// Brings a template into the asset cache, at low priority.
    static void Preload(std::string bundle_name, std::string asset_name);
    static void MarkStatic(const std::string& bundle_name, bool is_static);

private:
    using Delivery = engine::Delegate<void(const engine::Assets& assets, const AssetRef& handle)>;

    /// A load with its asset class erased.
    struct Job {
        std::string bundle_name;
        std::string asset_name = {};
        bool sync_load = true;
        eABLoadPriority priority = eABLoadPriority::eMid;
        engine::WantedClass wanted;
        Delivery deliver;
        NeedDownloadCallback need_download = {};
        LoadFailedCallback failed;
        int count_for_frame = 1;
    };
    class Load;

    template <class T>
    static Delivery DeliverOne(engine::Values args, LoadAssetRefCallback<T> callback) {
        return [args = std::move(args), callback = std::move(callback)](const engine::Assets& assets,
                                                                        const AssetRef& handle) {
            callback.CallIfSet(args, assets.front().As<T>(), handle);
        };
    }

    template <class T>
    static Delivery DeliverAll(engine::Values args, LoadAssetRefArrayCallback<T> callback) {
        return [args = std::move(args), callback = std::move(callback)](const engine::Assets& assets,
                                                                        const AssetRef& handle) {
            std::vector<engine::Shared<T>> typed;
            for (const engine::Shared<engine::Asset>& asset : assets) {
                typed.push_back(asset.As<T>());
            }
            callback.CallIfSet(args, typed, handle);
        };
    }

    static void StartAssetLoad(Job job);
    static void StartListLoad(Job job);
    static engine::Shared<engine::Asset> ReadFromFile(const std::string& bundle_name,
                                                      const std::string& asset_name,
                                                      const engine::WantedClass& wanted);
};

/// The budget of copies for one frame. The scripts set it; counting against it is up to whoever copies. On
/// waking it routes the spawn pools' copies through the game's own clone.
class AssetLoaderController : public engine::Component {
public:
    static inline int s_MaxCloneCountPreUpdate = 16;
    static inline int s_UpdateCloneCount = 0;

    static bool NeedWait() { return s_UpdateCloneCount > s_MaxCloneCountPreUpdate; }

private:
    void DidWake() override;
    void LateStep() override { s_UpdateCloneCount = 0; }
};

}  // namespace Loaders
