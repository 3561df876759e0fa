#pragma once

#include <optional>

#include "engine/math/vector.h"

namespace engine {

/// (x, y) is the corner with the smallest coordinates.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return Min() + Size() * 0.5f; }

    /// The lower edges belong to the rectangle, the upper ones do not.
    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const;

    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Ray {
    Vector3 origin;
    /// Of length 1.
    Vector3 direction = kForward;

    Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

/// A box along the axes.
struct Bounds {
    Vector3 center;
    /// Half the size.
    Vector3 extents;

    static Bounds FromCorners(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(Vector3 point);
    /// The smallest box around this one after the transformation.
    Bounds Transformed(const Matrix4& matrix) const;
};

/// The points p with dot(normal, p) + distance = 0.
struct Plane {
    Vector3 normal = kUp;
    float distance = 0;

    static Plane Through(Vector3 point, Vector3 normal);

    float SignedDistance(Vector3 point) const { return glm::dot(normal, point) + distance; }
    /// How far along the ray the plane lies; none when it is parallel to the ray or behind its origin.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace engine
