/*
 * Gives tests a working set of resource caches whose bundles are real files in the game's folders,
 * while the patcher is replaced by maps that the test controls. Adding a bundle writes its file or
 * publishes it to the pretend server, and the bundle cache then asks the updater where the bundle
 * lies. A published bundle stays pending until its download is finished by hand, which writes the
 * file and calls the waiting callback. The frame-running helpers wait for loads that can progress
 * without that step.
 */
#include "support/game/resource_fixture.h"

#include "core/io/bundle_platform.h"
#include "core/io/game_path.h"
#include "core/loop/manager_root.h"
#include "engine/render/sprites/sprite.h"
#include "resources/assets/asset_cache_manager.h"
#include "resources/assets/asset_loader.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/bundles/asset_bundle_www_loader.h"
#include "support/engine/frames.h"

namespace support {

using AssetBundleBuilder::AssetBundleCacheManager;
using AssetBundleBuilder::BundleStore;
using GameCore::GamePath;
using Loaders::AssetCacheManager;

void FakeUpdater::Package(const std::string& name, const BundleEntries& entries) {
    WriteBundle(GamePath::StreamingAssetsAssetBundlePath() + name, entries);
    m_packaged.insert(name);
}

// A new publication forgets the earlier download, so LocateBundle answers Server again until
// FinishDownload has written the new entries.
void FakeUpdater::Publish(const std::string& name, const BundleEntries& entries) {
    m_published[name] = entries;
    m_downloaded.erase(name);
}

void FakeUpdater::FinishDownload(const std::string& name, const engine::OptionalText& error) {
    // The entry leaves the map before the callback runs, so a callback that asks for the same
    // bundle again adds a fresh entry, and IsDownloading is already false for the finished one.
    auto waiting = m_waiting.extract(name);
    if (!waiting) {
        throw engine::Error("{0} is not being downloaded", name);
    }
    if (!error) {
        WriteBundle(GamePath::WritableAssetBundlePath() + name, m_published.at(name));
        m_downloaded.insert(name);
        AssetBundleCacheManager::Instance()->SetAssetbundleSearchPath(name);
    }
    // As the real one, it takes a download that nobody wants to hear of.
    waiting.mapped().CallIfSet(error);
}

// A published bundle takes precedence over a packaged one of the same name. With both present the
// answer is Server before the download and WritableFolder after it, not Package.
BundleStore FakeUpdater::LocateBundle(const std::string& name) {
    if (m_published.contains(name)) {
        return m_downloaded.contains(name) ? BundleStore::WritableFolder : BundleStore::Server;
    }
    if (!m_packaged.contains(name)) {
        throw engine::Error("AssetBundleCacheManager:SearchAssetbundleURL no file found {0}", name);
    }
    return BundleStore::Package;
}

engine::OptionalText FakeUpdater::GetDownloadURL(const std::string& name) {
    return m_published.contains(name) ? engine::OptionalText("cdn/" + name) : std::nullopt;
}

void FakeUpdater::RemoveLocalVersionFileRecord(const std::string& name) {
    m_downloaded.erase(name);
}

void FakeUpdater::FetchBundle(const std::string& name, int /*priority*/, bool /*check_crc*/,
                              DownloadCallback done) {
    m_downloads.push_back(name);
    // A second fetch of a name still waiting replaces the first callback, while m_downloads keeps
    // both requests.
    m_waiting[name] = std::move(done);
}

GameResources::GameResources() {
    AssetCacheManager::Create(*engine::Node::Create("#Loaders", GameCore::ManagerRoot::GetRoot()));
    AssetBundleCacheManager::SetAssetBundleWritablePath(GamePath::WritableAssetBundlePath());
    AssetBundleCacheManager::SetAssetBundleStreamingPath(GamePath::StreamingAssetsAssetBundlePath());
    AssetBundleCacheManager::SetUpdater(m_updater);
    AssetBundleBuilder::AssetBundleWWWLoader::Initialize();
    AssetBundleCacheManager::Create();
    Loaders::AssetLoader::Create();
}

void GameResources::AddBundle(const std::string& name, const BundleEntries& entries, Arrival arrival) {
    if (arrival == Arrival::Late) {
        m_updater.Publish(name, entries);
        return;
    }
    m_updater.Package(name, entries);
    if (arrival == Arrival::Never) {
        // Package has already recorded the name, so the bundle is still found in the package
        // folder and the load fails on its content, not on its location.
        engine::ReplaceFile(GamePath::StreamingAssetsAssetBundlePath() + name, "damaged");
    } else if (arrival == Arrival::Warm) {
        Warm(name);
    }
}

void GameResources::Warm(const std::string& name) {
    // The synchronous priority makes the bundle available on the next line without running frames.
    const auto request =
        AssetBundleCacheManager::LoadAssetBundleAsync(name, AssetBundleBuilder::eABLoadPriority::eSync);
    const auto bundle = request->MainAssetBundle();
    AssetCacheManager::MarkStatic(name, true);
    const auto entry = AssetCacheManager::CachingAsset(name, bundle);
    // The request is let go after the cache entry has been made from its bundle.
    request->Release();

    bundle->CreateSpriteMap(bundle->LoadAllAssets<engine::Sprite>());
    for (const std::string& asset_name : bundle->GetAllAssetNames()) {
        const engine::Shared<engine::Asset> asset = bundle->LoadAsset(asset_name);
        if (!asset) {
            continue;
        }
        // As the asset loader does, so that copies have the same names however their template arrived.
        if (asset.As<engine::Template>()) {
            asset->SetName(name);
        }
        entry->AddAsset(asset_name, asset);
        // The first asset that loads also takes this second key; later ones find it occupied.
        if (!entry->GetAsset("")) {
            entry->AddAsset("", asset);
        }
    }
}

void GameResources::Deliver(const std::string& name) {
    Settle();
    m_updater.FinishDownload(name);
    Settle();
}

void GameResources::LoadManifest(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& bundles) {
    const std::string& name = AssetBundleBuilder::Utility::GetPlatformName();
    // Package records the manifest bundle's name, and the placeholder file it writes is then
    // overwritten at the same path by the real manifest.
    m_updater.Package(name, {{"placeholder.txt", ""}});
    WriteManifestBundle(GamePath::StreamingAssetsAssetBundlePath() + name, bundles);
    AssetBundleCacheManager::Instance()->StartRoutine(AssetBundleCacheManager::StartLoading());
}

// Counts a load as running unless the updater is holding its download. With "a.ab" and "late.ab"
// loading and a download pending for "late.ab" alone, this is true until "a.ab" is done.
bool GameResources::IsLoading() const {
    const auto loading =
        engine::Split(AssetBundleCacheManager::ShowLoading(), "\n", engine::EmptyParts::Drop);
    return !std::ranges::all_of(loading,
                                [this](const std::string& name) { return m_updater.IsDownloading(name); });
}

void GameResources::Settle() {
    // Reading an asset, or starting the load that a callback asks for, takes a frame or two of its own.
    constexpr int kQuietFrames = 4;
    // Any check that sees a load sets the count back to 0, so five idle checks in a row are needed
    // to pass the limit of 4.
    int quiet = 0;
    EXPECT_TRUE(RunUntil([&] {
        quiet = IsLoading() ? 0 : quiet + 1;
        return quiet > kQuietFrames;
    }));
}

void GameResources::Drain() {
    const auto group = AssetCacheManager::Instance()->m_CachedAssetGroupDynamic;
    int entries = 0;
    do {
        entries = group->AssetCount();
        RunFor(1);
    } while (group->AssetCount() != entries);
}

bool GameResources::IsOpen(const std::string& bundle_name) {
    return AssetBundleCacheManager::GetAssetBundle(bundle_name) != nullptr;
}

// Searches the dynamic group alone, so an entry held in another group counts as 0 here.
int GameResources::CountOf(const std::string& bundle_name) {
    for (const auto& entry : AssetCacheManager::Instance()->m_CachedAssetGroupDynamic->cachedAsset()) {
        if (entry->name() == bundle_name) {
            return entry->ReferencedCount();
        }
    }
    return 0;
}

}  // namespace support
