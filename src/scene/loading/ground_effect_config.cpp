#include "scene/loading/ground_effect_config.h"

#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/assets/json.h"
#include "engine/base/error.h"
#include "engine/io/files.h"
#include "engine/scene/types/type.h"

namespace SceneMap {
namespace {

using Json = nlohmann::json;

/// One field of a record under its JSON key. A record's columns give its description, its reader and its
/// writer, and a key that is missing reads as the field's default.
template <class Record, class Value>
struct Column {
    const char* name;
    Value Record::* member;
};

constexpr auto ColumnsOf(std::type_identity<Ground_FogEffectConfig>) {
    using R = Ground_FogEffectConfig;
    return std::tuple{Column{"ID", &R::ID},
                      Column{"fogColor_r", &R::fogColor_r},
                      Column{"fogColor_g", &R::fogColor_g},
                      Column{"fogColor_b", &R::fogColor_b},
                      Column{"fogColor_a", &R::fogColor_a},
                      Column{"startDistance", &R::startDistance},
                      Column{"endDistance", &R::endDistance}};
}

constexpr auto ColumnsOf(std::type_identity<Ground_CameraEffectConfig>) {
    using R = Ground_CameraEffectConfig;
    return std::tuple{Column{"ID", &R::ID}, Column{"effectID", &R::effectID}, Column{"pos", &R::pos},
                      Column{"angle", &R::angle}};
}

constexpr auto ColumnsOf(std::type_identity<Ground_RunEffectConfig>) {
    using R = Ground_RunEffectConfig;
    return std::tuple{Column{"ID", &R::ID}, Column{"effectIds", &R::effectIds}};
}

constexpr auto ColumnsOf(std::type_identity<Ground_EnvirEffectConfig>) {
    using R = Ground_EnvirEffectConfig;
    return std::tuple{Column{"ID", &R::ID}, Column{"effectID", &R::effectID}};
}

constexpr auto ColumnsOf(std::type_identity<GroundEventConfing>) {
    using R = GroundEventConfing;
    return std::tuple{Column{"_Ground_FogEffectConfig", &R::_Ground_FogEffectConfig},
                      Column{"_Ground_CameraEffectConfig", &R::_Ground_CameraEffectConfig},
                      Column{"_Ground_RunEffectConfig", &R::_Ground_RunEffectConfig},
                      Column{"_Ground_EnvirBGMEffectConfig", &R::_Ground_EnvirBGMEffectConfig},
                      Column{"_Ground_EnvirSoundEffectConfig", &R::_Ground_EnvirSoundEffectConfig},
                      Column{"_Ground_EnvirVoiceEffectConfig", &R::_Ground_EnvirVoiceEffectConfig}};
}

template <class Record, class Visit>
void ForEachColumn(Visit visit) {
    std::apply([&](const auto&... column) { (visit(column), ...); }, ColumnsOf(std::type_identity<Record>{}));
}

template <class Record>
void DescribeColumns(engine::Type<Record>& type) {
    ForEachColumn<Record>([&](const auto& column) { type.Field(column.name, column.member); });
}

template <class Record>
void ReadRecord(const Json& object, Record& record);
template <class Record>
Json WriteRecord(const Record& record);

void ReadValue(const Json& object, const char* key, engine::Vector3& value) {
    const Json xyz = object.value(key, Json::object());
    value = {xyz.value("x", 0.0f), xyz.value("y", 0.0f), xyz.value("z", 0.0f)};
}

/// A list that is missing or null stays absent.
template <class Item>
void ReadValue(const Json& object, const char* key, GroundList<Item>& list) {
    const auto at = object.find(key);
    if (at == object.end() || at->is_null()) {
        return;
    }
    list.emplace();
    for (const Json& item : *at) {
        ReadRecord(item, list->emplace_back());
    }
}

template <class Value>
void ReadValue(const Json& object, const char* key, Value& value) {
    value = object.value(key, value);
}

Json WriteValue(engine::Vector3 value) {
    return {{"x", value.x}, {"y", value.y}, {"z", value.z}};
}

template <class Value>
Json WriteValue(const Value& value) {
    return value;
}

template <class Record>
void ReadRecord(const Json& object, Record& record) {
    ForEachColumn<Record>([&](const auto& column) { ReadValue(object, column.name, record.*column.member); });
}

template <class Record>
Json WriteRecord(const Record& record) {
    Json object = Json::object();
    ForEachColumn<Record>([&](const auto& column) {
        const auto& value = record.*column.member;
        if constexpr (requires { value.has_value(); }) {
            if (value) {
                Json items = Json::array();
                for (const auto& item : *value) {
                    items.push_back(WriteRecord(item));
                }
                object[column.name] = std::move(items);
            }
        } else {
            object[column.name] = WriteValue(value);
        }
    });
    return object;
}

}  // namespace

void Ground_FogEffectConfig::Describe(engine::Type<Ground_FogEffectConfig>& type) {
    DescribeColumns(type);
}

void Ground_CameraEffectConfig::Describe(engine::Type<Ground_CameraEffectConfig>& type) {
    DescribeColumns(type);
}

void Ground_RunEffectConfig::Describe(engine::Type<Ground_RunEffectConfig>& type) {
    DescribeColumns(type);
}

void Ground_EnvirEffectConfig::Describe(engine::Type<Ground_EnvirEffectConfig>& type) {
    DescribeColumns(type);
}

void GroundEventConfing::Describe(engine::Type<GroundEventConfing>& type) {
    DescribeColumns(type);
}

GroundEventConfing GroundEventConfing::Parse(std::string_view text, std::string_view location) {
    const Json object = engine::ParseAuthoredJson(text, location);
    GroundEventConfing config;
    try {
        ReadRecord(object, config);
    } catch (const nlohmann::json::exception& error) {
        throw engine::FormatError("{0}: {1}", location, error.what());
    }
    return config;
}

std::string GroundEventConfing::ToJson() const {
    return WriteRecord(*this).dump();
}

void GroundEventConfing::WriteToJson(const std::string& file_name) const {
    engine::ReplaceFile(file_name, std::string_view(ToJson()));
}

}  // namespace SceneMap
