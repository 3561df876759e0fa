#pragma once

#include "camera/triggers/grid_triggers.h"

namespace GameLogic {

/// A plant that bends away from a pusher inside its radius, and stands up again when it leaves.
class GrassMotion final : public LocalTrigger {
public:
    static void Describe(engine::Type<GrassMotion>& type);

    void OnEnter(ITriggerContact& contact) override;
    void OnLeave(ITriggerContact& contact) override;
    /// Bends by up to MaxAngle degrees, the most at the plant's centre.
    void OnTouchingSelf(ITriggerContact& contact) override;
    void OnCompleteRestore() {}

    float MaxAngle = 60;
};

/// What bends the grass: a contact of the grid world that it joins when it wakes, and leaves when destroyed.
class GrassPusher final : public TriggerContact {
public:
    static void Describe(engine::Type<GrassPusher>& type);

private:
    void DidWake() override;
    void WillDestroy() override;

    engine::Handle<GridWorld> mGridEventSystem;
};

}  // namespace GameLogic
