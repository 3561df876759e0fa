#pragma once

#include "engine/render/meshes/mesh.h"
#include "engine/render/shading/render_texture.h"

namespace engine::gl {

// Each of these first uploads whatever has changed.

/// To the active texture unit.
void BindTexture(const Texture& texture);
void BindMesh(const Mesh& mesh);
/// For drawing and for reading. It may change the active unit's texture.
void BindFramebuffer(const RenderTexture& target);

}  // namespace engine::gl
