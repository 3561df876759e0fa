#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/render/shading/property_block.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
}

namespace GameEffects {

/// One colour property of a shader, blended from a start to an end colour.
struct ColorData {
    static void Describe(engine::Type<ColorData>& type);

    /// Sets the property on `mpb` to the blend at `t`, clamped to [0, 1].
    void Lerp(engine::PropertyBlock& mpb, float t) const;

    int nameId = 0;
    engine::Color startColor;
    engine::Color endColor;
};

/// A property block with the colours that are blended on it.
struct MaterialPropertyBlockColorData {
    void Reset() { materialPropertyBlock.Clear(); }

    engine::PropertyBlock materialPropertyBlock;
    std::vector<ColorData> colorData;
};

/// A list of materials that authors keep on an effect template.
class MaterialGroup : public engine::Component {
public:
    static void Describe(engine::Type<MaterialGroup>& type);

    std::vector<engine::Shared<engine::Material>> MaterialArray;
};

}  // namespace GameEffects
