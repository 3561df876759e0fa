#include "effects/lines/track_action.h"

#include "effects/effect_object.h"
#include "engine/base/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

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
    // TODO(entity): a creature that has been killed but not yet recycled should end the flight too; entity/
    // is to fill in a small listener declared here that answers whether it is killed.
    if (!targetObj.IsVaild() || !target_Transform) {
        EndEffect();
        return;
    }
    const engine::Vector3 target = target_Transform->Position();
    this_transform->LookAt(target);
    const engine::Vector3 position =
        engine::MoveTowards(this_transform->Position(), target, speed * engine::Time::Delta());
    this_transform->SetPosition(position);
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
