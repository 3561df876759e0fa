#pragma once

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/collider.h"

/// Queries over the colliders. `layers` has a bit for each layer that counts. Lists of hits are sorted
/// nearest first, with one hit for each collider. A query with a number that is not finite, bar the distance,
/// finds nothing.
namespace engine::Physics {

inline constexpr int kAllLayers = -1;
inline constexpr float kEndless = std::numeric_limits<float>::infinity();

/// A ray does not hit a box or a capsule that it starts in.
std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance = kEndless, int layers = kAllLayers);
std::vector<RaycastHit> RaycastAll(const Ray& ray, float max_distance = kEndless, int layers = kAllLayers);

std::vector<Handle<Collider>> OverlapSphere(Vector3 center, float radius, int layers = kAllLayers);

// What a shape touches from the start is left out of "the first", and is listed in "all" at distance 0.

std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float max_distance = kEndless,
                                     int layers = kAllLayers);
std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float max_distance = kEndless,
                                      int layers = kAllLayers);

/// By the centres of its two caps.
struct Capsule {
    Vector3 a;
    Vector3 b;
    float radius = 0;
};

std::optional<RaycastHit> CapsuleCast(const Capsule& capsule, Vector3 direction,
                                      float max_distance = kEndless, int layers = kAllLayers);
std::vector<RaycastHit> CapsuleCastAll(const Capsule& capsule, Vector3 direction,
                                       float max_distance = kEndless, int layers = kAllLayers);

/// By the even-odd rule.
bool PolygonContains(std::span<const Vector2> polygon, Vector2 point);

}  // namespace engine::Physics
