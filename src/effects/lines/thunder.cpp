/*
 * Drives a global diffuse light in the shaders through a keyword, a direction and a colour.
 * OnEnableTunder publishes all three and notes the time, from which FrameStep reads the curve;
 * Open and Close switch the keyword. These settings are global, so several instances overwrite
 * each other's.
 */
#include "effects/lines/thunder.h"

#include "engine/base/time.h"
#include "engine/render/shading/shader.h"
#include "engine/scene/types/type.h"

namespace GameEffects {

REGISTER_CLASS(Thunder, engine::Component);

void Thunder::Describe(engine::Type<Thunder>& type) {
    type.Field("DiffuseDir", &Thunder::DiffuseDir)
        .Field("DiffuseColor", &Thunder::DiffuseColor)
        .Field("lightningCurve", &Thunder::lightningCurve)
        .Method("OnEnableTunder", &Thunder::OnEnableTunder);
}

void Thunder::Open() {
    IsOpenThunder = true;
    engine::Shader::GlobalKeywords().Set(kLightKeyword, true);
}

void Thunder::Close() {
    IsOpenThunder = false;
    engine::Shader::GlobalKeywords().Set(kLightKeyword, false);
}

void Thunder::OnEnableTunder() {
    engine::Shader::GlobalKeywords().Set(kLightKeyword, true);
    engine::Shader::Globals().SetVector(kLightDirection, DiffuseDir);
    // This sends the colour last stored; with a curve set, the next FrameStep replaces it.
    engine::Shader::Globals().SetColor(kLightColor, DiffuseColor);
    m_StartTime = engine::Time::Now();
}

void Thunder::FrameStep() {
    // It follows the curve whether or not the flash is open.
    if (lightningCurve.IsEmpty()) {
        return;
    }
    const float k = lightningCurve.At(engine::Time::Now() - m_StartTime);
    // One curve value fills all four channels, alpha included.
    DiffuseColor = engine::Color{k, k, k, k};
    engine::Shader::Globals().SetColor(kLightColor, DiffuseColor);
}

}  // namespace GameEffects
