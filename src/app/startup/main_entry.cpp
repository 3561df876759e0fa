#include "app/startup/main_entry.h"

#include <algorithm>
#include <optional>

#include "app/startup/fail_on_error.h"
#include "app/startup/system_manager.h"
#include "config/table/raw_data_collection.h"
#include "core/device/device_helper.h"
#include "core/device/tencent_bugly.h"
#include "core/io/bundle_platform.h"
#include "core/io/data_loader.h"
#include "core/io/game_path.h"
#include "core/lifetime/memory_management.h"
#include "core/logging/game_logger.h"
#include "core/logging/visible_logger.h"
#include "core/loop/application_state_controller.h"
#include "core/loop/looper.h"
#include "core/loop/manager_root.h"
#include "core/loop/msg_dispatcher.h"
#include "core/persistence/local_persistence.h"
#include "core/settings/app_data_model.h"
#include "core/settings/json_config_mgr.h"
#include "core/settings/properties_reader.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/io/files.h"
#include "engine/io/web_request.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "hud/notices/system_msg_tip.h"
#include "net/net_work_service.h"
#include "net/network_manager.h"
#include "resources/release/release_asset_controller.h"
#include "scene/loading/map_loader.h"
#include "scene/loading/scene_default.h"
#include "script/facades/option_interface.h"
#include "script/host/lua_const.h"
#include "script/host/lua_manager.h"
#include "ui/core/gui_manager.h"
#include "ui/script/ui_manager.h"
#include "update/download/www_loader.h"
#include "update/download/www_request.h"
#include "update/first_install_script.h"
#include "update/update_defines.h"
#include "update/update_manager.h"
#include "update/zip/cdn_manager.h"

namespace GameLogic {
namespace {

using GameCore::AppDataModel;
using GameCore::GamePath;

constexpr int kBuildNumber = 35;

bool Config(std::string_view key, bool fallback) {
    return AppDataModel::AppConfig_GetBool(key, fallback);
}

std::string ConfigText(std::string_view key) {
    return AppDataModel::AppConfig_GetString(key).value_or("");
}

void CopySwitch(std::string_view key, bool fallback, bool& target) {
    target = Config(key, fallback);
}

constexpr std::string_view kVersionKey = "version";

template <class Read>
engine::Shared<GameCore::PropertiesReader> ReadConfig(const std::string& source, Read read) {
    try {
        return read();
    } catch (const std::exception& failure) {
        throw engine::FormatError("{0} cannot be read: {1}", source, failure.what());
    }
}

// The package's version decides whether the writable folder is reset, so a configuration that has lost it
// stops start-up instead of reading as version 0.
void RequireVersion(const GameCore::PropertiesReader& config, const std::string& source) {
    const engine::OptionalText version = config.GetString(kVersionKey);
    if (!version || version->empty()) {
        throw engine::FormatError("{0} has no \"{1}\"", source, kVersionKey);
    }
    try {
        (void)config.GetInt(kVersionKey, 0);
    } catch (const std::exception& failure) {
        throw engine::FormatError("{0} cannot be read: {1}", source, failure.what());
    }
}

}  // namespace

REGISTER_CLASS(MainEntry, engine::Component);

void MainEntry::Describe(engine::Type<MainEntry>& type) {
    type.Field("isInit", &MainEntry::isInit);
}

bool MainEntry::IsInstallationCurrent(int app_version, int writable_version, int open_count,
                                      int app_engine_version, int local_engine_version) {
    return app_version != 0 && open_count >= 1 && local_engine_version != 0 &&
           writable_version >= app_version && local_engine_version >= app_engine_version;
}

void MainEntry::DidStart() {
    engine::Application::SetRunsInBackground(true);
    engine::Device::Current().SetKeepsAwake(true);
    StartRoutine(FailOnError(Initialize()));
}

void MainEntry::WillDestroy() {
    engine::Log("MainEntry is destroyed");
}

engine::Routine MainEntry::Initialize() {
    if (isInit) {
        co_return;
    }
    engine::Log("Start Initialize");
    BringUpBasics();
    co_await engine::NextFrame();

    const std::string writable_path = GamePath::WritablePath() + GameCore::JsonConfigMgr::AppConfig_FILENAME;
    const std::string packaged_url =
        (engine::Path(GamePath::StreamingAssetsURL()) / GameCore::JsonConfigMgr::AppConfig_FILENAME).string();
    const auto request = engine::WebRequest::Send({.url = packaged_url});
    co_await request;

    std::optional<std::string> failure;
    try {
        if (!MergeAppConfig(*request, writable_path)) {
            failure = engine::Format(
                "unable to load any AppConfig anywhere: {0} is missing or cannot be read ({1}), "
                "and {2} is missing",
                packaged_url, request->TransportError(), writable_path);
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failure) {
        ShowConfigFailure(*failure);
        co_return;
    }
    ApplyConfigSwitches();
    co_await engine::EndOfFrame();

    StartServices();
    ApplyDebugSwitches();
    if (const auto ui_root = engine::Node::Find("GUI_ROOT")) {
        ui_root->KeepAcrossScenes();
    }
    co_await engine::EndOfFrame();

    ChooseInstallOrLoad();
}

void MainEntry::BringUpBasics() {
    GamePath::Init();
    SceneMap::SceneDefault::Initialize();
    LocalPersistences::LocalPersistence::Instance().Init();
    LocalPersistences::LocalPersistence::Instance().LoadData();
    ConfigData::JsonData::Init();
    ConfigData::RawDataConfig::s_RootPath = GamePath::WritablePath();
    GameCore::ManagerRoot::Create();
    // The state controller hears the quit, so it lives as long as the managers.
    GameCore::ManagerRoot::GetRoot()->GetOrAddComponent<GameCore::ApplicationStateController>();
    GameCore::MemoryManagement::Create();
}

void MainEntry::ShowConfigFailure(const std::string& failure) {
    // The box needs the UI, and the UI a configuration: an empty one serves, since nothing else starts.
    if (!AppDataModel::GetAppConfig()) {
        AppDataModel::SetAppConfig(GameCore::PropertiesReader::Load(""));
    }
    engine::Guarded(
        [&] { CSGUI::CSGUIManager::CreateUIRoot()->ShowErrorBox(failure, {}, CSGUI::LogType::Error); });
    engine::Application::Fail(failure);
}

bool MainEntry::MergeAppConfig(const engine::WebRequest& packaged, const std::string& writable_path) {
    engine::Shared<GameCore::PropertiesReader> config;
    std::string version_source = packaged.Url();
    if (packaged.TransportError()) {
        engine::LogWarning("unable to load the package's AppConfig {0}: {1}", packaged.Url(),
                           packaged.TransportError());
    } else {
        config = ReadConfig(packaged.Url(), [&] {
            return GameCore::PropertiesReader::Load(packaged.Text(), GameCore::PropertiesReader::kColon,
                                                    packaged.Url());
        });
    }

    if (engine::FileExists(writable_path)) {
        if (const auto external = ReadConfig(
                writable_path, [&] { return GameCore::PropertiesReader::LoadFormFile(writable_path); })) {
            if (external->IsExist(kVersionKey)) {
                version_source = writable_path;
            }
            if (config) {
                for (const auto& [key, value] : external->AllProperties()) {
                    config->AllProperties().Set(key, value);
                }
            } else {
                config = external;
            }
        }
    }
    if (!config) {
        return false;
    }
    if (packaged.TransportError() && version_source == packaged.Url()) {
        // The version is the package's to give.
        throw engine::IoError("the package's {0} is missing or cannot be read: {1}", packaged.Url(),
                              packaged.TransportError());
    }
    RequireVersion(*config, version_source);
    AppDataModel::SetAppConfig(config);
    return true;
}

void MainEntry::ApplyConfigSwitches() {
    const int app_version = AppDataModel::GetAppResourceVersion();
    const int writable_version = AppDataModel::GetResourceVersion();
    GameCore::GameLogger::enableFileLog = Config("log.enableFileLog", false);
    Lua::LuaManager::dumpStack = Config("log.dumpStack", true);
    InitBuglySDK(std::max(app_version, writable_version));
    Helpers::DeviceHelper::Initialize();
    // The UI outlives the scenes. In a strict build its manager shows every warning and error in a box from
    // the moment it wakes, which is why it comes up only now that the configuration is known.
    const engine::Handle<CSGUI::CSGUIManager> ui = CSGUI::CSGUIManager::CreateUIRoot();
    // The notices come up with the UI, so that whatever the client or its scripts tell the player shows.
    CSGUI::SystemMsgTip::CreateBuiltIn(*ui);
    CSGUI::BottomMsgTip::CreateBuiltIn(*ui);
    OptionInterface::GameLogic_ServerID_DisplayOffset =
        AppDataModel::AppConfig_GetInt("serverID_DisplayOffset", 0);
    AssetBundleBuilder::Utility::SetupPlatformName(ConfigText("assetBundlePath"));
    GamePath::InitAssetBundlePaths();
    GamePath::DumpPaths();
}

void MainEntry::InitBuglySDK(int version) {
    if (!Config("openBugly", true)) {
        engine::Log("crash reporting is off");
        return;
    }
    engine::Log("crash reporting is on");
    Helpers::TencentBugly::SetAppVersion(engine::Format("{0}.build{1}", version, kBuildNumber));
}

void MainEntry::StartServices() {
    SystemManager::Instance().Init();
    const engine::Handle<GameCore::Looper> looper = GameCore::Looper::Create();
    const auto main_net = engine::MakeShared<NetWorkUnit::NetWorkService>(0);
    NetWorkUnit::NetworkManager::Instance().SetNetWorkService(main_net);
    looper->AddLoopAble(&GameCore::MsgDispatcher::Instance());
    looper->AddLoopAble(main_net.get());
    looper->GetNode().AddComponent<UpdateSystem::UpdateManager>();
    UpdateSystem::CDNManager::Create();
}

void MainEntry::ApplyDebugSwitches() {
    Lua::LuaConst::luaDebuggerDir = ConfigText("luaDebugger.dir");
    Lua::LuaConst::openLuaDebugger =
        !Lua::LuaConst::luaDebuggerDir.empty() && Config("luaDebugger.open", false);

    using UpdateSystem::UpdateDefines;
    CopySwitch("updateManager.logWWW", true, UpdateDefines::logWWW);
    CopySwitch("updateManager.WWWLoader.Log", false, UpdateSystem::WWWLoader::Log);
    CopySwitch("updateManager.isSaveAsJson", false, UpdateDefines::IsSaveAsJson);
    CopySwitch("updateManager.updateLog", false, UpdateDefines::UpdateLog);
    CopySwitch("updateManager.updateLogFile", false, UpdateDefines::UpdateLogFile);
    CopySwitch("updateManager.logWWWOnGUI", false, UpdateDefines::logWWWOnGUI);
    CopySwitch("supportToastLog", false, CSGUI::UIManager::supportToastLog);
    CopySwitch("supportToastLog.releaseAsset", false, Loaders::ReleaseAssetController::supportToastLog);
    CopySwitch("MapLoader.enableLog", false, SceneMap::MapLoader::EnableLog);
    CopySwitch("WWWRequest.enableLog", false, UpdateSystem::WWWRequest::enableLog);
    CopySwitch("luaConst.enableStepCollect", true, Lua::LuaConst::enableStepCollect);

    using GameCore::VisibleLogger;
    VisibleLogger::enableLog = Config("visibleLog.enable", false);
    if (VisibleLogger::enableLog) {
        // The overlay hears the log once, however often start-up runs.
        static bool s_hears_log = false;
        if (Config("visibleLog.log", false) && !std::exchange(s_hears_log, true)) {
            engine::Logged().Add(&VisibleLogger::OnLogMessageReceived);
        }
        CopySwitch("visibleLog.effect", false, VisibleLogger::logEffect);
        CopySwitch("visibleLog.entity", false, VisibleLogger::logEntity);
        CopySwitch("visibleLog.www", false, VisibleLogger::logWWW);
        UpdateDefines::logWWWOnGUI = VisibleLogger::logWWW;
    } else if (VisibleLogger::hasInstance()) {
        VisibleLogger::Instance()->SetEnabled(false);
    }

    engine::Log("AppVersion = {0} WritablePathVersion = {1} openAppCount = {2} dataFromBundle = {3}",
                AppDataModel::GetAppResourceVersion(), AppDataModel::GetResourceVersion(),
                AppDataModel::GetOpenAppCount(), AppDataModel::GetDataFromeBundle());
}

void MainEntry::ChooseInstallOrLoad() {
    const int app_version = AppDataModel::GetAppResourceVersion();
    const int writable_version = AppDataModel::GetResourceVersion();
    const int open_count = AppDataModel::GetOpenAppCount();
    // The package's stamp and the one that the installer recorded share their key.
    const char* const engine_key = UpdateSystem::FirstInstallScript::kEngineVersionKey;
    const int app_engine_version = AppDataModel::AppConfig_GetInt(engine_key, 0);
    const int local_engine_version = AppDataModel::GetVersionJsonByKey(engine_key, 0);

    using GameCore::ApplicationStateController;
    using GameCore::eApplicationState;
    if (IsInstallationCurrent(app_version, writable_version, open_count, app_engine_version,
                              local_engine_version)) {
        AppDataModel::SetOpenAppCount(open_count + 1);
        ApplicationStateController::ChangeState(eApplicationState::eLoading);
    } else {
        UpdateSystem::FirstInstallScript::sAppVersion = app_version;
        UpdateSystem::FirstInstallScript::sWritablePathVersion = writable_version;
        ApplicationStateController::ChangeState(eApplicationState::eInstall);
    }
}

}  // namespace GameLogic
