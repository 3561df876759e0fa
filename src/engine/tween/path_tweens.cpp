/*
 * Builds the tweens that punch, shake, hop or carry a transform along a path. Each public function
 * wraps a motion in Tween::Create, and the tween then calls Begin once, Length if it is
 * speed-based, and Apply for each step. Apply works out the whole value from the amount alone, so
 * steps may be skipped or run backwards. Punches and shakes fix their offsets when the tween is
 * made, while jumps and paths settle their points in Begin.
 */
#include <algorithm>
#include <cmath>

#include <glm/gtx/spline.hpp>

#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/math/rotation.h"
#include "engine/math/scalar.h"
#include "engine/tween/transform_value.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

constexpr int kMostSwings = 1000;
constexpr int kCurveSubdivisions = 10;

/// Goes through offsets from the start value, and comes to rest there again.
class SwingMotion final : public Motion {
public:
    SwingMotion(Transform& transform, TransformValue value, std::vector<Vector3> offsets)
        : m_transform(transform), m_value(value), m_offsets(std::move(offsets)) {
        // Zero at both ends turns n - 1 offsets into n swings, and brings the value back exactly
        // to where it began.
        m_offsets.insert(m_offsets.begin(), Vector3(0));
        m_offsets.emplace_back(0);
    }

    void Begin(MotionOptions) override { m_start = m_value.Of(*m_transform); }

    void Apply(float amount) override {
        // The root makes the first swings quick and the last ones slow.
        const int last = static_cast<int>(m_offsets.size()) - 1;
        const float swings = std::sqrt(Clamp01(amount)) * static_cast<float>(last);
        // At amount 1 the root gives `last` itself, so the index is held one lower and the
        // fraction becomes 1. With 4 swings, an amount of 0.25 gives 2.0: half the swings in a
        // quarter of the time.
        const int swing = std::min(Truncate(swings), last - 1);
        const float eased = Evaluate(Ease::OutQuad, swings - static_cast<float>(swing));
        m_value.Set(*m_transform, m_start + glm::mix(m_offsets[swing], m_offsets[swing + 1], eased));
    }

private:
    Handle<Transform> m_transform;
    TransformValue m_value;
    std::vector<Vector3> m_offsets;
    Vector3 m_start;
};

/// `offset` gets the number of a swing and its share of the full strength, which falls from 1 toward 0.
Tween Swing(Transform& transform, TransformValue value, float duration, int vibrato,
            const std::function<Vector3(int swing, float share)>& offset) {
    // A vibrato of 10 over 0.5 seconds gives 5 swings, and so 4 offsets with shares 1, 0.8, 0.6
    // and 0.4. With fewer than 2 swings there would be no offset at all.
    const int swings = Clamp(Truncate(static_cast<float>(vibrato) * duration), 2, kMostSwings);
    std::vector<Vector3> offsets;
    for (int swing = 0; swing < swings - 1; ++swing) {
        offsets.push_back(offset(swing, 1 - static_cast<float>(swing) / static_cast<float>(swings)));
    }
    auto motion = std::make_unique<SwingMotion>(transform, value, std::move(offsets));
    // SwingMotion does its own easing, which another on top would distort.
    return Tween::Create(transform, std::move(motion), duration).SetEase(Ease::Linear);
}

Tween Punch(Transform& transform, TransformValue value, Vector3 punch, float duration, int vibrato,
            float elasticity) {
    // Swing calls the lambda only before it returns, so capturing by reference is enough. Odd
    // swings recoil: with elasticity 0.5 and 5 swings, a punch of 1 gives 1, -0.4, 0.6, -0.2.
    return Swing(transform, value, duration, vibrato, [&](int swing, float share) {
        return punch * share * (swing % 2 == 0 ? 1 : -Clamp01(elasticity));
    });
}

class JumpMotion final : public Motion {
public:
    JumpMotion(Transform& transform, Vector3 end, float height, int hops)
        : m_transform(transform), m_end(end), m_height(height), m_hops(std::max(hops, 1)) {}

    void Begin(MotionOptions options) override {
        m_start = m_transform->Position();
        if (options.relative) {
            // The end is absolute from here on, which relies on Begin running only once.
            m_end += m_start;
        }
    }

    float Length() const override { return glm::distance(m_start, m_end); }

    void Apply(float amount) override {
        // The height factor 4 * x * (1 - x) is 0 at both ends of a hop and 1 in its middle. With 2
        // hops, an amount of 0.25 is half a hop and gives the full height.
        const float in_hop = Repeat(amount * static_cast<float>(m_hops), 1);
        m_transform->SetPosition(glm::mix(m_start, m_end, amount) +
                                 kUp * (4 * m_height * in_hop * (1 - in_hop)));
    }

private:
    Handle<Transform> m_transform;
    Vector3 m_start;
    Vector3 m_end;
    float m_height;
    int m_hops;
};

class PathMotion final : public Motion {
public:
    PathMotion(Transform& transform, Space space, std::vector<Vector3> points, PathShape shape)
        : m_transform(transform),
          m_value(PositionIn(space)),
          m_points(std::move(points)),
          m_subdivisions(shape == PathShape::Curved ? kCurveSubdivisions : 1) {}

    void Begin(MotionOptions options) override {
        const Vector3 start = m_value.Of(*m_transform);
        if (options.relative) {
            std::ranges::transform(m_points, m_points.begin(), [&](Vector3 point) { return start + point; });
        }
        // The path must contain the start, but a doubled first point would add a segment of almost
        // no length. Without any points the start alone remains, and the length is 0.
        if (m_points.empty() || !NearlyEqual(m_points.front(), start)) {
            m_points.insert(m_points.begin(), start);
        }
        m_distances = {0};
        const int samples = LastPoint() * m_subdivisions;
        for (int i = 0; i < samples; ++i) {
            const auto sample = static_cast<float>(i);
            m_distances.push_back(m_distances.back() + glm::distance(PointAt(sample), PointAt(sample + 1)));
        }
    }

    float Length() const override { return m_distances.back(); }

    void Apply(float amount) override {
        const float distance = Clamp01(amount) * Length();
        // Looks up by distance to keep the speed even along a curve. With distances 0, 2 and 5, a
        // distance of 3 gives sample 1 plus a third. The sample found lies strictly beyond, so
        // InverseLerp never gets an empty range.
        const auto next = std::ranges::upper_bound(m_distances, distance);
        if (next == m_distances.end()) {
            m_value.Set(*m_transform, m_points.back());
            return;
        }
        const auto sample = static_cast<float>(next - 1 - m_distances.begin());
        m_value.Set(*m_transform, PointAt(sample + InverseLerp(next[-1], *next, distance)));
    }

private:
    int LastPoint() const { return static_cast<int>(m_points.size()) - 1; }

    // On a curve, sample 13 is segment 1 at 0.3. Indexes past either end repeat the end point,
    // which supplies the outer neighbours of the first and last segments.
    Vector3 PointAt(float sample) const {
        const float segments = sample / static_cast<float>(m_subdivisions);
        const int segment = Truncate(segments);
        const float t = segments - static_cast<float>(segment);
        const auto point = [&](int offset) { return m_points[Clamp(segment + offset, 0, LastPoint())]; };
        return m_subdivisions == 1 ? glm::mix(point(0), point(1), t)
                                   : glm::catmullRom(point(-1), point(0), point(1), point(2), t);
    }

    Handle<Transform> m_transform;
    TransformValue m_value;
    std::vector<Vector3> m_points;
    int m_subdivisions;
    /// From the start to each sample.
    std::vector<float> m_distances;
};

}  // namespace

namespace Tweens {

Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, PositionIn(Space::Local), punch, duration, vibrato, elasticity);
}

Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, kLocalScale, punch, duration, vibrato, elasticity);
}

Tween ShakePosition(Transform& transform, Vector3 strength, float duration, int vibrato, float randomness,
                    bool fade_out) {
    float angle = Random::Range(0.0f, 360.0f);
    return Swing(transform, PositionIn(Space::Local), duration, vibrato, [&](int, float share) {
        // Turns about half round each time, so the shake goes to and fro. The draws are made once,
        // so a looping tween repeats the same shake.
        angle += 180 + Random::Range(-randomness, randomness);
        const Vector3 direction =
            AngleAxis(Random::Range(-randomness, randomness), kUp) * AngleAxis(angle, kForward) * kRight;
        return direction * strength * (fade_out ? share : 1);
    });
}

Tween Jump(Transform& transform, Vector3 end, float height, int hops, float duration) {
    return Tween::Create(transform, std::make_unique<JumpMotion>(transform, end, height, hops), duration)
        .SetEase(Ease::Linear);
}

Tween MoveThrough(Transform& transform, Space space, std::vector<Vector3> points, float duration,
                  PathShape shape) {
    return Tween::Create(transform, std::make_unique<PathMotion>(transform, space, std::move(points), shape),
                         duration);
}

}  // namespace Tweens
}  // namespace engine
