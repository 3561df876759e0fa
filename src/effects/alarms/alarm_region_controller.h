#pragma once

#include <vector>

#include "core/lifetime/singleton.h"
#include "engine/scene/component.h"

namespace GameEffects {

/// Sits on ground-warning templates. Thirty seconds after it is enabled it leaves the warnings' controller
/// list; it does nothing else, since the warnings end by their handles.
class AlarmRegionController : public engine::Component {
public:
    /// Seconds.
    static constexpr float kTimeout = 30;

    void DoSleep();
    void Sleep() {}

private:
    void DidEnable() override { StartRoutine(TimeoutRemove(kTimeout)); }
    engine::Routine TimeoutRemove(float Lifetime);
};

/// The controllers of the ground warnings.
class AlarmRegionManager : public GameCore::Singleton<AlarmRegionManager> {
public:
    /// Takes out the first entry of `cc`, if any.
    void Remove(const AlarmRegionController& cc);

    std::vector<engine::Handle<AlarmRegionController>> mControllers;
};

}  // namespace GameEffects
