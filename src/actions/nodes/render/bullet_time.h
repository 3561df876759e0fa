#pragma once

#include "actions/runtime/action.h"
#include "engine/scene/component.h"

namespace ActionSystem {

/// Carries a slow motion of the whole game: while enabled it holds the global time scale at its factor, and
/// it ends by real time, which the slow motion does not slow. Sends BULLETTIME_START when one starts and
/// BULLETTIME_END when one runs out.
class BulletTimeObj final : public engine::Component {
public:
    static constexpr std::string_view kNodeName = "BulletTimeTemp";

    static void Describe(engine::Type<BulletTimeObj>& type);

    /// Replaces a running slow motion. A duration of 0 or less lasts one frame and sends no end.
    void StartBulletTime(float scaleTime, float duration);

    /// The time-scale factor.
    float ScaleTime = 1;
    /// Seconds of real time.
    float Duration = 0;
    /// The real time since start-up at which it began.
    float RemoveTimePassed = 0;

private:
    void FrameStep() override;
    /// Also when the node is destroyed: the game runs at full speed again.
    void DidDisable() override;
};

/// Starts or replaces the game's slow motion, on the node "BulletTimeTemp"; a negative scale is refused
/// with an error that names `who`.
void StartBulletTime(std::string_view who, float scaleTime, float duration);

/// Starts a slow motion of `ScaleTime` for `Duration` seconds of real time; it outlives the node and the
/// tree.
class BulletTimeAction final : public ActionOf<ActionType::BulletTime> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }

    float ScaleTime = 0;
    float Duration = 0;
};

}  // namespace ActionSystem
