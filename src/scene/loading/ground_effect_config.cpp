#include "scene/loading/ground_effect_config.h"

#include <nlohmann/json.hpp>

#include "engine/assets/json.h"
#include "engine/base/error.h"
#include "engine/io/files.h"
#include "engine/scene/types/type.h"

namespace SceneMap {
namespace {

using Json = nlohmann::json;

Json VectorJson(engine::Vector3 value) {
    return {{"x", value.x}, {"y", value.y}, {"z", value.z}};
}

engine::Vector3 VectorOf(const Json& value) {
    return {value.value("x", 0.0f), value.value("y", 0.0f), value.value("z", 0.0f)};
}

template <class Record, class Read>
void ReadList(const Json& object, const char* key, GroundList<Record>& list, Read read) {
    const auto at = object.find(key);
    if (at == object.end() || at->is_null()) {
        return;
    }
    list.emplace();
    for (const Json& item : *at) {
        Record record;
        read(item, record);
        list->push_back(record);
    }
}

template <class Record, class Write>
void WriteList(Json& object, const char* key, const GroundList<Record>& list, Write write) {
    if (!list) {
        return;
    }
    Json items = Json::array();
    for (const Record& record : *list) {
        Json item;
        write(item, record);
        items.push_back(std::move(item));
    }
    object[key] = std::move(items);
}

void ReadEnvir(const Json& item, Ground_EnvirEffectConfig& record) {
    record.ID = item.value("ID", 0);
    record.effectID = item.value("effectID", 0);
}

void WriteEnvir(Json& item, const Ground_EnvirEffectConfig& record) {
    item = {{"ID", record.ID}, {"effectID", record.effectID}};
}

}  // namespace

void Ground_FogEffectConfig::Describe(engine::Type<Ground_FogEffectConfig>& type) {
    type.Field("ID", &Ground_FogEffectConfig::ID)
        .Field("fogColor_r", &Ground_FogEffectConfig::fogColor_r)
        .Field("fogColor_g", &Ground_FogEffectConfig::fogColor_g)
        .Field("fogColor_b", &Ground_FogEffectConfig::fogColor_b)
        .Field("fogColor_a", &Ground_FogEffectConfig::fogColor_a)
        .Field("startDistance", &Ground_FogEffectConfig::startDistance)
        .Field("endDistance", &Ground_FogEffectConfig::endDistance);
}

void Ground_CameraEffectConfig::Describe(engine::Type<Ground_CameraEffectConfig>& type) {
    type.Field("ID", &Ground_CameraEffectConfig::ID)
        .Field("effectID", &Ground_CameraEffectConfig::effectID)
        .Field("pos", &Ground_CameraEffectConfig::pos)
        .Field("angle", &Ground_CameraEffectConfig::angle);
}

void Ground_RunEffectConfig::Describe(engine::Type<Ground_RunEffectConfig>& type) {
    type.Field("ID", &Ground_RunEffectConfig::ID).Field("effectIds", &Ground_RunEffectConfig::effectIds);
}

void Ground_EnvirEffectConfig::Describe(engine::Type<Ground_EnvirEffectConfig>& type) {
    type.Field("ID", &Ground_EnvirEffectConfig::ID).Field("effectID", &Ground_EnvirEffectConfig::effectID);
}

void GroundEventConfing::Describe(engine::Type<GroundEventConfing>& type) {
    type.Field("_Ground_FogEffectConfig", &GroundEventConfing::_Ground_FogEffectConfig)
        .Field("_Ground_CameraEffectConfig", &GroundEventConfing::_Ground_CameraEffectConfig)
        .Field("_Ground_RunEffectConfig", &GroundEventConfing::_Ground_RunEffectConfig)
        .Field("_Ground_EnvirBGMEffectConfig", &GroundEventConfing::_Ground_EnvirBGMEffectConfig)
        .Field("_Ground_EnvirSoundEffectConfig", &GroundEventConfing::_Ground_EnvirSoundEffectConfig)
        .Field("_Ground_EnvirVoiceEffectConfig", &GroundEventConfing::_Ground_EnvirVoiceEffectConfig);
}

GroundEventConfing GroundEventConfing::Parse(std::string_view text, std::string_view location) {
    const Json object = engine::ParseAuthoredJson(text, location);
    GroundEventConfing config;
    try {
        ReadList(object, "_Ground_FogEffectConfig", config._Ground_FogEffectConfig,
                 [](const Json& item, Ground_FogEffectConfig& record) {
                     record.ID = item.value("ID", 0);
                     record.fogColor_r = item.value("fogColor_r", 1.0f);
                     record.fogColor_g = item.value("fogColor_g", 1.0f);
                     record.fogColor_b = item.value("fogColor_b", 1.0f);
                     record.fogColor_a = item.value("fogColor_a", 1.0f);
                     record.startDistance = item.value("startDistance", 0.0f);
                     record.endDistance = item.value("endDistance", 0.0f);
                 });
        ReadList(object, "_Ground_CameraEffectConfig", config._Ground_CameraEffectConfig,
                 [](const Json& item, Ground_CameraEffectConfig& record) {
                     record.ID = item.value("ID", 0);
                     record.effectID = item.value("effectID", 0);
                     record.pos = VectorOf(item.value("pos", Json::object()));
                     record.angle = VectorOf(item.value("angle", Json::object()));
                 });
        ReadList(object, "_Ground_RunEffectConfig", config._Ground_RunEffectConfig,
                 [](const Json& item, Ground_RunEffectConfig& record) {
                     record.ID = item.value("ID", 0);
                     record.effectIds = item.value("effectIds", std::vector<std::int32_t>());
                 });
        ReadList(object, "_Ground_EnvirBGMEffectConfig", config._Ground_EnvirBGMEffectConfig, &ReadEnvir);
        ReadList(object, "_Ground_EnvirSoundEffectConfig", config._Ground_EnvirSoundEffectConfig, &ReadEnvir);
        ReadList(object, "_Ground_EnvirVoiceEffectConfig", config._Ground_EnvirVoiceEffectConfig, &ReadEnvir);
    } catch (const nlohmann::json::exception& error) {
        throw engine::FormatError("{0}: {1}", location, error.what());
    }
    return config;
}

std::string GroundEventConfing::ToJson() const {
    Json object = Json::object();
    WriteList(object, "_Ground_FogEffectConfig", _Ground_FogEffectConfig,
              [](Json& item, const Ground_FogEffectConfig& record) {
                  item = {{"ID", record.ID},
                          {"fogColor_r", record.fogColor_r},
                          {"fogColor_g", record.fogColor_g},
                          {"fogColor_b", record.fogColor_b},
                          {"fogColor_a", record.fogColor_a},
                          {"startDistance", record.startDistance},
                          {"endDistance", record.endDistance}};
              });
    WriteList(object, "_Ground_CameraEffectConfig", _Ground_CameraEffectConfig,
              [](Json& item, const Ground_CameraEffectConfig& record) {
                  item = {{"ID", record.ID},
                          {"effectID", record.effectID},
                          {"pos", VectorJson(record.pos)},
                          {"angle", VectorJson(record.angle)}};
              });
    WriteList(object, "_Ground_RunEffectConfig", _Ground_RunEffectConfig,
              [](Json& item, const Ground_RunEffectConfig& record) {
                  item = {{"ID", record.ID}, {"effectIds", record.effectIds}};
              });
    WriteList(object, "_Ground_EnvirBGMEffectConfig", _Ground_EnvirBGMEffectConfig, &WriteEnvir);
    WriteList(object, "_Ground_EnvirSoundEffectConfig", _Ground_EnvirSoundEffectConfig, &WriteEnvir);
    WriteList(object, "_Ground_EnvirVoiceEffectConfig", _Ground_EnvirVoiceEffectConfig, &WriteEnvir);
    return object.dump();
}

void GroundEventConfing::WriteToJson(const std::string& file_name) const {
    engine::ReplaceFile(file_name, std::string_view(ToJson()));
}

}  // namespace SceneMap
