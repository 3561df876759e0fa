#pragma once

#include <string>
#include <string_view>

#include "core/lifetime/shared_singleton_behaviour.h"

namespace Loaders {

/// Has the engine unload the assets that nothing refers to, and keeps that from happening too often. The
/// scene's ReleaseManagerFace makes it.
class ReleaseAssetController : public GameCore::SharedSingletonBehaviour<ReleaseAssetController> {
public:
    /// Tells testers of every release.
    static inline bool supportToastLog = false;
    /// The text is copied only when the toasts are shown: a periodic sweep announces itself for nothing else.
    static void ShowDebugToast(std::string_view text);

    /// The least scaled seconds between two releases that are not forced.
    float releaseIntervalTime = 60;

    /// Does nothing within the interval after the last release, or after waking.
    void DoReleaseAsset();
    void FroceReleaseAsset();
    /// 0 before the waking.
    float lastReleaseTime() const { return m_last_release_time; }

    /// Unloads at the end of the frame, once for all who ask until then. A routine can wait on the result.
    /// Without a controller it unloads at once.
    static engine::Wait UnloadUnusedAssets();

private:
    void DidWake() override;
    static engine::Routine Unload();

    float m_last_release_time = 0;
    engine::RoutineHandle m_unloading;
};

}  // namespace Loaders
