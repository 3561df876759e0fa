#pragma once

#include <vector>

#include "engine/render/meshes/mesh.h"
#include "engine/render/view/renderer.h"

namespace engine {

/// Draws a ribbon through a list of points, turned to face the camera. The texture's u runs along it.
class LineRenderer final : public Renderer {
public:
    static void Describe(Type<LineRenderer>& type);

    int PointCount() const { return static_cast<int>(m_points.size()); }
    /// New points lie at the origin. Raises for a negative or absurd count.
    void SetPointCount(int count);
    /// Both raise IndexError.
    Vector3 Point(int index) const;
    void SetPoint(int index, Vector3 point);

    /// True by default. When false, the points are in the node's space.
    bool UsesWorldSpace() const { return m_world_space; }
    void SetUsesWorldSpace(bool world_space) { m_world_space = world_space; }
    void SetWidths(float start, float end);
    void SetColors(Color start, Color end);

    Bounds WorldBounds() const override;
    void AddDrawItems(const View& view, DrawList& items) override;

private:
    Vector3 WorldPoint(std::size_t index) const;
    void BuildRibbon(const View& view, MeshData& data) const;

    std::vector<Vector3> m_points{2};
    float m_start_width = 1;
    float m_end_width = 1;
    Color m_start_color = kWhite;
    Color m_end_color = kWhite;
    bool m_world_space = true;
    Shared<Mesh> m_ribbon;
};

}  // namespace engine
