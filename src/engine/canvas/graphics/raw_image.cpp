/*
 * Draws a texture as one quad over the node's rectangle. A new texture dirties only the material
 * and a new uv rectangle only the vertices, as the mesh does not depend on the texture.
 */
#include "engine/canvas/graphics/raw_image.h"

#include "engine/render/shading/texture.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(RawImage, Graphic);

void RawImage::Describe(Type<RawImage>& type) {
    type.Field("texture", &RawImage::m_texture)
        .Field("uvRect", &RawImage::m_uv_rect)
        .Method("SetTexture", &RawImage::SetTexture);
}

void RawImage::SetTexture(Shared<Texture> texture) {
    if (texture != m_texture) {
        m_texture = std::move(texture);
        SetMaterialDirty();
    }
}

void RawImage::SetUvRect(const Rect& uv) {
    if (std::exchange(m_uv_rect, uv) != uv) {
        SetVerticesDirty();
    }
}

void RawImage::SetNativeSize() {
    if (m_texture) {
        // A 200 by 100 texture with a uv size of (0.5, -1) gives 100 by 100; a negative size
        // mirrors the picture.
        TakeSize(glm::round(m_texture->Size() * glm::abs(m_uv_rect.Size())));
    }
}

void RawImage::PopulateMesh(MeshBuilder& mesh) {
    mesh.AddQuad(GetRectTransform().GetRect(), ToColor32(GetColor()), m_uv_rect);
}

}  // namespace engine
