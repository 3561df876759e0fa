#include "core/settings/json_config.h"

#include <nlohmann/json.hpp>

#include "core/io/file_helper.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"

namespace GameCore {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kIndent = 2;
/// Copying and writing recurse, so a file must not choose their depth.
constexpr int kMaxDepth = 128;

Json ParseObject(std::string_view content) {
    Json parsed = Json::parse(content, [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) {
            throw engine::FormatError("the JSON settings are nested too deeply");
        }
        return true;
    });
    if (!parsed.is_object()) {
        throw engine::FormatError("the JSON settings are not an object");
    }
    return parsed;
}

std::string Dump(const Json& json, JsonLayout layout) {
    return json.dump(layout == JsonLayout::Indented ? kIndent : -1, ' ', false,
                     Json::error_handler_t::replace);
}

std::string TextOf(const Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_boolean()) {
        return engine::Value(value.get<bool>()).ToString();
    }
    if (value.is_number_float()) {
        return engine::Value(value.get<double>()).ToString();
    }
    return value.is_null() ? std::string() : Dump(value, JsonLayout::Compact);
}

}  // namespace

JsonConfig::JsonConfig() : m_config(std::make_unique<Json>()) {}

JsonConfig::~JsonConfig() = default;

void JsonConfig::Create(std::string path) {
    m_path = std::move(path);
    *m_config = Json::object();
}

bool JsonConfig::Read(std::string path, bool report_missing) {
    m_path = std::move(path);
    const std::string content = FileHelper::ReadFileText(m_path, report_missing);
    return !content.empty() && Parse(content);
}

bool JsonConfig::Parse(std::string_view content) {
    return engine::Guarded([&] { *m_config = ParseObject(content); });
}

bool JsonConfig::Write(const std::string& path, JsonLayout layout) {
    if (!path.empty()) {
        m_path = path;
    }
    if (m_path.empty() || m_config->is_null()) {
        return false;
    }
    engine::ReplaceFile(m_path, Dump(*m_config, layout));
    return true;
}

const Json* JsonConfig::Find(const std::string& key) const {
    const auto member = m_config->find(key);
    return member == m_config->end() ? nullptr : &*member;
}

engine::OptionalText JsonConfig::GetString(const std::string& key, engine::OptionalText fallback) const {
    const Json* value = Find(key);
    return value ? TextOf(*value) : std::move(fallback);
}

std::optional<std::vector<std::string>> JsonConfig::GetStringArray(const std::string& key) const {
    const Json* value = Find(key);
    if (!value || !value->is_array() ||
        !std::all_of(value->begin(), value->end(), std::mem_fn(&Json::is_string))) {
        return std::nullopt;
    }
    return value->get<std::vector<std::string>>();
}

int JsonConfig::GetInt(const std::string& key, int fallback) const {
    const Json* value = Find(key);
    return value ? engine::TryParse<int>(TextOf(*value)).value_or(0) : fallback;
}

double JsonConfig::GetDouble(const std::string& key, double fallback) const {
    const Json* value = Find(key);
    return value && value->is_number_float() ? value->get<double>() : fallback;
}

float JsonConfig::GetFloat(const std::string& key, float fallback) const {
    return static_cast<float>(GetDouble(key, fallback));
}

bool JsonConfig::GetBool(const std::string& key, bool fallback) const {
    const Json* value = Find(key);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

void JsonConfig::SetString(const std::string& key, const std::string& value) {
    (*m_config)[key] = value;
}

void JsonConfig::SetInt(const std::string& key, int value) {
    (*m_config)[key] = value;
}

void JsonConfig::SetDouble(const std::string& key, double value) {
    (*m_config)[key] = value;
}

void JsonConfig::SetBool(const std::string& key, bool value) {
    (*m_config)[key] = value;
}

void JsonConfig::RemoveKey(const std::string& key) {
    if (Find(key)) {
        m_config->erase(key);
    }
}

}  // namespace GameCore
