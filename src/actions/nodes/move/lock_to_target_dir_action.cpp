/*
 * Turns a creature on the spot until its yaw matches the wanted one. Starting the turn picks an
 * animation from the signed yaw gap, begins the rotation and may schedule a replay, which
 * mSecondTurnID and mSecondTurnTime carry over to the updates. Each update then compares the two
 * yaws, and the node only translates that answer into a status.
 */
#include "actions/nodes/move/lock_to_target_dir_action.h"

#include <cstdlib>

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "entity/creature/creature.h"

namespace ActionSystem {

REGISTER_ACTION(LockToTargetDirAction);

void LockToTargetDirAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    mTurn.TurnLeftAnim = record.ReadInt32();
    mTurn.TurnRightAnim = record.ReadInt32();
    mTurn.IdleAnim = record.ReadInt32();
    mTurn.TurnOnceAnimAngle = record.ReadInt32(30);
    mTurn.TurnTwiceAnimAngle = record.ReadInt32(120);
}

ActionStatus LockToTargetDirAction::OnUpdate() {
    return mTurn.Update(mCreature) ? ActionStatus::Success : ActionStatus::Running;
}

bool TurnInPlace::PlayUnlessCurrent(const CreatureHandle& life, std::int32_t animation) {
    const engine::Handle<GameLogic::Creature> creature = life.Object();
    if (!creature || creature->CurrentAnimationID() == animation) {
        return false;
    }
    creature->RunAnimator(animation, true, 1);
    return true;
}

void TurnInPlace::Start(const CreatureHandle& life) {
    const engine::Handle<GameLogic::Creature> creature = life.Object();
    if (!creature) {
        return;
    }
    // The sign picks the side and the size picks the animation. From yaw 0 to 150 the gap is -150:
    // below -30, so the left turn plays, and wider than 120, so it is played again later.
    const auto diff = engine::Truncate(creature->Dir() - creature->TargetDir());
    std::int32_t turn = 0;
    std::int32_t animation = IdleAnim;
    if (diff < -TurnOnceAnimAngle) {
        turn = animation = TurnLeftAnim;
    } else if (diff > TurnOnceAnimAngle) {
        turn = animation = TurnRightAnim;
    }
    // The replay id is stored only when the animation was really started; for the idle animation
    // it is 0, which means no replay.
    if (PlayUnlessCurrent(life, animation)) {
        mSecondTurnID = turn;
    }
    if (!life.IsVaild()) {
        return;
    }
    float turn_time = 0;
    if (creature->TurnSpeed() > 0) {
        turn_time = creature->TurnTo(creature->TargetDir(), creature->TurnSpeed());
    } else {
        // A creature that may not turn gradually would never arrive: it faces the yaw at once.
        creature->ChangeDir(static_cast<std::int32_t>(creature->TargetDir()), true);
    }
    if (std::abs(diff) > TurnTwiceAnimAngle) {
        // Half of the turn time: a turn of 2 seconds replays its animation after 1 second.
        mSecondTurnTime = engine::Time::Now() + turn_time * 0.5f;
    } else {
        mSecondTurnID = 0;
    }
}

bool TurnInPlace::Update(const CreatureHandle& life) {
    const engine::Handle<GameLogic::Creature> creature = life.Object();
    // A creature that is gone counts as finished, so the node does not run forever.
    if (!creature) {
        return true;
    }
    // Whole degrees are compared, so 89.2 and 89.6 already count as the same facing.
    if (engine::Truncate(creature->Dir()) == engine::Truncate(creature->TargetDir())) {
        PlayUnlessCurrent(life, IdleAnim);
        return true;
    }
    if (mSecondTurnID != 0 && engine::Time::Now() > mSecondTurnTime) {
        creature->RunAnimator(mSecondTurnID, true, 1);
        mSecondTurnID = 0;
    }
    return false;
}

}  // namespace ActionSystem
