#pragma once

#include <vector>

#include "engine/render/meshes/mesh.h"
#include "engine/render/view/renderer.h"

namespace engine {

/// Leaves a ribbon behind its node, turned to face the camera. It takes the node's world position after
/// the late steps of each frame, as a new point once that lies `minVertexDistance` or more from the last,
/// and lets a point go `time` seconds of scaled time after it was taken. Along the way from the node to
/// the oldest point, which is by each point's age, the width goes from the start width to the end width and
/// the colour from the start colour to the end colour, so an end colour without alpha fades the points out.
///
/// Below a canvas, unless it has a sorting of its own, it draws in its place among the widgets.
class TrailRenderer final : public Renderer {
public:
    static void Describe(Type<TrailRenderer>& type);

    /// Seconds that a point lasts.
    float Time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    float MinVertexDistance() const { return m_min_vertex_distance; }
    void SetMinVertexDistance(float distance) { m_min_vertex_distance = distance; }
    void SetWidths(float start, float end);
    void SetColors(Color start, Color end);

    /// Forgets every point: the trail starts again where the node is next.
    void Clear();
    /// The points taken, oldest first, not counting the node's own position at the head.
    int PointCount() const { return static_cast<int>(m_points.size()); }
    /// Raises IndexError.
    Vector3 Point(int index) const;

    Bounds WorldBounds() const override;
    bool CanBeHosted() const override { return true; }
    void AddDrawItems(const View& view, DrawList& items) override;

protected:
    void LateStep() override;

private:
    struct TrailPoint {
        Vector3 position;
        float taken = 0;
    };

    void Forget(float now);
    void BuildRibbon(const View& view, MeshData& data) const;

    std::vector<TrailPoint> m_points;
    /// The node's position when it was last seen; the trail's head.
    Vector3 m_head{0};
    bool m_has_head = false;
    float m_time = 5;
    float m_min_vertex_distance = 0.1f;
    float m_start_width = 1;
    float m_end_width = 0;
    Color m_start_color = kWhite;
    Color m_end_color = kWhite;
    Shared<Mesh> m_ribbon;
};

}  // namespace engine
