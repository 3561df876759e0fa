#include "entity/creature/creature_ptr.h"

#include "entity/creature/creature.h"

CreaturePtr::CreaturePtr(GameLogic::Creature& creature)
    : WeakPtr(engine::Handle<GameLogic::Creature>(creature)) {}

engine::Transform& CreaturePtr::ThisTransform() const {
    return Object()->ThisTransform();
}

ConfigData::eEntityType CreaturePtr::EntityType() const {
    return Object()->EntityType();
}

bool CreaturePtr::IsEnableCollideEffect() const {
    const engine::Handle<GameLogic::Creature> creature = Object();
    return creature && creature->IsEnableCollideEffect();
}
