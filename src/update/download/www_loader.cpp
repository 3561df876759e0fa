/*
 * Fetches bundle files several at a time and shares one entry among all who ask for the same path.
 * StartDownload puts a new entry into the map and the waiting queue. FrameStep looks at intervals
 * for free places, and StartNextLoading moves entries to the running queue and gives each a Load
 * routine. Load has Fetch transfer, check, write and record the file, and DoneLoading then removes
 * the entry and calls the requesters. Until then an entry is in the map and in one of the two
 * queues.
 */
#include "update/download/www_loader.h"

#include <algorithm>

#include "core/logging/visible_logger.h"
#include "core/loop/application_state_controller.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/io/web_request.h"
#include "engine/scene/types/type.h"
#include "update/download/file_write_thread.h"
#include "update/update_defines.h"
#include "update/update_manager.h"

namespace UpdateSystem {
namespace {

constexpr float kToastSeconds = 3;
/// A file whose transfer has ended is checked, written and recorded without holding a transfer's place, so
/// that the next transfer overlaps the disk's work. Up to this many times the limit may run in all, which
/// bounds the memory that the bodies hold.
constexpr int kRunningPerTransfer = 2;

void Announce(const std::string& text) {
    if (WWWLoader::Log) {
        // Load announces inside its try block, where an exception from a toast handler would count
        // as a failed download.
        engine::Guarded(
            [&] { GameCore::ApplicationStateController::DebugToastRequested().Raise(text, kToastSeconds); });
        engine::LogWarning(text);
    }
}

void TrackBytes(const AssetBundleInfo& file) {
    auto& totals = UpdateDefines::totalGroupDownloaded;
    // Looked up without inserting: bytes count only for groups that already have a total.
    if (const auto total = totals.find(file.group); total != totals.end()) {
        total->second += file.fileSize;
    }
}

template <class Entries>
std::vector<std::string> PathsOf(const Entries& entries) {
    std::vector<std::string> paths;
    paths.reserve(entries.size());
    for (const auto& entry : entries) {
        paths.push_back(entry->dlc_info.filePath);
    }
    return paths;
}

}  // namespace

REGISTER_CLASS(WWWLoader, engine::Component);

void WWWLoaderAssetbundleRequest::OnDownload(const engine::OptionalText& error, const AssetBundleInfo&) {
    m_error = engine::IsNoneOrEmpty(error) ? std::nullopt : error;
    m_done = true;
}

bool PriorityData::CheckPriorityChange(DownloadPriority input_priority) {
    // An equal number changes nothing and needs no new sort: from 5, a 4 is taken, while 5 and 6
    // are refused.
    if (input_priority >= priority) {
        return false;
    }
    priority = input_priority;
    return true;
}

// The id decides only between equal priorities: (4, 9) comes before (5, 2), and (5, 2) before (5,
// 3).
int PriorityData::Compare(const PriorityData& a, const PriorityData& b) {
    // Compared, not subtracted: a difference of ids can overflow.
    const auto order = std::pair(a.priority, a.id) <=> std::pair(b.priority, b.id);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

struct WWWLoader::WWWLoaderEntry : PriorityData {
    WWWLoaderEntry(AssetBundleInfo file, DownloadPriority first_priority, std::int64_t number, bool check)
        : PriorityData{first_priority, number}, dlc_info(std::move(file)), checkcrc(check) {}

    /// A copy, because the list that it came from may be replaced meanwhile.
    AssetBundleInfo dlc_info;
    bool checkcrc = false;
    /// An empty one stands for somebody who only wants the file to be there.
    std::vector<Callback> callbacks;
    engine::OptionalText error;
    // Turns false when the transfer ends, while the entry still runs for the disk's work.
    // HasRoomToStart counts the two stages separately.
    bool transferring = true;
};

WWWLoader::WWWLoader() : m_writer(std::make_unique<FileWriteThread>(*this)) {}

// Defined here because the header only declares FileWriteThread, and the unique_ptr needs the full
// type to delete it.
WWWLoader::~WWWLoader() = default;

void WWWLoader::DidWake() {
    SharedSingletonBehaviour::DidWake();
    // The probe captures no pointer and asks for the instance each time, so it can still be called
    // when the loader is gone.
    GameCore::VisibleLogger::GetProbes().download_status = []() -> engine::OptionalText {
        return hasInstance() ? engine::OptionalText(Instance()->GetVisibleLog()) : std::nullopt;
    };
}

void WWWLoader::WillDestroy() {
    SharedSingletonBehaviour::WillDestroy();
    m_writer->Stop();
}

void WWWLoader::StartDownload(const AssetBundleInfo& file, DownloadPriority priority, bool check_crc,
                              Callback callback) {
    // Before the map is touched, so that a refused path leaves no empty entry behind.
    RequireContainedPath(file.filePath);
    // A new path gets a null pointer here, which the next test takes as the sign to create the
    // entry.
    Entry& entry = m_entries[file.filePath];
    if (!entry) {
        entry = std::make_shared<WWWLoaderEntry>(file, priority, ++sLoadTick, check_crc);
        m_waiting.push_back(entry);
        // Only marked. However many files are queued before the next start, they cost one sort.
        m_waitSortFlag = true;
    } else if (entry->CheckPriorityChange(priority)) {
        m_waitSortFlag = true;
    }
    // An empty callback is stored as well, so that a Cancel by another requester does not drop the
    // file.
    entry->callbacks.push_back(std::move(callback));
    SetEnabled(true);
}

engine::Shared<WWWLoaderAssetbundleRequest> WWWLoader::StartDownloadAssetbundle(const AssetBundleInfo& file,
                                                                                DownloadPriority priority,
                                                                                bool check_crc) {
    auto request = engine::MakeShared<WWWLoaderAssetbundleRequest>();
    StartDownload(file, priority, check_crc, {request, &WWWLoaderAssetbundleRequest::OnDownload});
    return request;
}

void WWWLoader::Cancel(const AssetBundleInfo& file, const Callback& callback) {
    const auto found = m_entries.find(file.filePath);
    if (found == m_entries.end()) {
        return;
    }
    // A copy of the pointer, which keeps the entry alive when the map lets go of it below.
    const Entry entry = found->second;
    // Removes all equal callbacks, so somebody who asked twice is withdrawn with one call.
    std::erase(entry->callbacks, callback);
    if (!entry->callbacks.empty()) {
        return;
    }
    // A running entry is not found here. It stays in the map and is still written and recorded,
    // with nobody to tell.
    if (const auto waiting = std::ranges::find(m_waiting, entry); waiting != m_waiting.end()) {
        m_waiting.erase(waiting);
        m_entries.erase(found);
    }
}

std::vector<std::string> WWWLoader::GetDownloading() const {
    return PathsOf(m_running);
}

std::vector<std::string> WWWLoader::GetWaiting() const {
    return PathsOf(m_waiting);
}

std::string WWWLoader::GetVisibleLog() const {
    std::string text = "www\n";
    for (const Entry& entry : m_running) {
        text += '\t' + entry->dlc_info.filePath + '\n';
    }
    return text;
}

void WWWLoader::FrameStep() {
    if (m_entries.empty()) {
        SetEnabled(false);
        return;
    }
    m_downloadTimePass += engine::Time::Delta();
    if (m_downloadTimePass >= m_downloadTimeCheckInterval) {
        // A place that becomes free is filled at the next look, so it can stay empty for up to one
        // interval.
        m_downloadTimePass = 0;
        StartNextLoading();
    }
}

bool WWWLoader::HasRoomToStart() const {
    const auto transfers =
        std::ranges::count_if(m_running, [](const Entry& entry) { return entry->transferring; });
    // With a limit of 4, 3 transfers and 4 files at the disk leave room, as 7 is below 8; a fifth
    // file at the disk closes it, and so does a fourth transfer. The product is taken in 64 bits
    // so that a large limit cannot overflow. A limit of 0 or less starts nothing.
    return transfers < m_downloadingMax &&
           std::cmp_less(m_running.size(), std::int64_t{m_downloadingMax} * kRunningPerTransfer);
}

void WWWLoader::StartNextLoading() {
    while (!m_waiting.empty() && HasRoomToStart()) {
        if (std::exchange(m_waitSortFlag, false)) {
            // The sort need not be stable, because no two entries have the same id.
            std::ranges::sort(
                m_waiting, [](const Entry& a, const Entry& b) { return PriorityData::Compare(*a, *b) < 0; });
        }
        const Entry entry = m_waiting.front();
        m_waiting.pop_front();
        // Entered before the routine starts, so that the next check of the room counts it and
        // DoneLoading can find it.
        m_running.push_back(entry);
        StartRoutine(Load(entry));
    }
}

// The entry is taken by value: the routine outlives the caller's variable and needs its own share.
engine::Routine WWWLoader::Load(Entry entry) {
    std::string url;
    try {
        url = UpdateManager::Instance()->MakeDownloadURL(entry->dlc_info);
        Announce("start download " + url);
        co_await Fetch(entry, url);
    } catch (const std::exception& failure) {
        entry->error = failure.what();
    }
    // Outside the try block, so the requesters are told after a failure as well as after a
    // success.
    DoneLoading(entry);
    Announce("end download " + url + (entry->error ? " error " + *entry->error : ""));
}

engine::Routine WWWLoader::Fetch(Entry entry, std::string url) {
    const AssetBundleInfo& file = entry->dlc_info;
    engine::RequestOptions options;
    options.url = std::move(url);
    options.timeout_seconds = UpdateDefines::downloadAssetbundleTimeout;
    options.max_body_bytes = UpdateDefines::LongestAnswerFor(file.fileSize);
    const auto request = engine::WebRequest::Send(std::move(options));
    co_await request;
    // Set before the answer is judged, so a failed transfer gives up its place too.
    entry->transferring = false;
    if (!UpdateDefines::IsWebRequestFinishOK(*request, entry->error)) {
        co_return;
    }
    // Checked before the write, so a body of the wrong length never replaces the file. Load turns
    // the exception into the entry's error.
    if (std::cmp_not_equal(request->Body().size(), file.fileSize)) {
        throw engine::IoError("wrong filesize {0} {1} != {2}", file.filePath, file.fileSize,
                              request->Body().size());
    }

    const auto write =
        m_writer->WriteFile(file.GetWritePath(), request->TakeBody(), entry->checkcrc ? file.crc : 0);
    co_await write;
    entry->error = write->error();
    if (entry->error) {
        co_return;
    }
    // Only after the write has succeeded; otherwise the record could name a version that is not on
    // the disk.
    const auto recorded = UpdateManager::Instance()->UpdateLocalFileVersion(file);
    co_await recorded;
    entry->error = recorded->error();
    if (!entry->error) {
        TrackBytes(file);
    }
}

void WWWLoader::DoneLoading(const Entry& entry) {
    // First, so that a callback which asks for the file again gets a new download.
    std::erase(m_running, entry);
    m_entries.erase(entry->dlc_info.filePath);
    // The guard around each call keeps a callback that raises from silencing those after it.
    for (const Callback& callback : std::exchange(entry->callbacks, {})) {
        engine::Guarded([&] { callback.CallIfSet(entry->error, entry->dlc_info); });
    }
}

}  // namespace UpdateSystem
