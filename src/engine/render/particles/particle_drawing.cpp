#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/scalar.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr std::size_t kQuadCorners = 4;
constexpr std::size_t kQuadIndices = 6;

/// The largest of the world scale's three factors, which sizes the quads of local particles.
float LargestScale(const Transform& transform) {
    const Vector3 scale = glm::abs(transform.WorldScale());
    return std::max({scale.x, scale.y, scale.z});
}

/// The inverse of the view's matrix. Every particle system of a view asks for it, so the last one made is
/// kept for the next asking with the same matrix.
const Matrix4& ViewToWorld(const View& view) {
    struct Inverted {
        Matrix4 from{0};
        Matrix4 to{0};
        bool made = false;
    };
    static Inverted last;
    if (!last.made || last.from != view.world_to_view) {
        last.from = view.world_to_view;
        last.to = glm::inverse(view.world_to_view);
        last.made = true;
    }
    return last.to;
}

}  // namespace

Bounds ParticleSystem::WorldBounds() const {
    const Transform& transform = GetTransform();
    if (m_particles.empty()) {
        return {.center = transform.Position()};
    }
    const bool local = m_main.simulation_space == SimulationSpace::Local;
    const float largest = m_largest_size * (local ? LargestScale(transform) : 1);
    // A quad turned any way stays within this distance of its centre.
    const Vector3 reach(largest * 0.7072f);
    const Bounds bounds = Bounds::FromCorners(m_low, m_high);
    Bounds world = local ? bounds.Transformed(transform.LocalToWorld()) : bounds;
    world.extents += reach;
    return world;
}

void ParticleSystem::AddDrawItems(const View& view, DrawList& items) {
    if (m_particles.empty()) {
        return;
    }
    if (!m_quads) {
        m_quads = MakeShared<Mesh>();
    }
    // As many particles as last time keep their quads' indices, and only the corners move.
    const std::size_t corners = m_particles.size() * kQuadCorners;
    if (m_quads->Data().vertices.size() == corners &&
        m_quads->Data().indices.size() == m_particles.size() * kQuadIndices) {
        WriteQuads(view, m_quads->VerticesToChange(0, corners));
    } else {
        m_quads->Edit([&](MeshData& data) { BuildQuads(view, data); });
    }
    AddForEachMaterial({.mesh = m_quads.get()}, items);
}

void ParticleSystem::BuildQuads(const View& view, MeshData& data) const {
    // A quad's indices depend on its place alone, so those of the quads that stay are kept, and the corners
    // that stay are written over below without being cleared first.
    data.submeshes.clear();
    data.skin.clear();
    data.bind_poses.clear();
    const std::size_t kept = std::min(data.indices.size() / kQuadIndices, m_particles.size());
    data.indices.resize(kept * kQuadIndices);
    data.indices.reserve(m_particles.size() * kQuadIndices);
    data.vertices.resize(m_particles.size() * kQuadCorners);
    for (std::size_t i = kept; i < m_particles.size(); ++i) {
        const auto first = static_cast<std::uint32_t>(i * kQuadCorners);
        data.indices.insert(data.indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    WriteQuads(view, data.vertices);
}

void ParticleSystem::WriteQuads(const View& view, std::span<Vertex> corners) const {
    const Matrix4& to_world = ViewToWorld(view);
    const Vector3 right = Normalized(Vector3(to_world[0]));
    const Vector3 up = Normalized(Vector3(to_world[1]));
    // View space looks down -z, so its +z points back at the camera.
    const Vector3 facing = Normalized(Vector3(to_world[2]));
    const Transform& transform = GetTransform();
    const bool local = m_main.simulation_space == SimulationSpace::Local;
    const Matrix4& to_node_world = transform.LocalToWorld();
    const float scale = local ? LargestScale(transform) : 1;
    // Clockwise from the bottom left, as MeshData::AddQuad takes them. A corner's direction from the centre
    // is the same for every particle.
    constexpr std::array<Vector2, kQuadCorners> kCorners{Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1),
                                                         Vector2(1, -1)};
    std::array<Vector3, kQuadCorners> offsets;
    for (std::size_t i = 0; i < kQuadCorners; ++i) {
        offsets[i] = right * kCorners[i].x + up * kCorners[i].y;
    }
    Vertex* corner = corners.data();
    for (const Particle& particle : m_particles) {
        const float life = Clamp01(particle.age / particle.lifetime);
        const float half =
            particle.size * scale * Lerp(m_size_over_lifetime.start, m_size_over_lifetime.end, life) / 2;
        const Color32 color =
            ToColor32(particle.color * Lerp(m_color_over_lifetime.start, m_color_over_lifetime.end, life));
        const Vector3 center =
            local ? Vector3(to_node_world * Vector4(particle.position, 1)) : particle.position;
        for (std::size_t i = 0; i < kQuadCorners; ++i) {
            const Vector2 at = kCorners[i];
            *corner++ = Vertex{.position = center + offsets[i] * half,
                               .normal = facing,
                               .color = color,
                               .uv0 = {(at.x + 1) / 2, (at.y + 1) / 2}};
        }
    }
}

}  // namespace engine
