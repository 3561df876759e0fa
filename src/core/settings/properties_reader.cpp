/*
 * Reads lines of key, separator and value into a map and writes them back. Parsed text passes
 * through ParseLine, the getters find their value through Lookup, and the numeric and bool ones
 * share Get, which converts at the time of the call; a bad value therefore surfaces when it is
 * asked for and not on loading. Comments, blank lines and skipped lines are not kept, so loading a
 * file and writing it again drops them.
 */
#include "core/settings/properties_reader.h"

#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/text.h"
#include "engine/io/files.h"

namespace GameCore {
namespace {

/// Spaces inside the quotes survive, because the quotes go last.
std::string Unquoted(std::string_view text) {
    // All quotes go, also those in the middle: a"b"c becomes abc.
    return engine::ReplaceAll(engine::Trim(text), "\"", "");
}

template <class T>
std::optional<T> TryConvert(std::string_view text) {
    return engine::TryParse<T>(text);
}

template <>
std::optional<bool> TryConvert(std::string_view text) {
    // Only true and false are understood, in upper or lower case: "1" gives none, and Get then
    // raises FormatError.
    if (engine::EqualsIgnoringCase(engine::Trim(text), "true")) {
        return true;
    }
    if (engine::EqualsIgnoringCase(engine::Trim(text), "false")) {
        return false;
    }
    return std::nullopt;
}

}  // namespace

PropertiesReader::PropertiesReader(std::string_view text, char separator, std::string_view source) {
    int number = 0;
    for (const std::string& text_line : engine::Split(text, "\n")) {
        ++number;
        // A lone carriage return ends a line too, but only a line feed counts for the warnings.
        for (const std::string& line : engine::Split(text_line, "\r", engine::EmptyParts::Drop)) {
            const std::string_view trimmed = engine::Trim(line);
            if (!trimmed.empty() && !ParseLine(trimmed, separator)) {
                engine::LogWarning("{0}:{1}: \"{2}\" is not a pair of key{3}value, and is skipped",
                                   source.empty() ? std::string_view("the settings") : source, number,
                                   trimmed, std::string(1, separator));
            }
        }
    }
}

engine::Shared<PropertiesReader> PropertiesReader::Create() {
    return engine::MakeShared<PropertiesReader>();
}

engine::Shared<PropertiesReader> PropertiesReader::Load(std::string_view text, char separator,
                                                        std::string_view source) {
    return engine::MakeShared<PropertiesReader>(text, separator, source);
}

engine::Shared<PropertiesReader> PropertiesReader::LoadFormFile(const std::string& path, char separator) {
    // The result is not null even for a missing file, which AppDataModel relies on when it first
    // loads the versions.
    return engine::FileExists(path) ? Load(engine::ReadTextFile(path), separator, path) : Create();
}

bool PropertiesReader::ParseLine(std::string_view line, char separator) {
    if (line.starts_with('#')) {
        // True means there is nothing to warn about, not that a pair was added.
        return true;
    }
    // Only the first separator splits: with ':', "a:b:c" gives the key "a" and the value "b:c". A
    // line with nothing after the separator is still a pair.
    const std::size_t split = line.find(separator);
    if (split == std::string_view::npos || split == 0) {
        return false;
    }
    m_properties.Add(Unquoted(line.substr(0, split)), Unquoted(line.substr(split + 1)));
    return true;
}

const std::string* PropertiesReader::Lookup(std::string_view name) const {
    return m_properties.Find(std::string(engine::Trim(name)));
}

template <class T>
T PropertiesReader::Get(std::string_view name, T fallback) const {
    // A missing key gives the fallback, but an empty value gives zero or false: if "count" is
    // there and empty, GetInt("count", 5) returns 0. A number that reads "abc" raises FormatError.
    const std::string* text = Lookup(name);
    if (!text) {
        return fallback;
    }
    if (text->empty()) {
        return T{};
    }
    const std::optional<T> value = TryConvert<T>(*text);
    if (!value) {
        throw engine::FormatError("the setting '{0}' cannot be '{1}'", name, *text);
    }
    return *value;
}

engine::OptionalText PropertiesReader::GetString(std::string_view name, engine::OptionalText fallback) const {
    const std::string* text = Lookup(name);
    if (!text) {
        return fallback;
    }
    // A key with an empty value gives none, even when there is a fallback.
    return text->empty() ? engine::OptionalText() : *text;
}

int PropertiesReader::GetInt(std::string_view name, int fallback) const {
    return Get(name, fallback);
}

std::int64_t PropertiesReader::GetLong(std::string_view name, std::int64_t fallback) const {
    return Get(name, fallback);
}

float PropertiesReader::GetFloat(std::string_view name, float fallback) const {
    return Get(name, fallback);
}

bool PropertiesReader::GetBool(std::string_view name, bool fallback) const {
    return Get(name, fallback);
}

std::vector<std::string> PropertiesReader::GetStringArray(std::string_view name, char separator,
                                                          std::vector<std::string> fallback) const {
    const std::string* text = Lookup(name);
    // The braces make a view of exactly one character, since a single char has no terminator.
    return text ? engine::Split(*text, {&separator, 1}) : std::move(fallback);
}

void PropertiesReader::SetString(const std::string& key, std::string value) {
    // An empty value is ignored, so it cannot be used to clear a setting: the earlier one stays.
    if (!key.empty() && !value.empty()) {
        m_properties.Set(key, std::move(value));
    }
}

void PropertiesReader::SetValue(std::string_view key, const engine::Value& value) {
    if (!key.empty() && !value.IsNone()) {
        m_properties.Set(std::string(engine::Trim(key)), value.ToString());
    }
}

void PropertiesReader::SetStringArray(const std::string& key, const std::vector<std::string>& values,
                                      char separator) {
    // An empty list joins to an empty text, which SetString ignores.
    SetString(key, engine::Join(values, {&separator, 1}));
}

std::string PropertiesReader::Serialize() const {
    std::string text;
    for (const auto& [key, value] : m_properties) {
        // kColon is written whatever separator the text was loaded with.
        text += key + kColon + value + "\r\n";
    }
    return text;
}

bool PropertiesReader::Write(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    engine::ReplaceFile(path, Serialize());
    return true;
}

std::string PropertiesReader::ToString() const {
    std::string text;
    for (const auto& [key, value] : m_properties) {
        text += engine::Format("[{0}={1}]\n", key, value);
    }
    return text;
}

}  // namespace GameCore
