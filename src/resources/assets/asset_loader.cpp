/*
 * Runs loads as coroutines that open a bundle, read from it and hand the result to a callback. The
 * public load functions pack their arguments into a Job, and Load::Start runs it with one of four
 * read steps. A step delivers through Deliver or simply returns; Run then settles the counts and
 * reports a failure. The counts on the request and the cache entry are held across the waits
 * between frames. ReadFromFile stands apart: it reads at once, with no Job and no cache entry.
 */
#include "resources/assets/asset_loader.h"

#include "core/loop/manager_root.h"
#include "core/nodes/clone_utility.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/render/shading/shader.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "resources/assets/asset_cache_manager.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/pools/spawn_pool.h"

namespace Loaders {
namespace {

using AssetBundleBuilder::AssetBundleCacheManager;
using AssetBundleBuilder::AssetBundleRef;

struct ProcessState {
    AssetLoader::SpriteLookup sprite_lookup;
};

ProcessState& State() {
    return engine::Immortal<ProcessState>();
}

}  // namespace

/// One load from its start to its callback. However it ends, it gives back the counts that it took.
class AssetLoader::Load {
public:
    using Step = engine::Routine (Load::*)();

    /// `read` is one of the four below.
    static void Start(Job job, Step read) {
        const engine::Handle<AssetLoader> loader = Instance();
        if (job.bundle_name.empty() || !loader) {
            job.failed.CallIfSet();
            return;
        }
        // Adds as unsigned, so the count wraps from 2147483647 to -2147483648 instead of
        // overflowing. Loads refused above are not counted.
        s_loaded_count = static_cast<int>(static_cast<unsigned>(s_loaded_count) + 1);
        loader->StartRoutine(Run(std::move(job), read));
    }

    engine::Routine ReadAsset();
    engine::Routine ReadSprite();
    engine::Routine ReadAll();
    engine::Routine ReadShaders();

private:
    explicit Load(Job job) : m_job(std::move(job)) {}

    static engine::Routine Run(Job job, Step read);

    void TakeCachedEntry();
    /// Leaves the bundle none when it cannot be had.
    engine::Routine OpenBundle();
    void EnsureEntry();
    void Deliver(const engine::Assets& assets);
    void WarnOfMissingAsset() const;
    void GiveBackCounts();

    Job m_job;
    engine::Shared<AssetBundleRef> m_bundle;
    // The load holds one count on each of these two.
    engine::Shared<AssetBundleBuilder::AssetBundleLoadRequestBase> m_request;
    engine::Shared<CachedAsset> m_entry;
    bool m_delivered = false;
};

// Takes the job by value and keeps the Load in its own frame, so the `this` of the read steps
// stays valid across their waits. Only m_delivered tells success; the counts go back before
// `failed` is called.
engine::Routine AssetLoader::Load::Run(Job job, Step read) {
    Load load(std::move(job));
    co_await engine::Succeeds((load.*read)());
    load.GiveBackCounts();
    if (!load.m_delivered) {
        load.m_job.failed.CallIfSet();
    }
}

// Retains at once, since the load may wait for frames before it delivers. The entry's bundle, when
// there is one, lets OpenBundle return without a request.
void AssetLoader::Load::TakeCachedEntry() {
    m_entry = AssetCacheManager::GetCachedAsset(m_job.bundle_name);
    if (m_entry) {
        m_entry->Retain();
        m_bundle = m_entry->assetBundleRef();
    }
}

engine::Routine AssetLoader::Load::OpenBundle() {
    if (m_bundle) {
        co_return;
    }
    bool need_download = false;
    // An error here leaves both the request and the bundle none, so the read step ends without a
    // delivery and GiveBackCounts has no request to give back.
    try {
        m_request =
            AssetBundleCacheManager::LoadAssetBundleAsync(m_job.bundle_name, m_job.priority, need_download);
    } catch (const engine::Error& error) {
        engine::LogException(error);
        engine::LogError("Failed AssetBundleLoadAssetOperation from the AssetBundle {0}.", m_job.bundle_name);
        co_return;
    }
    if (need_download) {
        engine::Guarded([this] { m_job.need_download.CallIfSet(); });
    }
    co_await m_request;
    m_bundle = m_request->MainAssetBundle();
}

// May be called twice, as ReadAsset needs the entry before Deliver does. The load takes its one
// count either here or in TakeCachedEntry, not in both.
void AssetLoader::Load::EnsureEntry() {
    if (!m_entry) {
        m_entry = AssetCacheManager::CachingAsset(m_job.bundle_name, m_bundle);
        m_entry->Retain();
    }
}

void AssetLoader::Load::Deliver(const engine::Assets& assets) {
    EnsureEntry();
    // Marked before the callback, so that an error raised in it does not make `failed` run as
    // well.
    m_delivered = true;
    m_job.deliver(assets, m_entry);
}

void AssetLoader::Load::WarnOfMissingAsset() const {
    engine::LogWarning("unable to load asset {0} {1}", m_job.bundle_name, m_job.asset_name);
}

void AssetLoader::Load::GiveBackCounts() {
    if (m_request) {
        m_request->AutoRelease();
    }
    // The callback is over by now, so a user who did not retain the handle in it has no count of
    // their own once this one is gone.
    if (m_entry && m_delivered) {
        m_entry->AutoRelease();
    } else if (m_entry) {
        m_entry->Release();
    }
}

engine::Routine AssetLoader::Load::ReadAsset() {
    TakeCachedEntry();
    engine::Shared<engine::Asset> asset = m_entry ? m_entry->GetAsset(m_job.asset_name) : nullptr;
    // A cached asset of another class is not delivered. The load reads the name again with the
    // wanted class, and AddAsset then replaces the cached one.
    if (asset && m_job.wanted.matches(*asset)) {
        Deliver({asset});
        co_return;
    }

    co_await OpenBundle();
    if (!m_bundle) {
        co_return;
    }
    // With an empty name the bundle's first asset is read, but it is cached under the empty name
    // that was asked for. If the names are "a" and "b", such a load reads "a"; the next load with
    // an empty name can hit the cache, while this gives a load of "a" no hit.
    std::string name = m_job.asset_name;
    if (name.empty() && !m_bundle->GetAllAssetNames().empty()) {
        name = m_bundle->GetAllAssetNames().front();
    }
    // Holds its own copies of the bundle, name and class, so it needs nothing from the load when
    // the request runs it.
    const auto read = [bundle = m_bundle, name, wanted = m_job.wanted] {
        return bundle->GetBundle().Load(name, wanted);
    };
    if (m_job.sync_load) {
        asset = read();
    } else {
        const auto reading = engine::AssetRequest<engine::Asset>::Start(read);
        co_await reading;
        asset = reading->Result();
    }
    if (!asset) {
        WarnOfMissingAsset();
        co_return;
    }

    asset->SetName(m_job.bundle_name);
    EnsureEntry();
    m_entry->AddAsset(m_job.asset_name, asset);
    Deliver({asset});
}

// Sprites come from the bundle itself and are not added to the cache entry, which serves here only
// as a source of the bundle and as the callback's handle.
engine::Routine AssetLoader::Load::ReadSprite() {
    TakeCachedEntry();
    co_await OpenBundle();
    if (!m_bundle) {
        co_return;
    }
    if (!m_job.sync_load && !m_bundle->HasSpriteMap()) {
        const auto reading = m_bundle->LoadAllAssetsAsync<engine::Sprite>();
        co_await reading;
        // Asked again after the wait, because another load of the same bundle may have made the
        // map meanwhile.
        if (!m_bundle->HasSpriteMap()) {
            m_bundle->CreateSpriteMap(reading->Result());
        }
    }
    if (const engine::Shared<engine::Sprite> sprite = m_bundle->LoadSpriteFromAssets(m_job.asset_name)) {
        sprite->SetName(m_job.asset_name);
        Deliver({sprite});
    } else {
        WarnOfMissingAsset();
    }
}

// Looks for no cached entry, so it opens the bundle through a request each time, and Deliver gets
// the entry afterwards. An empty list still counts as a delivery.
engine::Routine AssetLoader::Load::ReadAll() {
    co_await OpenBundle();
    if (!m_bundle) {
        co_return;
    }
    const auto read = [bundle = m_bundle, wanted = m_job.wanted] {
        return bundle->GetBundle().LoadAll(wanted);
    };
    if (m_job.sync_load) {
        Deliver(read());
        co_return;
    }
    const auto reading = engine::Pending<std::optional<engine::Assets>>::Start(read);
    co_await reading;
    if (reading->Result()) {
        Deliver(*reading->Result());
    } else {
        engine::LogWarning("unable to load asset {0}", m_job.bundle_name);
    }
}

engine::Routine AssetLoader::Load::ReadShaders() {
    co_await OpenBundle();
    if (!m_bundle) {
        co_return;
    }
    engine::Assets shaders;
    int read_count = 0;
    for (const std::string& name : m_bundle->GetAllAssetNames()) {
        const engine::Shared<engine::Shader> shader = m_bundle->LoadAsset<engine::Shader>(name);
        if (shader) {
            shader->WarmUp();
            shaders.push_back(shader);
        }
        // Counts every name, whether or not it gave a shader. With five names and two a frame it
        // pauses after the second and the fourth, and delivers after the fifth. LoadAssetShaders
        // keeps the divisor at 1 or more.
        if (++read_count % m_job.count_for_frame == 0) {
            co_await engine::EndOfFrame();
        }
    }
    Deliver(shaders);
}

REGISTER_CLASS(AssetLoader, engine::Component);
REGISTER_CLASS(AssetLoaderController, engine::Component);

void AssetLoaderController::DidWake() {
    PoolSystem::InstanceHandler::InstantiateDelegates = [](engine::Node& prefab, engine::Vector3 position,
                                                           engine::Quaternion rotation) {
        return GameCore::CloneUtility::CloneGameObject(prefab, position, rotation);
    };
}

engine::Handle<AssetLoader> AssetLoader::Create() {
    if (!Instance()) {
        const auto node = engine::Node::Create("AssetLoader", GameCore::ManagerRoot::GetRoot());
        node->KeepAcrossScenes();
        node->AddComponent<AssetLoader>();
        node->AddComponent<AssetLoaderController>();
    }
    return Instance();
}

// Load is defined only in this source file, so the templates in the header reach it through this
// function and StartListLoad.
void AssetLoader::StartAssetLoad(Job job) {
    Load::Start(std::move(job), &Load::ReadAsset);
}

void AssetLoader::StartListLoad(Job job) {
    Load::Start(std::move(job), &Load::ReadAll);
}

void AssetLoader::LoadAssetAsGameObject(engine::Values args, std::string bundle_name, std::string asset_name,
                                        bool sync_load, LoadAssetRefCallback<engine::Template> callback,
                                        NeedDownloadCallback need_download, eABLoadPriority priority,
                                        LoadFailedCallback failed) {
    LoadAsset<engine::Template>(std::move(args), std::move(bundle_name), std::move(asset_name), sync_load,
                                std::move(callback), std::move(need_download), priority, std::move(failed));
}

void AssetLoader::LoadAssetSprite(engine::Values args, std::string bundle_name, std::string sprite_name,
                                  bool sync_load, LoadAssetRefCallback<engine::Sprite> callback,
                                  LoadFailedCallback failed) {
    if (sprite_name.empty()) {
        failed.CallIfSet();
        return;
    }
    Load::Start({.bundle_name = std::move(bundle_name),
                 .asset_name = std::move(sprite_name),
                 .sync_load = sync_load,
                 .wanted = engine::WantedClass::Of<engine::Sprite>(),
                 .deliver = DeliverOne<engine::Sprite>(std::move(args), std::move(callback)),
                 .failed = std::move(failed)},
                &Load::ReadSprite);
}

void AssetLoader::LoadAssetSpriteFromAtlas(engine::Values args, std::string sprite_name, bool sync_load,
                                           LoadAssetRefCallback<engine::Sprite> callback,
                                           LoadFailedCallback failed) {
    engine::OptionalText atlas;
    if (!sprite_name.empty()) {
        // A look-up that was never installed counts as one that found nothing. An empty sprite
        // name skips the look-up and its log line, and LoadAssetSprite reports the failure.
        atlas = State().sprite_lookup ? State().sprite_lookup(sprite_name) : std::nullopt;
        if (!atlas) {
            engine::LogError("unable to load icon {0}", sprite_name);
        }
    }
    LoadAssetSprite(std::move(args), atlas.value_or(""), std::move(sprite_name), sync_load,
                    std::move(callback), std::move(failed));
}

void AssetLoader::SetSpriteLookup(SpriteLookup lookup) {
    State().sprite_lookup = std::move(lookup);
}

void AssetLoader::LoadAssetShaders(engine::Values args, std::string bundle_name, int count_for_frame,
                                   LoadAssetRefArrayCallback<engine::Shader> callback,
                                   LoadFailedCallback failed) {
    Load::Start({.bundle_name = std::move(bundle_name),
                 .priority = eABLoadPriority::eHigh,
                 .wanted = engine::WantedClass::Of<engine::Shader>(),
                 .deliver = DeliverAll<engine::Shader>(std::move(args), std::move(callback)),
                 .failed = std::move(failed),
                 .count_for_frame = std::max(count_for_frame, 1)},
                &Load::ReadShaders);
}

// Prefers a bundle that is already loaded. Otherwise it opens the file and registers it with the
// bundle manager before reading. The caller gets the bare asset, without a handle to count.
engine::Shared<engine::Asset> AssetLoader::ReadFromFile(const std::string& bundle_name,
                                                        const std::string& asset_name,
                                                        const engine::WantedClass& wanted) {
    engine::Shared<AssetBundleRef> bundle = AssetBundleCacheManager::GetAssetBundle(bundle_name);
    if (!bundle) {
        const auto location = AssetBundleCacheManager::Instance()->SearchAssetbundleURL(bundle_name);
        const auto file = location.needDownload ? nullptr : engine::Bundle::Open(location.url);
        if (!file) {
            return nullptr;
        }
        bundle = AssetBundleRef::Create(bundle_name, file);
        AssetBundleCacheManager::AddToLoaded(bundle);
    }
    if (!asset_name.empty()) {
        return bundle->GetBundle().Load(asset_name, wanted);
    }
    const engine::Assets assets = bundle->GetBundle().LoadAll(wanted);
    return assets.empty() ? nullptr : assets.front();
}

// The callback can be empty because ReadAsset stores the asset in the cache entry by itself. The
// load's count goes back at the end, so a preload alone does not pin the entry; MarkStatic does
// that.
void AssetLoader::Preload(std::string bundle_name, std::string asset_name) {
    LoadAssetAsGameObject({}, std::move(bundle_name), std::move(asset_name), true, {}, {},
                          eABLoadPriority::eLow);
}

void AssetLoader::MarkStatic(const std::string& bundle_name, bool is_static) {
    AssetCacheManager::MarkStatic(bundle_name, is_static);
}

}  // namespace Loaders
