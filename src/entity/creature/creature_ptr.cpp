/*
 * Makes the weak handle for a creature and forwards three reads: the transform and the type go
 * through Require and raise on an ended life, while the collide-effect read answers false.
 */
#include "entity/creature/creature_ptr.h"

#include "engine/base/error.h"
#include "entity/creature/creature.h"

CreaturePtr::CreaturePtr(GameLogic::Creature& creature)
    : GameCore::WeakPtr<GameLogic::Creature>(engine::Handle<GameLogic::Creature>(&creature)) {}

engine::Transform& CreaturePtr::ThisTransform() const {
    return engine::Require(Object()).ThisTransform();
}

ConfigData::eEntityType CreaturePtr::EntityType() const {
    return engine::Require(Object()).EntityType();
}

bool CreaturePtr::IsEnableCollideEffect() const {
    const engine::Handle<GameLogic::Creature> creature = Object();
    return creature && creature->IsEnableCollideEffect();
}
