/*
 * Moves a creature straight to a reported point, one ground step per update, and keeps its walk
 * animation in pace with its speed. Init stores the destination, OnAwake marks the creature as
 * moving, and the first Update runs OnStart before it takes a step. Later updates step until the
 * point is reached, then place the creature exactly on it. Scripts can be reached along the way,
 * so the creature's handle is resolved again rather than kept between calls.
 */
#include "control/commands/any_command_move.h"

#include <algorithm>

#include "control/commands/ground_step.h"
#include "engine/base/time.h"
#include "engine/scene/transform.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"

namespace GameLogic {

AnyCommandMove::AnyCommandMove() : AnyCommand(eCommandType::eAnyCommandMove) {}

engine::Shared<AnyCommandMove> AnyCommandMove::Create() {
    return CommandPool::Spawn<AnyCommandMove>(eCommandType::eAnyCommandMove);
}

void AnyCommandMove::Init(Creature& cc, int id, int p, engine::Vector3 tp, int ExtraID, int dir) {
    AnyCommand::Init(cc, id, p, ExtraID);
    mTargetPosition = tp;
    mFinalDir = dir;
    this_transform = cc.ThisTransform();
    // Steps and arrival use this flattened point; the full position serves for facing and for the
    // start notification.
    mTarget2D = engine::Flattened(tp);
}

// A speed of 6 over a default of 4 plays the walk at 1.5 times its rate. The test avoids dividing
// by zero. The creature is dereferenced unchecked, so callers make sure it is there first.
float AnyCommandMove::SpeedRatio() const {
    const Creature& creature = *mCreature;
    return creature.DefaultMoveSpeed() > 0 ? creature.MoveSpeed() / creature.DefaultMoveSpeed()
                                           : cMaxAnimtorSpeed;
}

void AnyCommandMove::OnAwake() {
    if (Creature* creature = mCreature.Get()) {
        creature->SetIsMoving(true);
        MoveSpeed = creature->MoveSpeed();
    }
}

void AnyCommandMove::OnStart() {
    if (!mCreature) {
        return;
    }
    Creature& creature = *mCreature;
    // A creature already in its walk animation keeps it running without a restart; the speed
    // comparison in Update still follows later changes.
    if (creature.CurrentAnimationID() != cWalkAnimationID) {
        creature.SetMoveSpeedChangeCallback({this, &AnyCommandMove::OnSpeedChanged});
        AnimtorSpeed = std::clamp(SpeedRatio(), MinAnimtorSpeed, MaxAnimtorSpeed);
        creature.RunAnimator(cWalkAnimationID, false, AnimtorSpeed);
    }
    creature.FaceToXZ(mTargetPosition.x, mTargetPosition.z, TurnSpeed);
    creature.OnMoveCommandStart(static_cast<std::int32_t>(mType), mTargetPosition);
}

eCommandState AnyCommandMove::Update() {
    if (!mIsStarted) {
        mIsStarted = true;
        OnStart();
    }
    // A script told of the start may have stopped the command.
    Creature* creature = mCreature.Get();
    if (!creature) {
        return eCommandState::eFail;
    }
    // Catches speed changes that did not come through the callback. Only the upper bound applies
    // here, so a speed of 0 gives a rate of 0.
    if (creature->MoveSpeed() != MoveSpeed) {
        MoveSpeed = creature->MoveSpeed();
        AnimtorSpeed = std::min(SpeedRatio(), MaxAnimtorSpeed);
        creature->SetAnimatorSpeed(AnimtorSpeed);
    }
    // The step is speed times frame time: 5 metres per second over 0.02 seconds is 0.1 metres.
    if (StepOnGround(*creature, mTarget2D, MoveSpeed * engine::Time::Delta())) {
        return eCommandState::eRunning;
    }
    PlaceOnGround(*creature, mTarget2D);
    return eCommandState::eSuccess;
}

// Ignores the reported value and reads the creature's own speed. Storing it keeps the next Update
// from doing the same work again.
void AnyCommandMove::OnSpeedChanged(float /*speed*/) {
    if (Creature* creature = mCreature.Get()) {
        MoveSpeed = creature->MoveSpeed();
        AnimtorSpeed = std::min(SpeedRatio(), MaxAnimtorSpeed);
        creature->SetAnimatorSpeed(AnimtorSpeed);
    }
}

// Unlike OnEnd, it leaves the animation alone and reports which command type follows, or eInvalid
// when none does.
bool AnyCommandMove::OnStop(Command* next) {
    if (Creature* creature = mCreature.Get()) {
        creature->SetIsMoving(false);
        creature->OnMoveCommandStop(
            static_cast<std::int32_t>(mType),
            static_cast<std::int32_t>(next ? next->CommandType() : eCommandType::eInvalid));
    }
    return true;
}

void AnyCommandMove::OnEnd() {
    if (Creature* creature = mCreature.Get()) {
        creature->SetIsMoving(false);
        creature->RunAnimator(cIdleAnimationID, false, 1);
    }
    if (Creature* creature = mCreature.Get()) {
        creature->OnMoveCommandEnd(static_cast<std::int32_t>(mType));
    }
}

void AnyCommandMove::OnComplete() {
    if (Creature* creature = mCreature.Get()) {
        // The callback is bound to this command, so it must not stay on the creature once the
        // command is done.
        creature->SetMoveSpeedChangeCallback({});
    }
    AnyCommand::OnComplete();
}

}  // namespace GameLogic
