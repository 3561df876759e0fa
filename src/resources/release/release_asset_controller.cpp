/*
 * Paces the unloading of unused assets: requests go through an interval check or around it, and
 * both end in one shared routine that does the work at the end of the frame.
 */
#include "resources/release/release_asset_controller.h"

#include "core/loop/application_state_controller.h"
#include "engine/assets/bundles/bundle.h"
#include "engine/base/time.h"
#include "engine/scene/types/type.h"

namespace Loaders {
namespace {

using GameCore::ApplicationStateController;

constexpr float kToastSeconds = 3;

}  // namespace

REGISTER_CLASS(ReleaseAssetController, engine::Component);

void ReleaseAssetController::ShowDebugToast(std::string_view text) {
    if (supportToastLog) {
        ApplicationStateController::DebugToastRequested().Raise(std::string(text), kToastSeconds);
    }
}

void ReleaseAssetController::DidWake() {
    SharedSingletonBehaviour::DidWake();
    m_last_release_time = engine::Time::Now();
    // A requested clean-up takes the forced way and so ignores the interval.
    ApplicationStateController::CleanupRequested().Add({this, &ReleaseAssetController::FroceReleaseAsset});
}

void ReleaseAssetController::DoReleaseAsset() {
    // With an interval of 60 and a last release at 100, a call at 160 does nothing and one at 161
    // releases.
    if (engine::Time::Now() > m_last_release_time + releaseIntervalTime) {
        FroceReleaseAsset();
    }
}

void ReleaseAssetController::FroceReleaseAsset() {
    m_last_release_time = engine::Time::Now();
    UnloadUnusedAssets();
}

engine::Wait ReleaseAssetController::UnloadUnusedAssets() {
    const engine::Handle<ReleaseAssetController> self = Instance();
    if (!self) {
        engine::UnloadUnusedAssets();
    } else if (!self->m_unloading.IsRunning()) {
        self->m_unloading = self->StartRoutine(Unload());
    }
    // The wait also ends once the controller is gone; otherwise a waiting routine could hang on a
    // handle that no longer leads anywhere.
    return engine::Until([self] { return !self || !self->m_unloading.IsRunning(); });
}

engine::Routine ReleaseAssetController::Unload() {
    ShowDebugToast("GC与释放无效的资源");
    co_await engine::EndOfFrame();
    engine::UnloadUnusedAssets();
}

}  // namespace Loaders
