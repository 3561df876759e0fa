#pragma once

#include "engine/render/meshes/mesh.h"

namespace engine {

/// Solid geometry on closed meshes. Points closer to a cutting plane than this count as on it.
struct MeshBoolean {
    float epsilon = 1e-5f;

    /// What of `target` lies outside `brush`, with `brush`'s surface where it cut, in world space. The
    /// target's submeshes come first, then one for each of the brush's.
    MeshData Subtract(const MeshData& target, const Matrix4& target_model, const MeshData& brush,
                      const Matrix4& brush_model) const;
};

}  // namespace engine
