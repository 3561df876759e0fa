#pragma once

#include <exception>
#include <string>

#include "engine/base/event.h"
#include "engine/base/text/format.h"

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

/// Writes to standard error, from any thread.
void WriteLog(LogLevel level, std::string text);

template <class... Args>
void Log(std::string_view pattern, const Args&... args) {
    WriteLog(LogLevel::Info, Format(pattern, args...));
}

template <class... Args>
void LogWarning(std::string_view pattern, const Args&... args) {
    WriteLog(LogLevel::Warning, Format(pattern, args...));
}

template <class... Args>
void LogError(std::string_view pattern, const Args&... args) {
    WriteLog(LogLevel::Error, Format(pattern, args...));
}

void LogException(const std::exception& error);

/// Listeners run on the main thread: inside the call for its own entries, and from DeliverThreadLogs for
/// those of other threads. They do not hear what they log themselves, and their errors stop nobody.
Event<const LogEntry&>& Logged();
/// The frame loop calls this once a frame.
void DeliverThreadLogs();

/// While off, entries go nowhere. Errors still count.
void SetLogEnabled(bool enabled);
bool LogEnabled();

/// Entries of level Error or Exception since the process began.
int LoggedErrorCount();

/// Runs an action, and logs its error instead of passing it on. False when there was one.
template <class Action>
bool Guarded(Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        LogException(error);
        return false;
    }
}

}  // namespace engine
