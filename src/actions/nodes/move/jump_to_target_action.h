#pragma once

#include <cstdint>
#include <vector>

#include "actions/runtime/action.h"
#include "engine/math/vector.h"

namespace ActionSystem {

/// A ballistic leap onto the point in slot 0: the creature flies at the forward speed in slot 4 while
/// gravity brings it back down, switching flight poses from slot 1 every slot 3 seconds, and lands exactly
/// on the point. A speed of 0 or less lands it there at once.
class JumpToTargetAction final : public ActionOf<ActionType::JumpToTarget> {
public:
    /// Played on the model as the leap starts.
    static constexpr int kLeapAnimation = 1020;

    void ReadActionData(ActionData& record) override;
    void OnAwake() override;
    void OnStart() override;
    ActionStatus OnUpdate() override;
    void OnEnd() override {}
    void OnActionRunnerComplete() override {}

    engine::Vector3 TargetPoint() const { return GetSharedVariable<engine::Vector3>(0); }
    IntList PoseIDs() const { return GetSharedVariable<IntList>(1); }
    bool RandomPose() const { return GetSharedVariable<bool>(2); }
    /// Seconds between poses.
    float SwitchTime() const { return GetSharedVariable<float>(3); }
    float ForwardSpeed() const { return GetSharedVariable<float>(4); }
    /// Set pose 0 on landing.
    bool PlayEndAct() const { return GetSharedVariable<bool>(5); }

    bool FaceToTarget = true;
    /// Metres per second squared; negative pulls down.
    float Gravity = -9.8f;

    engine::Vector2 mTarget2D{0, 0};
    float mUpSpeed = 0;
    float mForwardSpeed = 0;
    float mTotalTime = 0;
    /// Since the last pose switch.
    float mPassTime = 0;
    /// Flight time left.
    float mLastTime = 0;
    /// The poses not yet drawn in this round of the shuffle.
    std::vector<std::int32_t> mRandomPoseIDs;
    std::int32_t mIndex = 0;

private:
    void SetNextPose();
    void Land();
};

}  // namespace ActionSystem
