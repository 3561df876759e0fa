/*
 * Containment, overlap and ray tests for the shapes.
 */
#include "engine/math/shapes.h"

#include <cmath>

namespace engine {

bool Rect::Contains(Vector2 point) const {
    return glm::all(glm::lessThanEqual(Min(), point)) && glm::all(glm::lessThan(point, Max()));
}

bool Rect::Overlaps(const Rect& other) const {
    // Strict, so rectangles that only share an edge do not overlap, whereas Bounds that touch do
    // intersect.
    return glm::all(glm::lessThan(Min(), other.Max())) && glm::all(glm::lessThan(other.Min(), Max()));
}

bool Bounds::Contains(Vector3 point) const {
    // A point is a box without extents, so all faces belong to the box.
    return Intersects({point, Vector3(0)});
}

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(Min(), other.Max())) &&
           glm::all(glm::lessThanEqual(other.Min(), Max()));
}

void Bounds::Encapsulate(Vector3 point) {
    *this = FromCorners(glm::min(Min(), point), glm::max(Max(), point));
}

Plane Plane::Through(Vector3 point, Vector3 normal) {
    // A normal without direction becomes zero, and Raycast then finds nothing.
    const Vector3 unit = Normalized(normal);
    return {unit, -glm::dot(unit, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    constexpr float kParallelCosine = 1e-7f;
    const float approach = -glm::dot(normal, ray.direction);
    if (std::abs(approach) < kParallelCosine) {
        return std::nullopt;
    }
    // Distance and approach change sign together, so either side can be hit: 5 below the plane and
    // heading straight at it gives -5 / -1 = 5.
    const float along = SignedDistance(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

}  // namespace engine
