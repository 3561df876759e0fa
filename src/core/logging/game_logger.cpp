/*
 * Copies engine log entries to a text file through one buffer. Init picks the file and registers
 * HandleLog, which filters by level and passes entries to SaveLogFile; that stamps the text, adds
 * it to the buffer and has Flush append the buffer to the file. Path, buffer and level sit in one
 * shared state with a lock.
 */
#include "core/logging/game_logger.h"

#include <mutex>

#include "core/io/file_helper.h"
#include "core/timing/date_time.h"
#include "engine/base/immortal.h"

namespace GameCore {
namespace {

// The lock is recursive because Init calls SaveLogFile and that calls Flush, each taking it again
// on the same thread.
struct FileLog {
    /// LogInfo may write from another thread.
    std::recursive_mutex lock;
    /// Empty when there is no file.
    std::string path;
    std::string unwritten;
    int level = LoggerLevel::LOG;
};

FileLog& State() {
    return engine::Immortal<FileLog>();
}

}  // namespace

int LoggerLevel::GetLoggerLevel(engine::LogLevel level) {
    if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception) {
        return ERROR;
    }
    return level == engine::LogLevel::Warning ? WARNNING : LOG;
}

void GameLogger::Init(const std::string& path, int level) {
    const std::scoped_lock lock(State().lock);
    if (!path.empty()) {
        engine::Guarded([&] {
            const std::string file = FileHelper::CreateDirectoryFromFile(path);
            FileHelper::DelFile(file);
            State().path = file;
        });
    }
    if (!enableFileLog) {
        SaveLogFile("File Log Disabled -> set AppConfig log.enableFileLog:true to enable");
        return;
    }
    State().level = level;
    // Only buffered here: it reaches the file with the first entry, or with Fini when none came.
    State().unwritten = "#LogBegin#\r\n";
    // A second Init must not add the handler again, or an entry could be written twice.
    if (!engine::Logged().Contains(&HandleLog)) {
        RegisterLogCallBack(&HandleLog);
    }
}

void GameLogger::Fini() {
    const std::scoped_lock lock(State().lock);
    State().unwritten += "#LogEnd#\r\n";
    Flush();
}

void GameLogger::Reset() {
    const std::scoped_lock lock(State().lock);
    State().path.clear();
    State().unwritten.clear();
    State().level = LoggerLevel::LOG;
}

void GameLogger::SaveLogFile(std::string_view text) {
    const std::scoped_lock lock(State().lock);
    if (!State().path.empty()) {
        // The "Z" belongs to the form; the time is the local one.
        State().unwritten += engine::Format("[{0:u}]:{1}\r\n", LocalNow().time_since_epoch().count(), text);
        Flush();
    }
}

void GameLogger::LogInfo(std::string_view message) {
    if (engine::LogEnabled()) {
        engine::Log("{0}", message);
    } else {
        SaveLogFile(engine::Format("[#L]{0}", message));
    }
}

void GameLogger::RegisterLogCallBack(engine::Delegate<void(const engine::LogEntry&)> listener) {
    engine::Logged().Add(std::move(listener));
}

std::string GameLogger::Serialize(const engine::Values& values) {
    std::vector<std::string> texts;
    for (const engine::Value& value : values) {
        texts.push_back(value.ToString());
    }
    return engine::Join(texts, "  ,  ");
}

void GameLogger::HandleLog(const engine::LogEntry& entry) {
    // At level 2 a warning (2) passes and a plain entry (1) is dropped; text given straight to
    // SaveLogFile skips this test.
    if (LoggerLevel::GetLoggerLevel(entry.level) >= State().level) {
        // An entry's second line is for a stack trace. It stays empty: a script's is part of the text.
        SaveLogFile(entry.text + "\r\n");
    }
}

void GameLogger::Flush() {
    const std::scoped_lock lock(State().lock);
    // The buffer is emptied even without a path, so text cannot pile up, and a failed append is
    // not tried again.
    const std::string text = std::exchange(State().unwritten, {});
    if (!State().path.empty()) {
        engine::AppendToFile(State().path, text);
    }
}

}  // namespace GameCore
