#pragma once

#include "engine/base/log.h"

namespace GameCore {

/// Logs in development builds only.
template <class... Args>
void LogInDevelopment([[maybe_unused]] engine::LogLevel level, [[maybe_unused]] std::string_view pattern,
                      [[maybe_unused]] const Args&... args) {
#ifndef NDEBUG
    engine::WriteLog(level, engine::Format(pattern, args...));
#endif
}

}  // namespace GameCore
