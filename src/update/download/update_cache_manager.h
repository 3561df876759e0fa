#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/text/text.h"
#include "update/lists/asset_bundle_info.h"

namespace UpdateSystem {

/// Fetches bundles ahead of need: one at a time, a second apart, and never while a group download exists.
class UpdateCacheManager : public GameCore::SharedSingletonBehaviour<UpdateCacheManager> {
public:
    static inline bool IsCheckCRC = true;

    /// Queues those that need a download. An unknown path raises, and those before it stay queued.
    void FetchCache(const std::vector<std::string>& paths);
    /// The running file finishes, and no other starts until the pause is lifted.
    void SetPaused(bool paused);

private:
    void DidWake() override;
    void FrameStep() override;

    void Wake();
    void OnDownloadFinish(const engine::OptionalText& error, const AssetBundleInfo& file);

    std::deque<AssetBundleInfo> m_Queue;
    /// Seconds between two starts.
    float m_CacheDelay = 1;
    float m_CacheDelayPassed = 0;
    bool m_paused = false;
    bool m_fetching = false;
};

}  // namespace UpdateSystem
