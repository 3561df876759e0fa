#pragma once

#include "engine/render/shading/material.h"
#include "engine/render/shading/render_texture.h"
#include "engine/scene/component.h"

namespace engine {

/// Reworks the picture of the camera on its node. The enabled ones run in component order.
class ImageEffect : public Component {
public:
    /// Must fill `destination`, which has the size and format of `source`.
    virtual void Process(const Shared<RenderTexture>& source, const Shared<RenderTexture>& destination) = 0;
    /// True once the effect has found that it cannot run here; nobody should switch it on or set it up then.
    virtual bool HasError() const { return false; }
};

inline constexpr int kAllPasses = -1;

/// Stretches `source` over all of `destination`. Does nothing without a display.
void Blit(const Texture& source, const RenderTexture& destination);
/// The same through a material, with `source` as its "_MainTex". Raises IndexError for a missing pass.
void Blit(const Texture& source, const RenderTexture& destination, const Material& material,
          int pass = kAllPasses);

}  // namespace engine
