/*
 * Flies its node at a moving target and destroys the effect on arrival or once the target is lost.
 * DidStart places the node at startPos, so that must be set beforehand; each FrameStep then turns
 * towards the target, moves and checks the distance left.
 */
#include "effects/lines/track_action.h"

#include "effects/effect_object.h"
#include "engine/base/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"

namespace GameEffects {

REGISTER_CLASS(TrackAction, engine::Component);

void TrackAction::Describe(engine::Type<TrackAction>& type) {
    type.Field("startPos", &TrackAction::startPos)
        .Field("target_Transform", &TrackAction::target_Transform)
        .Field("speed", &TrackAction::speed)
        .Field("effectObj", &TrackAction::effectObj)
        .Field("OverDistance", &TrackAction::OverDistance);
}

void TrackAction::DidStart() {
    this_transform = GetTransform();
    this_transform->SetPosition(startPos);
}

void TrackAction::FrameStep() {
    // A creature killed but not yet back in its pool ends the flight too.
    const engine::Handle<GameLogic::Creature> creature = targetObj.IsVaild() ? targetObj.Object() : nullptr;
    if (!targetObj.IsVaild() || !target_Transform || (creature && creature->IsKilled())) {
        EndEffect();
        return;
    }
    const engine::Vector3 target = target_Transform->Position();
    this_transform->LookAt(target);
    // A step never passes the target: at speed 10, a frame of 0.02 seconds moves at most 0.2.
    const engine::Vector3 position =
        engine::MoveTowards(this_transform->Position(), target, speed * engine::Time::Delta());
    this_transform->SetPosition(position);
    // The comparison is strict, so OverDistance must be above 0 for an arrival to count, even
    // exactly on the target.
    if (glm::length(target - position) < OverDistance) {
        EndEffect();
    }
}

void TrackAction::EndEffect() {
    if (effectObj) {
        effectObj->DestroyEffect();
    }
}

}  // namespace GameEffects
