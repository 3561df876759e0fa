/*
 * Turns or moves objects by authored speeds, or holds them to a fixed rotation or another object's
 * height. The orbiting components keep adding to an angle and rotate a radius vector by it, scaled
 * by the frame's time. The lock and the height follower work in the late step, after whatever the
 * frame step did, and one of the orbits can be switched to it.
 */
#include "camera/motion/motion_components.h"

#include <cmath>

#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace Motion {

REGISTER_CLASS(EasyRotation, engine::Component);
REGISTER_CLASS(EasyRotationAxis, engine::Component);

void EasyRotation::Describe(engine::Type<EasyRotation>& type) {
    type.Field("RotationSpeed", &EasyRotation::RotationSpeed)
        .Field("RotationSpace", &EasyRotation::RotationSpace);
}

// Multiplying on the right turns about the object's own axes, on the left about the world's. At 90
// degrees a second and a frame of 0.02 s the turn is 1.8 degrees.
void EasyRotation::Spin(engine::Transform& transform, engine::Vector3 speed, engine::Space space) {
    const engine::Quaternion turn = engine::FromEuler(speed * engine::Time::Delta());
    transform.SetRotation(space == engine::Space::Local ? transform.Rotation() * turn
                                                        : turn * transform.Rotation());
}

void EasyRotationAxis::Describe(engine::Type<EasyRotationAxis>& type) {
    type.Field("RotationSpeed", &EasyRotationAxis::RotationSpeed)
        .Field("RotationSpace", &EasyRotationAxis::RotationSpace)
        .Field("TargetTransform", &EasyRotationAxis::TargetTransform)
        .Field("AroundSpeed", &EasyRotationAxis::AroundSpeed)
        .Field("AroundRadius", &EasyRotationAxis::AroundRadius)
        .Field("AroundOffset", &EasyRotationAxis::AroundOffset)
        .Field("AroundAxis", &EasyRotationAxis::AroundAxis)
        .Field("AxisMode", &EasyRotationAxis::AxisMode)
        .Method("RotateAround", &EasyRotationAxis::RotateAround);
}

void EasyRotationAxis::DidWake() {
    // Decided once at waking, so a target lost later leaves the object where it is instead of
    // making it jump to an orbit round its parent.
    m_localMode = !TargetTransform;
}

// Each call advances the angle by a whole frame's share, so a call on top of FrameStep's speeds
// the orbit up.
void EasyRotationAxis::RotateAround() {
    m_AroundAngle += engine::Time::Delta() * AroundSpeed;
    const engine::Vector3 orbit =
        engine::AngleAxis(m_AroundAngle, AroundAxis) * engine::Vector3(0, 0, AroundRadius);
    if (m_localMode) {
        GetTransform().SetLocalPosition(orbit + AroundOffset);
    } else if (TargetTransform) {
        GetTransform().SetPosition(TargetTransform->Position() + orbit + AroundOffset);
    }
}

void EasyRotationAxis::FrameStep() {
    switch (AxisMode) {
        case enumAxisMode::eRotateAround:
            RotateAround();
            break;
        case enumAxisMode::eRotateSelfAndAround:
            RotateAround();
            EasyRotation::Spin(GetTransform(), RotationSpeed, RotationSpace);
            break;
    }
}

}  // namespace Motion

namespace GameLogic {

REGISTER_CLASS(PositionRotateAboutAxis, engine::Component);

void PositionRotateAboutAxis::Describe(engine::Type<PositionRotateAboutAxis>& type) {
    type.Field("axisVector", &PositionRotateAboutAxis::axisVector)
        .Field("mode", &PositionRotateAboutAxis::mode)
        .Field("speedAround", &PositionRotateAboutAxis::speedAround)
        .Field("radiusVect", &PositionRotateAboutAxis::radiusVect)
        .Field("startAngle", &PositionRotateAboutAxis::startAngle)
        .Field("speedSelf", &PositionRotateAboutAxis::speedSelf)
        .Field("useWorldPosition", &PositionRotateAboutAxis::useWorldPosition)
        .Field("lateUpdate", &PositionRotateAboutAxis::lateUpdate)
        .Method("RotateAround", &PositionRotateAboutAxis::RotateAround);
}

// FrameStep and LateStep test the same flag in opposite ways, so Step runs in one of them.
void PositionRotateAboutAxis::FrameStep() {
    if (!lateUpdate) {
        Step();
    }
}

void PositionRotateAboutAxis::LateStep() {
    if (lateUpdate) {
        Step();
    }
}

void PositionRotateAboutAxis::Step() {
    if (mode == RotateMode::eRotateAround) {
        RotateAround();
    } else if (mode == RotateMode::eRotateSelfAndAround) {
        RotateAround();
        engine::Transform& own = GetTransform();
        own.SetRotation(own.Rotation() * engine::AngleAxis(speedSelf * engine::Time::Delta(), engine::kUp));
    }
}

void PositionRotateAboutAxis::RotateAround() {
    const float delta = engine::Time::Delta();
    angle += delta * speedAround;
    // The flag starts true and means that the start angle is still to be applied. The first call
    // replaces the advanced angle: with a start of 30, a speed of 50 and frames of 0.02 s, the
    // angles go 30, 31, 32.
    if (m_isStartAngleSet) {
        angle = startAngle;
        m_isStartAngleSet = false;
    }
    offset = engine::AngleAxis(angle, axisVector) * radiusVect;
    engine::Transform& own = GetTransform();
    // The product that gave degrees above serves here as a distance, the furthest this call may
    // move the object. Local mode heads for the offset itself, world mode for the offset added to
    // the current position.
    const float reach = delta * speedAround;
    if (useWorldPosition) {
        own.SetPosition(engine::MoveTowards(own.Position(), own.Position() + offset, reach));
    } else {
        own.SetLocalPosition(engine::MoveTowards(own.LocalPosition(), offset, reach));
    }
}

}  // namespace GameLogic

namespace Common {

REGISTER_CLASS(RotationLocker, engine::Component);
REGISTER_CLASS(FollowPositionY, engine::Component);

void RotationLocker::Describe(engine::Type<RotationLocker>& type) {
    type.Field("LockedAngles", &RotationLocker::LockedAngles);
}

void RotationLocker::LateStep() {
    // Written in each late step, so that turns made earlier in the frame, the parent's included,
    // do not last.
    GetTransform().SetRotation(engine::FromEuler(LockedAngles));
}

void FollowPositionY::Describe(engine::Type<FollowPositionY>& type) {
    type.Field("offset", &FollowPositionY::offset)
        .Field("followNode", &FollowPositionY::followNode)
        .Field("_threshold", &FollowPositionY::_threshold);
}

void FollowPositionY::LateStep() {
    if (!followNode) {
        return;
    }
    const float height = followNode->Position().y + offset;
    // The first height is always taken: the stored one starts at the lowest float, where the difference is
    // infinite rather than a number.
    if (_preY == std::numeric_limits<float>::lowest() || std::abs(_preY - height) > _threshold) {
        // This keeps the last height taken, not last frame's, so slow drift adds up until it
        // counts. With the default 0.3 and 2.0 stored, 2.2 is ignored and 2.4 is taken in full.
        _preY = height;
        engine::Vector3 position = GetTransform().Position();
        position.y = height;
        GetTransform().SetPosition(position);
    }
}

}  // namespace Common
