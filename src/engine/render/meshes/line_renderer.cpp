/*
 * Builds a camera-facing strip mesh from a list of points, anew each time draw items are asked
 * for. WorldPoint brings the points into world space for both the bounds and the strip.
 * AddDrawItems refills one kept Mesh through Mesh::Edit, with two vertices for each point, and
 * queues it for the materials.
 */
#include "engine/render/meshes/line_renderer.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/math/scalar.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

constexpr int kMaxPoints = 1 << 16;

}  // namespace

REGISTER_CLASS(LineRenderer, Renderer);

void LineRenderer::Describe(Type<LineRenderer>& type) {
    type.Field("points", &LineRenderer::m_points)
        .Field("startWidth", &LineRenderer::m_start_width)
        .Field("endWidth", &LineRenderer::m_end_width)
        .Field("startColor", &LineRenderer::m_start_color)
        .Field("endColor", &LineRenderer::m_end_color)
        .Field("useWorldSpace", &LineRenderer::m_world_space);
}

void LineRenderer::SetPointCount(int count) {
    if (count < 0 || count > kMaxPoints) {
        throw IndexError("a line cannot have {0} points", count);
    }
    m_points.resize(count);
}

Vector3 LineRenderer::Point(int index) const {
    return At(m_points, index);
}

void LineRenderer::SetPoint(int index, Vector3 point) {
    At(m_points, index) = point;
}

void LineRenderer::SetWidths(float start, float end) {
    m_start_width = start;
    m_end_width = end;
}

void LineRenderer::SetColors(Color start, Color end) {
    m_start_color = start;
    m_end_color = end;
}

Bounds LineRenderer::WorldBounds() const {
    Bounds bounds{.center = m_points.empty() ? GetTransform().Position() : WorldPoint(0)};
    for (std::size_t i = 1; i < m_points.size(); ++i) {
        bounds.Encapsulate(WorldPoint(i));
    }
    // The points run along the middle of the strip, so it reaches half a width to either side:
    // widths 1 and 3 grow the box by 1.5 on every axis.
    bounds.extents += std::max(m_start_width, m_end_width) / 2;
    return bounds;
}

void LineRenderer::AddDrawItems(const View& view, DrawList& items) {
    // BuildRibbon divides by the number of segments, which is zero for one point and would wrap
    // around for none.
    if (m_points.size() < 2) {
        return;
    }
    if (!m_ribbon) {
        m_ribbon = MakeShared<Mesh>();
    }
    m_ribbon->Edit([&](MeshData& data) { BuildRibbon(view, data); });
    AddForEachMaterial({.mesh = m_ribbon.get()}, items);
}

Vector3 LineRenderer::WorldPoint(std::size_t index) const {
    return m_world_space ? m_points[index] : GetTransform().TransformPoint(m_points[index]);
}

void LineRenderer::BuildRibbon(const View& view, MeshData& data) const {
    const auto last = static_cast<std::uint32_t>(m_points.size() - 1);
    data.Clear();
    for (std::uint32_t i = 0; i <= last; ++i) {
        // Goes by point number, not distance: of 5 points, the second is at 0.25 however long the
        // segments are.
        const float along = static_cast<float>(i) / static_cast<float>(last);
        const Vector3 point = WorldPoint(i);
        // An end takes the direction of its one segment, an inner point that from the neighbour
        // before to the one after.
        const Vector3 direction = WorldPoint(std::min(i + 1, last)) - WorldPoint(i > 0 ? i - 1 : 0);
        const Vector3 normal = Normalized(view.position - point);
        const Vector3 side =
            Normalized(glm::cross(direction, normal)) * Lerp(m_start_width, m_end_width, along);
        const Color32 color = ToColor32(Lerp(m_start_color, m_end_color, along));
        for (const float v : {0.0f, 1.0f}) {
            data.vertices.push_back(
                {.position = point + side * (v - 0.5f), .normal = normal, .color = color, .uv0 = {along, v}});
        }
    }
    // Three points give last = 2 and vertices 0 to 5: the triangles are 0, 1, 3 and 3, 2, 0, then
    // 2, 3, 5 and 5, 4, 2.
    for (std::uint32_t first = 0; first < 2 * last; first += 2) {
        data.indices.insert(data.indices.end(), {first, first + 1, first + 3, first + 3, first + 2, first});
    }
}

}  // namespace engine
