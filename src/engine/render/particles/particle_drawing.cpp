#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <xmmintrin.h>

#include "engine/anim/prefetch.h"
#include "engine/math/scalar.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr std::size_t kQuadCorners = 4;
constexpr std::size_t kQuadIndices = 6;
/// The width of one streamed store, and the alignment it needs.
constexpr std::size_t kRowBytes = sizeof(__m128);
/// A quad's corners take a whole number of rows, so that each quad starts aligned when the first does.
constexpr std::size_t kQuadRows = kQuadCorners * sizeof(Vertex) / kRowBytes;
static_assert(kQuadCorners * sizeof(Vertex) % kRowBytes == 0);

/// The largest of the world scale's three factors, which sizes the quads of local particles.
float LargestScale(const Transform& transform) {
    const Vector3 scale = glm::abs(transform.WorldScale());
    return std::max({scale.x, scale.y, scale.z});
}

/// Clockwise from the bottom left, as MeshData::AddQuad takes them.
constexpr std::array<Vector2, kQuadCorners> kCorners{Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1),
                                                     Vector2(1, -1)};

/// What the quads of all particles of a view share: the way they face, and each corner's direction from a
/// quad's centre.
struct QuadAxes {
    Vector3 facing;
    std::array<Vector3, kQuadCorners> offsets;
};

/// Every particle system of a view asks for these, so the last ones made are kept for the next asking with
/// the same view matrix.
const QuadAxes& AxesOf(const View& view) {
    struct Made {
        Matrix4 from{0};
        QuadAxes axes;
        bool made = false;
    };
    static Made last;
    if (!last.made || last.from != view.world_to_view) {
        const Matrix4 to_world = glm::inverse(view.world_to_view);
        const Vector3 right = Normalized(Vector3(to_world[0]));
        const Vector3 up = Normalized(Vector3(to_world[1]));
        // View space looks down -z, so its +z points back at the camera.
        last.axes.facing = Normalized(Vector3(to_world[2]));
        for (std::size_t i = 0; i < kQuadCorners; ++i) {
            last.axes.offsets[i] = right * kCorners[i].x + up * kCorners[i].y;
        }
        last.from = view.world_to_view;
        last.made = true;
    }
    return last.axes;
}

/// Writes a quad's corners from `quad`, aligned, to `to`, aligned too, past the caches.
void StreamRows(const Vertex* quad, Vertex* to) {
    const auto* from = reinterpret_cast<const float*>(quad);
    auto* out = reinterpret_cast<float*>(to);
    for (std::size_t row = 0; row < kQuadRows; ++row) {
        _mm_stream_ps(out + row * 4, _mm_load_ps(from + row * 4));
    }
}

}  // namespace

Bounds ParticleSystem::WorldBounds() const {
    if (m_particles.empty()) {
        return {.center = GetTransform().Position()};
    }
    const QuadSpace space = SpaceOfQuads();
    const float largest = m_largest_size * (space.local ? space.scale : 1);
    // A quad turned any way stays within this distance of its centre.
    const Vector3 reach(largest * 0.7072f);
    const Bounds bounds = Bounds::FromCorners(m_low, m_high);
    Bounds world = space.local ? bounds.Transformed(space.to_world) : bounds;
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
    // What the quads and the item's centre take from the node, read once for both.
    const QuadSpace space = SpaceOfQuads();
    // The mesh keeps the corners of the most particles it has held, and the indices of the live ones alone,
    // which draw them all: a count within that room trades the indices for the spare ones of the new count
    // and writes only the corners of the live ones. Only a count beyond the room builds the mesh anew.
    const std::size_t count = m_particles.size();
    const std::size_t corners = count * kQuadCorners;
    const MeshData& quads = m_quads->Data();
    if (quads.indices.size() == count * kQuadIndices || quads.vertices.size() >= corners) {
        if (quads.indices.size() != count * kQuadIndices) {
            WriteQuadIndices(m_spare_indices, count);
            // Every index lies within the corners kept: the new count's quads are all within the room.
            m_quads->SwapIndicesInRange(m_spare_indices, m_no_submeshes);
        }
        WriteQuads(view, space, m_quads->VerticesToChange(0, corners));
    } else {
        m_quads->EditInRange([&](MeshData& data) { BuildQuads(view, space, data); });
    }
    // The centre of WorldBounds(), made as it makes it.
    const Vector3 center = Bounds::FromCorners(m_low, m_high).center;
    AddForEachMaterial({.mesh = m_quads.get()}, items,
                       space.local ? Vector3(space.to_world * Vector4(center, 1)) : center);
}

ParticleSystem::QuadSpace ParticleSystem::SpaceOfQuads() const {
    if (m_main.simulation_space == SimulationSpace::World) {
        return {};
    }
    return NodeSpace();
}

const ParticleSystem::QuadSpace& ParticleSystem::NodeSpace() const {
    if (!m_node_kept) {
        // Both reads ask the transform to tell the next move, which drops what is kept here.
        const Transform& transform = GetTransform();
        m_node_space.to_world = transform.LocalToWorld();
        m_node_space.scale = LargestScale(transform);
        m_node_kept = true;
    }
    return m_node_space;
}

void ParticleSystem::WriteQuadIndices(std::vector<std::uint32_t>& indices, std::size_t quads) {
    // A quad's indices depend on its place alone, so those there are kept, and only the new ones are written.
    const std::size_t kept = std::min(indices.size() / kQuadIndices, quads);
    indices.resize(kept * kQuadIndices);
    indices.reserve(quads * kQuadIndices);
    for (std::size_t i = kept; i < quads; ++i) {
        const auto first = static_cast<std::uint32_t>(i * kQuadCorners);
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
}

void ParticleSystem::BuildQuads(const View& view, const QuadSpace& space, MeshData& data) const {
    // The corners that stay are written over below without being cleared first. Only this and the trade of
    // indices above make the mesh's indices, each below the corners of its own quad, and the room holds the
    // corners of every quad that has indices, so all lie within the corners.
    data.submeshes.clear();
    data.skin.clear();
    data.bind_poses.clear();
    const std::size_t count = m_particles.size();
    // Room for twice the quads there were, so that a count that climbs a few particles at a time seldom
    // comes back here, but for no more than the system may hold, unless it holds more already.
    const auto most = static_cast<std::size_t>(std::max(m_main.max_particles, 0));
    const std::size_t room = std::max(count, std::min(2 * data.vertices.size() / kQuadCorners, most));
    WriteQuadIndices(data.indices, count);
    data.vertices.resize(room * kQuadCorners);
    WriteQuads(view, space, std::span(data.vertices).first(count * kQuadCorners));
}

void ParticleSystem::WriteQuads(const View& view, const QuadSpace& space, std::span<Vertex> corners) const {
    // The particles have long been evicted. Asked for at once, their misses overlap with each other and with
    // the reads below.
    PrefetchLines(m_particles.data(), m_particles.size() * sizeof(Particle));
    PrefetchLines(m_looks.data(), m_looks.size() * sizeof(ParticleLook));
    const QuadAxes& axes = AxesOf(view);
    // A quad's corners share all but their positions and colour, so those are laid out once, and each quad
    // fills in the rest and goes out whole.
    alignas(kRowBytes) std::array<Vertex, kQuadCorners> quad;
    for (std::size_t i = 0; i < kQuadCorners; ++i) {
        const Vector2 at = kCorners[i];
        quad[i] = Vertex{.normal = axes.facing, .uv0 = {(at.x + 1) / 2, (at.y + 1) / 2}};
    }
    // Copies, as the axes: the corners are floats too, so through a reference each would be read again after
    // every store.
    const std::array<Vector3, kQuadCorners> offsets = axes.offsets;
    const bool local = space.local;
    const Matrix4 to_node_world = space.to_world;
    const ParticleSizeOverLifetime size_over_lifetime = m_size_over_lifetime;
    const ParticleColorOverLifetime color_over_lifetime = m_color_over_lifetime;
    const float scale = space.scale;
    // Only the painter reads the corners, once, as it hands them on. Streamed past the caches, they are not
    // read in first only to be overwritten whole, as ordinary stores would have them, nor do they push out
    // what the rest of the frame reads.
    const bool streams = reinterpret_cast<std::uintptr_t>(corners.data()) % kRowBytes == 0;
    Vertex* corner = corners.data();
    for (std::size_t index = 0; index < m_particles.size(); ++index) {
        const Particle& particle = m_particles[index];
        const ParticleLook& look = m_looks[index];
        const float life = Clamp01(particle.age / particle.lifetime);
        const float half =
            look.size * scale * Lerp(size_over_lifetime.start, size_over_lifetime.end, life) / 2;
        const Color32 color =
            ToColor32(look.color * Lerp(color_over_lifetime.start, color_over_lifetime.end, life));
        const Vector3 center =
            local ? Vector3(to_node_world * Vector4(particle.position, 1)) : particle.position;
        for (std::size_t i = 0; i < kQuadCorners; ++i) {
            quad[i].position = center + offsets[i] * half;
            quad[i].color = color;
        }
        if (streams) {
            StreamRows(quad.data(), corner);
        } else {
            std::copy(quad.begin(), quad.end(), corner);
        }
        corner += kQuadCorners;
    }
    if (streams) {
        // Streamed stores are ordered with no other store: this makes them all seen before whatever follows.
        _mm_sfence();
    }
}

}  // namespace engine
