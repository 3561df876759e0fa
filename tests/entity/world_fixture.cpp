/*
 * Registers WorldCreature as a Creature, outside the header that tests include.
 */
#include "world_fixture.h"

#include "engine/scene/types/type.h"

namespace GameLogic::testing_world {

REGISTER_CLASS(WorldCreature, Creature);

}  // namespace GameLogic::testing_world
