/*
 * Holds the one process-wide pointer to the installed movement commands; Install overwrites it,
 * and passing null uninstalls them.
 */
#include "entity/commands/movement_commands.h"

#include "engine/base/immortal.h"

namespace GameLogic {

namespace {

IMovementCommands*& InstalledCommands() {
    return engine::Immortal<IMovementCommands*>();
}

}  // namespace

IMovementCommands* IMovementCommands::Installed() {
    return InstalledCommands();
}

void IMovementCommands::Install(IMovementCommands* commands) {
    InstalledCommands() = commands;
}

}  // namespace GameLogic
