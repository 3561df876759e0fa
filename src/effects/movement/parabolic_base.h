#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}

namespace GameEffects {

/// Throws its node from one point to another on a parabola that takes `time` seconds, turned along its
/// flight. The template or an animation calls `Fire`; the flight goes on past the second point until the
/// node is gone.
class ParabolicBase : public engine::Component {
public:
    static void Describe(engine::Type<ParabolicBase>& type);

    void Fire();

    /// Seconds of flight from `pointA` to `pointB`.
    float time = 3;
    engine::Handle<engine::Transform> pointA;
    engine::Handle<engine::Transform> pointB;
    /// Gravity along y, in world units a second squared.
    float g = -10;
    engine::Vector3 speed{0};
    engine::Vector3 Gravity{0};
    /// Seconds since it was fired.
    float dTime = 0;
    engine::Vector3 dir{0};

private:
    void FrameStep() override;

    bool m_fired = false;
};

}  // namespace GameEffects
