/*
 * Answers rays, overlaps and shape casts in two steps: Candidates lets Bullet's broadphase pick
 * bodies by bounding box and layer, then each of them is tested by its real shape. Spheres and
 * capsules both become a Probe, a sphere being a capsule whose ends coincide. A body yields at
 * most one hit; single casts keep the nearest, and the others sort by distance. Candidates runs
 * CollisionBody::World before it searches, which applies pending collider changes.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/base/numbers.h"
#include "engine/math/rotation.h"
#include "engine/physics/collision_body.h"
#include "engine/scene/node.h"

namespace engine::Physics {
namespace {

constexpr float kLongestRay = 1e5f;

using Hits = std::vector<RaycastHit>;

/// Gathers the bodies on the wanted layers whose boxes a segment touches, once it is thickened by `reach`.
class Candidates final : public btBroadphaseRayCallback {
public:
    Candidates(const Ray& ray, float length, float reach, int layers) : m_layers(layers) {
        // The negated comparison turns away a NaN length as well as a negative one; the list of
        // bodies then stays empty.
        if (!IsWithinReach(ray.origin) || !IsWithinReach(ray.direction) || !IsWithinReach(Vector3(reach)) ||
            !(length >= 0)) {
            return;
        }
        btBroadphaseInterface& broadphase = *CollisionBody::World().getBroadphase();
        const btVector3 origin = ToBullet(ray.origin);
        const btVector3 extents = ToBullet(Vector3(reach));
        // Without a direction there is nothing to invert, so a plain box around the origin is
        // tested. OverlapSphere comes this way with length 0.
        if (length == 0 || ray.direction == Vector3(0)) {
            broadphase.aabbTest(origin - extents, origin + extents, *this);
            return;
        }
        // The ray test reads these members, so they are filled in first. A zero component gets a
        // huge inverse instead of a division by zero; a component of -0.5 gives inverse -2 and
        // sign 1.
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = ray.direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / ray.direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0 ? 1 : 0;
        }
        // Gives even an infinite length a finite end point; bodies beyond the limit are not found.
        m_lambda_max = std::min(length, kLongestRay);
        broadphase.rayTest(origin, ToBullet(ray.PointAt(m_lambda_max)), *this, -extents, extents);
    }

    std::vector<CollisionBody*> bodies;

private:
    bool process(const btBroadphaseProxy* proxy) override {
        CollisionBody& body = CollisionBody::Of(*proxy);
        if ((m_layers & Bit(body.GetCollider().GetNode().Layer())) != 0) {
            bodies.push_back(&body);
        }
        return true;
    }

    int m_layers;
};

/// A capsule, or a sphere, to ask with.
class Probe {
public:
    // The reach is the radius of a sphere around the centre that holds the whole capsule: ends 2
    // apart with radius 0.5 give 0.5 + 1 = 1.5. It is computed from m_shape, which therefore has
    // to be declared before it.
    explicit Probe(const Capsule& capsule)
        : m_center((capsule.a + capsule.b) * 0.5f),
          m_rotation(FromToRotation(kUp, capsule.b - capsule.a)),
          m_shape(std::max(capsule.radius, 0.0f), glm::distance(capsule.a, capsule.b)),
          m_reach(m_shape.getRadius() + m_shape.getHalfHeight()) {
        // The object keeps a pointer to m_shape, so a Probe must not be copied or moved.
        m_object.setCollisionShape(&m_shape);
        m_object.setWorldTransform(ToBullet(m_center, m_rotation));
    }

    std::vector<CollisionBody*> BodiesAlong(Vector3 direction, float length, int layers) const {
        return Candidates({m_center, direction}, length, m_reach, layers).bodies;
    }

    bool Touches(CollisionBody& body) {
        struct Contacts final : btCollisionWorld::ContactResultCallback {
            btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                // Bullet can also report points between shapes that are merely close, with a
                // positive distance; those do not count.
                found = found || point.getDistance() <= 0;
                return 0;
            }
            bool found = false;
        } contacts;
        CollisionBody::World().contactPairTest(&m_object, &body.Object(), contacts);
        return contacts.found;
    }

    Hits Sweep(Vector3 direction, float max_distance, int layers, bool with_touching) {
        Hits hits;
        for (CollisionBody* body : BodiesAlong(direction, max_distance, layers)) {
            // Overlap at the start is settled before the sweep. Such a body has no point of entry,
            // so it is reported at distance 0 with the probe's centre and a normal against the
            // motion, or left out for single casts.
            if (Touches(*body)) {
                if (with_touching) {
                    hits.push_back({body->GetCollider(), m_center, -direction, 0});
                }
            } else if (const auto hit =
                           body->Sweep(m_shape, m_rotation, m_reach, {m_center, direction}, max_distance)) {
                hits.push_back(*hit);
            }
        }
        return hits;
    }

private:
    Vector3 m_center;
    Quaternion m_rotation;
    btCapsuleShape m_shape;
    float m_reach;
    btCollisionObject m_object;
};

Hits RayHits(const Ray& ray, float max_distance, int layers) {
    const Ray unit{ray.origin, Normalized(ray.direction)};
    Hits hits;
    for (CollisionBody* body : Candidates(unit, max_distance, 0, layers).bodies) {
        if (const auto hit = body->Raycast(unit, max_distance)) {
            hits.push_back(*hit);
        }
    }
    return hits;
}

Hits NearestFirst(Hits hits) {
    // Stable, so hits at equal distances keep the order in which they were found.
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

std::optional<RaycastHit> Nearest(const Hits& hits) {
    return hits.empty() ? std::nullopt : std::optional(std::ranges::min(hits, {}, &RaycastHit::distance));
}

}  // namespace

std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance, int layers) {
    return Nearest(RayHits(ray, max_distance, layers));
}

Hits RaycastAll(const Ray& ray, float max_distance, int layers) {
    return NearestFirst(RayHits(ray, max_distance, layers));
}

std::vector<Handle<Collider>> OverlapSphere(Vector3 center, float radius, int layers) {
    Probe probe({center, center, radius});
    std::vector<Handle<Collider>> colliders;
    // The length of 0 makes the direction irrelevant.
    for (CollisionBody* body : probe.BodiesAlong(kForward, 0, layers)) {
        if (probe.Touches(*body)) {
            colliders.emplace_back(body->GetCollider());
        }
    }
    return colliders;
}

std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float max_distance, int layers) {
    return CapsuleCast({ray.origin, ray.origin, radius}, ray.direction, max_distance, layers);
}

Hits SphereCastAll(const Ray& ray, float radius, float max_distance, int layers) {
    return CapsuleCastAll({ray.origin, ray.origin, radius}, ray.direction, max_distance, layers);
}

std::optional<RaycastHit> CapsuleCast(const Capsule& capsule, Vector3 direction, float max_distance,
                                      int layers) {
    return Nearest(Probe(capsule).Sweep(Normalized(direction), max_distance, layers, false));
}

Hits CapsuleCastAll(const Capsule& capsule, Vector3 direction, float max_distance, int layers) {
    return NearestFirst(Probe(capsule).Sweep(Normalized(direction), max_distance, layers, true));
}

// Counts the edges crossed on the way from the point towards larger x; an odd count means inside,
// whichever way the polygon winds, and an empty polygon contains nothing. For the square (0,0),
// (4,0), (4,4), (0,4) and the point (1,2), only the edge at x = 4 is crossed, so the result is
// true.
bool PolygonContains(std::span<const Vector2> polygon, Vector2 point) {
    bool inside = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[(i + 1) % polygon.size()];
        // A corner level with the point counts as below it, so an outline passing through there is
        // crossed once, not twice. Level edges are skipped, which keeps the divisor from being
        // zero.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace engine::Physics
