/*
 * Converts a map's ground effects between JSON text and records. One column table per record type
 * drives the type description, the reader and the writer, so the three cannot drift apart. Parse
 * walks the columns from the root object, and lists lead back into ReadRecord for their items;
 * ToJson takes the same way in reverse through WriteRecord.
 */
#include "scene/loading/ground_effect_config.h"

#include <tuple>

#include "engine/assets/json.h"
#include "engine/base/error.h"
#include "engine/io/files.h"
#include "engine/scene/types/type.h"

namespace SceneMap {
namespace {

using engine::Authored;
using engine::JsonValue;

/// One field of a record under its JSON key. A record's columns give its description, its reader and its
/// writer, and a key that is missing reads as the field's default.
template <class Record, class Value>
struct Column {
    // This is the key in stored files. Renaming it raises no error on old files: their value is
    // passed over and the field keeps its default.
    const char* name;
    Value Record::* member;
};

// The argument carries no data and only selects the overload by record type. A new field needs a
// column here, or it is neither described, read nor written.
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

// Serves the music, sound and voice lists alike, since their record names are aliases of this one
// type.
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

// The fold over the comma operator visits the columns in the order of the tuple. The visitor has
// to be generic, as each column can have another member type.
template <class Record, class Visit>
void ForEachColumn(Visit visit) {
    std::apply([&](const auto&... column) { (visit(column), ...); }, ColumnsOf(std::type_identity<Record>{}));
}

template <class Record>
void DescribeColumns(engine::Type<Record>& type) {
    ForEachColumn<Record>([&](const auto& column) { type.Field(column.name, column.member); });
}

// Declared ahead because records and lists call each other: ReadRecord reads a list through
// ReadValue, which reads each item through ReadRecord.
template <class Record>
void ReadRecord(const Authored& object, Record& record);
template <class Record>
JsonValue WriteRecord(const Record& record);

void ReadValue(const Authored& value, std::int32_t& field) {
    field = engine::AsInt(value);
}

void ReadValue(const Authored& value, float& field) {
    field = engine::AsFloat(value);
}

/// A missing coordinate is 0.
void ReadValue(const Authored& xyz, engine::Vector3& field) {
    // Cleared first, so {"x": 1, "z": 3} gives (1, 0, 3) whatever the field held before.
    field = {};
    for (auto [name, coordinate] : {std::pair{"x", &field.x}, {"y", &field.y}, {"z", &field.z}}) {
        if (const auto value = xyz.Find(name)) {
            *coordinate = engine::AsFloat(*value);
        }
    }
}

void ReadValue(const Authored& items, std::vector<std::int32_t>& field) {
    field.clear();
    for (const Authored& item : items.Items()) {
        field.push_back(engine::AsInt(item));
    }
}

/// Null is no list.
template <class Item>
void ReadValue(const Authored& items, GroundList<Item>& list) {
    // Leaves the optional as it was, which is empty for a fresh record. An empty JSON list goes on
    // and gives a list that is present with no items, so the two cases stay distinct.
    if (items.IsNull()) {
        return;
    }
    list.emplace();
    for (const Authored& item : items.Items()) {
        // The item is built in place with its defaults, and then only the keys found in the object
        // overwrite them.
        ReadRecord(item, list->emplace_back());
    }
}

JsonValue WriteValue(engine::Vector3 value) {
    return JsonValue::Record().Set("x", value.x).Set("y", value.y).Set("z", value.z);
}

JsonValue WriteValue(const std::vector<std::int32_t>& numbers) {
    JsonValue list = JsonValue::List();
    for (const std::int32_t number : numbers) {
        list.Add(number);
    }
    return list;
}

// Numbers pass through by their conversion to JsonValue. Vectors and number lists match this
// template equally well, but the plain overloads above win over it.
template <class Value>
JsonValue WriteValue(const Value& value) {
    return value;
}

template <class Record>
void ReadRecord(const Authored& object, Record& record) {
    ForEachColumn<Record>([&](const auto& column) {
        // A missing key leaves the member untouched: a fog record without fogColor_a keeps 1, and
        // one without endDistance keeps 0.
        if (const auto value = object.Find(column.name)) {
            ReadValue(*value, record.*column.member);
        }
    });
}

template <class Record>
JsonValue WriteRecord(const Record& record) {
    JsonValue object = JsonValue::Record();
    ForEachColumn<Record>([&](const auto& column) {
        const auto& value = record.*column.member;
        // Only the optional lists have has_value, so this picks them out at compile time; the
        // branch not taken is never instantiated for that column.
        if constexpr (requires { value.has_value(); }) {
            // An absent list writes no key at all, while a present but empty one writes an empty
            // list. Reading the text back restores the same state.
            if (value) {
                JsonValue items = JsonValue::List();
                for (const auto& item : *value) {
                    items.Add(WriteRecord(item));
                }
                object.Set(column.name, std::move(items));
            }
        } else {
            object.Set(column.name, WriteValue(value));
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

// From {"_Ground_RunEffectConfig": [{"ID": 1, "effectIds": [4, 5]}]} comes one list with one
// record, and the other five lists stay absent. The document ends with this call, and the config
// holds its own numbers and vectors.
GroundEventConfing GroundEventConfing::Parse(std::string_view text, std::string_view location) {
    const engine::JsonDocument document(text, std::string(location));
    GroundEventConfing config;
    ReadRecord(document.Root(), config);
    return config;
}

std::string GroundEventConfing::ToJson() const {
    // Stored files have their keys sorted.
    return WriteRecord(*this).Dump({.sorted_keys = true});
}

void GroundEventConfing::WriteToJson(const std::string& file_name) const {
    // The temporary string lives until the end of the full expression, so the view stays valid
    // throughout the call.
    engine::ReplaceFile(file_name, std::string_view(ToJson()));
}

}  // namespace SceneMap
