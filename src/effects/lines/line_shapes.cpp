/*
 * Places the points between the ends of a line, jittered at random or along a sine. Both functions
 * read the ends from the span, build a LineFrame from them, and rebuild each middle point from an
 * even interpolation plus offsets along the frame's axes, so former middle positions have no
 * effect.
 */
#include "effects/lines/line_shapes.h"

#include <cmath>
#include <numbers>

#include "engine/base/random.h"
#include "engine/math/rotation.h"

namespace GameEffects {
namespace {

float Spread(float amplitude) {
    return engine::Random::Range(-amplitude, amplitude);
}

}  // namespace

LineFrame::LineFrame(engine::Vector3 first, engine::Vector3 last) {
    // The two ends must differ, since equal ends leave no direction to look along.
    const engine::Quaternion look = engine::LookRotation(engine::Normalized(last - first), engine::kUp);
    side = look * engine::kRight;
    up = look * engine::kUp;
    along = look * engine::kForward;
}

void ShapeRandomLine(std::span<engine::Vector3> points, engine::Vector3 amplitude) {
    // This also keeps front and back from being called on an empty span.
    if (points.size() < 3) {
        return;
    }
    const engine::Vector3 first = points.front();
    const engine::Vector3 last = points.back();
    const LineFrame frame(first, last);
    // Five points make four steps, so the middle ones lie at 0.25, 0.5 and 0.75 of the line.
    const auto steps = static_cast<float>(points.size() - 1);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const engine::Vector3 base = engine::Lerp(first, last, static_cast<float>(i) / steps);
        points[i] = base + frame.side * Spread(amplitude.x) + frame.up * Spread(amplitude.y) +
                    frame.along * Spread(amplitude.z);
    }
}

void ShapeWaveLine(std::span<engine::Vector3> points, float time, engine::Vector3 scale,
                   engine::Vector3 amplitude) {
    if (points.size() < 3) {
        return;
    }
    const engine::Vector3 first = points.front();
    const engine::Vector3 last = points.back();
    const LineFrame frame(first, last);
    const auto steps = static_cast<float>(points.size() - 1);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const float t = static_cast<float>(i) / steps;
        engine::Vector3 point = engine::Lerp(first, last, t);
        if (amplitude.x > 0) {
            // With time 0, scale.x 1 and amplitude.x 2, the halfway point moves by sin(pi / 2) * 2
            // = 2 to the side.
            point += frame.side * std::sin(time + t * std::numbers::pi_v<float> * scale.x) * amplitude.x;
        }
        if (amplitude.y > 0) {
            point += frame.up * std::sin(time + t * std::numbers::pi_v<float> * scale.y) * amplitude.y;
        }
        points[i] = point;
    }
}

}  // namespace GameEffects
