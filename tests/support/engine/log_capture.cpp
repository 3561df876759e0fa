/*
 * Listens to the engine's log event and answers questions about the entries in m_entries. Errors
 * and Warnings select by level through Texts, while Count looks at the text alone, whatever the
 * level.
 */
#include "support/engine/log_capture.h"

#include <algorithm>

#include "engine/base/text/text.h"

namespace support {

using engine::LogLevel;

LogCapture::LogCapture() {
    engine::Logged().Add({this, &LogCapture::Hear});
}

std::vector<std::string> LogCapture::Errors() const {
    return Texts(LogLevel::Error, LogLevel::Exception);
}

std::vector<std::string> LogCapture::Warnings() const {
    return Texts(LogLevel::Warning, LogLevel::Warning);
}

int LogCapture::Count(std::string_view part) const {
    const auto contains_part = [&](const engine::LogEntry& entry) {
        return engine::Contains(entry.text, part);
    };
    return static_cast<int>(std::ranges::count_if(m_entries, contains_part));
}

std::vector<std::string> LogCapture::Texts(LogLevel lowest, LogLevel highest) const {
    std::vector<std::string> texts;
    for (const engine::LogEntry& entry : m_entries) {
        // Both ends are included, so equal bounds, as in Warnings, pick a single level.
        if (entry.level >= lowest && entry.level <= highest) {
            texts.push_back(entry.text);
        }
    }
    return texts;
}

}  // namespace support
