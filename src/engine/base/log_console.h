#pragma once

#include "engine/base/log.h"

namespace engine {

/// The lowest level that standard error shows: Info, every entry, by default. Listeners hear every entry.
void SetConsoleLevel(LogLevel level);

}  // namespace engine
