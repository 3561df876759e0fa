/*
 * Serves two sets of key-value settings from one shared AppData: the configuration, which has to
 * be handed in through SetAppConfig, and the versions, which are loaded from the writable folder
 * when first needed. Version getters work on the copy in memory; a setter changes that copy first
 * and then writes it out whole. Despite the name version.json, the file holds the key-value lines
 * of PropertiesReader, not JSON.
 */
#include "core/settings/app_data_model.h"

#include "core/io/game_path.h"
#include "core/settings/properties_reader.h"
#include "engine/base/immortal.h"
#include "engine/io/files.h"

namespace GameCore {
namespace {

struct AppData {
    engine::Shared<PropertiesReader> config;
    engine::Shared<PropertiesReader> versions;
};

AppData& Data() {
    return engine::Immortal<AppData>();
}

const PropertiesReader& Config() {
    if (!Data().config) {
        throw engine::NullError("the application configuration has not been loaded");
    }
    return *Data().config;
}

std::string VersionFilePath() {
    return GamePath::WritablePath() + AppDataModel::version_json;
}

PropertiesReader& Versions() {
    if (!Data().versions) {
        // A missing file gives an empty reader, which is kept as well: a file that appears later
        // goes unnoticed until ForgetVersionJson.
        Data().versions = PropertiesReader::LoadFormFile(VersionFilePath());
    }
    return *Data().versions;
}

std::string GroupKey(int group_id) {
    // Group 3 is kept under "g3"; group 0, under "g0", is the resource version.
    return AppDataModel::GROUP_BASE_KEY + std::to_string(group_id);
}

}  // namespace

void AppDataModel::SetAppConfig(engine::Shared<PropertiesReader> reader) {
    Data().config = std::move(reader);
}

engine::Shared<PropertiesReader> AppDataModel::GetAppConfig() {
    return Data().config;
}

int AppDataModel::AppConfig_GetInt(std::string_view key, int fallback) {
    return Config().GetInt(key, fallback);
}

engine::OptionalText AppDataModel::AppConfig_GetString(std::string_view key, engine::OptionalText fallback) {
    return Config().GetString(key, std::move(fallback));
}

bool AppDataModel::AppConfig_GetBool(std::string_view key, bool fallback) {
    return Config().GetBool(key, fallback);
}

float AppDataModel::AppConfig_GetFloat(std::string_view key, float fallback) {
    return Config().GetFloat(key, fallback);
}

int AppDataModel::GetVersionJsonByKey(std::string_view key, int fallback) {
    return Versions().GetInt(key, fallback);
}

void AppDataModel::SetVersionJsonByKey(std::string_view key, int value) {
    Versions().SetValue(key, value);
    Versions().Write(VersionFilePath());
}

void AppDataModel::SetVersionJsonText(const std::string& key, const std::string& text) {
    // Without the check for the file, Write would create it, as SetVersionJsonByKey does.
    if (!key.empty() && !text.empty() && engine::FileExists(VersionFilePath())) {
        Versions().SetString(key, text);
        Versions().Write(VersionFilePath());
    }
}

void AppDataModel::CreateVersionJson() {
    // The new reader goes in first, so that Versions() does not load the old file.
    Data().versions = PropertiesReader::Create();
    Versions().Write(VersionFilePath());
}

void AppDataModel::ForgetVersionJson() {
    Data().versions = nullptr;
}

int AppDataModel::GetGroupVersion(int group_id) {
    return GetVersionJsonByKey(GroupKey(group_id), 0);
}

void AppDataModel::SetGroupVersion(int group_id, int version) {
    SetVersionJsonByKey(GroupKey(group_id), version);
}

}  // namespace GameCore
