/*
 * Mirrors enabled colliders as Bullet collision objects in one shared world. Marking a body puts
 * it on a shared list; World works the list off by letting each body catch up, which rebuilds its
 * shape if needed and then adds, moves or removes its object. Queries therefore have to call World
 * before they look at a body. Raycast and Sweep test one body that is in the world, over just the
 * part of the ray that passes near it.
 */
#include "engine/physics/collision_body.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/render/meshes/mesh.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr float kFarthest = 1e6f;
/// Keeps the ends of a shortened ray clear of the surface.
constexpr float kClearance = 0.1f;

// Member order matters: the dispatcher uses the configuration, and the world uses all three, so
// they are built before it and destroyed after it.
struct CollisionWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<CollisionBody*> moved;

    // Only queries are made, so the pairs of overlapping bodies are never needed.
    CollisionWorld() { broadphase.m_deferedcollide = true; }
};

CollisionWorld& State() {
    return Immortal<CollisionWorld>();
}

}  // namespace

// NaN and infinity fail the comparison too, as does 1e6 itself.
bool IsWithinReach(Vector3 v) {
    return glm::all(glm::lessThan(glm::abs(v), Vector3(kFarthest)));
}

CollisionBody::CollisionBody(Collider& collider) : m_collider(collider) {
    m_object.setUserPointer(this);
    MarkMoved();
}

CollisionBody::~CollisionBody() {
    LeaveWorld();
    // A pointer left on the list would be followed by the next World call.
    if (m_is_moved) {
        std::erase(State().moved, this);
    }
}

btCollisionWorld& CollisionBody::World() {
    // CatchUp calls Collider::Shape, which must not mark bodies as moved: that would grow the list
    // during this loop.
    for (CollisionBody* body : State().moved) {
        body->CatchUp();
    }
    State().moved.clear();
    return State().world;
}

CollisionBody& CollisionBody::Of(const btBroadphaseProxy& proxy) {
    return *static_cast<CollisionBody*>(
        static_cast<btCollisionObject*>(proxy.m_clientObject)->getUserPointer());
}

// Needs a shape, so the body has to be in the world.
Bounds CollisionBody::WorldBounds() const {
    btVector3 min;
    btVector3 max;
    m_shape->getAabb(m_object.getWorldTransform(), min, max);
    return Bounds::FromCorners(FromBullet(min), FromBullet(max));
}

void CollisionBody::MarkMoved() {
    // The flag mirrors membership of the list, so many changes between two queries make one entry.
    if (!std::exchange(m_is_moved, true)) {
        State().moved.push_back(this);
    }
}

void CollisionBody::MarkReshaped() {
    m_is_reshaped = true;
    MarkMoved();
}

void CollisionBody::CatchUp() {
    m_is_moved = false;
    const Transform& transform = m_collider.GetTransform();
    const Vector3 scale = transform.WorldScale();
    // The exchange stands first so that it runs each time and clears the flag. A new scale needs a
    // new shape, as the object's transform holds only position and rotation.
    if (std::exchange(m_is_reshaped, false) || !NearlyEqual(scale, m_scale)) {
        // The object must be out of the world before the shape it points to is freed. If Shape
        // then makes none, the body stays out.
        LeaveWorld();
        m_shape.reset();
        m_scale = scale;
        m_collider.Shape(*this, scale);
    }

    const Vector3 position = transform.TransformPoint(m_center);
    // Testing the forward vector catches a rotation that is not finite. The shape is kept, so a
    // body that comes back into reach can be added again without a rebuild.
    if (!m_shape || !IsWithinReach(position) || !IsWithinReach(transform.Forward())) {
        LeaveWorld();
        return;
    }
    m_object.setWorldTransform(ToBullet(position, transform.Rotation()));
    if (IsInWorld()) {
        State().world.updateSingleAabb(&m_object);
    } else {
        m_object.setCollisionShape(m_shape.get());
        State().world.addCollisionObject(&m_object);
    }
}

void CollisionBody::LeaveWorld() {
    if (IsInWorld()) {
        State().world.removeCollisionObject(&m_object);
    }
}

void CollisionBody::MakeBox(Vector3 center, Vector3 size) {
    m_center = center;
    // Only a size of zero on all three axes is refused as empty: (2, 0, 2) makes a flat box with
    // half extents (1, 0, 1). Negative sizes from a mirrored scale lose their sign.
    if (IsWithinReach(size) && size != Vector3(0)) {
        m_shape = std::make_unique<btBoxShape>(ToBullet(glm::abs(size) * 0.5f));
        m_shape->setMargin(0);
    }
}

void CollisionBody::MakeCapsule(Vector3 center, float radius, float height, Axis axis) {
    m_center = center;
    if (!IsWithinReach({radius, height, 0}) || radius <= 0) {
        return;
    }
    // Bullet's capsule height leaves out the round caps: radius 0.5 and height 2 give a shaft of
    // 1, while radius 2 and height 3 give 0, a sphere.
    const float shaft = std::max(0.0f, height - 2 * radius);
    if (axis == Axis::X) {
        m_shape = std::make_unique<btCapsuleShapeX>(radius, shaft);
    } else if (axis == Axis::Z) {
        m_shape = std::make_unique<btCapsuleShapeZ>(radius, shaft);
    } else {
        m_shape = std::make_unique<btCapsuleShape>(radius, shaft);
    }
}

void CollisionBody::MakeMesh(const Mesh& mesh, Vector3 scale) {
    // The mesh shape only points to these triangles. They can be replaced here because CatchUp has
    // already dropped the old shape; m_triangles is declared before m_shape so that it outlives
    // it.
    m_triangles = std::make_unique<btTriangleMesh>();
    const MeshData& data = mesh.Data();
    // An incomplete triple at the end is skipped: of 7 indices the last goes unused.
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const auto corner = [&](std::size_t offset) {
            return data.vertices[data.indices[i + offset]].position * scale;
        };
        if (IsWithinReach(corner(0)) && IsWithinReach(corner(1)) && IsWithinReach(corner(2))) {
            m_triangles->addTriangle(ToBullet(corner(0)), ToBullet(corner(1)), ToBullet(corner(2)));
        }
    }
    if (m_triangles->getNumTriangles() > 0) {
        m_shape = std::make_unique<btBvhTriangleMeshShape>(m_triangles.get(), false);
    }
}

/// Bullet works in fractions of the whole segment, so a long ray is cut down to where the body is.
std::optional<CollisionBody::Stretch> CollisionBody::StretchNearby(const Ray& ray, float max_distance,
                                                                   float reach) const {
    const Bounds bounds = WorldBounds();
    // The radius of a sphere around the bounds, widened by the moving shape's reach. With radius
    // 1.1 and middle 1000 the stretch runs from 998.9 to 1001.1. With middle -5 it would end at
    // -3.9, before its start at 0, so a body behind the origin is dropped. The direction must have
    // unit length.
    const float radius = glm::length(bounds.extents) + reach + kClearance;
    const float middle = glm::dot(bounds.center - ray.origin, ray.direction);
    const Stretch stretch{std::max(0.0f, middle - radius), std::min(max_distance, middle + radius)};
    return stretch.from < stretch.to ? std::optional(stretch) : std::nullopt;
}

std::optional<RaycastHit> CollisionBody::Raycast(const Ray& ray, float max_distance) {
    const std::optional<Stretch> stretch = StretchNearby(ray, max_distance, 0);
    if (!stretch) {
        return std::nullopt;
    }
    const btTransform from = ToBullet(ray.PointAt(stretch->from), {});
    const btTransform to = ToBullet(ray.PointAt(stretch->to), {});
    btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::rayTestSingle(from, to, &m_object, m_shape.get(), m_object.getWorldTransform(), result);
    if (!result.hasHit()) {
        return std::nullopt;
    }
    // The fraction counts along the stretch, so it is mapped back to the whole ray: halfway from
    // 998.9 to 1001.1 is a distance of 1000.
    return RaycastHit{m_collider, FromBullet(result.m_hitPointWorld), FromBullet(result.m_hitNormalWorld),
                      glm::mix(stretch->from, stretch->to, result.m_closestHitFraction)};
}

std::optional<RaycastHit> CollisionBody::Sweep(const btConvexShape& shape, Quaternion rotation, float reach,
                                               const Ray& ray, float max_distance) {
    const std::optional<Stretch> stretch = StretchNearby(ray, max_distance, reach);
    if (!stretch) {
        return std::nullopt;
    }
    const btTransform from = ToBullet(ray.PointAt(stretch->from), rotation);
    const btTransform to = ToBullet(ray.PointAt(stretch->to), rotation);
    btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::objectQuerySingle(&shape, from, to, &m_object, m_shape.get(),
                                        m_object.getWorldTransform(), result, 0);
    if (!result.hasHit()) {
        return std::nullopt;
    }
    return RaycastHit{m_collider, FromBullet(result.m_hitPointWorld), FromBullet(result.m_hitNormalWorld),
                      glm::mix(stretch->from, stretch->to, result.m_closestHitFraction)};
}

}  // namespace engine
