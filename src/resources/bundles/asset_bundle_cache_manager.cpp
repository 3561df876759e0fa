/*
 * Turns a bundle name into a counted load request and shares what is open or under way already.
 * Load asks m_loaded first, then m_running, and starts a request for the rest, with locations from
 * SearchAssetbundleURL and dependencies from the manifest. Bundles and requests take themselves
 * out of these maps in their DeleteSelf, through RemoveFromLoaded and RemoveLoading. The updater
 * and both folders have to be set before the first search.
 */
#include "resources/bundles/asset_bundle_cache_manager.h"

#include "core/io/bundle_platform.h"
#include "core/lifetime/memory_management.h"
#include "core/loop/manager_root.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/assets/bundles/bundle_manifest.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/io/web_request.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "resources/assets/asset_cache_manager.h"
#include "resources/bundles/asset_bundle_www_loader.h"
#include "resources/bundles/assetbundle_property.h"
#include "resources/bundles/name_list.h"

namespace AssetBundleBuilder {
namespace {

/// What the loading screen shows as its progress while the manifest loads.
constexpr int kManifestStep = 3;
/// A manifest lists names and dependencies. A longer answer is not one, and must not fill the memory.
constexpr std::int64_t kLongestManifest = 64 << 20;

struct ProcessState {
    engine::Handle<IBundleUpdater> updater;
    std::string writable_folder;
    std::string packaged_folder;
    engine::Event<> tearing_down;
};

ProcessState& State() {
    return engine::Immortal<ProcessState>();
}

[[noreturn]] void ThrowUnknownBundle(const std::string& name) {
    throw engine::IoError("AssetBundleCacheManager:SearchAssetbundleURL no file found {0}", name);
}

}  // namespace

REGISTER_CLASS(AssetBundleCacheManager, engine::Component);

engine::Routine AssetBundleCacheManager::Initialize() {
    Create();
    co_await engine::NextFrame();
}

engine::Handle<AssetBundleCacheManager> AssetBundleCacheManager::Create() {
    const auto node = engine::Node::Create("AssetBundleCache", GameCore::ManagerRoot::GetRoot());
    node->KeepAcrossScenes();
    return node->AddComponent<AssetBundleCacheManager>();
}

// Also true while there is no manager at all, so AssetBundleRef::DeleteSelf asks this before it
// calls back into the cache.
bool AssetBundleCacheManager::IsTornDown() {
    return !Instance() || Instance()->m_torn_down;
}

void AssetBundleCacheManager::SetUpdater(engine::Handle<IBundleUpdater> updater) {
    State().updater = updater;
}

IBundleUpdater& AssetBundleCacheManager::Updater() {
    if (!State().updater) {
        throw engine::NullError("the bundle cache has no updater to ask where bundles are");
    }
    return *State().updater;
}

void AssetBundleCacheManager::SetAssetBundleWritablePath(std::string folder) {
    State().writable_folder = std::move(folder);
}

void AssetBundleCacheManager::SetAssetBundleStreamingPath(std::string folder) {
    State().packaged_folder = std::move(folder);
}

const std::string& AssetBundleCacheManager::WritableFilePath() {
    return State().writable_folder;
}

const std::string& AssetBundleCacheManager::StreamingPath() {
    return State().packaged_folder;
}

engine::Routine AssetBundleCacheManager::StartLoading() {
    return LoadManifest(Utility::GetPlatformName());
}

engine::Routine AssetBundleCacheManager::LoadManifest(std::string name) {
    // The routine runs on its caller's component, which may outlive the manager.
    const engine::Handle<AssetBundleCacheManager> self = Instance();
    Log(LogType::Important, "AssetBundleCache Initialize begin");
    self->m_paths.clear();
    // GetDependencies stores an empty list for a bundle asked about before the manifest was there.
    // Uncleared, that list would still be the answer after the load.
    self->m_dependencies.clear();
    const BundleLocation location = self->SearchAssetbundleURL(name);
    GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::ASSETBUNDLE_INIT,
                                         {kManifestStep, kManifestStep});

    engine::Shared<engine::Bundle> bundle;
    if (location.needDownload) {
        // The answer is opened straight from memory, at most 64 << 20 = 67,108,864 bytes of it,
        // and gets no entry in m_paths.
        const engine::Shared<engine::WebRequest> request =
            engine::WebRequest::Send({.url = location.url, .max_body_bytes = kLongestManifest});
        co_await request;
        if (request->Succeeded()) {
            bundle = engine::Bundle::FromMemory(request->TakeBody(), name);
        }
    } else {
        bundle = engine::Bundle::Open(location.url);
    }
    // Leaves m_manifest as it was: none after a first attempt, and after a repeated one the
    // manifest loaded before.
    if (!bundle) {
        Log(LogType::Warning,
            engine::Format("no manifest at {0}: dependencies are not loaded", location.url));
        co_return;
    }

    self->m_manifest = bundle->MainAsset<engine::BundleManifest>();
    bundle->Close();
    Log(LogType::Important, "AssetBundleCache Initialize end");
}

// Tries the remembered path, then the place that the updater names, then a download. Just paths on
// the device are remembered, so for a bundle to be downloaded the updater is asked again each
// time, until SetAssetbundleSearchPath records the file.
BundleLocation AssetBundleCacheManager::SearchAssetbundleURL(const std::string& name) {
    if (!engine::IsContainedPath(name)) {
        ThrowUnknownBundle(name);
    }
    if (const auto known = m_paths.find(name); known != m_paths.end()) {
        return {known->second};
    }

    const BundleStore store = Updater().LocateBundle(name);
    if (store == BundleStore::Package) {
        // The assignment both stores the path and yields it for the answer. Folder and name are
        // joined as they are: "data/" and "ui/menu" give "data/ui/menu".
        return {m_paths[name] = StreamingPath() + name};
    }
    if (store == BundleStore::WritableFolder) {
        if (engine::FileExists(WritableFilePath() + name)) {
            return {m_paths[name] = WritableFilePath() + name};
        }
        // The updater named a file that is not there. Its record goes, and the search falls
        // through to the download.
        Updater().RemoveLocalVersionFileRecord(name);
    }

    const engine::OptionalText url = Updater().GetDownloadURL(name);
    if (!url) {
        ThrowUnknownBundle(name);
    }
    return {.url = *url, .needDownload = true};
}

void AssetBundleCacheManager::SetAssetbundleSearchPath(const std::string& name) {
    m_paths[name] = WritableFilePath() + name;
}

void AssetBundleCacheManager::OnAssetBundleLoadError(const std::string& name) {
    // With just the updater's record dropped, the remembered path would still be returned before
    // the updater is asked.
    Instance()->m_paths.erase(name);
    Updater().RemoveLocalVersionFileRecord(name);
}

AssetBundleCacheManager::Names AssetBundleCacheManager::GetDependencies(const std::string& name) {
    // The manifest is asked once for each name. A list from SetDependencies stands here already
    // and so wins, and without a manifest an empty list is stored.
    const auto [entry, is_new] = m_dependencies.try_emplace(name);
    if (is_new && m_manifest) {
        entry->second = m_manifest->AllDependencies(name);
    }
    return entry->second;
}

void AssetBundleCacheManager::SetDependencies(const std::string& name, Names dependencies) {
    // A bundle that held a count on itself would never close.
    std::erase(dependencies, name);
    Instance()->m_dependencies[name] = std::move(dependencies);
}

engine::Shared<AssetBundleLoadRequestBase> AssetBundleCacheManager::LoadAssetBundleAsync(
    const std::string& name, eABLoadPriority priority, bool& need_download) {
    return Instance()->Load(name, priority, need_download);
}

engine::Shared<AssetBundleLoadRequestBase> AssetBundleCacheManager::LoadAssetBundleAsync(
    const std::string& name, eABLoadPriority priority) {
    bool need_download = false;
    return LoadAssetBundleAsync(name, priority, need_download);
}

engine::Shared<AssetBundleLoadRequestBase> AssetBundleCacheManager::Load(const std::string& name,
                                                                         eABLoadPriority priority,
                                                                         bool& need_download) {
    need_download = false;
    const engine::Shared<AssetBundleRef> main = GetAssetBundle(name);
    if (main && main->IsComplete()) {
        return AssetBundleLoadOKRequest::Create(main);
    }
    // An open bundle needs no location, and the default one has needDownload = false. The search
    // comes before the look into m_running, so that need_download is also set for a caller who
    // joins a running request.
    const BundleLocation location = main ? BundleLocation() : SearchAssetbundleURL(name);
    need_download = location.needDownload;
    // The joining caller gets a count of its own to give back. A failed request is found here too
    // until its last count goes, and a new attempt can start after that.
    if (const auto* running = m_running.Find(name)) {
        (*running)->Retain();
        return *running;
    }

    std::vector<engine::Shared<AssetBundleRef>> open;
    std::vector<AssetBundleLoadRequest::MissingBundle> missing;
    // Everything is looked up before the first Retain or load, so a throw from the search leaves
    // nothing to undo. If "hero" needs "skin", which is open, and "anim", which is not, open holds
    // skin and missing holds anim.
    for (const std::string& dependency : GetDependencies(name)) {
        if (engine::Shared<AssetBundleRef> bundle = GetAssetBundle(dependency)) {
            open.push_back(std::move(bundle));
        } else {
            missing.push_back({dependency, SearchAssetbundleURL(dependency)});
        }
    }

    // A bundle that came in as another one's dependency is open without its own attached, since a
    // request attaches what it collected to its main bundle. Once all of them are open, they can
    // be attached here without a request. SetComplete has to follow the loop, as AddDependency
    // reports an error on a complete bundle.
    if (main && missing.empty()) {
        for (const engine::Shared<AssetBundleRef>& dependency : open) {
            main->AddDependency(dependency);
        }
        main->SetComplete();
        return AssetBundleLoadOKRequest::Create(main);
    }

    const engine::Shared<AssetBundleLoadRequest> request = AssetBundleLoadRequest::Create(name);
    // The bundle itself goes in on one side or the other, so OnComplete can find it by name. At
    // least one entry is missing from here on, as an open bundle that lacks nothing has returned
    // above.
    if (main) {
        request->AddLoaded(main);
    } else {
        missing.push_back({name, location});
    }
    for (const engine::Shared<AssetBundleRef>& dependency : open) {
        request->AddLoaded(dependency);
    }
    // Entered before Start, which may finish inside the call, so that another load of this name
    // meanwhile joins the request.
    m_running.Set(name, request);
    request->Start(missing, priority);
    return request;
}

// Takes no count: a caller who needs the bundle to stay open has to retain it.
engine::Shared<AssetBundleRef> AssetBundleCacheManager::GetAssetBundle(const std::string& name) {
    const engine::Shared<AssetBundleRef>* bundle = Instance()->m_loaded.Find(name);
    return bundle ? *bundle : nullptr;
}

void AssetBundleCacheManager::AddToLoaded(const engine::Shared<AssetBundleRef>& bundle) {
    AssetBundleCacheManager& self = *Instance();
    const std::string& name = bundle->id();
    // The first bundle of a name stays. A second one is not entered, and RemoveFromLoaded compares
    // the objects so that its deletion does not push out the first.
    if (self.m_loaded.Contains(name)) {
        engine::LogError("duplicate asset : {0}", name);
        return;
    }
    self.m_loaded.Set(name, bundle);

    if (!AssetbundleProperty::IsAssetbundleStatic(name)) {
        return;
    }
    if (self.m_static.Contains(name)) {
        engine::LogWarning("duplicate static asset : {0}", name);
        return;
    }
    // Keeps a static bundle open after its other holders have let go, until ClearStaticAssets.
    bundle->Retain();
    self.m_static.Set(name, bundle);
}

void AssetBundleCacheManager::RemoveFromLoaded(const AssetBundleRef& bundle) {
    if (GetAssetBundle(bundle.id()).get() == &bundle) {
        Instance()->m_loaded.Remove(bundle.id());
    }
}

void AssetBundleCacheManager::RemoveLoading(const std::string& name,
                                            const AssetBundleLoadRequestBase& request) {
    // A request can lose its last count when the manager is already gone, hence the test of
    // Instance().
    const auto* running = Instance() ? Instance()->m_running.Find(name) : nullptr;
    if (running && running->get() == &request) {
        Instance()->m_running.Remove(name);
    }
}

std::string AssetBundleCacheManager::ShowLoaded() {
    return ListNames(Instance()->m_loaded);
}

std::string AssetBundleCacheManager::ShowLoading() {
    return AssetBundleWWWLoader::Instance()->ShowLoading();
}

std::string AssetBundleCacheManager::ShowStaticAssets() {
    return ListNames(Instance()->m_static);
}

void AssetBundleCacheManager::ClearCache() {
    Loaders::AssetCacheManager::Clear(true, true);
}

void AssetBundleCacheManager::Log(LogType type, std::string_view text) {
    // Important is written at the Info level too, but passes this filter under JustErrors.
    if (type == LogType::Info && logMode != LogMode::All) {
        return;
    }
    engine::LogLevel level = engine::LogLevel::Info;
    if (type == LogType::Warning) {
        level = engine::LogLevel::Warning;
    } else if (type == LogType::Error) {
        level = engine::LogLevel::Error;
    }
    engine::WriteLog(level, engine::Format("[AssetBundleManager] {0}", text));
}

engine::Event<>& AssetBundleCacheManager::TearingDown() {
    return State().tearing_down;
}

void AssetBundleCacheManager::OnAppDestroy() {
    if (m_torn_down) {
        return;
    }
    engine::Log("AssetBundleCacheManager:OnDestroy");
    ClearLoading();
    ClearStaticAssets();
    ClearCache();
    // Set last, because AssetBundleRef::DeleteSelf closes its bundle just while IsTornDown is
    // false. Set earlier, it would keep the bundles freed by the steps above from being closed.
    m_torn_down = true;
}

void AssetBundleCacheManager::ClearLoading() {
    engine::Guarded([] { TearingDown().Raise(); });
    if (const engine::Handle<engine::Node> root = GameCore::ManagerRoot::GetRoot()) {
        if (const auto memory = root->GetComponent<GameCore::MemoryManagement>()) {
            memory->ReleaseAll();
        }
    }
    // A copy, because a Release that takes the last count runs DeleteSelf, and RemoveLoading then
    // erases from m_running in the middle of the loop.
    const auto running = m_running;
    for (const auto& [name, request] : running) {
        request->Release();
    }
}

void AssetBundleCacheManager::ClearStaticAssets() {
    for (const auto& [name, bundle] : std::exchange(m_static, {})) {
        bundle->Release();
    }
}

}  // namespace AssetBundleBuilder
