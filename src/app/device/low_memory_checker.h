#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Helpers {

/// Frees pooled objects and unused assets whenever the device's free memory falls below a mark. It checks
/// every minute, and two minutes after a clean-up.
class LowMemoryChecker : public engine::Component {
public:
    static void Describe(engine::Type<LowMemoryChecker>& type);

    void StartLowMemoryChecker();
    void StopLowMemoryChecker();
    /// The clean-up, now, with this component's settings.
    void TestClearAssetImmediate();
    /// One check. A device that cannot tell its free memory is never cleaned up.
    void CheckSystemMemory();
    /// Seconds until the next check.
    float CurrentWait() const { return m_current_wait; }

private:
    void DidWake() override;
    void DidStart() override { StartLowMemoryChecker(); }
    engine::Routine CheckRoutine();

    float normalCheckInterval = 60;
    float checkIntervalInClearAfter = 120;
    /// In megabytes.
    float lowMemoryValue = 200;
    /// How many despawned objects each pool keeps; -1 for the pool's own rule.
    int cullCountInPool = -1;
    bool cullSelf = true;
    std::vector<std::string> cullSelfPoolNames;
    float m_current_wait = 60;
};

}  // namespace Helpers
