/*
 * Throws a node from one point towards another by solving for the starting velocity once in Fire
 * and then adding gravity's share in each frame. Nothing moves until Fire has succeeded, and
 * firing again restarts the flight from the first point.
 */
#include "effects/movement/parabolic_base.h"

#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace GameEffects {

REGISTER_CLASS(ParabolicBase, engine::Component);

void ParabolicBase::Describe(engine::Type<ParabolicBase>& type) {
    type.Field("time", &ParabolicBase::time)
        .Field("pointA", &ParabolicBase::pointA)
        .Field("pointB", &ParabolicBase::pointB)
        .Field("g", &ParabolicBase::g)
        .Method("Fire", &ParabolicBase::Fire);
}

void ParabolicBase::Fire() {
    // Checked before any state changes, since the time is a divisor below.
    if (time <= 0) {
        throw engine::ArithmeticError("{0}: a flight of {1} seconds", GetNode().Name(), time);
    }
    const engine::Vector3 from = engine::Require(pointA, GetNode()).Position();
    const engine::Vector3 distance = engine::Require(pointB, GetNode()).Position() - from;
    GetTransform().SetPosition(from);
    // For 6 units along x at equal height, time 2 and g -10, this gives (3, 10, 0): the rise stops
    // after 1 second and y is back at its start after 2.
    speed = {distance.x / time, distance.y / time - g * time / 2, distance.z / time};
    Gravity = engine::Vector3(0);
    dTime = 0;
    m_fired = true;
}

void ParabolicBase::FrameStep() {
    if (!m_fired) {
        return;
    }
    const float delta = engine::Time::Delta();
    dTime += delta;
    Gravity.y = g * dTime;
    dir = speed + Gravity;
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + dir * delta);
    // A zero velocity has no direction to look along, so the last rotation stays.
    if (dir != engine::Vector3(0)) {
        transform.SetRotation(engine::LookRotation(dir, engine::kUp));
    }
}

}  // namespace GameEffects
