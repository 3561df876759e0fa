#pragma once

#include <span>

#include "engine/math/vector.h"

namespace GameEffects {

/// The axes of a line from its first point to its last: looking along it with world up as up.
struct LineFrame {
    explicit LineFrame(engine::Vector3 first, engine::Vector3 last);

    engine::Vector3 side;
    engine::Vector3 up;
    engine::Vector3 along;
};

// Both shape the points between the first and the last of `points`, which stay as they are. A line of two
// points has nothing to shape.

/// Each middle point lies on the straight line, moved by a fresh random amount within `amplitude` along
/// each axis of the line's frame.
void ShapeRandomLine(std::span<engine::Vector3> points, engine::Vector3 amplitude);
/// A sine travels along the line, sideways by `amplitude.x` and upwards by `amplitude.y`; `time` is its
/// phase and `scale` the number of half waves along the line. A part whose amplitude is not positive stays
/// flat.
void ShapeWaveLine(std::span<engine::Vector3> points, float time, engine::Vector3 scale,
                   engine::Vector3 amplitude);

}  // namespace GameEffects
