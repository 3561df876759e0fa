#pragma once

#include "engine/base/value.h"
#include "engine/scene/component.h"

namespace Loaders {

class ReleaseAssetController;

/// Decides when unused assets are released: when the player has been idle, when a window has been destroyed,
/// and from time to time. It also clears the least recently used template pools. Times are scaled seconds.
class ReleaseManagerFace : public engine::Component {
public:
    static void Describe(engine::Type<ReleaseManagerFace>& type);

    /// The controller may refuse.
    void DoReleaseAction();
    /// Starts all three periods over.
    void ResetAllChecker();
    void TestSearchOldPrefabPoolAndClear() const;

private:
    void DidWake() override;
    void DidStart() override;
    void LateStep() override;
    void WillDestroy() override;
    void OnWindowDestroyed(const engine::Values& args);

    float releaseActionIntervalTime = 60;
    bool isOnReleaseByCloseWindow = true;
    bool isOnReleaseByTime = true;
    float releaseIntervalTime = 300;
    bool isOnReleaseByNotInput = true;
    float releaseIntervalTimeByNotInput = 60;
    bool isOnReleasePoolAsset = true;
    float releaseIntervalReleasePoolAsset = 60;
    int releasePoolAssetCount = 1;
    int searchCount = 1;

    engine::Handle<ReleaseAssetController> m_controller;
    float m_idle_time = 0;
    float m_release_time = 0;
    float m_pool_time = 0;
};

}  // namespace Loaders
