#pragma once

#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace GameCore {

struct LoggerLevel {
    static constexpr int LOG = 1;
    static constexpr int WARNNING = 2;
    static constexpr int ERROR = 3;

    static int GetLoggerLevel(engine::LogLevel level);
};

/// Copies the engine's log into a file that begins anew with every launch. Each entry is written at once, so
/// a crash loses none.
class GameLogger {
public:
    /// Read by Init.
    static inline bool enableFileLog = false;

    /// Lines below the level are dropped. With an empty path, or one whose folder cannot be made, all are.
    static void Init(const std::string& path, int level);
    /// Writes the closing line.
    static void Fini();
    /// Drops what is not written yet and forgets the file and the level, as before the first Init.
    static void Reset();

    /// Adds an entry to the file alone, whatever the level.
    static void SaveLogFile(std::string_view text);
    /// A plain line of the engine's log, which reaches the file as any other. While the engine's log is
    /// switched off, it goes to the file directly, marked "[#L]". From any thread.
    static void LogInfo(std::string_view message);
    static void RegisterLogCallBack(engine::Delegate<void(const engine::LogEntry&)> listener);
    static std::string Serialize(const engine::Values& values);

private:
    static void HandleLog(const engine::LogEntry& entry);
    static void Flush();
};

}  // namespace GameCore
