/*
 * Keeps the selection marker on its target. SetTarget stores the target and enables the component;
 * each late step then copies the target's position and the camera's yaw, or disables the component
 * once the target is no longer valid.
 */
#include "entity/decorations/entity_selector.h"

#include "camera/rig/map_camera.h"
#include "effects/particles/shared_particle_effects.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "scene/grid/grid_map.h"

namespace GameLogic {

REGISTER_CLASS(EntitySelector, engine::Component);

void EntitySelector::Describe(engine::Type<EntitySelector>& type) {
    type.Field("AngleOffset", &EntitySelector::AngleOffset)
        .Field("PositionOffset", &EntitySelector::PositionOffset)
        .Field("m_DetectGroundNormal", &EntitySelector::m_DetectGroundNormal);
}

void EntitySelector::DidWake() {
    TargetEffect = GetComponent<GameEffects::SingletonEffectController>();
}

void EntitySelector::SetTarget(const CreaturePtr& target) {
    // Stored before enabling, since a late step that finds no valid target switches the marker off
    // again.
    TargetPtr = target;
    SetEnabled(true);
    if (TargetEffect) {
        TargetEffect->Wakeup();
    }
}

bool EntitySelector::IsTarget(const Creature& creature) const {
    const engine::Handle<Creature> target = TargetPtr.Object();
    return target && target.Get() == &creature;
}

void EntitySelector::LateStep() {
    // Without a map camera the whole step is skipped, including the check that hides the marker.
    const engine::Handle<MapCamera> camera = MapCamera::Instance();
    if (!camera) {
        return;
    }
    // Must come before the target's transform is read below.
    if (!TargetPtr.IsVaildSafe()) {
        SetEnabled(false);
        if (TargetEffect) {
            TargetEffect->Sleep();
        }
        return;
    }
    const engine::Vector3 position = TargetPtr.ThisTransform().Position();
    engine::Transform& transform = GetTransform();
    // A camera yaw of 30 with an offset of 45 turns the marker to 75 degrees.
    const float yaw = camera->GetTransform().EulerAngles().y + AngleOffset;
    transform.SetRotation(engine::AngleAxis(yaw, {0, 1, 0}));
    transform.SetPosition(position + PositionOffset);
    if (!m_DetectGroundNormal) {
        return;
    }
    if (const std::optional<engine::RaycastHit> hit =
            AStarPathFinder::GridMap::Instance().DetectGroundRaycastHit(position.x, position.z)) {
        // The yaw has to be set first: the tilt turns the marker's present up axis onto the ground
        // normal and is applied on top of that yaw. On level ground it changes nothing.
        const engine::Quaternion tilt = engine::FromToRotation(transform.Up(), hit->normal);
        transform.SetRotation(tilt * transform.Rotation());
    }
}

}  // namespace GameLogic
