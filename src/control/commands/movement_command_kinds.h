#pragma once

#include "entity/commands/movement_commands.h"

namespace GameLogic {

/// The creature's movement kinds and its move reports to the server.
class MovementCommandKinds final : public IMovementCommands {
public:
    /// Behaviour ids that the walking kinds keep; no tree runs for them.
    static constexpr int cServerMoveBehavior = 100;
    static constexpr int cPathWalkBehavior = 105;

    /// Makes the creatures use these kinds; the game does it once at start-up.
    static void Install();

    engine::Shared<Command> ServerMove(Creature& creature, engine::Vector3 target) override;
    engine::Shared<Command> PathWalk(Creature& creature, engine::Vector3 target) override;
    engine::Shared<Command> Teleport(Creature& creature, float x, float z, int extraID, int behaviorID,
                                     int dir, bool isTrain) override;
    std::optional<engine::Vector3> PathWalkTarget(const Command& command) const override;
    void SendNextPos(Command& command, engine::Vector3 start) override;
    void MovePlayer(engine::Vector3 source, engine::Vector3 target) override;
    void MovePet(std::int64_t pet, engine::Vector3 source, engine::Vector3 target) override;
    void Turn(std::uint16_t direction) override;
};

}  // namespace GameLogic
