/*
 * Restarts one node out of a described list by switching it off and on again, chosen by its index.
 */
#include "actor/anim/actor_particle_control.h"

#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace ActorAnimator {

REGISTER_CLASS(ActorParticleControl, engine::Component);

void ActorParticleControl::Describe(engine::Type<ActorParticleControl>& type) {
    type.Field("ActiveControllers", &ActorParticleControl::ActiveControllers)
        .Method<int>("ResetActiveObjcet", &ActorParticleControl::ResetActiveObjcet);
}

void ActorParticleControl::ResetActiveObjcet(int index) {
    const engine::Handle<engine::Node>& entry = engine::At(ActiveControllers, index);
    if (!entry) {
        return;
    }
    // Activating a node that is already active would change nothing, so it is switched off first;
    // an inactive one needs only the second step.
    if (entry->ActiveSelf()) {
        entry->SetActive(false);
    }
    entry->SetActive(true);
}

}  // namespace ActorAnimator
