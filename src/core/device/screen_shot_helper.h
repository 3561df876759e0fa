#pragma once

#include <string>

#include "engine/base/delegate.h"

namespace Helpers {

class ScreenShotHelper {
public:
    using ResultCallback = engine::Delegate<void(bool success, const std::string& path)>;

    /// Saves this frame into the persistent data folder. Success is reported after a second, failure after
    /// more than three.
    static void CaptureScreenshot(ResultCallback resultCallback);
};

}  // namespace Helpers
