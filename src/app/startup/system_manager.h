#pragma once

#include "core/lifetime/singleton.h"

namespace GameLogic {

/// Prepares the services that need the application configuration before the service loop exists.
class SystemManager final : public GameCore::Singleton<SystemManager> {
public:
    /// Opens the log file named by "logFile" below the log folder, at the level "log".
    bool Init();
};

}  // namespace GameLogic
