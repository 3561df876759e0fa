#pragma once

#include <deque>

#include "core/lifetime/ref_object.h"
#include "engine/scene/component.h"

namespace GameCore {

/// Carries out delayed releases, one a frame, so that a burst of unloads is spread out.
class MemoryManagement : public engine::Component {
public:
    static constexpr float kAutoReleaseDelay = 0.1f;

    /// Added to the manager root when there is none.
    static MemoryManagement& Instance();

    /// Takes over one of the caller's counts. The delay is in unscaled seconds.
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
    void WillDestroy() override { ReleaseAll(); }
    void CarryOut(const PendingReleases::iterator& entry);

    PendingReleases m_pending;
};

}  // namespace GameCore
