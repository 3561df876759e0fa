/*
 * Moves a point after a target by blending its velocity towards the remaining gap plus a share of
 * the target's estimated speed, keeping the state from call to call.
 */
#include "camera/paths/smooth_follower_obj.h"

#include <algorithm>

#include "engine/base/time.h"

namespace CameraPathFunc {

engine::Vector3 SmoothFollowerObj::Update(engine::Vector3 targetPositionNew, float deltaTime) {
    // A frame of no time would divide by zero and leave the follower NaN for good.
    if (!(deltaTime > 0)) {
        return position;
    }
    const engine::Vector3 target_velocity = (targetPositionNew - targetPosition) / deltaTime;
    targetPosition = targetPositionNew;
    // The weight of the new velocity: 0.02 s with a smoothing time of 0.5 gives 0.04. The cap of 1
    // keeps a long frame from weighting the old velocity negatively.
    const float k = smoothingTime > 0 ? std::min(1.0f, deltaTime / smoothingTime) : 1.0f;
    velocity = velocity * (1 - k) + (targetPosition + target_velocity * prediction - position) * k / 2.0f;
    // Steps by the engine's frame time, so a caller's scaled deltaTime changes the blending but
    // not the length of the step.
    position += velocity * engine::Time::Delta();
    return position;
}

engine::Vector3 SmoothFollowerObj::Update(engine::Vector3 targetPositionNew, float deltaTime, bool reset) {
    if (!reset) {
        return Update(targetPositionNew, deltaTime);
    }
    targetPosition = position = targetPositionNew;
    velocity = engine::Vector3(0);
    return position;
}

}  // namespace CameraPathFunc
