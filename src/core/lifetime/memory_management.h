#pragma once

#include <deque>

#include "core/lifetime/ref_object.h"
#include "core/lifetime/shared_singleton_behaviour.h"

namespace GameCore {

/// Carries out delayed releases, one a frame, so that a burst of unloads is spread out.
class MemoryManagement : public SharedSingletonBehaviour<MemoryManagement> {
public:
    static constexpr float kAutoReleaseDelay = 0.1f;

    /// Adds the manager to the manager root, unless there is one.
    static engine::Handle<MemoryManagement> Create();

    /// Takes over one of the caller's counts. The delay is in unscaled seconds. Creates the manager when it
    /// is missing, unless the process is shutting down; then the release happens at once.
    static void DelayRelease(engine::Shared<IRef> object, float delay);
    /// Due or not, and also whatever these releases hand over in turn.
    void ReleaseAll();

private:
    struct PendingRelease {
        float due_time = 0;
        engine::Shared<IRef> object;
    };
    using PendingReleases = std::deque<PendingRelease>;

    void LateStep() override;
    void WillDestroy() override {
        SharedSingletonBehaviour::WillDestroy();
        ReleaseAll();
    }
    void CarryOut(const PendingReleases::iterator& entry);

    PendingReleases m_pending;
};

}  // namespace GameCore
