#pragma once

#include "engine/math/vector.h"

namespace CameraPathFunc {

/// Follows a moving point with a lag and a little prediction of where it goes.
class SmoothFollowerObj {
public:
    explicit SmoothFollowerObj(float smoothing_time, float prediction = 1)
        : smoothingTime(smoothing_time), prediction(prediction) {}

    /// With no time passed, or less, nothing moves and the position is returned as it is.
    engine::Vector3 Update(engine::Vector3 targetPositionNew, float deltaTime);
    /// With `reset`, jumps onto the point and stops.
    engine::Vector3 Update(engine::Vector3 targetPositionNew, float deltaTime, bool reset);

    engine::Vector3 GetPosition() const { return position; }
    engine::Vector3 GetVelocity() const { return velocity; }

private:
    engine::Vector3 targetPosition{0};
    engine::Vector3 position{0};
    engine::Vector3 velocity{0};
    float smoothingTime;
    float prediction;
};

}  // namespace CameraPathFunc
