/*
 * Registers the fixture's two component classes with their engine base classes.
 */
#include "walk_fixture.h"

#include "engine/scene/types/type.h"

namespace GameLogic::testing_walk {

REGISTER_CLASS(Walker, Creature);
REGISTER_CLASS(CameraRoot, engine::Component);

}  // namespace GameLogic::testing_walk
