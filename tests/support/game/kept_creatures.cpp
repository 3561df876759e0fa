// What the creature kinds keep for the life of the process, put back after every test as it stood before
// the first.

#include "creatures/pets/battle_pets.h"
#include "entity/commands/movement_commands.h"
#include "support/engine/fresh_start.h"

namespace support {
namespace {

// The pets that scripts registered for battle, by position too.
[[maybe_unused]] const bool kPetsForgotten = AfterEachTest(&GameLogic::BattlePets::ForgetAllPets);

// The movement commands that a test installed, as start-up would.
[[maybe_unused]] const bool kMovementKept =
    KeepThrough(&GameLogic::IMovementCommands::Installed, &GameLogic::IMovementCommands::Install);

}  // namespace
}  // namespace support
