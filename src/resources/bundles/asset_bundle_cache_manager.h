#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "resources/bundles/asset_bundle_load_request.h"
#include "resources/bundles/bundle_updater.h"

namespace engine {
class BundleManifest;
}

namespace AssetBundleBuilder {

/// Knows which bundles are open, where the others are, and which need which. Requests for one bundle that
/// overlap in time share one load.
class AssetBundleCacheManager : public GameCore::SharedSingletonBehaviour<AssetBundleCacheManager> {
public:
    enum class LogMode { All, JustErrors };
    enum class LogType { Info, Warning, Error, Important };
    using Names = std::vector<std::string>;

    static inline LogMode logMode = LogMode::JustErrors;

    /// Creates the manager in its first step, and takes one frame.
    static engine::Routine Initialize();
    /// Creates the manager at once.
    static engine::Handle<AssetBundleCacheManager> Create();
    /// Loads the platform's manifest. Until it has, no bundle has dependencies.
    static engine::Routine StartLoading();
    /// True from the tear-down on.
    static bool IsTornDown();

    /// It must be an engine::Object. May be called before the manager exists, as may the path setters.
    static void SetUpdater(engine::Handle<IBundleUpdater> updater);
    /// Raises NullError when there is none.
    static IBundleUpdater& Updater();

    // Both folders end in "/".
    static void SetAssetBundleWritablePath(std::string folder);
    static void SetAssetBundleStreamingPath(std::string folder);
    static const std::string& WritableFilePath();
    static const std::string& StreamingPath();

    /// Never none. `need_download` speaks of the bundle itself, not of its dependencies. Raises, and starts
    /// nothing, when one of them is unknown.
    static engine::Shared<AssetBundleLoadRequestBase> LoadAssetBundleAsync(const std::string& name,
                                                                           eABLoadPriority priority,
                                                                           bool& need_download);
    static engine::Shared<AssetBundleLoadRequestBase> LoadAssetBundleAsync(const std::string& name,
                                                                           eABLoadPriority priority);
    /// None when it is not open.
    static engine::Shared<AssetBundleRef> GetAssetBundle(const std::string& name);

    /// Raises for an unknown bundle, and for a name that would lead out of the bundle folders.
    BundleLocation SearchAssetbundleURL(const std::string& name);
    /// The bundle has been downloaded into the writable folder.
    void SetAssetbundleSearchPath(const std::string& name);
    /// The next load asks the updater again where the bundle is.
    void ForgetSearchPath(const std::string& name) { m_paths.erase(name); }

    /// Direct or not.
    Names GetDependencies(const std::string& name);
    /// Overrides the manifest, until that is loaded again.
    static void SetDependencies(const std::string& name, Names dependencies);

    // For the loaders, the references and the requests.
    static void AddToLoaded(const engine::Shared<AssetBundleRef>& bundle);
    static void RemoveFromLoaded(const AssetBundleRef& bundle);
    static void RemoveLoading(const std::string& name, const AssetBundleLoadRequestBase& request);
    /// The file did not open: the next look-up decides anew, and may download it again.
    static void OnAssetBundleLoadError(const std::string& name);

    // One name a line.
    static std::string ShowLoaded();
    static std::string ShowLoading();
    static std::string ShowStaticAssets();

    /// Empties the asset cache, static entries included.
    static void ClearCache();
    static void Log(LogType type, std::string_view text);

    /// Raised first in the tear-down, for those who hold assets until the very end.
    static engine::Event<>& TearingDown();
    /// Gives back every count that the manager or a running request holds. Harmless when repeated.
    void OnAppDestroy();

private:
    using Bundles = engine::OrderedMap<std::string, engine::Shared<AssetBundleRef>>;

    void WillQuit() override { OnAppDestroy(); }
    void WillDestroy() override {
        SharedSingletonBehaviour::WillDestroy();
        OnAppDestroy();
    }

    static engine::Routine LoadManifest(std::string name);
    engine::Shared<AssetBundleLoadRequestBase> Load(const std::string& name, eABLoadPriority priority,
                                                    bool& need_download);
    void ClearLoading();
    void ClearStaticAssets();

    Bundles m_loaded;
    /// The manager holds one count on each of these.
    Bundles m_static;
    /// A request stays here for as long as somebody holds a count on it, done or not.
    engine::OrderedMap<std::string, engine::Shared<AssetBundleLoadRequestBase>> m_running;
    std::unordered_map<std::string, Names> m_dependencies;
    /// Where bundles were found on the device.
    std::unordered_map<std::string, std::string> m_paths;
    engine::Shared<engine::BundleManifest> m_manifest;
    bool m_torn_down = false;
};

}  // namespace AssetBundleBuilder
