/*
 * Makes the movement commands that creatures ask for through an interface, and forwards their move
 * reports to the move control. The factories return a command that is initialised but not started,
 * left for the caller to run. The methods that take an existing command check its type first and
 * act on path walks only.
 */
#include "control/commands/movement_command_kinds.h"

#include "control/commands/any_command_move.h"
#include "control/commands/teleport_command.h"
#include "control/commands/walk_nav_mesh_command.h"
#include "control/move_control.h"
#include "engine/base/immortal.h"

namespace GameLogic {

void MovementCommandKinds::Install() {
    // The interface receives a bare address, so the object must stay alive as long as creatures
    // may ask it for commands.
    IMovementCommands::Install(&engine::Immortal<MovementCommandKinds>());
}

engine::Shared<Command> MovementCommandKinds::ServerMove(Creature& creature, engine::Vector3 target) {
    const engine::Shared<AnyCommandMove> command = AnyCommandMove::Create();
    command->Init(creature, cServerMoveBehavior, static_cast<int>(eCommandPriority::eWalk), target, 0, -1);
    return command;
}

engine::Shared<Command> MovementCommandKinds::PathWalk(Creature& creature, engine::Vector3 target) {
    const engine::Shared<WalkNavMeshCommand> command = WalkNavMeshCommand::Create();
    command->Init(creature, cPathWalkBehavior, static_cast<int>(eCommandPriority::eWalk), target);
    return command;
}

engine::Shared<Command> MovementCommandKinds::Teleport(Creature& creature, float x, float z, int extraID,
                                                       int behaviorID, int dir, bool isTrain) {
    const engine::Shared<TeleportCommand> command = TeleportCommand::Create();
    // Only the plane position is given, so the height is passed as 0. Unlike the two walks, a
    // teleport gets priority 0 rather than eWalk.
    command->Init(creature, behaviorID, 0, engine::Vector3(x, 0, z), extraID, dir, isTrain);
    return command;
}

std::optional<engine::Vector3> MovementCommandKinds::PathWalkTarget(const Command& command) const {
    if (command.CommandType() != eCommandType::eWalkNavMeshCommand) {
        return std::nullopt;
    }
    // The type test above makes this cast valid; a reference cast to the wrong class would throw
    // std::bad_cast.
    return dynamic_cast<const WalkNavMeshCommand&>(command).TargetPosition();
}

void MovementCommandKinds::SendNextPos(Command& command, engine::Vector3 start) {
    if (command.CommandType() == eCommandType::eWalkNavMeshCommand) {
        dynamic_cast<WalkNavMeshCommand&>(command).SendToServer(start);
    }
}

void MovementCommandKinds::MovePlayer(engine::Vector3 source, engine::Vector3 target) {
    GameState::MoveControl::Instance().Req_MovePlayer(source, target);
}

void MovementCommandKinds::MovePet(std::int64_t pet, engine::Vector3 source, engine::Vector3 target) {
    GameState::MoveControl::Instance().Req_MovePet(pet, source, target);
}

void MovementCommandKinds::Turn(std::uint16_t direction) {
    GameState::MoveControl::Instance().Req_Turn(direction);
}

}  // namespace GameLogic
