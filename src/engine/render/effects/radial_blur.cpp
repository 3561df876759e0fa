/*
 * Draws the camera's picture through a blur shader, handing it the strength and the centre on each
 * call.
 */
#include "engine/render/effects/radial_blur.h"

#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(RadialBlur, ImageEffect);

void RadialBlur::Describe(Type<RadialBlur>& type) {
    type.Field("strength", &RadialBlur::m_strength).Field("center", &RadialBlur::m_center);
}

void RadialBlur::Process(const Shared<RenderTexture>& source, const Shared<RenderTexture>& destination) {
    static const PropertyId kStrength = "_Strength";
    static const PropertyId kCenter = "_Center";
    // The picture still has to be copied, since an effect must fill its destination.
    if (m_strength <= 0) {
        Blit(*source, *destination);
        return;
    }
    // Made by the first call that blurs, then reused.
    if (!m_material) {
        m_material = MakeShared<Material>(Shader::Find("Hidden/RadialBlur"));
    }
    m_material->SetFloat(kStrength, m_strength);
    m_material->SetVector(kCenter, {m_center, 0, 0});
    Blit(*source, *destination, *m_material);
}

}  // namespace engine
