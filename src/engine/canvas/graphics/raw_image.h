#pragma once

#include "engine/canvas/graphics/graphic.h"

namespace engine {

/// Shows a texture or a render texture, or without one a plain quad.
class RawImage : public Graphic {
public:
    static void Describe(Type<RawImage>& type);

    const Shared<Texture>& GetTexture() const { return m_texture; }
    void SetTexture(Shared<Texture> texture);
    /// It may reach beyond 0 and 1, where a repeating texture repeats.
    const Rect& UvRect() const { return m_uv_rect; }
    void SetUvRect(const Rect& uv);

    const Shared<Texture>& MainTexture() const override { return m_texture; }
    void SetNativeSize() override;

protected:
    void PopulateMesh(MeshBuilder& mesh) override;

private:
    Shared<Texture> m_texture;
    Rect m_uv_rect = kWholeTexture;
};

}  // namespace engine
