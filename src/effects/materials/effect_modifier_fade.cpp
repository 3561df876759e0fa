/*
 * Fades an effect's renderers by blending a start and an end colour into their property blocks,
 * while the materials themselves are only read. Waking collects the renderers and their colour
 * records and leaves the component disabled; Play enables it, and LateStep then adds up
 * m_TimePassed and hands a fraction to UpdateRender. At 0 a renderer has its start colour, at 1
 * the material's own. The one-shot fade disables itself after its duration, while the loop walks
 * through its states until it is stopped.
 */
#include "effects/materials/effect_modifier_fade.h"

#include <limits>

#include "engine/base/time.h"
#include "engine/render/shading/material.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "graphics/shaders/shader_helper.h"

namespace GameEffects {
namespace {

using GameLogic::ShaderHelper;

/// The colour entry of a material: its tint, else its colour, fading in from no alpha, or from black when
/// it has no alpha to begin with.
void AddColorEntry(const engine::Material& material, std::vector<ColorData>& entries) {
    engine::PropertyId property;
    if (material.HasProperty(ShaderHelper::_TintColor)) {
        property = ShaderHelper::_TintColor;
    } else if (material.HasProperty(ShaderHelper::_Color)) {
        property = ShaderHelper::_Color;
    } else {
        return;
    }
    const engine::Color color = material.GetColor(property);
    ColorData entry;
    entry.nameId = property.Number();
    entry.endColor = color;
    // No positive float is below denorm_min, so this picks out an alpha of 0 or less. A colour (1,
    // 0.5, 0, 0.8) starts at (1, 0.5, 0, 0) and only its alpha moves; (1, 0.5, 0, 0) would show no
    // change that way, so it starts at (0, 0, 0, 1).
    entry.startColor = color.a < std::numeric_limits<float>::denorm_min()
                           ? engine::Color(0, 0, 0, 1)
                           : engine::Color(color.r, color.g, color.b, 0);
    entries.push_back(entry);
}

/// The share of `duration` that `time` covers; all of it for no duration.
float Fraction(float time, float duration) {
    // The test also covers a time of 0 over a duration of 0, which would give NaN.
    return duration > 0 ? time / duration : 1;
}

}  // namespace

REGISTER_CLASS(EffectModifierFadeBase, engine::Component);
REGISTER_CLASS(EffectModifierFade, EffectModifierFadeBase);
REGISTER_CLASS(EffectModifierFadeLoop, EffectModifierFadeBase);

void EffectModifierFadeBase::Describe(engine::Type<EffectModifierFadeBase>& type) {
    type.Field("ModifierId", &EffectModifierFadeBase::m_ModifierId);
}

void EffectModifierFadeBase::DidWake() {
    m_Renderers = GetNode().GetComponentsInChildren<engine::Renderer>(engine::Inactive::Skip);
    InitMaterialInfo();
    // Play acts only on a disabled component, so without this the first Play of a fade would
    // return at once.
    SetEnabled(false);
}

void EffectModifierFadeBase::InitMaterialInfo() {
    // Records and renderers share their indexes, so a missing renderer keeps an empty record.
    // Assigning also drops the old records, so a second call does not double the entries.
    m_MaterialColorInfoList.assign(m_Renderers.size(), {});
    for (std::size_t i = 0; i < m_Renderers.size(); ++i) {
        MaterialPropertyBlockColorData& record = m_MaterialColorInfoList[i];
        if (!m_Renderers[i]) {
            continue;
        }
        const engine::Renderer& renderer = *m_Renderers[i];
        // Starting from the renderer's present block carries along the values already set in it
        // when UpdateRender hands the record back.
        record.materialPropertyBlock = renderer.Properties();
        for (const engine::Shared<engine::Material>& material : renderer.SharedMaterials()) {
            if (material) {
                AddColorEntry(*material, record.colorData);
            }
        }
    }
}

// Nothing is put back: the colours and the renderers stay as the last step left them.
void EffectModifierFadeBase::Stop() {
    if (Enabled()) {
        SetEnabled(false);
    }
}

void EffectModifierFadeBase::Play(int /*flag*/) {
    if (!Enabled()) {
        SetEnabled(true);
    }
}

void EffectModifierFadeBase::UpdateRender(float t) {
    for (std::size_t i = 0; i < m_Renderers.size() && i < m_MaterialColorInfoList.size(); ++i) {
        if (!m_Renderers[i]) {
            continue;
        }
        MaterialPropertyBlockColorData& record = m_MaterialColorInfoList[i];
        // A renderer with no colour to fade keeps whatever block it has now.
        if (record.colorData.empty()) {
            continue;
        }
        for (const ColorData& entry : record.colorData) {
            entry.Lerp(record.materialPropertyBlock, t);
        }
        m_Renderers[i]->SetProperties(record.materialPropertyBlock);
    }
}

void EffectModifierFadeBase::SetRenderersEnabled(bool enabled) {
    for (const engine::Handle<engine::Renderer>& renderer : m_Renderers) {
        if (renderer) {
            renderer->SetEnabled(enabled);
        }
    }
}

// Once.

void EffectModifierFade::Describe(engine::Type<EffectModifierFade>& type) {
    type.Field("m_Duration", &EffectModifierFade::m_Duration)
        .Field("m_IsFadeOut", &EffectModifierFade::m_IsFadeOut)
        .Field("m_ChangeRenderer", &EffectModifierFade::m_ChangeRenderer);
}

void EffectModifierFade::Play(int flag) {
    if (Enabled()) {
        return;
    }
    SetEnabled(true);
    // The flag replaces whatever direction was set on the component before.
    m_IsFadeOut = flag == 0;
    if (!m_IsFadeOut && m_ChangeRenderer) {
        SetRenderersEnabled(true);
    }
    m_TimePassed = 0;
}

void EffectModifierFade::LateStep() {
    m_TimePassed += engine::Time::Delta();
    if (m_TimePassed > m_Duration) {
        SetEnabled(false);
        // Reached only when the fade runs out by itself; a Stop halfway leaves the renderers on.
        if (m_IsFadeOut && m_ChangeRenderer) {
            SetRenderersEnabled(false);
        }
        return;
    }
    const float t = Fraction(m_TimePassed, m_Duration);
    // With a duration of 2 and 0.5 seconds passed, t is 0.25: a fade in writes 0.25, a fade out
    // 0.75.
    UpdateRender(m_IsFadeOut ? 1 - t : t);
}

// Endless.

void EffectModifierFadeLoop::Describe(engine::Type<EffectModifierFadeLoop>& type) {
    type.Field("showTime", &EffectModifierFadeLoop::showTime)
        .Field("hideTime", &EffectModifierFadeLoop::hideTime)
        .Field("appearTime", &EffectModifierFadeLoop::appearTime)
        .Field("disappearTime", &EffectModifierFadeLoop::disappearTime);
}

void EffectModifierFadeLoop::DidWake() {
    EffectModifierFadeBase::DidWake();
    // The state must leave NONE here, as LateStep does nothing in it. The first Play therefore
    // holds the effect for showTime before it begins to disappear.
    fadeState = FadeState::SHOW;
}

void EffectModifierFadeLoop::Play(int /*flag*/) {
    if (Enabled()) {
        return;
    }
    SetEnabled(true);
    // Stop keeps the state and the time, so in the other states the cycle goes on from where it
    // was. Only a hidden effect jumps to SHOW, and its renderers, switched off on entering HIDE,
    // must come on again.
    if (fadeState == FadeState::HIDE) {
        fadeState = FadeState::SHOW;
        m_TimePassed = 0;
        SetRenderersEnabled(true);
    }
}

bool EffectModifierFadeLoop::Past(float duration, FadeState next) {
    // A time equal to the duration still belongs to the old state. The excess is dropped: with a
    // duration of 0.5 and a time of 0.52, the next state starts from 0, not 0.02.
    if (m_TimePassed <= duration) {
        return false;
    }
    fadeState = next;
    m_TimePassed = 0;
    return true;
}

void EffectModifierFadeLoop::LateStep() {
    m_TimePassed += engine::Time::Delta();
    switch (fadeState) {
        case FadeState::APPEAR:
            if (!Past(appearTime, FadeState::SHOW)) {
                UpdateRender(Fraction(m_TimePassed, appearTime));
            }
            break;
        case FadeState::SHOW:
            Past(showTime, FadeState::DISAPPEAR);
            break;
        case FadeState::DISAPPEAR:
            if (Past(disappearTime, FadeState::HIDE)) {
                SetRenderersEnabled(false);
            } else {
                UpdateRender(1 - Fraction(m_TimePassed, disappearTime));
            }
            break;
        case FadeState::HIDE:
            if (Past(hideTime, FadeState::APPEAR)) {
                SetRenderersEnabled(true);
            }
            break;
        case FadeState::NONE:
            break;
    }
}

}  // namespace GameEffects
