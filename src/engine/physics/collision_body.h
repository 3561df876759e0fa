#pragma once

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/collider.h"

// Bullet's side of the colliders. Only this folder's .cpp files include this.

namespace engine {

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform({rotation.x, rotation.y, rotation.z, rotation.w}, ToBullet(position));
}

/// Whether every coordinate is a number that Bullet's squares and sums can hold.
bool IsWithinReach(Vector3 v);

/// An enabled collider's place in the collision world. Changes are only noted, and caught up before a query.
class CollisionBody {
public:
    explicit CollisionBody(Collider& collider);
    CollisionBody(const CollisionBody&) = delete;
    CollisionBody& operator=(const CollisionBody&) = delete;
    ~CollisionBody();

    /// With every change caught up.
    static btCollisionWorld& World();
    static CollisionBody& Of(const btBroadphaseProxy& proxy);

    Collider& GetCollider() const { return m_collider; }
    btCollisionObject& Object() { return m_object; }
    /// False for a collider without a mesh, or one that is nowhere.
    bool IsInWorld() const { return m_object.getBroadphaseHandle() != nullptr; }
    Bounds WorldBounds() const;

    void MarkMoved();
    void MarkReshaped();

    // For Collider::Shape. Sizes are in the world's units, and `center` is in the node's space.
    void MakeBox(Vector3 center, Vector3 size);
    void MakeCapsule(Vector3 center, float radius, float height, Axis axis);
    void MakeMesh(const Mesh& mesh, Vector3 scale);

    std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance);
    /// `shape` stands at `ray.origin` with that rotation, and fits into a sphere of radius `reach`.
    std::optional<RaycastHit> Sweep(const btConvexShape& shape, Quaternion rotation, float reach,
                                    const Ray& ray, float max_distance);

private:
    struct Stretch {
        float from = 0;
        float to = 0;
    };

    void CatchUp();
    void LeaveWorld();
    std::optional<Stretch> StretchNearby(const Ray& ray, float max_distance, float reach) const;

    Collider& m_collider;
    btCollisionObject m_object;
    std::unique_ptr<btTriangleMesh> m_triangles;
    std::unique_ptr<btCollisionShape> m_shape;
    Vector3 m_center;
    Vector3 m_scale;
    bool m_is_moved = false;
    bool m_is_reshaped = true;
};

}  // namespace engine
