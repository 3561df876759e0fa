#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace support {

/// Hears the log for as long as it lives.
class LogCapture : public engine::Object {
public:
    LogCapture();

    /// The texts of errors and exceptions.
    std::vector<std::string> Errors() const;
    std::vector<std::string> Warnings() const;
    /// How many entries of any level contain the text.
    int Count(std::string_view part) const;
    /// The texts of every entry, oldest first.
    std::vector<std::string> All() const {
        return Texts(engine::LogLevel::Info, engine::LogLevel::Exception);
    }
    void Clear() { m_entries.clear(); }

private:
    void Hear(const engine::LogEntry& entry) { m_entries.push_back(entry); }
    std::vector<std::string> Texts(engine::LogLevel lowest, engine::LogLevel highest) const;

    std::vector<engine::LogEntry> m_entries;
};

}  // namespace support
