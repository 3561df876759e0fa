/*
 * Tests points and circles against circles, fans and turned rectangles on the ground, and draws
 * their outlines for debugging. World points are flattened to x and z first, so height plays no
 * part in a hit. The fan and the rectangle derive values in Setup, a half-angle and four edges,
 * that their tests read later. Drawing goes partly through static hooks, which are checked first
 * because they may be unbound.
 */
#include "entity/shapes/hit_shapes.h"

#include <array>
#include <cmath>

#include "engine/math/rotation.h"
#include "engine/render/view/debug_lines.h"

namespace GameLogic {
namespace {

constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};
/// How far above the ground the shapes are drawn.
constexpr float kDrawLift = 0.5f;

engine::Vector2 Flat(engine::Vector3 point) {
    return {point.x, point.z};
}

engine::Vector3 Lifted(engine::Vector2 point) {
    return {point.x, EasyCollider2DUtils::HeightAt(point.x, point.y) + kDrawLift, point.y};
}

}  // namespace

void EasyCollider2DUtils::UseDebugLines() {
    s_DrawCircle = [](engine::Vector3 center, engine::Color color, float radius) {
        engine::DebugLines::DrawCircle(center, engine::kUp, radius, color);
    };
    s_DrawFan = [](engine::Vector3 center, engine::Vector3 forward, engine::Vector3 up, engine::Color color,
                   float radius, int angle) {
        engine::DebugLines::DrawArc(center, up, forward, radius, static_cast<float>(angle), color);
    };
    s_DebugFan = [](engine::Vector3 center, engine::Vector3 forward, engine::Vector3 up, engine::Color color,
                    float radius, int angle) {
        const float degrees = static_cast<float>(angle);
        for (const float side : {-0.5f, 0.5f}) {
            engine::DebugLines::DrawLine(
                center, center + engine::AngleAxis(degrees * side, up) * forward * radius, color);
        }
        engine::DebugLines::DrawArc(center, up, forward, radius, degrees, color);
    };
}

float EasyCollider2DUtils::HeightAt(float x, float z) {
    float height = 0;
    if (s_GetHeight && s_GetHeight(x, z, height)) {
        return height;
    }
    return 0;
}

void Circle::Setup(engine::Vector3 c, float r) {
    center = Flat(c);
    radius = r;
}

bool Circle::Intersect(float x, float y, float& distance) const {
    const float d = glm::length(center - engine::Vector2(x, y));
    if (d < radius) {
        distance = d;
        return true;
    }
    return false;
}

bool Circle::IntersectCircle(engine::Vector3 input_point, float input_radius, float& distance) const {
    // The distance runs between the centres, not between the rims. With radii 2 and 1, centres 2.9
    // apart hit and give 2.9; at exactly 3 the circles only touch and miss.
    const float d = glm::length(center - Flat(input_point));
    if (d < radius + input_radius) {
        distance = d;
        return true;
    }
    return false;
}

void Circle::DrawGizmos() const {
    if (EasyCollider2DUtils::s_DrawCircle) {
        EasyCollider2DUtils::s_DrawCircle(Lifted(center), kYellow, radius);
    }
}

void Fan::Setup(engine::Vector3 c, engine::Vector3 f, float r, float angle_degrees) {
    forward = Flat(f);
    center = Flat(c);
    radius = r;
    angle = angle_degrees;
    theta = angle_degrees * 0.5f * kDegreesToRadians;
}

float Fan::SegmentPointSqrDistance(engine::Vector2 x0, engine::Vector2 u, engine::Vector2 x) {
    // This is the squared length, the right divisor for a dot product with u. From (0, 0) along
    // (4, 0), the point (6, 3) gives 24 / 16 = 1.5, held to 1, so the gap is taken from the end
    // (4, 0): it is (2, 3), squared 13.
    const float length = glm::dot(u, u);
    // A segment of no length is its start.
    const float t = length > 0 ? std::clamp(glm::dot(x - x0, u) / length, 0.0f, 1.0f) : 0.0f;
    const engine::Vector2 gap = x - (x0 + t * u);
    return glm::dot(gap, gap);
}

bool Fan::IntersectCircle(engine::Vector3 input_point, float input_radius, float& /*angle_value*/,
                          float& distance) const {
    const engine::Vector2 c = Flat(input_point);
    const engine::Vector2 d = c - center;
    const float length = glm::length(d);
    distance = length;
    const float reach = radius + input_radius;
    if (glm::dot(d, d) > reach * reach) {
        return false;
    }
    // Moves the circle into the fan's frame, px along the axis and py across it. The fan is
    // symmetric, so the absolute value folds both sides onto one and a single edge is enough
    // below. The lengths hold only while forward is a unit vector.
    const float px = glm::dot(d, forward);
    const float py = std::abs(glm::dot(d, engine::Vector2(-forward.y, forward.x)));
    // px / length would be the cosine of the angle off the axis; multiplying instead avoids a
    // division by zero at the apex.
    if (px > length * std::cos(theta)) {
        return true;
    }
    // The centre is outside the angle, but the circle may still cross the straight side. With a
    // fan of radius 5 and 90 degrees and a circle of radius 0.5 at px 1, py 1.2, the angle test
    // fails (1 against 1.10), yet the side is only 0.14 away, so it hits.
    const engine::Vector2 edge = radius * engine::Vector2(std::cos(theta), std::sin(theta));
    return SegmentPointSqrDistance({0, 0}, edge, {px, py}) <= input_radius * input_radius;
}

bool Fan::Intersect(engine::Vector3 point, float& angle_value, float& distance) const {
    return IntersectCircle(point, 0, angle_value, distance);
}

void Fan::DrawGizmos() const {
    const engine::Vector3 apex = Lifted(center);
    const engine::Vector3 axis(forward.x, 0, forward.y);
    for (const float side : {-0.5f, 0.5f}) {
        engine::DebugLines::DrawLine(
            apex, apex + engine::AngleAxis(angle * side, engine::kUp) * axis * radius, kYellow);
    }
    if (EasyCollider2DUtils::s_DrawFan) {
        EasyCollider2DUtils::s_DrawFan(apex, axis, engine::kUp, kYellow, radius, static_cast<int>(angle));
    }
}

void Fan::DrawDebug() const {
    if (EasyCollider2DUtils::s_DebugFan) {
        EasyCollider2DUtils::s_DebugFan({center.x, 0, center.y}, {forward.x, 0, forward.y}, engine::kUp,
                                        kYellow, radius, static_cast<int>(angle));
    }
}

void Rectangle::Setup(engine::Vector3 ct, engine::Vector2 of, float width, float height,
                      float angle_degrees) {
    center = Flat(ct);
    offset = of;
    rad = angle_degrees * kDegreesToRadians;
    // The edges are those of the unturned rectangle in world coordinates; the angle is left out
    // because the tests turn the point instead. A centre at x 10, an offset of 1 and a width of 4
    // give 9 and 13.
    left = ct.x + of.x - width / 2;
    right = ct.x + of.x + width / 2;
    bottom = ct.z + of.y - height / 2;
    top = ct.z + of.y + height / 2;
}

void Rectangle::PointToRectangleSpace(float px, float py, float& tx, float& ty) const {
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    // px and py are offsets from the centre, not world positions. Adding the centre back puts the
    // turned point in the same coordinates as the edges.
    tx = center.x + c * px - s * py;
    ty = center.y + s * px + c * py;
}

engine::Vector2 Rectangle::Right() const {
    return {std::cos(rad), -std::sin(rad)};
}

bool Rectangle::Intersect(engine::Vector3 point, float& distance) const {
    const float px = point.x - center.x;
    const float pz = point.z - center.y;
    float tx = 0;
    float ty = 0;
    PointToRectangleSpace(px, pz, tx, ty);
    if (left <= tx && tx <= right && bottom <= ty && ty <= top) {
        distance = std::sqrt(px * px + pz * pz);
        return true;
    }
    return false;
}

bool Rectangle::IntersectCircle(engine::Vector3 input_point, float input_radius, float& distance) const {
    float tx = 0;
    float ty = 0;
    PointToRectangleSpace(input_point.x - center.x, input_point.z - center.y, tx, ty);
    const float dx = std::abs(tx - (center.x + offset.x));
    const float dy = std::abs(ty - (center.y + offset.y));
    const float hw = (right - left) / 2;
    const float hh = (top - bottom) / 2;
    if (dx > hw + input_radius || dy > hh + input_radius) {
        return false;
    }
    if (dx <= hw) {
        distance = dx;
        return true;
    }
    if (dy <= hh) {
        distance = dy;
        return true;
    }
    // Past both sides only a corner can be touched. With half sizes 2 and 1 and a circle of radius
    // 1 at dx 2.8, dy 1.8, the box check passes, but 0.64 + 0.64 = 1.28 exceeds 1 and it misses.
    const float e = (dx - hw) * (dx - hw) + (dy - hh) * (dy - hh);
    if (e > input_radius * input_radius) {
        return false;
    }
    distance = std::sqrt(e);
    return true;
}

void Rectangle::SetWidth(float width) {
    left = center.x + offset.x - width / 2;
    right = center.x + offset.x + width / 2;
}

void Rectangle::SetHeight(float height) {
    bottom = center.y + offset.y - height / 2;
    top = center.y + offset.y + height / 2;
}

void Rectangle::DrawGizmos() const {
    if (!engine::DebugLines::Enabled()) {
        return;
    }
    // The frame turns world offsets by `rad`; the corners go back the other way.
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    const float hw = (right - left) / 2;
    const float hh = (top - bottom) / 2;
    std::array<engine::Vector3, 4> corners;
    // The signs go round the outline, so each corner and the next form a side; the modulo below
    // joins the last to the first.
    const std::array<engine::Vector2, 4> signs{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const engine::Vector2 local = offset + signs[i] * engine::Vector2(hw, hh);
        corners[i] = Lifted(center + engine::Vector2(c * local.x + s * local.y, -s * local.x + c * local.y));
    }
    for (std::size_t i = 0; i < corners.size(); ++i) {
        engine::DebugLines::DrawLine(corners[i], corners[(i + 1) % corners.size()], kYellow);
    }
}

}  // namespace GameLogic
