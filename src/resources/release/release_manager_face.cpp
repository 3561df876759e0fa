/*
 * Turns idle time, elapsed time and destroyed windows into release requests, and clears old
 * template pools on a period of its own. At start it adds the release controller to its own node
 * and passes it the minimum interval. From then on each late step advances the timers, and the
 * controller has the last word on whether a request leads to a release.
 */
#include "resources/release/release_manager_face.h"

#include "core/loop/msg_dispatcher.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "resources/pools/pool_keeper.h"
#include "resources/release/release_asset_controller.h"

namespace Loaders {
namespace {

using GameCore::MsgDispatcher;

constexpr auto kWindowDestroyed = GameCore::GlobalEventType::EVT_UI_WINDOW_DESTROY;

/// Counts the frame in. True, and starting over, once the period is exceeded.
bool RunsOut(float& elapsed, float period) {
    // The comparison is strict and the excess is dropped: with a period of 60, a count of 59.99
    // and a frame of 0.02, the sum 60.01 runs out and the next count starts at 0, not at 0.01.
    elapsed += engine::Time::Delta();
    if (elapsed <= period) {
        return false;
    }
    elapsed = 0;
    return true;
}

bool WasAnythingPressed() {
    using engine::MouseButton;
    // A touch counts only in the frame in which it begins, so a finger that stays down does not
    // hold off the idle release.
    const auto began = [](const engine::Touch& touch) { return touch.phase == engine::TouchPhase::Began; };
    return engine::Input::WasAnyKeyPressed() || std::ranges::any_of(engine::Input::Touches(), began) ||
           engine::Input::WasPressed(MouseButton::Left) || engine::Input::WasPressed(MouseButton::Right) ||
           engine::Input::WasPressed(MouseButton::Middle);
}

}  // namespace

REGISTER_CLASS(ReleaseManagerFace, engine::Component);

void ReleaseManagerFace::Describe(engine::Type<ReleaseManagerFace>& type) {
    type.Field("releaseActionIntervalTime", &ReleaseManagerFace::releaseActionIntervalTime)
        .Field("isOnReleaseByCloseWindow", &ReleaseManagerFace::isOnReleaseByCloseWindow)
        .Field("isOnReleaseByTime", &ReleaseManagerFace::isOnReleaseByTime)
        .Field("releaseIntervalTime", &ReleaseManagerFace::releaseIntervalTime)
        .Field("isOnReleaseByNotInput", &ReleaseManagerFace::isOnReleaseByNotInput)
        .Field("releaseIntervalTimeByNotInput", &ReleaseManagerFace::releaseIntervalTimeByNotInput)
        .Field("isOnReleasePoolAsset", &ReleaseManagerFace::isOnReleasePoolAsset)
        .Field("releaseIntervalReleasePoolAsset", &ReleaseManagerFace::releaseIntervalReleasePoolAsset)
        .Field("releasePoolAssetCount", &ReleaseManagerFace::releasePoolAssetCount)
        .Field("searchCount", &ReleaseManagerFace::searchCount);
}

void ReleaseManagerFace::DidWake() {
    GetNode().KeepAcrossScenes();
}

void ReleaseManagerFace::DidStart() {
    m_controller = GetNode().AddComponent<ReleaseAssetController>();
    m_controller->releaseIntervalTime = releaseActionIntervalTime;
    if (isOnReleaseByCloseWindow) {
        MsgDispatcher::AddEventListener(kWindowDestroyed, {this, &ReleaseManagerFace::OnWindowDestroyed});
    }
}

void ReleaseManagerFace::WillDestroy() {
    // The dispatcher may be released before this component, and must not be called after that. The
    // removal also runs when isOnReleaseByCloseWindow was off and nothing had been added.
    if (!MsgDispatcher::IsReleased()) {
        MsgDispatcher::RemoveEventListener(kWindowDestroyed, {this, &ReleaseManagerFace::OnWindowDestroyed});
    }
}

void ReleaseManagerFace::LateStep() {
    if (WasAnythingPressed()) {
        m_idle_time = 0;
    } else if (isOnReleaseByNotInput && RunsOut(m_idle_time, releaseIntervalTimeByNotInput)) {
        DoReleaseAction();
        // The timers start over even if the controller refused, so a refused request is not
        // repeated in the next frame but waits for a new period. As this comes before the two
        // checks below, their counts restart with the present frame. With the default periods of
        // 60 and 300, the timed release is therefore reached only while input keeps interrupting
        // the idle count.
        ResetAllChecker();
    }
    if (isOnReleaseByTime && RunsOut(m_release_time, releaseIntervalTime)) {
        DoReleaseAction();
    }
    if (isOnReleasePoolAsset && RunsOut(m_pool_time, releaseIntervalReleasePoolAsset)) {
        PoolSystem::PoolKeeper::SearchOldPrefabPoolAndClear(releasePoolAssetCount);
    }
}

void ReleaseManagerFace::OnWindowDestroyed(const engine::Values& /*args*/) {
    DoReleaseAction();
    ResetAllChecker();
}

void ReleaseManagerFace::DoReleaseAction() {
    // The handle is empty until DidStart has added the controller.
    if (m_controller) {
        m_controller->DoReleaseAsset();
    }
}

void ReleaseManagerFace::ResetAllChecker() {
    m_idle_time = 0;
    m_release_time = 0;
    m_pool_time = 0;
}

void ReleaseManagerFace::TestSearchOldPrefabPoolAndClear() const {
    // Uses searchCount, separate from the releasePoolAssetCount of the periodic clearing.
    PoolSystem::PoolKeeper::SearchOldPrefabPoolAndClear(searchCount);
}

}  // namespace Loaders
