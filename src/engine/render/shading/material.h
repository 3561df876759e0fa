#pragma once

#include <optional>

#include "engine/render/shading/shader.h"
#include "engine/render/shading/texture.h"

namespace engine {

/// A shader with values for its properties. A property that was never set reads as the shader's default.
/// Setting one that the shader does not declare is harmless, and the value is there for the next shader.
class Material final : public Asset, public PropertyBlock {
public:
    /// A material without a shader draws in the error colour.
    explicit Material(Shared<Shader> shader = {});

    /// Shared by all who ask: plain white with the shader "Standard", and the same with "Sprite".
    static const Shared<Material>& Default();
    static const Shared<Material>& DefaultForSprites();

    Shared<Material> Copy() const;

    /// Without its shader and textures, which are assets of their own.
    std::size_t RuntimeMemorySize() const override { return sizeof(Material); }

    const Shared<Shader>& GetShader() const { return m_shader; }
    /// Keeps the values and keywords. Blending, depth and the queue become the new shader's.
    void SetShader(Shared<Shader> shader);
    /// Whether the shader declares it.
    bool HasProperty(PropertyId id) const;
    const PropertyValue* Find(PropertyId id) const override;

    /// "_MainTex" and "_Color".
    Shared<Texture> MainTexture() const;
    void SetMainTexture(Shared<Texture> texture);
    Color MainColor() const;
    void SetMainColor(Color color);

    /// Both are parts of the vector that is named after the texture property with "_ST" added.
    Vector2 TextureScale(PropertyId texture) const;
    Vector2 TextureOffset(PropertyId texture) const;
    void SetTextureOffset(PropertyId texture, Vector2 offset);

    KeywordSet& Keywords() { return m_keywords; }
    const KeywordSet& Keywords() const { return m_keywords; }

    /// The shader's unless set.
    int Queue() const;
    void SetQueue(std::optional<int> queue) { m_queue = queue; }

private:
    void WillDiscard() override { Clear(); }
    Vector4 Tiling(PropertyId tiling) const;

    Shared<Shader> m_shader;
    KeywordSet m_keywords;
    std::optional<int> m_queue;
};

}  // namespace engine
