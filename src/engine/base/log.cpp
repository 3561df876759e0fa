/*
 * Takes log entries from any thread and passes them to standard error, at once on the calling
 * thread, and to listeners, on the main thread only. The main thread's entries reach listeners
 * inside WriteLog; those of other threads wait in a shared queue until DeliverThreadLogs empties
 * it. Listeners may therefore hear a main-thread entry before an older one from another thread.
 */
#include "engine/base/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/base/immortal.h"
#include "engine/base/log_console.h"
#include "engine/base/main_thread.h"

namespace engine {
namespace {

/// Bounds the memory of a program that runs no frames. Standard error still gets every entry.
constexpr std::size_t kMaxWaitingEntries = 10000;

struct LogState {
    std::atomic<int> error_count = 0;
    std::atomic<bool> enabled = true;
    std::atomic<LogLevel> console_level = LogLevel::Info;

    // Guards the waiting entries alone; the atomics above are read without it.
    std::mutex mutex;
    std::vector<LogEntry> waiting;

    // Main thread only.
    Event<const LogEntry&> listeners;
    bool notifying = false;
};

const char* Label(LogLevel level) {
    // Indexed by the level's value, so the order must follow LogLevel.
    constexpr const char* kLabels[] = {"[info] ", "[warning] ", "[error] ", "[exception] "};
    return kLabels[static_cast<int>(level)];
}

void Notify(const LogEntry& entry) {
    auto& state = Immortal<LogState>();
    // True when a listener logs, or when Guarded logs what a listener threw. Notifying again would
    // recurse, so listeners miss this entry.
    if (state.notifying) {
        return;
    }
    state.notifying = true;
    state.listeners.ForEach([&](const auto& listener) { Guarded([&] { listener(entry); }); });
    state.notifying = false;
}

}  // namespace

void WriteLog(LogLevel level, std::string text) {
    auto& state = Immortal<LogState>();
    if (level >= LogLevel::Error) {
        ++state.error_count;
    }
    if (!state.enabled) {
        return;
    }

    if (level >= state.console_level) {
        // A single write keeps the lines of different threads apart.
        const std::string line = Label(level) + text + '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }

    if (IsMainThread()) {
        Notify({level, std::move(text)});
        return;
    }
    const std::lock_guard lock(state.mutex);
    // When the queue is full, the newest entries are dropped and the oldest kept.
    if (state.waiting.size() < kMaxWaitingEntries) {
        state.waiting.push_back({level, std::move(text)});
    }
}

void LogException(const std::exception& error) {
    WriteLog(LogLevel::Exception, error.what());
}

Event<const LogEntry&>& Logged() {
    return Immortal<LogState>().listeners;
}

void DeliverThreadLogs() {
    auto& state = Immortal<LogState>();
    std::vector<LogEntry> entries;
    {
        // Swapping under the lock lets listeners run without it, so other threads can go on
        // logging meanwhile.
        const std::lock_guard lock(state.mutex);
        entries.swap(state.waiting);
    }
    for (const LogEntry& entry : entries) {
        Notify(entry);
    }
}

void SetConsoleLevel(LogLevel level) {
    Immortal<LogState>().console_level = level;
}

void SetLogEnabled(bool enabled) {
    Immortal<LogState>().enabled = enabled;
}

bool LogEnabled() {
    return Immortal<LogState>().enabled;
}

int LoggedErrorCount() {
    return Immortal<LogState>().error_count;
}

}  // namespace engine
