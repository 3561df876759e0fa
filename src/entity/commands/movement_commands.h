#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/handle.h"
#include "engine/math/vector.h"

namespace GameLogic {

class Command;
class Creature;

/// The movement kinds and the move reports, which the control folder installs when the game starts. The
/// creature builds its walks, server moves and teleports through it; without it nothing moves.
class IMovementCommands {
public:
    virtual ~IMovementCommands() = default;

    /// Null until installed.
    static IMovementCommands* Installed();
    static void Install(IMovementCommands* commands);

    /// A straight slide to a point the server reported.
    virtual engine::Shared<Command> ServerMove(Creature& creature, engine::Vector3 target) = 0;
    /// A walk along the creature's navigation path, found already, to `target`.
    virtual engine::Shared<Command> PathWalk(Creature& creature, engine::Vector3 target) = 0;
    /// A teleport played as a behaviour tree to (x, 0, z); `isTrain` makes it a train ride.
    virtual engine::Shared<Command> Teleport(Creature& creature, float x, float z, int extraID,
                                             int behaviorID, int dir, bool isTrain) = 0;
    /// Where a path walk goes; none for any other command.
    virtual std::optional<engine::Vector3> PathWalkTarget(const Command& command) const = 0;
    /// Has a path walk report its walk to the next path node from `start`; nothing for another command.
    virtual void SendNextPos(Command& command, engine::Vector3 start) = 0;

    // Move reports, positions in metres.
    virtual void MovePlayer(engine::Vector3 source, engine::Vector3 target) = 0;
    virtual void MovePet(std::int64_t pet, engine::Vector3 source, engine::Vector3 target) = 0;
    /// Degrees of yaw.
    virtual void Turn(std::uint16_t direction) = 0;
};

}  // namespace GameLogic
