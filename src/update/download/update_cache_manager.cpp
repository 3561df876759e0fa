/*
 * Hands queued files to WWWLoader one after another. FetchCache fills the queue, FrameStep starts
 * the next file and OnDownloadFinish clears the way for another. Wake enables the component unless
 * it is paused or a file is under way, and FrameStep disables it again once it has gone through
 * the queue as far as it can.
 */
#include "update/download/update_cache_manager.h"

#include "engine/base/time.h"
#include "engine/scene/types/type.h"
#include "update/update_manager.h"

namespace UpdateSystem {
namespace {

/// Something else may have fetched it since it was queued, perhaps in a newer version.
bool IsOnDevice(const AssetBundleInfo& file) {
    FileAssetInfo local;
    eFileLocation location{};
    return UpdateManager::Instance()->GetLocalFile(file.filePath, local, location) &&
           local.version >= file.version;
}

}  // namespace

REGISTER_CLASS(UpdateCacheManager, engine::Component);

void UpdateCacheManager::DidWake() {
    SharedSingletonBehaviour::DidWake();
    SetEnabled(false);
}

void UpdateCacheManager::FetchCache(const std::vector<std::string>& paths) {
    const std::size_t queued_before = m_Queue.size();
    for (const std::string& path : paths) {
        eFileLocation location{};
        AssetBundleInfo file;
        if (UpdateManager::Instance()->CheckDownload(path, location, file)) {
            m_Queue.push_back(std::move(file));
        }
    }
    if (m_Queue.size() > queued_before) {
        Wake();
    }
}

void UpdateCacheManager::SetPaused(bool paused) {
    m_paused = paused;
    Wake();
}

void UpdateCacheManager::Wake() {
    SetEnabled(!m_paused && !m_fetching);
}

void UpdateCacheManager::FrameStep() {
    m_CacheDelayPassed += engine::Time::Delta();
    if (m_CacheDelayPassed < m_CacheDelay) {
        return;
    }
    m_CacheDelayPassed = 0;
    // The timer is already back at 0, so a busy manager is asked again after a full delay and not
    // in the next frame.
    if (UpdateManager::Instance()->IsBusy()) {
        return;
    }

    // Files that are already on the device are skipped without a delay. The loop ends with the
    // first one that has to be fetched.
    while (!m_fetching && !m_Queue.empty()) {
        const AssetBundleInfo file = std::move(m_Queue.front());
        m_Queue.pop_front();
        if (!IsOnDevice(file)) {
            WWWLoader::Instance()->StartDownload(file, kBackgroundPriority, IsCheckCRC,
                                                 {this, &UpdateCacheManager::OnDownloadFinish});
            m_fetching = true;
        }
    }
    // Either a file is under way, and its end wakes the component, or the queue is empty until the
    // next FetchCache.
    SetEnabled(false);
}

// The error is not looked at: a failed file is not queued again, and the next one gets its turn.
void UpdateCacheManager::OnDownloadFinish(const engine::OptionalText&, const AssetBundleInfo&) {
    m_fetching = false;
    Wake();
}

}  // namespace UpdateSystem
