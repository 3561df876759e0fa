#pragma once

#include <vector>

#include "engine/render/shading/material.h"
#include "engine/scene/component.h"

namespace engine {

/// Thickens linearly from `start` to `end`, which are distances along the view axis.
struct Fog {
    static void Describe(Type<Fog>& type);

    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1};
    float start = 0;
    float end = 300;
    /// Kept for the game to read; linear fog has no use for it.
    float density = 0.01f;
};

/// The light and air that all cameras see.
struct Environment {
    /// The same fields as a scene's authored environment, by the same names.
    static void Describe(Type<Environment>& type);
    /// Changes show from the next camera that renders.
    static Environment& Current();

    Color ambient{0.45f, 0.45f, 0.48f, 1};
    /// The directional light for as long as no Light is enabled.
    Color sun_color{0.7f, 0.68f, 0.62f, 1};
    /// Euler angles.
    Vector3 sun_rotation{50, -30, 0};
    Fog fog;
    std::vector<Shared<Texture>> lightmaps;
    /// What the cameras that clear to the sky draw behind everything, shared as an asset is: a change to its
    /// values shows wherever it is used. None leaves those cameras their background colour.
    Shared<Material> sky;
};

/// A scene's authored environment, which becomes the current one when the component is enabled, ahead of the
/// scene's other components. When it is disabled, the one enabled before it takes over again.
class SceneEnvironment final : public Component {
public:
    static void Describe(Type<SceneEnvironment>& type);

private:
    void DidEnable() override;
    void DidDisable() override;

    Environment m_environment;
};

/// A directional light that shines along its node's +z. Only the one enabled last counts.
class Light final : public Component {
public:
    static void Describe(Type<Light>& type);
    static Handle<Light> Current();

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float Intensity() const { return m_intensity; }

private:
    void DidEnable() override;
    void DidDisable() override;

    Color m_color = kWhite;
    float m_intensity = 1;
};

}  // namespace engine
