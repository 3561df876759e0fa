/*
 * Fills the shared shader property ids and keeps two global shader keywords in step with the
 * stored quality settings. Initialize has to run before the ids are used, and it also brings both
 * keywords to a known state.
 */
#include "graphics/shaders/shader_helper.h"

#include "engine/render/shading/shader.h"
#include "engine/render/shading/texture.h"

namespace GameLogic {

engine::PropertyId ShaderHelper::_MainTex;
engine::PropertyId ShaderHelper::_Flash;
engine::PropertyId ShaderHelper::_ZTest;
engine::PropertyId ShaderHelper::_Alpha;
engine::PropertyId ShaderHelper::_DissolvePercent;
engine::PropertyId ShaderHelper::_Intensity;
engine::PropertyId ShaderHelper::_MaskClip;
engine::PropertyId ShaderHelper::_NoiseTex;
engine::PropertyId ShaderHelper::_EdgeColor;
engine::PropertyId ShaderHelper::_EdgeWidth;
engine::PropertyId ShaderHelper::_TintColor;
engine::PropertyId ShaderHelper::_RimWidth;
engine::PropertyId ShaderHelper::_RimColor;
engine::PropertyId ShaderHelper::_RimPower;
engine::PropertyId ShaderHelper::_Color;

void ShaderHelper::Initialize() {
    _MainTex = "_MainTex";
    _Flash = "_Flash";
    _ZTest = "_ZTest";
    _Alpha = "_Alpha";
    _Intensity = "_Intensity";
    _MaskClip = "_MaskClip";
    _DissolvePercent = "_DissolvePercent";
    _NoiseTex = "_NoiseTex";
    _EdgeColor = "_EdgeColor";
    _EdgeWidth = "_EdgeWidth";
    _TintColor = "_TintColor";
    _RimWidth = "_RimWidth";
    _RimColor = "_RimColor";
    _RimPower = "_RimPower";
    _Color = "_Color";
    // The first call finds the stored level at -1, so level 1 passes the equality check and the
    // keyword is really set.
    SetSceneShaderDetialLevel(1);
    // SetIsHighEffect may have stored a mode earlier without touching the keyword; this call makes
    // the keyword follow it.
    EnableHighEffectModel(s_is_high_effect);
}

void ShaderHelper::SetSceneShaderDetialLevel(int level) {
    if (level == s_detail_level) {
        return;
    }
    s_detail_level = level;
    engine::Shader::GlobalKeywords().Set(_MidEffectKey, level >= 1);
}

bool ShaderHelper::EnableHighEffectModel(bool highEffect) {
    s_is_high_effect = highEffect;
    engine::Shader::GlobalKeywords().Set(_HighEffectKey, highEffect);
    return s_is_high_effect;
}

engine::Shared<engine::Texture> ShaderHelper::Texture2D_Reapper_Noise() {
    // Null until SetNoiseSource has been called, so callers have to cope with having no texture.
    return s_noiseSource ? s_noiseSource() : nullptr;
}

}  // namespace GameLogic
