#pragma once

#include <memory>
#include <optional>

#include "engine/math/axis.h"
#include "engine/math/shapes.h"
#include "engine/scene/component.h"

namespace engine {

class Collider;
class CollisionBody;
class Mesh;

struct RaycastHit {
    Handle<Collider> collider;
    /// On the collider's surface.
    Vector3 point;
    Vector3 normal;
    /// How far the ray, or the swept shape, has travelled.
    float distance = 0;
};

/// A shape that queries (physics.h) find while it is active and enabled, on its node's layer. Nothing
/// collides or falls. Every change is seen by the very next query.
class Collider : public Component {
public:
    ~Collider() override;

    /// In the world. Empty while queries do not find it.
    Bounds WorldBounds();
    /// Against this collider alone.
    std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance);

protected:
    Collider();

    /// For setters of the shape.
    template <class V>
    void Reshape(V& field, V value) {
        field = std::move(value);
        MarkReshaped();
    }

private:
    friend class CollisionBody;

    void DidEnable() override;
    void DidDisable() override;
    void DidMove() override;

    void MarkReshaped();
    /// Gives the body its shape at that world scale.
    virtual void Shape(CollisionBody& body, Vector3 scale) const = 0;

    std::unique_ptr<CollisionBody> m_body;
};

class BoxCollider : public Collider {
public:
    static void Describe(Type<BoxCollider>& type);

    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center) { Reshape(m_center, center); }
    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 size) { Reshape(m_size, size); }

private:
    void Shape(CollisionBody& body, Vector3 scale) const override;

    Vector3 m_center;
    Vector3 m_size{1};
};

/// A sphere when it is no higher than it is wide.
class CapsuleCollider : public Collider {
public:
    static void Describe(Type<CapsuleCollider>& type);

    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center) { Reshape(m_center, center); }
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { Reshape(m_radius, radius); }
    /// From tip to tip.
    float Height() const { return m_height; }
    void SetHeight(float height) { Reshape(m_height, height); }
    Axis Direction() const { return m_direction; }
    void SetDirection(Axis direction) { Reshape(m_direction, direction); }

private:
    void Shape(CollisionBody& body, Vector3 scale) const override;

    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 1;
    Axis m_direction = Axis::Y;
};

/// The triangles of a mesh, from both sides.
class MeshCollider : public Collider {
public:
    static void Describe(Type<MeshCollider>& type);

    const Shared<Mesh>& SharedMesh() const { return m_mesh; }
    void SetSharedMesh(Shared<Mesh> mesh) { Reshape(m_mesh, std::move(mesh)); }

private:
    void Shape(CollisionBody& body, Vector3 scale) const override;

    Shared<Mesh> m_mesh;
};

}  // namespace engine
