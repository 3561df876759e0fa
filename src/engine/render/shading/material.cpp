/*
 * Looks up a property first among the material's own values and then among its shader's defaults.
 * PropertyBlock's getters call the virtual Find, so they all get this fallback, while the setters
 * write to the material alone and leave the shader's defaults untouched for its other users.
 */
#include "engine/render/shading/material.h"

#include "engine/base/immortal.h"

namespace engine {
namespace {

const PropertyId kMainTexture = "_MainTex";
const PropertyId kMainColor = "_Color";

Shared<Material> MakeNamed(std::string name, std::string_view shader) {
    const auto material = MakeShared<Material>(Shader::Find(shader));
    material->SetName(std::move(name));
    return material;
}

struct DefaultMaterials {
    Shared<Material> lit = MakeNamed("Default", "Standard");
    Shared<Material> sprite = MakeNamed("DefaultSprite", "Sprite");
};

// Builds a string and looks it up on each call; SetTextureOffset does so twice, once through
// TextureScale.
PropertyId TilingOf(PropertyId texture) {
    return texture.Name() + "_ST";
}

}  // namespace

Material::Material(Shared<Shader> shader) : m_shader(std::move(shader)) {}

const Shared<Material>& Material::Default() {
    return Immortal<DefaultMaterials>().lit;
}

const Shared<Material>& Material::DefaultForSprites() {
    return Immortal<DefaultMaterials>().sprite;
}

Shared<Material> Material::Copy() const {
    return MakeShared<Material>(*this);
}

void Material::SetShader(Shared<Shader> shader) {
    m_shader = std::move(shader);
    // A queue set by hand goes with the old shader, so SetQueue has to come after SetShader to
    // last.
    m_queue.reset();
}

bool Material::HasProperty(PropertyId id) const {
    return m_shader && m_shader->FindProperty(id);
}

const PropertyValue* Material::Find(PropertyId id) const {
    const PropertyValue* own = PropertyBlock::Find(id);
    return own || !m_shader ? own : m_shader->Defaults().Find(id);
}

Shared<Texture> Material::MainTexture() const {
    return GetTexture(kMainTexture);
}

void Material::SetMainTexture(Shared<Texture> texture) {
    SetTexture(kMainTexture, std::move(texture));
}

Color Material::MainColor() const {
    return GetColor(kMainColor);
}

void Material::SetMainColor(Color color) {
    SetColor(kMainColor, color);
}

Vector2 Material::TextureScale(PropertyId texture) const {
    return Vector2(Tiling(TilingOf(texture)));
}

Vector2 Material::TextureOffset(PropertyId texture) const {
    const Vector4 tiling = Tiling(TilingOf(texture));
    return {tiling.z, tiling.w};
}

void Material::SetTextureOffset(PropertyId texture, Vector2 offset) {
    // Scale and offset share one vector, so the scale is read back and written again: (2, 2, 0, 0)
    // with the offset (0.5, 0) becomes (2, 2, 0.5, 0).
    SetVector(TilingOf(texture), {TextureScale(texture), offset});
}

int Material::Queue() const {
    return m_queue.value_or(m_shader ? m_shader->Queue() : RenderQueue::kOpaque);
}

Vector4 Material::Tiling(PropertyId tiling) const {
    // A missing vector would read as zero, and a scale of zero would shrink the texture to a
    // single point.
    return Find(tiling) ? GetVector(tiling) : Vector4(1, 1, 0, 0);
}

}  // namespace engine
