/*
 * Draws a ribbon along the path that a node has lately taken. LateStep drops points that are too
 * old, follows the node with a head and adds a point once it has moved far enough. AddDrawItems
 * rebuilds the ribbon's mesh from these points for the view at hand, so that it faces the viewer.
 * Points are kept from the oldest to the newest, which Forget, the limit on their number and
 * BuildRibbon all count on.
 */
#include "engine/render/meshes/trail_renderer.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/math/scalar.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

/// A trail that moves every frame for its whole life keeps no more than this many points.
constexpr std::size_t kMaxPoints = 1 << 14;

}  // namespace

REGISTER_CLASS(TrailRenderer, Renderer);

void TrailRenderer::Describe(Type<TrailRenderer>& type) {
    type.Field("time", &TrailRenderer::m_time)
        .Field("minVertexDistance", &TrailRenderer::m_min_vertex_distance)
        .Field("startWidth", &TrailRenderer::m_start_width)
        .Field("endWidth", &TrailRenderer::m_end_width)
        .Field("startColor", &TrailRenderer::m_start_color)
        .Field("endColor", &TrailRenderer::m_end_color);
}

// Takes effect on the whole trail at the next draw, since widths are not stored with the points.
// The same holds for SetColors.
void TrailRenderer::SetWidths(float start, float end) {
    m_start_width = start;
    m_end_width = end;
}

void TrailRenderer::SetColors(Color start, Color end) {
    m_start_color = start;
    m_end_color = end;
}

void TrailRenderer::Clear() {
    m_points.clear();
    // Without a head nothing is drawn until the next LateStep.
    m_has_head = false;
}

Vector3 TrailRenderer::Point(int index) const {
    return At(m_points, index).position;
}

void TrailRenderer::Forget(float now) {
    // Everything before the first point still young enough goes. With a time of 5 and now at 12, a
    // point taken at 7 is dropped and one taken at 7.5 stays.
    const auto kept =
        std::ranges::find_if(m_points, [&](const TrailPoint& point) { return now - point.taken < m_time; });
    m_points.erase(m_points.begin(), kept);
}

void TrailRenderer::LateStep() {
    const float now = engine::Time::Now();
    // Comes before the distance test: once a resting node's last point has expired, the list is
    // empty and a new point is taken.
    Forget(now);
    // Moves even when no point is added, so the ribbon reaches the node between points.
    m_head = GetTransform().Position();
    m_has_head = true;
    if (!m_points.empty() && glm::distance(m_points.back().position, m_head) < m_min_vertex_distance) {
        return;
    }
    if (m_points.size() == kMaxPoints) {
        m_points.erase(m_points.begin());
    }
    m_points.push_back({m_head, now});
}

Bounds TrailRenderer::WorldBounds() const {
    Bounds bounds{.center = m_has_head ? m_head : GetTransform().Position()};
    for (const TrailPoint& point : m_points) {
        bounds.Encapsulate(point.position);
    }
    // The ribbon's edges lie half its width from the path, so the wider end gives enough room on
    // every axis.
    bounds.extents += std::max(m_start_width, m_end_width) / 2;
    return bounds;
}

void TrailRenderer::AddDrawItems(const View& view, DrawList& items) {
    if (m_points.empty() || !m_has_head) {
        return;
    }
    if (!m_ribbon) {
        m_ribbon = MakeShared<Mesh>();
    }
    m_ribbon->Edit([&](MeshData& data) { BuildRibbon(view, data); });
    // BuildRibbon leaves the mesh empty for a path of fewer than two points.
    if (!m_ribbon->Data().indices.empty()) {
        AddForEachMaterial({.mesh = m_ribbon.get()}, items);
    }
}

// Needs at least one point, as it looks at the newest.
void TrailRenderer::BuildRibbon(const View& view, MeshData& data) const {
    data.Clear();
    // From the head back to the oldest point; the head is left out where the last point lies on it.
    std::vector<TrailPoint> path;
    path.reserve(m_points.size() + 1);
    const float now = engine::Time::Now();
    if (m_head != m_points.back().position) {
        path.push_back({m_head, now});
    }
    path.insert(path.end(), m_points.rbegin(), m_points.rend());
    if (path.size() < 2) {
        return;
    }
    const std::size_t last = path.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        // 0 is fresh and 1 is about to vanish. With a time of 4 and now at 10, a point taken at 7
        // has age 0.75, so widths from 1 to 0 give 0.25.
        const float age = m_time > 0 ? Clamp01((now - path[i].taken) / m_time) : 1.0f;
        const Vector3 point = path[i].position;
        // From the neighbour before to the one after, which smooths the corners; each end uses its
        // only neighbour.
        const Vector3 direction = path[std::min(i + 1, last)].position - path[i > 0 ? i - 1 : 0].position;
        const Vector3 normal = Normalized(view.position - point);
        const Vector3 side =
            Normalized(glm::cross(direction, normal)) * Lerp(m_start_width, m_end_width, age);
        const Color32 color = ToColor32(Lerp(m_start_color, m_end_color, age));
        // Counts points, not distance: the second of five has 0.25. At least two points remain
        // here, so `last` is not zero.
        const float along = static_cast<float>(i) / static_cast<float>(last);
        for (const float v : {0.0f, 1.0f}) {
            data.vertices.push_back(
                {.position = point + side * (v - 0.5f), .normal = normal, .color = color, .uv0 = {along, v}});
        }
    }
    const auto pairs = static_cast<std::uint32_t>(last);
    // Each point gave two vertices, so a piece joins two pairs: from 2 it is (2, 3, 5) and (5, 4,
    // 2).
    for (std::uint32_t first = 0; first < 2 * pairs; first += 2) {
        data.indices.insert(data.indices.end(), {first, first + 1, first + 3, first + 3, first + 2, first});
    }
}

}  // namespace engine
