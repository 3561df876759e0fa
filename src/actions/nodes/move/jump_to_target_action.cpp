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

void JumpToTargetAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    FaceToTarget = record.ReadBool(true);
    Gravity = record.ReadFloat(-9.8f);
}

void JumpToTargetAction::OnAwake() {
    mRandomPoseIDs.clear();
    mIndex = 0;
}

void JumpToTargetAction::OnStart() {
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (!creature) {
        return;
    }
    const engine::Vector3 target = TargetPoint();
    mTarget2D = engine::Flattened(target);
    mForwardSpeed = ForwardSpeed();
    mTotalTime = mForwardSpeed > 0 ? glm::distance(creature->GetPosition3D(), target) / mForwardSpeed : 0;
    mPassTime = 0;
    mLastTime = mTotalTime;
    // The launch speed that brings a body back to its start height after the whole flight.
    mUpSpeed = mTotalTime * -0.5f * Gravity;
    if (FaceToTarget) {
        creature->FaceToXZNow(target.x, target.z);
    }
    SetNextPose();
    creature->RunAnimator(kLeapAnimation, false, 1);
}

void JumpToTargetAction::SetNextPose() {
    const IntList poses = PoseIDs();
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (!poses || poses->empty() || !creature) {
        return;
    }
    std::int32_t pose = 0;
    if (RandomPose()) {
        if (mRandomPoseIDs.empty()) {
            mRandomPoseIDs.assign(poses->begin(), poses->end());
        }
        const int drawn = engine::Random::Range(0, static_cast<int>(mRandomPoseIDs.size()));
        pose = mRandomPoseIDs[static_cast<std::size_t>(drawn)];
        mRandomPoseIDs.erase(mRandomPoseIDs.begin() + drawn);
    } else {
        if (mIndex < 0 || static_cast<std::size_t>(mIndex) >= poses->size()) {
            mIndex = 0;
        }
        pose = (*poses)[static_cast<std::size_t>(mIndex)];
        ++mIndex;
    }
    creature->SetAnimationPose(pose, true);
}

ActionStatus JumpToTargetAction::OnUpdate() {
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (!creature) {
        return ActionStatus::Success;
    }
    if (!(mForwardSpeed > 0)) {
        Land();
        return ActionStatus::Success;
    }
    const float dt = engine::Time::Delta();
    mPassTime += dt;
    mLastTime -= dt;
    const float switch_time = SwitchTime();
    if (switch_time <= mPassTime && switch_time <= mLastTime) {
        mPassTime = 0;
        SetNextPose();
    }
    const engine::Vector3 position = creature->GetPosition3D();
    const engine::Vector2 ground = engine::Flattened(
        engine::MoveTowards({position.x, 0, position.z}, {mTarget2D.x, 0, mTarget2D.y}, mForwardSpeed * dt));
    float height = position.y + mUpSpeed * dt;
    if (!(height > 0)) {
        height = 0;
    }
    mUpSpeed += Gravity * dt;
    creature->ThisTransform().SetPosition({ground.x, height, ground.y});
    if (engine::SquaredLength(ground - engine::Flattened(TargetPoint())) <= kLandedSquared) {
        Land();
        return ActionStatus::Success;
    }
    return ActionStatus::Running;
}

void JumpToTargetAction::Land() {
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (!creature) {
        return;
    }
    creature->ThisTransform().SetPosition(TargetPoint());
    if (PlayEndAct()) {
        creature->SetAnimationPose(0, true);
    }
}

}  // namespace ActionSystem
