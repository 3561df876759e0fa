#pragma once

#include "engine/render/effects/image_effect.h"

namespace engine {

/// Streaks the camera's picture towards a centre, by a strength of 0 (none) to 1.
class RadialBlur final : public ImageEffect {
public:
    static void Describe(Type<RadialBlur>& type);

    float Strength() const { return m_strength; }
    void SetStrength(float strength) { m_strength = strength; }
    /// In viewport coordinates.
    Vector2 Center() const { return m_center; }
    void SetCenter(Vector2 center) { m_center = center; }

    void Process(const Shared<RenderTexture>& source, const Shared<RenderTexture>& destination) override;

private:
    float m_strength = 0.1f;
    Vector2 m_center{0.5f, 0.5f};
    Shared<Material> m_material;
};

}  // namespace engine
