/*
 * Registers the contact hooks and the punch handler with the engine's type system, and exposes the
 * owner handle of each as a field, which pusher and trigger take from their base.
 */
#include "entity/collider/actor_physic.h"

#include "actor/model/actor.h"
#include "engine/scene/types/type.h"

namespace GameLogic {

REGISTER_CLASS(ActorPhysicBase, engine::Component);
REGISTER_CLASS(ActorPhysicPusher, ActorPhysicBase);
REGISTER_CLASS(ActorPhysicTrigger, ActorPhysicBase);
REGISTER_CLASS(ActorPunchHandler, engine::Component);

void ActorPhysicBase::Describe(engine::Type<ActorPhysicBase>& type) {
    type.Field("mOwner", &ActorPhysicBase::mOwner);
}

void ActorPunchHandler::Describe(engine::Type<ActorPunchHandler>& type) {
    type.Field("_owner", &ActorPunchHandler::_owner);
}

}  // namespace GameLogic
