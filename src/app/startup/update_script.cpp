#include "app/startup/update_script.h"

#include "app/modes/arpg_mode.h"
#include "app/modes/game_mode_manager.h"
#include "app/startup/fail_on_error.h"
#include "app/startup/game_dll_loader.h"
#include "chat/service/chat_interface.h"
#include "control/input/player_input.h"
#include "core/io/data_loader.h"
#include "core/io/game_path.h"
#include "core/loop/manager_root.h"
#include "core/loop/msg_dispatcher.h"
#include "core/settings/app_data_model.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/commands/command_pool.h"
#include "resources/assets/asset_cache_manager.h"
#include "resources/assets/asset_loader.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/bundles/asset_bundle_www_loader.h"
#include "scene/loading/map_loader.h"
#include "scene/loading/scene_loader.h"
#include "script/facades/script_event_interface.h"
#include "script/facades/timers/timer_helper.h"
#include "script/host/lua_const.h"
#include "script/host/lua_manager.h"
#include "sound/sound_manager.h"
#include "update/download/update_cache_manager.h"
#include "update/download/www_loader.h"
#include "update/download/www_request.h"
#include "update/update_manager.h"
#include "update/update_script_utils.h"

namespace GameDLL {
namespace {

using AssetBundleBuilder::AssetBundleCacheManager;
using GameCore::AppDataModel;
using GameCore::GamePath;
using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;

}  // namespace

REGISTER_CLASS(UpdateScript, engine::Component);

void UpdateScript::DidStart() {
    SetInstance(this);
    GetNode().AddComponent<UpdateSystem::UpdateScriptUtils>();
    const engine::TypeInfo* loading_type = GameLogic::GameDLLLoader::LoadScriptType();
    if (!loading_type) {
        throw engine::Error("the loading driver's class is not a component");
    }
    LoadingScriptComponent = GetNode().AddComponent(*loading_type);
    LoadingScriptComponent->SetEnabled(false);
    StartRoutine(GameLogic::FailOnError(DOStart()));
}

engine::Routine UpdateScript::DOStart() {
    const bool data_from_bundle = AppDataModel::AppConfig_GetBool("data_from_bundle", true);
    ConfigData::DataLoader::s_data_from_bundle = data_from_bundle;
    Lua::LuaConst::loadFromBundle = data_from_bundle;
    Lua::LuaConst::enableLuaLooper = AppDataModel::AppConfig_GetBool("enableLuaLooper", false);
    AssetBundleIntialize();

    co_await UpdateSystem::UpdateManager::Instance()->Initialize();

    AssetBundleBuilder::AssetBundleWWWLoader::Initialize();
    AssetBundleCacheManager::SetAssetBundleWritablePath(GamePath::WritableAssetBundlePath());
    AssetBundleCacheManager::SetAssetBundleStreamingPath(GamePath::StreamingAssetsAssetBundlePath());
    co_await AssetBundleCacheManager::Initialize();

    MsgDispatcher::AddEventListener(GlobalEventType::APPLICATION_EVT_LUA_UPDATE_FINISH,
                                    {this, &UpdateScript::OnLuaUpdateFinish});
    // A damaged or lost data bundle is fetched again by the patcher, which learns of it here.
    ConfigData::DataLoader::s_unreadable_copy = &UpdateSystem::UpdateManager::HealCopy;
    ConfigData::DataLoader::s_is_whole_copy = &UpdateSystem::UpdateManager::IsWholeDataCopy;
    ConfigData::DataLoader::LoadStartupBundles();
    co_await engine::NextFrame();

    Lua::LuaManager::Create(GameCore::ManagerRoot::GetRoot());
    Lua::LuaManager::Instance()->AddLuaReference(Framework::ScriptEventInterface::Instance());
    LoaderIntialize();
    co_await engine::NextFrame();

    MsgDispatcher::SendMessageDelay(GlobalEventType::APPLICATION_EVT_UPDATE_INITUI);
    engine::Log("APPLICATION_EVT_UPDATE_INITUI");
}

void UpdateScript::AssetBundleIntialize() {
    if (const auto sound_root = engine::Node::Find("SoundRoot")) {
        sound_root->AddComponent<GameEffects::SoundManager>();
    }

    const auto loaders = engine::Node::Create("#Loaders");
    loaders->AddComponent<SceneMap::SceneLoader>();
    loaders->AddComponent<SceneMap::MapLoader>();
    loaders->AddComponent<UpdateSystem::UpdateCacheManager>();
    loaders->AddComponent<UpdateSystem::WWWLoader>();
    loaders->AddComponent<UpdateSystem::WWWRequest>();
    loaders->AddComponent<UpdateSystem::WWWRequest_BISystem>();
    loaders->AddComponent<ConfigData::DataLoader>();
    Loaders::AssetCacheManager::Create(*loaders);
    Loaders::AssetLoader::Create();
    loaders->KeepAcrossScenes();
}

void UpdateScript::LoaderIntialize() {
    const auto root = engine::Node::Create("#GameModeManager");
    root->AddComponent<GameState::ARPGMode>()->GameModeName = "arpg";
    root->AddComponent<GameState::GameModeManager>();
    root->AddComponent<Framework::TimerHelper>();
    root->AddComponent<GameLogic::ChatInterface>();
    root->AddComponent<Framework::PlayerInput>();
    root->AddComponent<GameLogic::CommandPool>();
    root->KeepAcrossScenes();
}

void UpdateScript::OnLuaUpdateFinish(const engine::Values& /*args*/) {
    MsgDispatcher::RemoveEventListener(GlobalEventType::APPLICATION_EVT_LUA_UPDATE_FINISH,
                                       {this, &UpdateScript::OnLuaUpdateFinish});
    SetEnabled(false);
    if (LoadingScriptComponent) {
        LoadingScriptComponent->SetEnabled(true);
    }
}

}  // namespace GameDLL
