#pragma once

#include <cstdint>

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace ActorSystem {
class Actor;
}

namespace GameLogic {

/// How an actor model's body takes part in physical contact.
enum class eActorPhysicType : std::int32_t {
    eNone = 0,
    ePusher = 1,
    eBlock = 2,
    eTrigger = 3,
    eProjectile = 4,
};

/// A contact hook on an actor model's body. Contacts carry no behaviour: the hooks only mark the body.
class ActorPhysicBase : public engine::Component {
public:
    static void Describe(engine::Type<ActorPhysicBase>& type);

    engine::Handle<ActorSystem::Actor> mOwner;
};

class ActorPhysicPusher : public ActorPhysicBase {
public:
    static void Describe(engine::Type<ActorPhysicPusher>& /*type*/) {}
};

class ActorPhysicTrigger : public ActorPhysicBase {
public:
    static void Describe(engine::Type<ActorPhysicTrigger>& /*type*/) {}
};

/// The punch reaction of an actor model; a punch moves nothing.
class ActorPunchHandler : public engine::Component {
public:
    enum class PunchTypes : std::int32_t {
        eWHITTEN = 0,
        ePOSITION = 1,
        eSCALE = 2,
        eROTATION = 3,
    };

    static void Describe(engine::Type<ActorPunchHandler>& type);

    void DoPunch(std::int32_t /*bestmatch*/) {}

    engine::Handle<ActorSystem::Actor> _owner;
};

}  // namespace GameLogic
