/*
 * Builds the vertex data of the primitive shapes and hands out one shared mesh for each. Flat
 * shapes are put together from square faces by AddFace, while round ones are outlines that Revolve
 * turns about the y axis. PrimitiveMesh builds a mesh when it is first asked for and keeps it in a
 * table indexed by the enum's value. The built-in assets registered at start-up and the nodes from
 * CreatePrimitive both draw on that table.
 */
#include "engine/render/meshes/primitives.h"

#include <array>
#include <cmath>

#include "engine/assets/built_in.h"
#include "engine/base/enum_names.h"
#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/math/scalar.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// The size of the table in PrimitiveMesh: it must grow with the enum, whose values are the
// indices.
constexpr int kPrimitiveCount = 6;
constexpr int kSegments = 24;
constexpr int kHalfRings = 8;
constexpr float kRadius = 0.5f;
constexpr float kPlaneSide = 10;

void AddFace(MeshData& data, Vector3 center, Vector3 normal, Vector3 up, float side) {
    // In this left-handed space, this points right for someone who looks at the face from its
    // front. The corners below then run clockwise: bottom left, top left, top right, bottom right.
    const Vector3 right = glm::cross(normal, up);
    const auto corner = [&](float u, float v) {
        const Vector3 position = center + (right * (u - 0.5f) + up * (v - 0.5f)) * side;
        return Vertex{
            .position = position, .normal = normal, .uv0 = {u, v}, .uv1 = {u, v}, .tangent = {right, -1}};
    };
    data.AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
}

/// A point of an outline that is turned about the y axis: x is the distance from that axis.
struct OutlinePoint {
    Vector2 position;
    Vector2 normal;
};

/// The outline runs from the bottom to the top.
MeshData Revolve(const std::vector<OutlinePoint>& outline) {
    // Must not be zero, as v is divided by it. The 0.5 added to v expects an outline centred on y
    // = 0: from -1 to 1 the height is 2, and v runs from 0 to 1.
    const float height = outline.back().position.y - outline.front().position.y;
    MeshData data;
    for (const auto& [position, normal] : outline) {
        // One vertex more than there are segments: the last lies where the first does but has u =
        // 1, so the texture does not run backwards across the seam.
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float u = static_cast<float>(segment) / kSegments;
            const Vector3 out{std::cos(2 * kPi * u), 0, std::sin(2 * kPi * u)};
            const Vector2 uv{u, position.y / height + 0.5f};
            data.vertices.push_back({.position = out * position.x + kUp * position.y,
                                     .normal = out * normal.x + kUp * normal.y,
                                     .uv0 = uv,
                                     .uv1 = uv,
                                     .tangent = {-out.z, 0, out.x, -1}});
        }
    }
    for (std::uint32_t ring = 0; ring + 1 < outline.size(); ++ring) {
        for (std::uint32_t segment = 0; segment < kSegments; ++segment) {
            // Each ring has 25 vertices. For ring 1, segment 2, below is 27 and above is 52, which
            // gives (27, 52, 53) and (53, 28, 27), clockwise from outside.
            const std::uint32_t below = ring * (kSegments + 1) + segment;
            const std::uint32_t above = below + kSegments + 1;
            data.indices.insert(data.indices.end(), {below, above, above + 1, above + 1, below + 1, below});
        }
    }
    return data;
}

/// Two half spheres with a straight piece between them.
MeshData MakeRound(float straight_length) {
    std::vector<OutlinePoint> outline;
    // Both halves include the equator, so it has two rings. The band between them is the capsule's
    // straight side; for a sphere, with length 0, it has no area.
    for (const int half : {-1, 1}) {
        for (int ring = 0; ring <= kHalfRings; ++ring) {
            // The lower half counts from -8 to 0 and the upper from 0 to 8, in steps of 11.25
            // degrees, so the outline rises from pole to pole.
            const int step = half < 0 ? ring - kHalfRings : ring;
            const float angle = kPi / 2 * static_cast<float>(step) / kHalfRings;
            const Vector2 normal{std::cos(angle), std::sin(angle)};
            outline.push_back({normal * kRadius + Vector2(0, half) * straight_length / 2.0f, normal});
        }
    }
    return Revolve(outline);
}

// Each rim point appears twice, with the cap's normal and with the side's, so that the edge is
// shaded sharp.
MeshData MakeCylinder() {
    return Revolve({{{0, -1}, {0, -1}},
                    {{kRadius, -1}, {0, -1}},
                    {{kRadius, -1}, {1, 0}},
                    {{kRadius, 1}, {1, 0}},
                    {{kRadius, 1}, {0, 1}},
                    {{0, 1}, {0, 1}}});
}

MeshData MakeData(Primitive primitive) {
    MeshData data;
    switch (primitive) {
        case Primitive::Cube:
            for (const Vector3& normal : {kRight, -kRight, kUp, -kUp, kForward, -kForward}) {
                // The up direction must not be parallel to the normal, or AddFace's cross product
                // would be zero; the top and bottom faces therefore take kForward.
                AddFace(data, normal * 0.5f, normal, normal.y == 0 ? kUp : kForward, 1);
            }
            break;
        case Primitive::Sphere:
            return MakeRound(0);
        case Primitive::Capsule:
            return MakeRound(1);
        case Primitive::Cylinder:
            return MakeCylinder();
        case Primitive::Plane:
            AddFace(data, {}, kUp, kForward, kPlaneSide);
            break;
        case Primitive::Quad:
            AddFace(data, {}, -kForward, kUp, 1);
            break;
    }
    return data;
}

template <Primitive... Primitives>
bool RegisterBuiltIns() {
    // Registers only a way to get each mesh, which is built when asked for. The fold stops at the
    // first Register that returns false.
    return (BuiltIn::Register(EnumName(Primitives),
                              []() -> Shared<Asset> { return PrimitiveMesh(Primitives); }) &&
            ...);
}

const bool kRegistered = RegisterBuiltIns<Primitive::Cube, Primitive::Sphere, Primitive::Capsule,
                                          Primitive::Cylinder, Primitive::Plane, Primitive::Quad>();

}  // namespace

// The reference is to the table's own entry, so a change made to the mesh shows wherever the
// primitive is used.
const Shared<Mesh>& PrimitiveMesh(Primitive primitive) {
    Shared<Mesh>& mesh =
        At(Immortal<std::array<Shared<Mesh>, kPrimitiveCount>>(), static_cast<int>(primitive));
    if (!mesh) {
        mesh = MakeShared<Mesh>(MakeData(primitive));
        mesh->SetName(EnumName(primitive));
    }
    return mesh;
}

Handle<Node> CreatePrimitive(Primitive primitive, Handle<Node> parent) {
    const Handle<Node> node = Node::Create(EnumName(primitive), parent);
    node->AddComponent<MeshFilter>()->SetMesh(PrimitiveMesh(primitive));
    node->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Default());
    return node;
}

}  // namespace engine
