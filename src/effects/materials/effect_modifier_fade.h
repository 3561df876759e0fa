#pragma once

#include <cstdint>
#include <vector>

#include "effects/components/material_color_data.h"
#include "engine/scene/component.h"

namespace engine {
class Renderer;
}

namespace GameEffects {

/// What an effect's modifier offers whoever plays it.
class IEffectModifier {
public:
    virtual ~IEffectModifier() = default;

    virtual int ModifierId() const = 0;
    virtual void SetModifierId(int id) = 0;
    virtual void Stop() = 0;
    virtual void Play(int flag) = 0;
};

/// Fades the colours of every renderer of an effect, through one property block a renderer that it
/// prepares when it wakes. Disabled until played.
class EffectModifierFadeBase : public engine::Component, public IEffectModifier {
public:
    static void Describe(engine::Type<EffectModifierFadeBase>& type);

    int ModifierId() const override { return m_ModifierId; }
    void SetModifierId(int id) override { m_ModifierId = id; }
    /// Disables it.
    void Stop() override;
    /// Enables it.
    void Play(int flag) override;
    /// Writes the colours at `t`, clamped to [0, 1], into every renderer.
    virtual void UpdateRender(float t);
    /// Prepares the colour records again from the renderers' current materials.
    void InitMaterialInfo();

protected:
    void DidWake() override;
    void SetRenderersEnabled(bool enabled);

    std::vector<MaterialPropertyBlockColorData> m_MaterialColorInfoList;
    std::vector<engine::Handle<engine::Renderer>> m_Renderers;
    /// Seconds.
    float m_TimePassed = 0;

private:
    int m_ModifierId = 0;
};

/// Fades an effect in or out once.
class EffectModifierFade : public EffectModifierFadeBase {
public:
    static void Describe(engine::Type<EffectModifierFade>& type);

    /// A non-zero flag fades in, zero fades out. Nothing while it runs.
    void Play(int flag) override;

    /// Seconds.
    float m_Duration = 0;
    bool m_IsFadeOut = false;
    /// Switch the renderers on as a fade in begins, and off as a fade out ends.
    bool m_ChangeRenderer = false;

protected:
    void LateStep() override;
};

/// Shows and hides an effect in an endless cycle: appear, show, disappear, hide.
class EffectModifierFadeLoop : public EffectModifierFadeBase {
public:
    enum class FadeState : std::int32_t { NONE = 0, APPEAR = 1, SHOW = 2, DISAPPEAR = 3, HIDE = 4 };

    static void Describe(engine::Type<EffectModifierFadeLoop>& type);

    /// Starts showing again when it was hidden. The flag is not used.
    void Play(int flag) override;
    FadeState State() const { return fadeState; }

    // Seconds.
    float showTime = 0;
    float hideTime = 0;
    float appearTime = 0;
    float disappearTime = 0;

protected:
    void DidWake() override;
    void LateStep() override;

private:
    /// Past `duration` the state moves on and the time starts again.
    bool Past(float duration, FadeState next);

    FadeState fadeState = FadeState::NONE;
};

}  // namespace GameEffects
