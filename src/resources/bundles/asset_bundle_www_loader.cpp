/*
 * Turns requests for bundles into open bundles, with one load per name however many callers ask.
 * LoadWWW joins a load that is known, opens a file on the spot, or makes a group that starts at
 * once or waits for its turn. FrameStep starts waiting groups while the limit allows, and a
 * routine then downloads if need be, opens the file and ends in DoneLoading. That last step frees
 * the load's place, registers the bundle with the cache, answers the callers and offers the group
 * for reuse.
 */
#include "resources/bundles/asset_bundle_www_loader.h"

#include "core/loop/manager_root.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "resources/assets/asset_cache_manager.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/bundles/name_list.h"

namespace AssetBundleBuilder {
namespace {

/// On the download queue's scale.
constexpr int kDownloadPriority = 4;

/// Registers a bundle and offers it to those who wait. One that none of them retains is closed again.
void HandOver(const std::string& name, engine::Shared<engine::Bundle> bundle,
              std::span<const AssetBundleLoaderCallback> callbacks) {
    // A direct read from the file may have opened it meanwhile.
    engine::Shared<AssetBundleRef> reference = AssetBundleCacheManager::GetAssetBundle(name);
    if (!reference) {
        reference = AssetBundleRef::Create(name, std::move(bundle));
        AssetBundleCacheManager::AddToLoaded(reference);
    }
    // This count keeps the bundle open from one callback to the next. If the first one retains and
    // releases it, the count falls back to this one, so the second still gets an open bundle.
    reference->Retain();
    for (const AssetBundleLoaderCallback& callback : callbacks) {
        engine::Guarded([&] { callback(reference, std::nullopt); });
    }
    reference->Release();
}

/// Every waiting request must hear of the failure, even when the updater cannot save its records.
void ForgetLocalCopy(const std::string& name) {
    engine::Guarded([&] { AssetBundleCacheManager::OnAssetBundleLoadError(name); });
}

}  // namespace

REGISTER_CLASS(AssetBundleWWWLoader, engine::Component);

void AssetBundleWWWLoader::Initialize() {
    const auto node = engine::Node::Create("AssetBundleWWWLoader", GameCore::ManagerRoot::GetRoot());
    node->KeepAcrossScenes();
    node->AddComponent<AssetBundleWWWLoader>();
    IdleGroups().clear();
}

void AssetBundleWWWLoader::DidWake() {
    SharedSingletonBehaviour::DidWake();
    IsLoadingLevel(true);
}

// Copies the limit. A lower one stops nothing that runs: waiting loads just stay put until enough
// others have finished.
void AssetBundleWWWLoader::IsLoadingLevel(bool loading) {
    const Loaders::AssetCacheManager& settings = *Loaders::AssetCacheManager::Instance();
    LoadHit_Threshold = loading ? settings.LoadHit_Loading_Threshold : settings.LoadHit_Scene_Threshold;
}

std::string AssetBundleWWWLoader::ShowLoading() const {
    return ListNames(mTotalLoadingWWWAssets);
}

void AssetBundleWWWLoader::LoadWWW(const std::string& name, const BundleLocation& location,
                                   eABLoadPriority priority, AssetBundleLoaderCallback callback) {
    // A sync request joins too, and is then answered when that load ends, not inside this call.
    if (const Group* running = mTotalLoadingWWWAssets.Find(name)) {
        RaisePriority(*running, priority);
        (*running)->callbacks.push_back(std::move(callback));
        return;
    }
    if (priority == eABLoadPriority::eSync && !location.needDownload) {
        LoadAtOnce(name, location.url, callback);
        return;
    }

    const Group group = CreateGroup();
    group->name = name;
    group->location = location;
    // The number is new for each group, so no two turns are equal as map keys, and among equal
    // priorities the earlier request sorts first.
    group->turn = {priority, ++m_last_request};
    group->callbacks.push_back(std::move(callback));
    mTotalLoadingWWWAssets.Set(name, group);
    if (priority == eABLoadPriority::eImportant) {
        StartLoad(group);
    } else {
        mWaitingWWWAssets.emplace(group->turn, group);
        SetEnabled(true);
    }
}

void AssetBundleWWWLoader::LoadAtOnce(const std::string& name, const std::string& path,
                                      const AssetBundleLoaderCallback& callback) {
    if (engine::Shared<engine::Bundle> bundle = engine::Bundle::Open(path)) {
        HandOver(name, std::move(bundle), {&callback, 1});
        return;
    }
    ForgetLocalCopy(name);
    callback(nullptr, engine::Format("failed to load assetbundle {0}", path));
}

void AssetBundleWWWLoader::RaisePriority(const Group& group, eABLoadPriority priority) {
    // A smaller value is more urgent. The turn is the map key, so the entry must come out before
    // the turn changes. A running group is not in the map, so erase returns 0 and nothing happens.
    // The number stays: {eLow, 5} raised to eHigh goes ahead of {eHigh, 7}.
    if (priority < group->turn.first && mWaitingWWWAssets.erase(group->turn) != 0) {
        group->turn.first = priority;
        mWaitingWWWAssets.emplace(group->turn, group);
    }
}

void AssetBundleWWWLoader::FrameStep() {
    if (mWaitingWWWAssets.empty()) {
        SetEnabled(false);
    } else {
        StartNextLoading();
    }
}

void AssetBundleWWWLoader::StartNextLoading() {
    // Downloads that start in this pass make room in the next.
    const std::int64_t limit = std::int64_t{LoadHit_Threshold} + waitDownloadCount;
    // With a threshold of 32, nothing running and 40 downloads waiting, the limit is 32 and 32
    // start. If none has finished by the next pass, the limit is then 64 and the other 8 start.
    while (m_running < limit && !mWaitingWWWAssets.empty()) {
        StartLoad(mWaitingWWWAssets.extract(mWaitingWWWAssets.begin()).mapped());
    }
}

void AssetBundleWWWLoader::StartLoad(Group group) {
    ++m_running;
    if (group->location.needDownload) {
        ++waitDownloadCount;
    }
    StartRoutine(Load(std::move(group)));
}

engine::Routine AssetBundleWWWLoader::Load(Group group) {
    // An exception in Fetch becomes an error here, so DoneLoading still runs. Otherwise the
    // counters would stay too high and the callers would never be answered.
    if (!co_await engine::Succeeds(Fetch(group))) {
        group->error = "WWWAssetCallbackGroup load error " + group->location.url;
    }
    DoneLoading(group);
}

engine::Routine AssetBundleWWWLoader::Fetch(Group group) {
    std::string path = group->location.url;
    if (group->location.needDownload) {
        co_await Download(group);
        if (group->error) {
            co_return;
        }
        path = AssetBundleCacheManager::WritableFilePath() + group->name;
    }

    const engine::Shared<engine::BundleRequest> opening = engine::Bundle::OpenAsync(path);
    co_await opening;
    group->bundle = opening->Result();
    if (!group->bundle) {
        ForgetLocalCopy(group->name);
        group->error = "WWWAssetCallbackGroup load error " + path;
    }
}

engine::Routine AssetBundleWWWLoader::Download(Group group) {
    if (!AssetBundleCacheManager::Updater().GetDownloadURL(group->name)) {
        group->error = "WWWAssetCallbackGroup : not entry for " + group->name;
        co_return;
    }
    // Shared with the callback, which may run inside FetchBundle or much later. It stores the
    // error before it sets the flag, because Fetch reads the error as soon as the wait ends.
    const auto done = std::make_shared<bool>(false);
    AssetBundleCacheManager::Updater().FetchBundle(group->name, kDownloadPriority, IsCheckCRC,
                                                   [group, done](const engine::OptionalText& error) {
                                                       group->error = error;
                                                       *done = true;
                                                   });
    co_await engine::Until([done] { return *done; });
}

void AssetBundleWWWLoader::DoneLoading(const Group& group) {
    --m_running;
    if (group->location.needDownload) {
        --waitDownloadCount;
    }
    mTotalLoadingWWWAssets.Remove(group->name);

    // By now the name is out of the map and the list is out of the group, so a callback that asks
    // for this bundle again cannot add to the list being walked.
    const std::vector<AssetBundleLoaderCallback> callbacks = std::exchange(group->callbacks, {});
    if (!group->error) {
        HandOver(group->name, std::exchange(group->bundle, nullptr), callbacks);
    } else {
        engine::LogError("download assetbundle {0} error = {1}", group->name, *group->error);
        for (const AssetBundleLoaderCallback& callback : callbacks) {
            engine::Guarded([&] { callback(nullptr, group->error); });
        }
    }
    Recycle(group);
}

std::deque<AssetBundleWWWLoader::Group>& AssetBundleWWWLoader::IdleGroups() {
    return engine::Immortal<std::deque<Group>>();
}

AssetBundleWWWLoader::Group AssetBundleWWWLoader::CreateGroup() {
    if (IdleGroups().empty()) {
        return engine::MakeShared<WWWAssetCallbackGroup>();
    }
    Group group = std::move(IdleGroups().front());
    IdleGroups().pop_front();
    return group;
}

void AssetBundleWWWLoader::Recycle(Group group) {
    // Keeps at most 16 idle groups. The reset drops callbacks, bundle and error; an old error
    // would make the next load in this group count as failed.
    if (IdleGroups().size() < WWWAssetCallbackGroup::MAXPOOL) {
        *group = {};
        IdleGroups().push_back(std::move(group));
    }
}

}  // namespace AssetBundleBuilder
