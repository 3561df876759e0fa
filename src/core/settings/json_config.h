#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/json.h"
#include "engine/base/text/text.h"

namespace GameCore {

enum class JsonLayout { Compact, Indented };

/// Named settings that are kept as one JSON object in a file. Nothing is written until Write.
class JsonConfig {
public:
    JsonConfig();
    ~JsonConfig();

    /// Starts empty, for that file.
    void Create(std::string path);
    /// False for a file that is missing, empty or malformed.
    bool Read(std::string path, bool report_missing);
    /// Logs an error and keeps the settings it has when the text is not a JSON object.
    bool Parse(std::string_view content);
    /// A path that is given becomes the store's own. False without a path, and while nothing has been
    /// created, read or set, so that a file that could not be read is not overwritten with nothing.
    bool Write(const std::string& path = {}, JsonLayout layout = JsonLayout::Compact);

    const std::string& fileURL() const { return m_path; }

    /// A value of any type as text.
    engine::OptionalText GetString(const std::string& key, engine::OptionalText fallback = {}) const;
    /// None unless the value is an array of texts.
    std::optional<std::vector<std::string>> GetStringArray(const std::string& key) const;
    /// 0, not the fallback, for a value whose text is no integer.
    int GetInt(const std::string& key, int fallback) const;
    // These three give the fallback for a value of another type, and an integer is another type.
    double GetDouble(const std::string& key, double fallback) const;
    float GetFloat(const std::string& key, float fallback) const;
    bool GetBool(const std::string& key, bool fallback) const;

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetDouble(const std::string& key, double value);
    void SetFloat(const std::string& key, float value) { SetDouble(key, value); }
    void SetBool(const std::string& key, bool value);
    void RemoveKey(const std::string& key);

private:
    std::string m_path;
    /// JSON's null while there are no settings, else an object.
    engine::JsonValue m_config;
};

}  // namespace GameCore
