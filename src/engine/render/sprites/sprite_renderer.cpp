/*
 * Draws a sprite as a textured, tinted quad. Changing the sprite only marks the quad as stale, and
 * AddDrawItems rebuilds it before handing it to the materials. The quad is in local units, so
 * moving the node or changing the color needs no rebuild.
 */
#include "engine/render/sprites/sprite_renderer.h"

#include "engine/render/meshes/mesh.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

void BuildQuad(const Sprite& sprite, MeshData& data) {
    const Rect rect = sprite.LocalRect();
    const Rect uv = sprite.OuterUv();
    const auto corner = [&](float x, float y) {
        const Vector2 part{x, y};
        return Vertex{.position = {rect.Min() + rect.Size() * part, 0}, .uv0 = uv.Min() + uv.Size() * part};
    };
    data.Clear();
    // The corners run bottom left, top left, top right, bottom right, the same order as a plain
    // sprite's mesh.
    data.AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
}

}  // namespace

REGISTER_CLASS(SpriteRenderer, Renderer);

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
    type.Field("sprite", &SpriteRenderer::m_sprite).Field("color", &SpriteRenderer::m_color);
}

SpriteRenderer::SpriteRenderer() : m_quad(MakeShared<Mesh>()) {
    SetSharedMaterial(Material::DefaultForSprites());
}

void SpriteRenderer::SetSprite(Shared<Sprite> sprite) {
    // Compared before the move below, and combined with `|=` so that setting the same sprite again
    // cannot cancel a rebuild that is still due.
    m_quad_is_stale |= sprite != m_sprite;
    m_sprite = std::move(sprite);
}

Bounds SpriteRenderer::WorldBounds() const {
    const Rect rect = m_sprite ? m_sprite->LocalRect() : Rect();
    return Bounds::FromCorners({rect.Min(), 0}, {rect.Max(), 0}).Transformed(GetTransform().LocalToWorld());
}

void SpriteRenderer::AddDrawItems(const View& /*view*/, DrawList& items) {
    if (!m_sprite) {
        return;
    }
    // Reads and clears the mark in one step, after the check for a sprite, so it stays set while
    // there is none.
    if (std::exchange(m_quad_is_stale, false)) {
        m_quad->Edit([this](MeshData& data) { BuildQuad(*m_sprite, data); });
    }
    AddForEachMaterial({.mesh = m_quad.get(),
                        .model = GetTransform().LocalToWorld(),
                        .texture = m_sprite->GetTexture().get(),
                        .tint = m_color},
                       items);
}

}  // namespace engine
