/*
 * Multiplies a damped look-at offset onto a bone's rotation in the late step while enabled. Waking
 * settles the bone and the point; LateStep then derives target angles and eases the current ones
 * towards them. Angles and velocity carry over between frames, but the bone must be posed afresh
 * each time, or the offsets would add up.
 */
#include "camera/motion/look_at_bone.h"

#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameLogic {

REGISTER_CLASS(LookAtBone, engine::Component);

void LookAtBone::Describe(engine::Type<LookAtBone>& type) {
    type.Field("m_Root", &LookAtBone::m_Root)
        .Field("m_LookAt", &LookAtBone::m_LookAt)
        .Field("m_currentVelocity", &LookAtBone::m_currentVelocity)
        .Field("m_restoreSmootTime", &LookAtBone::m_restoreSmootTime)
        .Field("m_lookAtSmootTime", &LookAtBone::m_lookAtSmootTime)
        .Field("m_angleMin", &LookAtBone::m_angleMin)
        .Field("m_angleMax", &LookAtBone::m_angleMax)
        .Field("m_constraintAngle", &LookAtBone::m_constraintAngle)
        .Field("m_constraintX", &LookAtBone::m_constraintX)
        .Field("m_smootTime", &LookAtBone::m_smootTime)
        .Field("m_targetAngle", &LookAtBone::m_targetAngle)
        .Field("m_currentAngle", &LookAtBone::m_currentAngle)
        // A template switches the turning on by authoring this true.
        .Field("m_enable", &LookAtBone::m_enable)
        .Method<bool>("EnableLookAt", &LookAtBone::EnableLookAt);
}

// The first camera in the list with such a child wins, and a point already set is kept. The bone
// is not searched for, so set it before waking, or set it later and call EnableLookAt(true).
void LookAtBone::Initialze() {
    if (!m_LookAt) {
        for (engine::Camera* camera : engine::Camera::All()) {
            if (const auto point = camera->GetTransform().FindChild("VP_LOOKAT")) {
                m_LookAt = point;
                break;
            }
        }
    }
    if (!m_LookAt || !m_Root) {
        m_enable = false;
        SetEnabled(false);
    }
}

void LookAtBone::EnableLookAt(bool en) {
    m_enable = en;
    SetEnabled(en);
}

void LookAtBone::LateStep() {
    if (!m_enable || !m_Root || !m_LookAt) {
        return;
    }
    constexpr float kHalfTurn = 180;
    const engine::Vector3 direction = engine::Normalized(m_LookAt->Position() - m_Root->Position());
    const engine::Vector3 forward = m_Root->Forward();
    engine::Vector3 angles =
        engine::ToEuler(engine::FromToRotation({forward.z, -forward.y, -forward.x}, direction));
    if (m_constraintAngle) {
        // An angle above 180 becomes its negative equivalent, so that the limits can be compared:
        // 350 becomes -10.
        for (int axis = 0; axis < 3; ++axis) {
            angles[axis] -= angles[axis] > kHalfTurn ? 2 * kHalfTurn : 0;
        }
    }
    // The axes are permuted and negated: a wrapped y of -10 gives a target x of 10, inside the
    // default -72 to 15, while -20 gives 20 and sends the target back to zero.
    m_targetAngle = {-angles.y, -angles.z, -angles.x};
    m_smootTime = m_lookAtSmootTime;
    if (m_constraintAngle && m_constraintX &&
        (m_targetAngle.x < m_angleMin.x || m_targetAngle.x > m_angleMax.x)) {
        m_targetAngle = engine::Vector3(0);
        m_smootTime = m_restoreSmootTime;
    }
    m_currentAngle = engine::SmoothDamp(m_currentAngle, m_targetAngle, m_currentVelocity, m_smootTime,
                                        engine::Time::Delta());
    m_Root->SetRotation(m_Root->Rotation() * engine::FromEuler(m_currentAngle));
}

}  // namespace GameLogic
