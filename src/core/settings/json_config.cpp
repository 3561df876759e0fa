/*
 * Keeps settings as one JSON object in memory, with a path to write it to. m_config is null until
 * Create, a successful Parse or a setter fills it, and Write relies on that to tell an unfilled
 * store from an empty one. Read goes through Parse, and the getters look up a key and treat what
 * they find according to its JSON type.
 */
#include "core/settings/json_config.h"

#include "core/io/file_helper.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"

namespace GameCore {
namespace {

constexpr int kIndent = 2;

engine::JsonValue ParseObject(std::string_view content) {
    engine::JsonValue parsed = engine::JsonValue::Parse(content, "the JSON settings");
    if (!parsed.IsRecord()) {
        throw engine::FormatError("the JSON settings are not an object");
    }
    return parsed;
}

std::string Dump(const engine::JsonValue& json, JsonLayout layout) {
    return json.Dump({.indent = layout == JsonLayout::Indented ? kIndent : -1, .replace_invalid_text = true});
}

std::string TextOf(const engine::JsonValue& value) {
    // Text comes back without its quotes. Integers, lists and objects have no branch of their own
    // and end in Dump: 5 gives "5", and a list gives its compact JSON.
    if (value.IsText()) {
        return value.AsText();
    }
    if (value.IsBool()) {
        return engine::Value(value.AsBool()).ToString();
    }
    if (value.IsFloat()) {
        return engine::Value(value.AsDouble()).ToString();
    }
    return value.IsNull() ? std::string() : Dump(value, JsonLayout::Compact);
}

}  // namespace

JsonConfig::JsonConfig() = default;

JsonConfig::~JsonConfig() = default;

void JsonConfig::Create(std::string path) {
    m_path = std::move(path);
    m_config = engine::JsonValue::Record();
}

bool JsonConfig::Read(std::string path, bool report_missing) {
    // The path is taken over even if reading fails, so a later Write without a path goes to this
    // file.
    m_path = std::move(path);
    const std::string content = FileHelper::ReadFileText(m_path, report_missing);
    return !content.empty() && Parse(content);
}

bool JsonConfig::Parse(std::string_view content) {
    // ParseObject throws before the assignment, so a bad text leaves m_config as it was.
    return engine::Guarded([&] { m_config = ParseObject(content); });
}

bool JsonConfig::Write(const std::string& path, JsonLayout layout) {
    if (!path.empty()) {
        m_path = path;
    }
    if (m_path.empty() || m_config.IsNull()) {
        return false;
    }
    engine::ReplaceFile(m_path, Dump(m_config, layout));
    return true;
}

engine::OptionalText JsonConfig::GetString(const std::string& key, engine::OptionalText fallback) const {
    const auto value = m_config.Find(key);
    return value ? TextOf(*value) : std::move(fallback);
}

std::optional<std::vector<std::string>> JsonConfig::GetStringArray(const std::string& key) const {
    const auto value = m_config.Find(key);
    if (!value || !value->IsList()) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    for (const engine::JsonValue& item : value->Items()) {
        if (!item.IsText()) {
            // One item of another type rejects the whole list, while an empty list gives an empty
            // vector and not none.
            return std::nullopt;
        }
        texts.push_back(item.AsText());
    }
    return texts;
}

int JsonConfig::GetInt(const std::string& key, int fallback) const {
    const auto value = m_config.Find(key);
    // Going through text lets the text "42" count as 42 too, while true yields 0.
    return value ? engine::TryParse<int>(TextOf(*value)).value_or(0) : fallback;
}

double JsonConfig::GetDouble(const std::string& key, double fallback) const {
    const auto value = m_config.Find(key);
    // For a stored 3 this gives the fallback, although GetInt gives 3.
    return value && value->IsFloat() ? value->AsDouble() : fallback;
}

float JsonConfig::GetFloat(const std::string& key, float fallback) const {
    return static_cast<float>(GetDouble(key, fallback));
}

bool JsonConfig::GetBool(const std::string& key, bool fallback) const {
    const auto value = m_config.Find(key);
    return value && value->IsBool() ? value->AsBool() : fallback;
}

void JsonConfig::SetString(const std::string& key, const std::string& value) {
    m_config.Set(key, value);
}

void JsonConfig::SetInt(const std::string& key, int value) {
    m_config.Set(key, value);
}

void JsonConfig::SetDouble(const std::string& key, double value) {
    m_config.Set(key, value);
}

void JsonConfig::SetBool(const std::string& key, bool value) {
    m_config.Set(key, value);
}

void JsonConfig::RemoveKey(const std::string& key) {
    m_config.Remove(key);
}

}  // namespace GameCore
