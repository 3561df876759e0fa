#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}

namespace GameLogic {

/// Turns a bone, typically a head, towards a look-at point after the animation has posed it, and eases it
/// back when the point leaves the allowed range.
class LookAtBone final : public engine::Component {
public:
    static void Describe(engine::Type<LookAtBone>& type);

    /// Looks for a "VP_LOOKAT" child of an enabled camera when no point is set, and switches off without
    /// a point or a bone.
    void Initialze();
    void EnableLookAt(bool en);
    void SetRootBone(engine::Handle<engine::Transform> root) { m_Root = root; }
    engine::Vector3 CurrentAngle() const { return m_currentAngle; }

    engine::Handle<engine::Transform> m_Root;
    engine::Handle<engine::Transform> m_LookAt;
    float m_restoreSmootTime = 0.5f;
    float m_lookAtSmootTime = 0.3f;
    engine::Vector3 m_angleMin{-72, -12, 5};
    engine::Vector3 m_angleMax{15, -12, 11};
    bool m_constraintAngle = true;
    bool m_constraintX = true;

private:
    void DidWake() override { Initialze(); }
    void LateStep() override;

    engine::Vector3 m_currentVelocity{0};
    float m_smootTime = 0.3f;
    engine::Vector3 m_targetAngle{0};
    engine::Vector3 m_currentAngle{0};
    bool m_enable = false;
};

}  // namespace GameLogic
