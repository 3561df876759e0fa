#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/base/text/text.h"

namespace GameCore {

/// Settings as text, one "key:value" a line, kept in the order in which they were added.
class PropertiesReader : public engine::Object {
public:
    using Properties = engine::OrderedMap<std::string, std::string>;
    static constexpr char kColon = ':';

    PropertiesReader() = default;
    /// Raises KeyError for a key that stands on two lines. A line that is not a pair, such as one cut short,
    /// is skipped with a warning that names `source` and the line.
    PropertiesReader(std::string_view text, char separator, std::string_view source = {});

    static engine::Shared<PropertiesReader> Create();
    static engine::Shared<PropertiesReader> Load(std::string_view text, char separator = kColon,
                                                 std::string_view source = {});
    /// A missing file reads as empty.
    static engine::Shared<PropertiesReader> LoadFormFile(const std::string& path, char separator = kColon);

    Properties& AllProperties() { return m_properties; }
    const Properties& AllProperties() const { return m_properties; }
    bool IsExist(std::string_view name) const { return Lookup(name) != nullptr; }

    // The default is for a missing key only: an empty value reads as no text, 0 or false. A value that does
    // not spell what is asked for raises FormatError.
    engine::OptionalText GetString(std::string_view name, engine::OptionalText fallback = {}) const;
    int GetInt(std::string_view name, int fallback) const;
    std::int64_t GetLong(std::string_view name, std::int64_t fallback) const;
    float GetFloat(std::string_view name, float fallback) const;
    bool GetBool(std::string_view name, bool fallback) const;
    std::vector<std::string> GetStringArray(std::string_view name, char separator,
                                            std::vector<std::string> fallback = {}) const;

    /// Does nothing for an empty key or value.
    void SetString(const std::string& key, std::string value);
    /// Trims the key. Does nothing for an empty key or no value.
    void SetValue(std::string_view key, const engine::Value& value);
    void SetStringArray(const std::string& key, const std::vector<std::string>& values, char separator);
    void RemoveKey(const std::string& key) { m_properties.Remove(key); }

    /// Always with colons.
    std::string Serialize() const;
    /// Replaces the file. False for an empty path.
    bool Write(const std::string& path) const;
    std::string ToString() const override;

private:
    /// False for a line that is not a pair.
    bool ParseLine(std::string_view line, char separator);
    const std::string* Lookup(std::string_view name) const;
    template <class T>
    T Get(std::string_view name, T fallback) const;

    Properties m_properties;
};

}  // namespace GameCore
