#pragma once

#include <span>

#include "engine/base/bytes.h"
#include "engine/math/vector.h"

namespace engine {

/// How a navigation mesh is cut out of a map's geometry. Lengths are in world units, angles in degrees.
struct NavMeshBakeSettings {
    float cell_size = 0.2f;
    float cell_height = 0.1f;
    float agent_height = 2;
    float agent_radius = 0.3f;
    float agent_max_climb = 0.5f;
    float agent_max_slope = 45;
    /// In cells; at most 200.
    int tile_size = 32;
    float max_edge_error = 1.3f;
};

/// The data of a navigation mesh whose obstacles can carve it at run time, for NavMeshSurface. `triangles`
/// holds three vertex indices for each triangle, wound either way. Raises for an index outside the vertices
/// or for settings out of range.
Bytes BakeNavMesh(std::span<const Vector3> vertices, std::span<const int> triangles,
                  const NavMeshBakeSettings& settings = {});

}  // namespace engine
