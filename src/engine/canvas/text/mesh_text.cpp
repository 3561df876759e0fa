/*
 * Draws text in the world from a mesh that is built only when needed. SetText and SetColor just
 * mark the mesh stale; WorldBounds and AddDrawItems first go through RefreshMesh, which sets the
 * text again if it is stale or the atlas texture has been replaced. Both then use MeshToWorld, so
 * bounds and drawing agree on the scale.
 */
#include "engine/canvas/text/mesh_text.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/canvas/text/glyph_atlas.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(UiMeshText, TextGraphic);
REGISTER_CLASS(MeshText, Renderer);

void MeshText::Describe(Type<MeshText>& type) {
    const auto describe_setting = [&]<class V>(std::string_view name, V TextSettings::* setting) {
        type.Property(
            name, [=](MeshText& text) { return text.m_settings.*setting; },
            [=](MeshText& text, V value) { text.m_settings.*setting = std::move(value); });
    };
    describe_setting("color", &TextSettings::color);
    describe_setting("font", &TextSettings::font);
    describe_setting("fontSize", &TextSettings::size);
    describe_setting("fontStyle", &TextSettings::style);
    describe_setting("alignment", &TextSettings::alignment);
    type.Field("text", &MeshText::m_text)
        .Field("unitSize", &MeshText::m_unit_size)
        .Method("SetText", &MeshText::SetText);
}

void MeshText::SetText(std::string text) {
    // Compared before the move below, and or-ed in so that setting an equal text does not clear an
    // earlier mark.
    m_stale |= text != m_text;
    m_text = std::move(text);
}

void MeshText::SetColor(Color color) {
    m_stale |= std::exchange(m_settings.color, color) != color;
}

Bounds MeshText::WorldBounds() const {
    RefreshMesh();
    return m_mesh.GetBounds().Transformed(MeshToWorld());
}

void MeshText::AddDrawItems(const View& /*view*/, DrawList& items) {
    RefreshMesh();
    AddForEachMaterial({.mesh = &m_mesh, .model = MeshToWorld(), .texture = m_atlas.get()}, items);
}

void MeshText::DidWake() {
    if (!SharedMaterial()) {
        SetSharedMaterial(Material::DefaultForSprites());
    }
}

void MeshText::RefreshMesh() const {
    // The exchange clears the mark as it reads it. An unchanged text is still meshed again once
    // the atlas has a new texture, since its uv coordinates belong to the old one.
    if (!std::exchange(m_stale, false) && m_atlas == GlyphAtlas::Instance().GetTexture()) {
        return;
    }
    MeshBuilder glyphs;
    TextGenerator generator;
    generator.Generate(m_text, m_settings, glyphs);
    m_atlas = generator.GetTexture();
    m_mesh.Edit([&](MeshData& data) { glyphs.CopyTo(data); });
}

// With the default 0.01, a font size of 36 becomes 0.36 local units.
Matrix4 MeshText::MeshToWorld() const {
    return glm::scale(GetTransform().LocalToWorld(), Vector3(m_unit_size));
}

}  // namespace engine
