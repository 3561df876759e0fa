/*
 * Repeats a memory check in a routine and triggers the asset clean-up when a check finds too
 * little left. Each check sets m_current_wait and the routine reads it again before the next wait,
 * so the result of one check decides the pause before the following one.
 */
#include "app/device/low_memory_checker.h"

#include "engine/base/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "resources/release/asset_clear_controller.h"
#include "resources/release/release_asset_controller.h"

namespace Helpers {

using Loaders::AssetClearController;

REGISTER_CLASS(LowMemoryChecker, engine::Component);

void LowMemoryChecker::Describe(engine::Type<LowMemoryChecker>& type) {
    type.Field("normalCheckInterval", &LowMemoryChecker::normalCheckInterval)
        .Field("checkIntervalInClearAfter", &LowMemoryChecker::checkIntervalInClearAfter)
        .Field("lowMemoryValue", &LowMemoryChecker::lowMemoryValue)
        .Field("cullCountInPool", &LowMemoryChecker::cullCountInPool)
        .Field("cullSelf", &LowMemoryChecker::cullSelf)
        .Field("cullSelfPoolNames", &LowMemoryChecker::cullSelfPoolNames);
}

void LowMemoryChecker::DidWake() {
    GetNode().KeepAcrossScenes();
    m_current_wait = normalCheckInterval;
}

void LowMemoryChecker::StartLowMemoryChecker() {
    m_current_wait = normalCheckInterval;
    // Stopping first keeps a repeated start from leaving two loops running. It ends every routine
    // of this component.
    StopAllRoutines();
    StartRoutine(CheckRoutine());
}

void LowMemoryChecker::StopLowMemoryChecker() {
    StopAllRoutines();
}

void LowMemoryChecker::TestClearAssetImmediate() {
    // An empty list of names stands for none, which lets the clean-up choose the pools.
    const AssetClearController::PoolNames names =
        cullSelfPoolNames.empty() ? std::nullopt : AssetClearController::PoolNames(cullSelfPoolNames);
    AssetClearController::ClearAssetImmediate(cullCountInPool, cullSelf, names);
}

void LowMemoryChecker::CheckSystemMemory() {
    const float free_megabytes = AssetClearController::GetSystemRemainMemory();
    Loaders::ReleaseAssetController::ShowDebugToast(engine::Format("检查当前系统内存:{0}M", free_megabytes));
    // With the default mark of 200, 150 free cleans up and waits 120 seconds; exactly 200 does
    // not, and waits 60.
    if (free_megabytes > 0 && free_megabytes < lowMemoryValue) {
        m_current_wait = checkIntervalInClearAfter;
        TestClearAssetImmediate();
    } else {
        m_current_wait = normalCheckInterval;
    }
}

engine::Routine LowMemoryChecker::CheckRoutine() {
    for (;;) {
        // The wait comes first, so the first check runs one interval after the start.
        co_await engine::Seconds(m_current_wait);
        CheckSystemMemory();
    }
}

}  // namespace Helpers
