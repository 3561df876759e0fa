#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "actions/runtime/action.h"
#include "engine/math/vector.h"

namespace GameLogic {
class Creature;
}

namespace ActionSystem {

/// What a ballistic leap is asked for, read afresh each frame.
struct LeapSettings {
    engine::Vector3 target{0};
    /// The flight poses; empty for none.
    std::span<const std::int32_t> poses;
    bool randomPose = false;
    /// Seconds between poses.
    float switchTime = 0;
    bool faceToTarget = true;
    /// Metres per second squared; negative pulls down.
    float gravity = -9.8f;
};

/// A ballistic leap onto a point: the creature flies at a forward speed while gravity brings it back down,
/// switching flight poses every so often, and lands exactly on the point. A speed of 0 or less lands it
/// there at once. The node below and the tree task of the same name share it.
class BallisticLeap {
public:
    /// Played on the model as the leap starts.
    static constexpr int kLeapAnimation = 1020;

    /// A fresh shuffle of the poses.
    void ResetPoses();
    void StartLeap(GameLogic::Creature& creature, const LeapSettings& settings, float forwardSpeed);
    /// One frame of flight; true once it has landed, on the target.
    bool StepLeap(GameLogic::Creature& creature, const LeapSettings& settings, float dt);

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
    void SetNextPose(GameLogic::Creature& creature, const LeapSettings& settings);
};

/// The leap onto the point in slot 0 at the forward speed in slot 4, switching poses from slot 1 every
/// slot 3 seconds; pose 0 on landing when slot 5 says so.
class JumpToTargetAction final : public ActionOf<ActionType::JumpToTarget>, public BallisticLeap {
public:
    void ReadActionData(ActionData& record) override;
    void OnAwake() override { ResetPoses(); }
    void OnStart() override;
    ActionStatus OnUpdate() override;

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

private:
    /// The poses stay alive in `poses` for as long as the settings are used.
    LeapSettings Settings(IntList& poses) const;
};

}  // namespace ActionSystem
