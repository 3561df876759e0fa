/*
 * Stamps a deadline at construction, which Apply tests strictly: a walk built at unscaled 10.0 is
 * still replayed at 10.5 and refused after it.
 */
#include "control/commands/tail_command.h"

#include "engine/base/time.h"
#include "entity/creature/creature.h"

namespace GameLogic {

TailCommand::TailCommand(eCommandType t, engine::Vector3 p0)
    : type(t), param0(p0), duetimeout(engine::Time::Unscaled() + TIMEOUT) {}

bool TailCommand::Apply(Creature& creature) const {
    if (engine::Time::Unscaled() > duetimeout || type != eCommandType::eWalkCommand) {
        return false;
    }
    return creature.Walk(param0, Command::cWalkAnimationID);
}

}  // namespace GameLogic
