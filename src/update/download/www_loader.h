#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/text/text.h"
#include "update/lists/asset_bundle_info.h"

namespace UpdateSystem {

class FileWriteThread;

/// Lower numbers start first, and equal ones in the order queued.
using DownloadPriority = std::int8_t;
/// Groups, background fetches and prefetches. A bundle that is needed now has 4.
inline constexpr DownloadPriority kBackgroundPriority = 5;

/// A place in a queue: lower priorities start first, and among equal ones the earlier.
struct PriorityData {
    DownloadPriority priority = 0;
    std::int64_t id = 0;

    /// Takes `input_priority` when it is more urgent, and then answers true.
    bool CheckPriorityChange(DownloadPriority input_priority);
    /// Negative when `a` comes first, positive when `b` does.
    static int Compare(const PriorityData& a, const PriorityData& b);
};

/// A download that a routine can `co_await`.
class WWWLoaderAssetbundleRequest : public engine::Object {
public:
    bool IsDone() const { return m_done; }
    /// None after a success.
    const engine::OptionalText& error() const { return m_error; }

    void OnDownload(const engine::OptionalText& error, const AssetBundleInfo& file);

private:
    engine::OptionalText m_error;
    bool m_done = false;
};

/// The one queue through which bundles come from the content server. It checks each file, puts it in place,
/// records it and then tells everybody who asked for it. It never retries.
class WWWLoader : public GameCore::SharedSingletonBehaviour<WWWLoader> {
public:
    /// The error is none after a success. `file` is the entry that was fetched.
    using Callback = engine::Delegate<void(const engine::OptionalText& error, const AssetBundleInfo& file)>;

    /// Shows a toast when a download starts and ends.
    static inline bool Log = false;

    WWWLoader();
    ~WWWLoader() override;

    /// Nothing starts inside the call. A path that is queued already keeps its entry and its CRC switch, and
    /// takes the more urgent priority. Raises for a path that would lead out of the bundle folder.
    void StartDownload(const AssetBundleInfo& file, DownloadPriority priority, bool check_crc,
                       Callback callback = {});
    engine::Shared<WWWLoaderAssetbundleRequest> StartDownloadAssetbundle(const AssetBundleInfo& file,
                                                                         DownloadPriority priority,
                                                                         bool check_crc);
    /// Withdraws one requester. A file that nobody wants any more is dropped unless it is running.
    void Cancel(const AssetBundleInfo& file, const Callback& callback);

    /// How many transfers may run at once. A lower limit stops none.
    void SetDownloadingMax(int count) { m_downloadingMax = count; }
    /// The seconds between two looks for files that can start.
    void SetCheckInterval(float seconds) { m_downloadTimeCheckInterval = seconds; }

    std::vector<std::string> GetDownloading() const;
    std::vector<std::string> GetWaiting() const;
    std::string GetVisibleLog() const;

private:
    struct WWWLoaderEntry;
    using Entry = std::shared_ptr<WWWLoaderEntry>;

    void DidWake() override;
    void FrameStep() override;
    void WillDestroy() override;

    bool HasRoomToStart() const;
    void StartNextLoading();
    engine::Routine Load(Entry entry);
    /// Leaves a failure in the entry, or raises.
    engine::Routine Fetch(Entry entry, std::string url);
    void DoneLoading(const Entry& entry);

    /// By path: every entry that waits or runs.
    std::unordered_map<std::string, Entry> m_entries;
    std::deque<Entry> m_waiting;
    std::deque<Entry> m_running;
    bool m_waitSortFlag = false;
    std::int64_t sLoadTick = 0;
    int m_downloadingMax = 4;
    float m_downloadTimeCheckInterval = 0.5f;
    float m_downloadTimePass = 0;
    std::unique_ptr<FileWriteThread> m_writer;
};

}  // namespace UpdateSystem
