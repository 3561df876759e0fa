/*
 * Moves a creature one ground step per update toward the current path node and, once there, takes
 * the next node from the path object until none is left. Update runs OnStart itself on its first
 * call. NextPathNode sets the node that DoMove steps toward and reports that leg, so the server
 * hears of the same target. A failed start sets mHasError, which makes Update return eFail and
 * OnEnd report a standing creature. The walker registration and the speed callback made in OnAwake
 * are undone in OnComplete.
 */
#include "control/commands/walk_nav_mesh_command.h"

#include <algorithm>

#include "camera/story/story_system.h"
#include "control/commands/ground_step.h"
#include "control/player/player_avatar_control.h"
#include "engine/base/time.h"
#include "engine/scene/transform.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "scene/helpers/nav_mesh_path_ex.h"

namespace GameLogic {

namespace {

/// The squared ground distance within which a stopped walker stands at its destination.
constexpr float kArrivedSqr = 0.0001f;

// A default speed of 0 or less gives the maximum, which keeps the division away from zero.
float SpeedRatio(const Creature& creature) {
    return creature.DefaultMoveSpeed() > 0 ? creature.MoveSpeed() / creature.DefaultMoveSpeed()
                                           : Command::cMaxAnimtorSpeed;
}

float AnimatorSpeedOf(const Creature& creature) {
    // Speed 6 on a default of 4 asks for 1.5, which is then held between the two limits.
    return std::clamp(SpeedRatio(creature), Command::cMinAnimtorSpeed, Command::cMaxAnimtorSpeed);
}

}  // namespace

WalkNavMeshCommand::WalkNavMeshCommand() : AnyCommand(eCommandType::eWalkNavMeshCommand) {}

engine::Shared<WalkNavMeshCommand> WalkNavMeshCommand::Create() {
    return CommandPool::Spawn<WalkNavMeshCommand>(eCommandType::eWalkNavMeshCommand);
}

void WalkNavMeshCommand::Init(Creature& cc, int id, int p, engine::Vector3 tp) {
    AnyCommand::Init(cc, id, p, 0);
    mTargetPosition = tp;
    transform = cc.ThisTransform();
    m_path = engine::ShareOf(cc.NavMeshPathEx());
}

void WalkNavMeshCommand::OnAwake() {
    Creature* creature = mCreature.Get();
    if (!creature) {
        return;
    }
    EntityUtils::RegWalker(*creature);
    MoveSpeed = creature->MoveSpeed();
    TurnSpeed = creature->TurnSpeed();
    AnimtorSpeed = AnimatorSpeedOf(*creature);
    // The callback points at this command, so it has to be cleared before the command is given up;
    // OnComplete does that.
    creature->SetMoveSpeedChangeCallback({this, &WalkNavMeshCommand::OnSpeedChanged});
    creature->SetIsMoving(true);
}

void WalkNavMeshCommand::OnStart() {
    if (!mCreature) {
        return;
    }
    // No walk starts while the story system plays a jump; the error flag turns this same update
    // into eFail.
    if (StorySystem::Instance().IsPlayJump()) {
        mHasError = true;
        return;
    }
    const eCommandState first = NextPathNode();
    // On the first request even eSuccess is an error: the path had no node to walk to.
    if (first == eCommandState::eFail || first == eCommandState::eSuccess) {
        mHasError = true;
        return;
    }
    mHasError = false;
    // The report may have reached a script that stopped the walk.
    Creature* creature = mCreature.Get();
    if (!creature) {
        return;
    }
    // A walk that follows another walk only adjusts the speed and does not ask for the animation
    // again.
    if (creature->CurrentAnimationID() == cWalkAnimationID) {
        creature->SetAnimatorSpeed(AnimtorSpeed);
    } else {
        creature->RunAnimator(cWalkAnimationID, false, AnimtorSpeed);
    }
    creature->OnMoveCommandStart(static_cast<std::int32_t>(mType), mTargetPosition);
}

eCommandState WalkNavMeshCommand::Update() {
    if (Creature* creature = mCreature.Get()) {
        // Read on each update, so a changed speed counts from the next step; TurnSpeed keeps its
        // value from OnAwake.
        MoveSpeed = creature->MoveSpeed();
    }
    if (!mIsStarted) {
        mIsStarted = true;
        OnStart();
    }
    // Fetched again, since OnStart can reach scripts that remove the creature.
    Creature* creature = mCreature.Get();
    if (!creature || mHasError) {
        mCommandState = eCommandState::eFail;
        return mCommandState;
    }
    if (DoMove(*creature)) {
        mCommandState = eCommandState::eRunning;
        // With SyncTime 1 and the last report at 20.0, the next one goes out on the first walking
        // update after 21.0.
        if (SyncTime > 0 && engine::Time::Now() - LastSyncTime > SyncTime) {
            SendToServer(creature->GetPosition3D());
        }
    } else {
        // Reaching a node picks the next one in the same update; the step toward it waits for the
        // following update.
        mCommandState = NextPathNode();
    }
    return mCommandState;
}

bool WalkNavMeshCommand::DoMove(Creature& creature) {
    if (StepOnGround(creature, NextPos2D, MoveSpeed * engine::Time::Delta())) {
        return true;
    }
    // The step works on the flattened point, so this puts the creature at the node's full
    // position, height included.
    creature.ThisTransform().SetPosition(NextPos);
    return false;
}

eCommandState WalkNavMeshCommand::NextPathNode() {
    if (!m_path) {
        return eCommandState::eFail;
    }
    engine::Vector3 next{0, 0, 0};
    // True means that the path has run out; `next` is not used then.
    if (m_path->MoveToNextNode(next)) {
        return eCommandState::eSuccess;
    }
    // Stored before the report below, because SendToServer reads NextPos as the target.
    NextPos = next;
    NextPos2D = engine::Flattened(next);
    Creature* creature = mCreature.Get();
    if (!creature) {
        return eCommandState::eFail;
    }
    creature->FaceToXZ(NextPos.x, NextPos.z, TurnSpeed);
    SendToServer(creature->GetPosition3D());
    return eCommandState::eRunning;
}

void WalkNavMeshCommand::SendToServer(engine::Vector3 start) {
    LastSyncTime = engine::Time::Now();
    if (Creature* creature = mCreature.Get()) {
        creature->SendMoveToServer(start, NextPos, false);
    }
}

void WalkNavMeshCommand::OnSpeedChanged(float /*speed*/) {
    if (Creature* creature = mCreature.Get()) {
        AnimtorSpeed = AnimatorSpeedOf(*creature);
        creature->SetAnimatorSpeed(AnimtorSpeed);
    }
}

void WalkNavMeshCommand::CheckIfArrived() {
    Creature* creature = mCreature.Get();
    // The limit is squared, so it stands for 1 cm: a stop 2 cm away (0.0004) is reported, one 5 mm
    // away (0.000025) is not.
    if (creature && creature->Distance2DSqr(mTargetPosition) > kArrivedSqr) {
        creature->SendStopMoveToServer();
    }
}

bool WalkNavMeshCommand::DepartFromTeleport() const {
    const Creature* creature = mCreature.Get();
    return creature && GameState::PlayerAvatarControl::IsPlayer(*creature) &&
           GameState::PlayerAvatarControl::CheckIfArrivedTeleport();
}

bool WalkNavMeshCommand::OnStop(Command* next) {
    if (Creature* creature = mCreature.Get()) {
        creature->SetIsMoving(false);
    }
    if (next) {
        const eCommandType next_type = next->CommandType();
        // A following walk of this kind reports its own first leg, so no stop is sent between the
        // two.
        if (next_type != eCommandType::eWalkNavMeshCommand) {
            CheckIfArrived();
        }
        if (Creature* creature = mCreature.Get()) {
            creature->OnMoveCommandStop(static_cast<std::int32_t>(mType),
                                        static_cast<std::int32_t>(next_type));
        }
        return true;
    }
    // With no next command, a departure by teleport skips both the stop report and the stop
    // notification.
    if (DepartFromTeleport()) {
        return true;
    }
    CheckIfArrived();
    if (Creature* creature = mCreature.Get()) {
        creature->OnMoveCommandStop(static_cast<std::int32_t>(mType),
                                    static_cast<std::int32_t>(eCommandType::eInvalid));
    }
    return true;
}

void WalkNavMeshCommand::OnEnd() {
    if (Creature* creature = mCreature.Get(); creature && mHasError) {
        const engine::Vector3 position = creature->GetPosition3D();
        // Start and target are the same point, which tells the server that the creature is not
        // going anywhere.
        creature->SendMoveToServer(position, position, false);
    }
    const bool departed = DepartFromTeleport();
    Creature* creature = mCreature.Get();
    if (!creature) {
        return;
    }
    creature->SetIsMoving(false);
    // Idle is not played over a teleport departure or a joystick walk.
    if (!departed && !GameState::PlayerAvatarControl::IsJoyMove()) {
        creature->RunAnimator(cIdleAnimationID, false, 1);
    }
    creature->OnMoveCommandEnd(static_cast<std::int32_t>(mType));
}

void WalkNavMeshCommand::OnComplete() {
    if (Creature* creature = mCreature.Get()) {
        creature->SetMoveSpeedChangeCallback({});
        EntityUtils::UnRegWalker(*creature);
    }
    m_path = nullptr;
    AnyCommand::OnComplete();
}

}  // namespace GameLogic
