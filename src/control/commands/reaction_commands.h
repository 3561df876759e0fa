#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/vector.h"
#include "entity/commands/any_command.h"

/// The hit reaction, the knock-up reaction and the jump live in reaction_commands.cpp.

namespace GameLogic {

class Creature;

/// A hit reaction, common behaviour 10. A further hit while it runs replays the reaction's animation.
class HitReactCommand : public AnyCommand {
public:
    HitReactCommand() : AnyCommand(eCommandType::eHitReactCommand) {}

    static engine::Shared<HitReactCommand> Create();

    bool OnCommandEvent(eCommandEvent eventType, int paramID) override;
};

/// The reaction of a creature that a skill throws into the air: the skill action's flow behaviour, played
/// on a runtime action manager so that the main one keeps what it played. The extra id is the action id.
class FlowReactCommand : public AnyCommand {
public:
    FlowReactCommand() : AnyCommand(eCommandType::eFlowReactCommand) {}

    static engine::Shared<FlowReactCommand> Create();

    void OnAwake() override;
    /// An action id without an action row, or a missing behaviour row, fails the command.
    void StartBehavior() override;
};

/// A jump along a list of poses to a target, common behaviour 5000.
class JumpCommand : public AnyCommand {
public:
    static constexpr int kJumpBehaviorID = 5000;

    JumpCommand() : AnyCommand(eCommandType::eJumpCommand) {}

    static engine::Shared<JumpCommand> Create();

    /// Speed in metres per second, switch time in seconds; a direction of -1 keeps the facing.
    void Init(Creature& creature, int priority, engine::Vector3 target, std::vector<std::int32_t> poseIDs,
              float moveSpeed, int startEffect, int endEffect, float switchTime, bool randomPose,
              bool playEndAct, int finalDir);

    void Reset() override;
    /// Binds the jump with the target on the ground; tells the script of the move either way.
    void OnStart() override;

private:
    engine::Vector3 mTargetPosition{0};
    int mFinalDir = -1;
    float mSwitchTime = 0;
    bool mRandomPose = false;
    std::vector<std::int32_t> mPoseIDs;
    float mMoveSpeed = 0;
    int mStartEff = 0;
    int mEndEff = 0;
    bool mPlayEndAct = true;
};

}  // namespace GameLogic
