#pragma once

#include "engine/base/handle.h"

namespace LocalPersistences {
class SystemSettingData;
}

namespace GameLogic {

/// The three graphics qualities of the settings window: each sets the shadows, the scene shaders' detail and
/// the radial blur, and the shadow switches of the options.
class GraphicsQualityLevels {
public:
    /// 0 is the highest quality and 2 the lowest; any other level changes nothing.
    static void InitGraphicsQuality(int quality);
    /// Applies the graphics quality of the stored settings; null is logged as an error.
    static void InitFromSystemSetting(const engine::Shared<LocalPersistences::SystemSettingData>& data);
};

}  // namespace GameLogic
