#pragma once

namespace GameEffects {

/// The switch of the map camera's bloom.
class ImageEffectManager {
public:
    /// Nothing without a map camera, a child camera, or a bloom on that.
    static void SetEnableBloom(bool enable);
};

}  // namespace GameEffects
