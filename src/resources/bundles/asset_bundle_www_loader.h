#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/ordered_map.h"
#include "resources/bundles/asset_bundle_load_request.h"

namespace AssetBundleBuilder {

/// Gets the bundle, or else the error.
using AssetBundleLoaderCallback =
    engine::Delegate<void(const engine::Shared<AssetBundleRef>& bundle, const engine::OptionalText& error)>;

/// Opens bundle files for the bundle cache, a few at a time and the most urgent first, and has the updater
/// download those that are not on the device. The asset cache must exist before it.
class AssetBundleWWWLoader : public GameCore::SharedSingletonBehaviour<AssetBundleWWWLoader> {
public:
    /// Whether the bundles that it has downloaded are checked against the file list's CRC.
    static inline bool IsCheckCRC = false;

    static void Initialize();

    /// Joins the load of that bundle when there is one, and then only makes it more urgent.
    void LoadWWW(const std::string& name, const BundleLocation& location, eABLoadPriority priority,
                 AssetBundleLoaderCallback callback);
    /// Chooses between the asset cache's two limits on loads at a time. It wakes with the one for map loads.
    void IsLoadingLevel(bool loading);
    /// The waiting and the running, one name a line.
    std::string ShowLoading() const;

private:
    /// The priority, and the number of the request.
    using Turn = std::pair<eABLoadPriority, std::uint64_t>;

    /// The load of one bundle, with everybody who waits for it. Idle ones are kept for reuse.
    struct WWWAssetCallbackGroup {
        static constexpr std::size_t MAXPOOL = 16;

        std::string name;
        BundleLocation location;
        Turn turn;
        std::vector<AssetBundleLoaderCallback> callbacks;
        engine::Shared<engine::Bundle> bundle;
        engine::OptionalText error;
    };
    using Group = engine::Shared<WWWAssetCallbackGroup>;

    static std::deque<Group>& IdleGroups();
    static Group CreateGroup();
    static void Recycle(Group group);

    void DidWake() override;
    void FrameStep() override;

    static void LoadAtOnce(const std::string& name, const std::string& path,
                           const AssetBundleLoaderCallback& callback);
    void RaisePriority(const Group& group, eABLoadPriority priority);
    void StartNextLoading();
    void StartLoad(Group group);
    engine::Routine Load(Group group);
    static engine::Routine Fetch(Group group);
    static engine::Routine Download(Group group);
    void DoneLoading(const Group& group);

    /// The waiting and the running, by bundle name.
    engine::OrderedMap<std::string, Group> mTotalLoadingWWWAssets;
    /// In the order in which they start.
    std::map<Turn, Group> mWaitingWWWAssets;
    std::uint64_t m_last_request = 0;
    int m_running = 0;
    /// Those of the running that download. Each makes room for one more load.
    int waitDownloadCount = 0;
    /// Loads at a time, downloads aside.
    int LoadHit_Threshold = 32;
};

}  // namespace AssetBundleBuilder
