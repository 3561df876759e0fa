#pragma once

#include <string_view>

#include "engine/render/shading/property_block.h"

namespace engine {
class Texture;
}

namespace GameLogic {

/// The ids of the shader properties that the game animates, and the two global quality keywords.
class ShaderHelper {
public:
    static constexpr std::string_view _MidEffectKey = "_MID";
    static constexpr std::string_view _HighEffectKey = "_HIGH";

    /// All ids are 0 before this.
    static void Initialize();

    static engine::PropertyId _MainTex;
    static engine::PropertyId _Flash;
    static engine::PropertyId _ZTest;
    static engine::PropertyId _Alpha;
    static engine::PropertyId _DissolvePercent;
    static engine::PropertyId _Intensity;
    static engine::PropertyId _MaskClip;
    static engine::PropertyId _NoiseTex;
    static engine::PropertyId _EdgeColor;
    static engine::PropertyId _EdgeWidth;
    static engine::PropertyId _TintColor;
    static engine::PropertyId _RimWidth;
    static engine::PropertyId _RimColor;
    static engine::PropertyId _RimPower;
    static engine::PropertyId _Color;

    /// -1 until a level has been applied.
    static int SceneShaderDetialLevel() { return s_detail_level; }
    /// "_MID" is on from level 1. The same level again touches nothing.
    static void SetSceneShaderDetialLevel(int level);

    /// The stored mode, without touching the keyword.
    static bool IsHighEffect() { return s_is_high_effect; }
    static void SetIsHighEffect(bool high_effect) { s_is_high_effect = high_effect; }
    /// Sets "_HIGH" every time, changed or not, and gives the mode back.
    static bool EnableHighEffectModel(bool highEffect);

    /// The shared noise of the dissolve shaders; none while the entity templates are not there.
    static engine::Shared<engine::Texture> Texture2D_Reapper_Noise();
    /// The entity templates answer for the noise.
    static void SetNoiseSource(engine::Shared<engine::Texture> (*source)()) { s_noiseSource = source; }

private:
    static inline engine::Shared<engine::Texture> (*s_noiseSource)() = nullptr;
    static inline int s_detail_level = -1;
    static inline bool s_is_high_effect = false;
};

}  // namespace GameLogic
