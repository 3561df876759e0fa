/*
 * Declares a renderer that holds a sprite, a tint and its own quad mesh, which is rebuilt lazily.
 */
#pragma once

#include "engine/render/sprites/sprite.h"
#include "engine/render/view/renderer.h"

namespace engine {

/// Draws a sprite in its node's x-y plane.
class SpriteRenderer final : public Renderer {
public:
    static void Describe(Type<SpriteRenderer>& type);

    SpriteRenderer();

    const Shared<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(Shared<Sprite> sprite);
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    Bounds WorldBounds() const override;
    void AddDrawItems(const View& view, DrawList& items) override;

private:
    Shared<Sprite> m_sprite;
    Color m_color = kWhite;
    Shared<Mesh> m_quad;
    // Starts out true because the new mesh holds no quad until the first draw that has a sprite.
    bool m_quad_is_stale = true;
};

}  // namespace engine
