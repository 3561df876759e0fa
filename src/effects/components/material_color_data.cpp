/*
 * Blends shader colours into a property block and describes the authored fields of the colour and
 * material lists.
 */
#include "effects/components/material_color_data.h"

#include "engine/render/shading/material.h"
#include "engine/scene/types/type.h"

namespace GameEffects {

REGISTER_CLASS(MaterialGroup, engine::Component);

void ColorData::Describe(engine::Type<ColorData>& type) {
    type.Field("nameId", &ColorData::nameId)
        .Field("startColor", &ColorData::startColor)
        .Field("endColor", &ColorData::endColor);
}

void ColorData::Lerp(engine::PropertyBlock& mpb, float t) const {
    // A start of 0 and an end of 1 in a channel give 0.25 at t = 0.25; other properties on the
    // block stay as they are.
    mpb.SetColor(engine::PropertyId(nameId), engine::Lerp(startColor, endColor, t));
}

void MaterialGroup::Describe(engine::Type<MaterialGroup>& type) {
    type.Field("MaterialArray", &MaterialGroup::MaterialArray);
}

}  // namespace GameEffects
