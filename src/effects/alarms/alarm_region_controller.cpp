/*
 * Takes a controller off the shared list, either at once through DoSleep or when the routine
 * started on enabling has waited out its time.
 */
#include "effects/alarms/alarm_region_controller.h"

#include <algorithm>

#include "engine/scene/frame/routine.h"
#include "engine/scene/types/type.h"

namespace GameEffects {

REGISTER_CLASS(AlarmRegionController, engine::Component);

void AlarmRegionController::DoSleep() {
    AlarmRegionManager::Instance().Remove(*this);
}

engine::Routine AlarmRegionController::TimeoutRemove(float Lifetime) {
    co_await engine::Seconds(Lifetime);
    DoSleep();
}

void AlarmRegionManager::Remove(const AlarmRegionController& cc) {
    // Compared by Id because the list holds handles to non-const controllers. A controller that is
    // not listed changes nothing.
    const auto found = std::ranges::find(mControllers, engine::Handle<const AlarmRegionController>(&cc).Id(),
                                         [](const auto& handle) { return handle.Id(); });
    if (found != mControllers.end()) {
        mControllers.erase(found);
    }
}

}  // namespace GameEffects
