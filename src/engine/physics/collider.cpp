/*
 * Connects collider components to a CollisionBody that exists only while the component is enabled.
 * Moves and reshapes are passed on as marks; at its next catch-up the body calls the virtual Shape
 * if it needs a new shape, and the collider type answers with a Make call. Direct queries run
 * CollisionBody::World first so that they see pending changes.
 */
#include "engine/physics/collider.h"

#include "engine/lua/bindings.h"
#include "engine/physics/collision_body.h"
#include "engine/render/meshes/mesh.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(Collider, Component);
REGISTER_CLASS(BoxCollider, Collider);
REGISTER_CLASS(CapsuleCollider, Collider);
REGISTER_CLASS(MeshCollider, Collider);

Collider::Collider() = default;

// Defined here because the header only declares CollisionBody, and unique_ptr needs the complete
// type to delete it.
Collider::~Collider() = default;

void Collider::DidEnable() {
    m_body = std::make_unique<CollisionBody>(*this);
}

void Collider::DidDisable() {
    m_body.reset();
}

void Collider::DidMove() {
    if (m_body) {
        m_body->MarkMoved();
    }
}

void Collider::MarkReshaped() {
    if (m_body) {
        m_body->MarkReshaped();
    }
}

Bounds Collider::WorldBounds() {
    // Called for its catch-up alone: this may add or remove the body, so IsInWorld is up to date
    // only afterwards.
    CollisionBody::World();
    return m_body && m_body->IsInWorld() ? m_body->WorldBounds() : Bounds();
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float max_distance) {
    CollisionBody::World();
    if (!m_body || !m_body->IsInWorld() || !IsWithinReach(ray.origin)) {
        return std::nullopt;
    }
    // The direction gets unit length so that distances along the ray are in world units.
    return m_body->Raycast({ray.origin, Normalized(ray.direction)}, max_distance);
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
    type.Property("center", &BoxCollider::Center, &BoxCollider::SetCenter, Scripted("Center"))
        .Property("size", &BoxCollider::Size, &BoxCollider::SetSize, Scripted("Size"));
}

void BoxCollider::Shape(CollisionBody& body, Vector3 scale) const {
    // The centre goes over unscaled, since the body passes it through the node's TransformPoint.
    body.MakeBox(m_center, m_size * scale);
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) {
    type.Property("center", &CapsuleCollider::Center, &CapsuleCollider::SetCenter, Scripted("Center"))
        .Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius, Scripted("Radius"))
        .Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight, Scripted("Height"))
        .Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
}

void CapsuleCollider::Shape(CollisionBody& body, Vector3 scale) const {
    const Axis axis = m_direction == Axis::X || m_direction == Axis::Z ? m_direction : Axis::Y;
    // It stays round, by the larger of the two scales across it.
    Vector3 across = glm::abs(scale);
    // Takes out the scale along the axis and leaves 0 there, so that the maximum sees only the
    // other two. For Y at scale (2, 3, -4), along is 3 and the radius factor is 4: radius 0.5
    // becomes 2 and height 1 becomes 3.
    const float along = std::exchange(across[static_cast<int>(axis)], 0.0f);
    body.MakeCapsule(m_center, m_radius * std::max({across.x, across.y, across.z}), m_height * along, axis);
}

void MeshCollider::Describe(Type<MeshCollider>& type) {
    type.Property("mesh", &MeshCollider::SharedMesh, &MeshCollider::SetSharedMesh);
}

void MeshCollider::Shape(CollisionBody& body, Vector3 scale) const {
    if (m_mesh) {
        body.MakeMesh(*m_mesh, scale);
    }
}

LUA_BINDINGS(lua) {
    lua.Class<Collider>("Collider");
    lua.Class<BoxCollider>("BoxCollider").DescribedFields();
    lua.Class<CapsuleCollider>("CapsuleCollider").DescribedFields();
}

}  // namespace engine
