/*
 * A creature leaps along an arc that is integrated step by step, with ground movement and height
 * handled separately. StartLeap fixes the flight time and launch speed, StepLeap advances by one
 * frame and returns true on arrival, and the action maps that to Running or Success. Settings are
 * rebuilt from the shared slots for each call, while progress, pose order and vertical speed live
 * in BallisticLeap between calls. StartLeap must therefore come before the first StepLeap.
 */
#include "actions/nodes/move/jump_to_target_action.h"

#include <glm/geometric.hpp>

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "entity/creature/creature.h"

namespace ActionSystem {

REGISTER_ACTION(JumpToTargetAction);

namespace {

/// Squared metres: closer than a centimetre on the ground counts as landed.
constexpr float kLandedSquared = 1e-4f;

}  // namespace

void BallisticLeap::ResetPoses() {
    mRandomPoseIDs.clear();
    mIndex = 0;
}

void BallisticLeap::StartLeap(GameLogic::Creature& creature, const LeapSettings& settings,
                              float forwardSpeed) {
    const engine::Vector3 target = settings.target;
    mTarget2D = engine::Flattened(target);
    mForwardSpeed = forwardSpeed;
    // Ten metres at 5 metres per second give 2 seconds. A speed of 0 or less gives no flight, and
    // StepLeap then places the creature on the target at once.
    mTotalTime = mForwardSpeed > 0 ? glm::distance(creature.GetPosition3D(), target) / mForwardSpeed : 0;
    mPassTime = 0;
    mLastTime = mTotalTime;
    // The launch speed that brings a body back to its start height after the whole flight.
    mUpSpeed = mTotalTime * -0.5f * settings.gravity;
    if (settings.faceToTarget) {
        creature.FaceToXZNow(target.x, target.z);
    }
    SetNextPose(creature, settings);
    creature.RunAnimator(kLeapAnimation, false, 1);
}

void BallisticLeap::SetNextPose(GameLogic::Creature& creature, const LeapSettings& settings) {
    const std::span<const std::int32_t> poses = settings.poses;
    if (poses.empty()) {
        return;
    }
    std::int32_t pose = 0;
    if (settings.randomPose) {
        // Random poses are drawn from a bag without putting them back, so each entry is used once
        // before the bag is refilled. The last pose of one bag may still be the first of the next.
        if (mRandomPoseIDs.empty()) {
            mRandomPoseIDs.assign(poses.begin(), poses.end());
        }
        const int drawn = engine::Random::Range(0, static_cast<int>(mRandomPoseIDs.size()));
        pose = mRandomPoseIDs[static_cast<std::size_t>(drawn)];
        mRandomPoseIDs.erase(mRandomPoseIDs.begin() + drawn);
    } else {
        // This wraps the sequence, so three poses play as 0, 1, 2, 0, and it also protects the
        // access below when the list has become shorter since the last call.
        if (mIndex < 0 || static_cast<std::size_t>(mIndex) >= poses.size()) {
            mIndex = 0;
        }
        pose = poses[static_cast<std::size_t>(mIndex)];
        ++mIndex;
    }
    creature.SetAnimationPose(pose, true);
}

bool BallisticLeap::StepLeap(GameLogic::Creature& creature, const LeapSettings& settings, float dt) {
    if (mForwardSpeed > 0) {
        mPassTime += dt;
        mLastTime -= dt;
        // A switch needs enough time behind it and enough still ahead. In a 2-second flight with a
        // switch time of 0.6, poses change at about 0.6 and 1.2, but not at 1.8, when only 0.2 is
        // left.
        if (settings.switchTime <= mPassTime && settings.switchTime <= mLastTime) {
            mPassTime = 0;
            SetNextPose(creature, settings);
        }
        const engine::Vector3 position = creature.GetPosition3D();
        // The flattened target keeps world z in its y, hence the swap. MoveTowards stops at the
        // target, so a long frame cannot overshoot it.
        const engine::Vector2 ground = engine::Flattened(engine::MoveTowards(
            {position.x, 0, position.z}, {mTarget2D.x, 0, mTarget2D.y}, mForwardSpeed * dt));
        float height = position.y + mUpSpeed * dt;
        // World height 0 is the floor during flight, and a NaN height ends up there too.
        if (!(height > 0)) {
            height = 0;
        }
        mUpSpeed += settings.gravity * dt;
        creature.ThisTransform().SetPosition({ground.x, height, ground.y});
        // Only ground distance decides the landing; height plays no part.
        if (engine::SquaredLength(ground - engine::Flattened(settings.target)) > kLandedSquared) {
            return false;
        }
    }
    // The snap supplies the target's exact height, which the arc misses when start and target lie
    // at different levels.
    creature.ThisTransform().SetPosition(settings.target);
    return true;
}

void JumpToTargetAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    FaceToTarget = record.ReadBool(true);
    Gravity = record.ReadFloat(-9.8f);
}

// The returned settings only view the pose list, so the caller's `poses` must stay alive as long
// as they are used; that is why the list is an out parameter.
LeapSettings JumpToTargetAction::Settings(IntList& poses) const {
    poses = PoseIDs();
    LeapSettings settings{.target = TargetPoint(),
                          .randomPose = RandomPose(),
                          .switchTime = SwitchTime(),
                          .faceToTarget = FaceToTarget,
                          .gravity = Gravity};
    if (poses) {
        settings.poses = *poses;
    }
    return settings;
}

void JumpToTargetAction::OnStart() {
    if (const engine::Handle<GameLogic::Creature> creature = mCreature.Object()) {
        IntList poses;
        StartLeap(*creature, Settings(poses), ForwardSpeed());
    }
}

ActionStatus JumpToTargetAction::OnUpdate() {
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (!creature) {
        // A creature that disappears in mid-leap ends the node as a success, so the tree is not
        // held up.
        return ActionStatus::Success;
    }
    IntList poses;
    if (!StepLeap(*creature, Settings(poses), engine::Time::Delta())) {
        return ActionStatus::Running;
    }
    if (PlayEndAct()) {
        // Pose 0 replaces the last flight pose only when PlayEndAct asks for it; otherwise that
        // pose stays.
        creature->SetAnimationPose(0, true);
    }
    return ActionStatus::Success;
}

}  // namespace ActionSystem
