#pragma once

#include <vector>

#include "engine/base/bytes.h"
#include "engine/math/vector.h"
#include "engine/nav/nav_mesh_bake.h"
#include "engine/scene/node.h"

namespace support {

/// Geometry to bake: triangles of three vertex indices.
struct NavGeometry {
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;

    /// A flat rectangle at height y.
    NavGeometry& Floor(engine::Vector2 min, engine::Vector2 max, float y = 0);
    /// A quad from four corners in order.
    NavGeometry& Quad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d);
    /// A solid box standing on the ground, its top walkable if it is low enough.
    NavGeometry& Box(engine::Vector3 min, engine::Vector3 max);

    engine::Bytes Bake(const engine::NavMeshBakeSettings& settings = {}) const;
};

/// A node with a NavMeshSurface of that data, under `parent` or a root of the active scene.
engine::Handle<engine::Node> AddNavSurface(const engine::Bytes& baked,
                                           engine::Handle<engine::Node> parent = {});

}  // namespace support
