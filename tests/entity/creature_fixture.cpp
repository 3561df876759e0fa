/*
 * Registers TestCreature under Creature in one source file, not in the shared header.
 */
#include "creature_fixture.h"

#include "engine/scene/types/type.h"

namespace GameLogic::testing_creatures {

REGISTER_CLASS(TestCreature, Creature);

}  // namespace GameLogic::testing_creatures
