#include "camera/triggers/grass_motion.h"

#include "engine/math/rotation.h"
#include "engine/math/scalar.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace GameLogic {

REGISTER_CLASS(GrassMotion, LocalTrigger);
REGISTER_CLASS(GrassPusher, TriggerContact);

void GrassMotion::Describe(engine::Type<GrassMotion>& type) {
    type.Field("MaxAngle", &GrassMotion::MaxAngle);
}

void GrassMotion::OnEnter(ITriggerContact& contact) {
    LocalTrigger::OnEnter(contact);
    SetEnabled(true);
}

void GrassMotion::OnLeave(ITriggerContact& contact) {
    LocalTrigger::OnLeave(contact);
    SetEnabled(false);
    GetTransform().SetLocalRotation({});
}

void GrassMotion::OnTouchingSelf(ITriggerContact& contact) {
    const engine::Vector3 away = contact.ContactTransform().Position() - GetTransform().Position();
    // A radius of 0 leaves nothing to bend within.
    const float reach = mTriggerRadius > 0 ? 1 - glm::length(away) / mTriggerRadius : 0;
    const float amount = engine::Clamp01(reach);
    const engine::Vector3 axis = glm::cross(engine::Normalized(away), engine::kUp);
    // At the very centre there is no direction to bend in.
    const bool has_axis = engine::SquaredLength(axis) > 0;
    GetTransform().SetRotation(has_axis ? engine::AngleAxis(amount * MaxAngle, axis) : engine::Quaternion());
}

void GrassPusher::Describe(engine::Type<GrassPusher>& type) {
    type.Field("mGridEventSystem", &GrassPusher::mGridEventSystem);
}

void GrassPusher::DidWake() {
    if (mGridEventSystem) {
        mGridEventSystem->TriggerContacts.emplace_back(this);
    }
}

void GrassPusher::WillDestroy() {
    // The grid would go on checking a contact that is gone.
    if (mGridEventSystem) {
        mGridEventSystem->RemoveContact(*this);
    }
}

}  // namespace GameLogic
