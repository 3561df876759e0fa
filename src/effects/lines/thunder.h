#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace GameEffects {

/// A lightning flash of the global scene light. The weather opens and closes it; the template or an
/// animation starts a flash, whose brightness then follows the curve.
class Thunder : public engine::Component {
public:
    static void Describe(engine::Type<Thunder>& type);

    static constexpr const char* kLightKeyword = "LIGHT_ON";
    static constexpr const char* kLightDirection = "_GlobalDiffLightDir";
    static constexpr const char* kLightColor = "_GlobalDiffLightColor";

    void Open();
    void Close();
    /// Starts a flash now.
    void OnEnableTunder();

    engine::Vector4 DiffuseDir{};
    engine::Color DiffuseColor = engine::kBlack;
    /// Seconds of game time; 0 until a flash starts.
    float m_StartTime = 0;
    /// Brightness over the seconds since the flash started.
    engine::Curve<float> lightningCurve;
    bool IsOpenThunder = false;

private:
    void FrameStep() override;
};

}  // namespace GameEffects
