#include "core/io/game_path.h"
#include "core/loop/application_state_controller.h"
#include "core/persistence/system_setting_data.h"
#include "core/settings/app_data_model.h"
#include "core/settings/properties_reader.h"
#include "core/timing/scheduler.h"
#include "core/timing/time_helper.h"
#include "engine/lua/bindings.h"

namespace GameCore {

LUA_BINDINGS(lua) {
    lua.Statics("GamePath")
        .Static("Init", &GamePath::Init)
        .Static("InitAssetBundlePaths", &GamePath::InitAssetBundlePaths)
        .Static("ForceInit", &GamePath::ForceInit)
        .Static("CleanupWritableAssetBundlePath", &GamePath::CleanupWritableAssetBundlePath)
        .Static("CreateDirectory", &GamePath::CreateDirectory)
        .Static("DumpPaths", &GamePath::DumpPaths)
        .StaticProperty("isInit", &GamePath::isInit)
        .StaticProperty("WritablePath", &GamePath::WritablePath, &GamePath::SetWritablePath)
        .StaticProperty("WritableAssetURL", &GamePath::WritableAssetURL)
        .StaticProperty("WritableAssetBundlePath", &GamePath::WritableAssetBundlePath)
        .StaticProperty("StreamingAssetsPath", &GamePath::StreamingAssetsPath)
        .StaticProperty("StreamingAssetsURL", &GamePath::StreamingAssetsURL)
        .StaticProperty("StreamingAssetsAssetBundlePath", &GamePath::StreamingAssetsAssetBundlePath)
        .StaticProperty("StreamingAssetsAssetBundleURL", &GamePath::StreamingAssetsAssetBundleURL)
        .StaticProperty("LogPath", &GamePath::LogPath, &GamePath::SetLogPath)
        .StaticProperty("LuaPath", &GamePath::LuaPath, &GamePath::SetLuaPath)
        .StaticProperty("CdnPath", &GamePath::CdnPath, &GamePath::SetCdnPath);
}

LUA_BINDINGS(lua) {
    lua.Statics("AppDataModel")
        .Constant("version_json", AppDataModel::version_json)
        .Constant("version_key", AppDataModel::version_key)
        .Constant("INSTALL_FLAG_KEY", AppDataModel::INSTALL_FLAG_KEY)
        .Constant("DATA_FROM_BUNDLE", AppDataModel::DATA_FROM_BUNDLE)
        .Constant("APP_OPEN_COUNT_KEY", AppDataModel::APP_OPEN_COUNT_KEY)
        .Constant("GROUP_BASE_KEY", AppDataModel::GROUP_BASE_KEY)
        .Constant("API_LEVEL", AppDataModel::API_LEVEL)
        .Constant("API_LEVEL_NUM", AppDataModel::API_LEVEL_NUM)
        .Static("SetAppConfig", &AppDataModel::SetAppConfig)
        .Static("GetAppConfig", &AppDataModel::GetAppConfig)
        .Static("AppConfig_GetInt", &AppDataModel::AppConfig_GetInt)
        .Static("AppConfig_GetString", &AppDataModel::AppConfig_GetString)
        .Static("AppConfig_GetBool", &AppDataModel::AppConfig_GetBool)
        .Static("AppConfig_GetFloat", &AppDataModel::AppConfig_GetFloat)
        .Static("GetAppResourceVersion", &AppDataModel::GetAppResourceVersion)
        .Static("GetDataFromeBundle", &AppDataModel::GetDataFromeBundle)
        .Static("GetVersionJsonByKey", &AppDataModel::GetVersionJsonByKey)
        .Static("SetVersionJsonByKey", &AppDataModel::SetVersionJsonByKey)
        .Static("CreateVersionJson", &AppDataModel::CreateVersionJson)
        .Static("GetOpenAppCount", &AppDataModel::GetOpenAppCount)
        .Static("SetOpenAppCount", &AppDataModel::SetOpenAppCount)
        .Static("GetAPILevel", &AppDataModel::GetAPILevel)
        .Static("SetAPILevel", &AppDataModel::SetAPILevel)
        .Static("GetGroupVersion", &AppDataModel::GetGroupVersion)
        .Static("SetGroupVersion", &AppDataModel::SetGroupVersion)
        .Static("GetResourceVersion", &AppDataModel::GetResourceVersion)
        .Static("SetResourceVersion", &AppDataModel::SetResourceVersion);
}

LUA_BINDINGS(lua) {
    lua.Statics("ApplicationStateController")
        .Static("ChangeState", &ApplicationStateController::ChangeState)
        .Static("GetCurrentState", &ApplicationStateController::GetCurrentState);

    lua.Class<Scheduler, engine::Component>("Scheduler")
        .Method("AddDelayCallback", &Scheduler::AddDelayCallback);

    lua.Statics("TimeHelper")
        .Static("GetHMS", &Common::TimeHelper::GetHMS)
        .Static("GetStyle1", &Common::TimeHelper::GetStyle1)
        .Static("GetYTD", &Common::TimeHelper::GetYTD);
}

LUA_BINDINGS(lua) {
    using LocalPersistences::SystemSettingData;
    auto settings = lua.Class<SystemSettingData>("SystemSettingData");
    SystemSettingData::ForEachField(
        [&](std::string_view name, auto member) { settings.Field(name, member); });
}

}  // namespace GameCore
