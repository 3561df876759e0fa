// What the game keeps for the life of the process, put back after every test as it stood before the first.

#include <unordered_map>

#include "actions/nodes/effects/effect_actions.h"
#include "actions/runtime/main_player.h"
#include "actions/runtime/node_chunks.h"
#include "actions/trees/fx/scene_tasks.h"
#include "actor/devtools/actor_clone_manager.h"
#include "actor/model/actor_model_builder.h"
#include "camera/vision/vision_blocker.h"
#include "chat/records/chat_context.h"
#include "chat/settings/chat_settings.h"
#include "chat/views/chat_box_list.h"
#include "chat/voice/voice_manager.h"
#include "config/models/common_config_model.h"
#include "config/models/scene_model.h"
#include "config/table/raw_data_collection.h"
#include "control/player/player_avatar_control.h"
#include "core/device/device_helper.h"
#include "core/device/ios_sdk_helper.h"
#include "core/device/save_power_mode_set.h"
#include "core/device/tencent_bugly.h"
#include "core/io/bundle_platform.h"
#include "core/io/data_loader.h"
#include "core/io/game_path.h"
#include "core/io/raw_file.h"
#include "core/logging/game_logger.h"
#include "core/logging/visible_logger.h"
#include "core/loop/application_state_controller.h"
#include "core/loop/game_frame.h"
#include "core/loop/msg_dispatcher.h"
#include "core/settings/app_data_model.h"
#include "core/text/language.h"
#include "creatures/drops/drop_object_interface.h"
#include "entity/client/client_entity_manager.h"
#include "entity/culling/entity_cull_manager.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "entity/modules/combat_modules.h"
#include "entity/shapes/hit_shapes.h"
#include "graphics/shaders/shader_helper.h"
#include "graphics/shaders/shader_manager.h"
#include "net/net_work_service.h"
#include "net/network_manager.h"
#include "net/transport/net_tcp.h"
#include "resources/assets/asset_loader.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/keyed_pools/entity_pool.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/pooled_asset.h"
#include "resources/release/release_asset_controller.h"
#include "scene/areas/area_trigger_manager.h"
#include "scene/editor/se_scene_data.h"
#include "scene/helpers/scene_player.h"
#include "scene/loading/level_loading_manager.h"
#include "scene/loading/load_scene.h"
#include "scene/loading/map_loader.h"
#include "scene/loading/map_manager.h"
#include "scene/loading/scene_default.h"
#include "scene/loading/scene_interface.h"
#include "script/facades/game_interface.h"
#include "script/facades/option_interface.h"
#include "script/host/lua_const.h"
#include "script/host/lua_manager.h"
#include "sound/sound_group.h"
#include "sound/sound_manager.h"
#include "support/engine/fresh_start.h"
#include "ui/script/device_auto_fit.h"
#include "update/download/file_write_thread.h"
#include "update/first_install_script.h"
#include "update/update_defines.h"

namespace support {
namespace {

using GameCore::MsgDispatcher;

// MapManager holds this event as a plain data member, while KeepListeners is handed the address of
// something, so this wrapper gives it a function to call. It must return a reference: a copy would
// have its own listeners, and whatever a test hung on the live event would stay there.
engine::Event<bool>& SceneSleepChanged() {
    return SceneMap::MapManager::SceneSleepChanged;
}

// Nobody reads this flag. Its initialiser runs while the program starts, before main, and the
// registrations are its side effect. The chain goes from left to right and stops at the first
// false, so a registration that returned false would silently leave out those after it. The same
// holds for the other flags here. As nothing refers to them by name, the object file has to be
// linked in directly: taken from a static archive, it could be passed over and nothing would be
// put back.
[[maybe_unused]] const bool kKept =
    KeepListeners(&ConfigData::RawDataConfig::Unloaded) &&
    KeepListeners(&SceneMap::MapLoader::GroundEventsLoaded) &&
    KeepListeners(&GameLogic::SceneInterface::LootConfigChanged) && KeepListeners(&SceneSleepChanged) &&
    KeepListeners(&SceneMap::AreaTriggerManager::AreaEvents) &&
    KeepListeners(&AssetBundleBuilder::AssetBundleCacheManager::TearingDown) &&
    KeepListeners(&PoolSystem::EntityPool::Preloaded) &&
    KeepListeners(&GameLogic::VisionBlocker::sOnDestroyVisionBlocker) &&
    KeepListeners(&Lua::LuaManager::Started) &&
    KeepListeners(&GameCore::ApplicationStateController::CleanupRequested) &&
    KeepListeners(&GameCore::ApplicationStateController::DebugToastRequested);

// The settings and switches that tests set by hand.
[[maybe_unused]] const bool kSettingsKept =
    KeepValue(ActionSystem::ActionMainPlayer::s_player) &&
    KeepValue(ActionSystem::ActionStoryEffects::s_addEffectID) &&
    KeepValue(Loaders::AssetLoader::s_assetload_count) &&
    KeepValue(CSGUI::CSGUIDeviceAutoFit::s_CurrentDeviceLayoutName) &&
    KeepValue(GameLogic::ChatSettings::MaxEmot) && KeepValue(ConfigData::RawDataConfig::s_RootPath) &&
    KeepValue(GameLogic::EasyCollider2DUtils::s_DebugFan) &&
    KeepValue(GameLogic::EasyCollider2DUtils::s_DrawCircle) &&
    KeepValue(GameLogic::EasyCollider2DUtils::s_DrawFan) &&
    KeepValue(GameLogic::EasyCollider2DUtils::s_GetHeight) &&
    KeepValue(ConfigData::DataLoader::s_data_from_bundle) &&
    KeepValue(GameLogic::DropObjectInterface::BagIsMax) &&
    KeepValue(GameLogic::DropObjectInterface::IsOutSideLoot) &&
    KeepValue(GameLogic::EntityManager::mMainPlayerPlane) &&
    KeepValue(UpdateSystem::FileWriteThread::s_UseThread) &&
    KeepValue(UpdateSystem::FirstInstallScript::sAppVersion) &&
    KeepValue(UpdateSystem::FirstInstallScript::sWritablePathVersion) &&
    KeepValue(GameLogic::GameInterface::PingTime) &&
    KeepValue(GameLogic::GameInterface::WaitingForResponse) &&
    KeepValue(GameCore::GameLogger::enableFileLog) && KeepValue(Lua::LuaConst::enableLuaLooper) &&
    KeepValue(Lua::LuaConst::loadFromBundle) && KeepValue(SceneMap::MapManager::s_Value) &&
    KeepValue(SceneMap::MapManager::s_type) && KeepValue(NetWorkUnit::NetTCP::S_DOWNLOADED) &&
    KeepValue(NetWorkUnit::NetTCP::S_UPLOADED) && KeepValue(NetWorkUnit::NetTCP::s_RECV_TIMEOUT) &&
    KeepValue(NetWorkUnit::NetWorkService::FakeLatencyDown) &&
    KeepValue(NetWorkUnit::NetWorkService::OnRecvPacketHandler) &&
    KeepValue(GameLogic::OptionInterface::CameraEffects_SupportRadialBlur) &&
    KeepValue(GameLogic::OptionInterface::ClientDropObject_random_range) &&
    KeepValue(GameLogic::OptionInterface::EnableEntityShadow) &&
    KeepValue(GameLogic::OptionInterface::EnablePlayerShadow) &&
    KeepValue(GameLogic::OptionInterface::Monster_Default_Config_ID) &&
    KeepValue(GameLogic::OptionInterface::PlayerAI_BreakAI_OnNormalAttack) &&
    KeepValue(GameLogic::OptionInterface::PlayerDisplay_HUD_AttrChange_Delay) &&
    KeepValue(GameLogic::OptionInterface::PlayerSkill_BreakToFirstNormalAttack) &&
    KeepValue(GameState::PlayerAvatarControl::IsWalkToAngleSet) &&
    KeepValue(PoolSystem::PooledAssetBase::IsApplicationQuited) &&
    KeepValue(ConfigData::RawFile::s_IsCheckKeyCRC) &&
    KeepValue(Loaders::ReleaseAssetController::supportToastLog) &&
    KeepValue(SceneEditor::SEAreaRegionData::FileVersion) &&
    KeepValue(Helpers::SavePowerModeSet::isSaveMode) && KeepValue(SceneMap::ScenePlayer::s_position) &&
    KeepValue(GameEffects::SoundManager::sGameSharedHandleId) &&
    KeepValue(GameEffects::SoundManager::sMaskWithoutPlayerSkillSound) &&
    KeepValue(GameEffects::SoundManager::sMaskWithoutPlayerPetSkillSound) &&
    KeepValue(UpdateSystem::UpdateDefines::UpdateLog) &&
    KeepValue(UpdateSystem::UpdateDefines::downloadAssetbundleTimeout) &&
    KeepValue(Helpers::IOSSDKHelper::sPlatformName) && KeepValue(Helpers::IOSSDKHelper::currentBrightness) &&
    KeepValue(Helpers::IOSSDKHelper::onInitCallback) &&
    KeepValue(Helpers::IOSSDKHelper::onLoginSuccessCallback) &&
    KeepValue(Helpers::IOSSDKHelper::onLoginFailedCallback) &&
    KeepValue(Helpers::IOSSDKHelper::onLogoutCallback) &&
    KeepValue(Helpers::IOSSDKHelper::onPaySuccessCallback) &&
    KeepValue(Helpers::IOSSDKHelper::onPayFailedCallback) &&
    KeepValue(SceneMap::SceneDefault::LAYER_TOUCH_GROUND) && KeepValue(SceneMap::SceneDefault::LAYER_NAV) &&
    KeepValue(SceneMap::SceneDefault::LAYER_ACTOR) && KeepValue(SceneMap::SceneDefault::LAYER_PLAYER) &&
    KeepValue(SceneMap::SceneDefault::LAYER_SHADOWCAST) &&
    KeepValue(SceneMap::SceneDefault::LAYER_SHADOWRECEIVE) &&
    KeepValue(SceneMap::SceneDefault::LAYER_3DGUI) && KeepValue(SceneMap::SceneDefault::LAYER_OUTUI) &&
    KeepValue(SceneMap::SceneDefault::LAYER_WALL) && KeepValue(SceneMap::SceneDefault::LAYER_SCENE_VISIBLE) &&
    KeepValue(SceneMap::SceneDefault::LAYER_SCENE_INVISIBLE) &&
    KeepValue(SceneMap::SceneDefault::LAYER_UI3D_SHOWCASE0) &&
    KeepValue(SceneMap::SceneDefault::LAYER_UI3D_SHOWCASE1) &&
    KeepValue(SceneMap::SceneDefault::LAYER_UI3D_SHOWCASE2) &&
    KeepValue(SceneMap::SceneDefault::LAYER_UI3D_SHOWCASE3) && KeepValue(SceneMap::SceneDefault::TOUCHMASK) &&
    KeepValue(SceneMap::SceneDefault::EFFECT_MAX_LOD) &&
    KeepValue(GameLogic::LevelLoadingManager::sSceneEntrys) && KeepValue(SceneMap::LoadScene::mSingleton) &&
    KeepValue(SceneMap::LoadScene::sceneID) && KeepValue(SceneMap::LoadScene::nextSceneName) &&
    KeepValue(SceneMap::LoadScene::nextSceneDataName) && KeepValue(SceneMap::LoadScene::mIsSceneReady) &&
    KeepValue(SceneMap::MapManager::showGrid) && KeepValue(SceneMap::MapManager::showTilePosition) &&
    KeepValue(SceneMap::MapManager::showAreaRegionGrid) && KeepValue(SceneMap::MapLoader::EnableLog) &&

    KeepValue(GameLogic::CSGUIChatBoxList::NotRecycle) &&
    KeepValue(GameLogic::CSGUIChatBoxList::ChatTimeIndex) &&
    KeepValue(GameLogic::CSGUIChatBoxList::ChatWinScrollViewSize) &&
    KeepValue(GameLogic::VoiceManager::_dirType) && KeepValue(GameLogic::VoiceManager::MaxRecordTime) &&
    KeepValue(GameLogic::VoiceManager::SamplingRate) && KeepValue(GameLogic::ChatSettings::MaxInput) &&
    KeepValue(GameCore::VisibleLogger::enableLog) && KeepValue(GameCore::VisibleLogger::logEntity) &&
    KeepValue(GameCore::VisibleLogger::logWWW) && KeepValue(TreeTasks::Weather::sThunderFailures) &&
    KeepValue(TreeTasks::Weather::sThunderLoading) && KeepValue(ActorSystem::ActorCloneManager::mHandleCount);

// The entity model's shared tables and switches: camps, the default attack habit, the pacing of un-culling.
[[maybe_unused]] const bool kEntityKept = KeepValue(ConfigData::EntityDefines::Values()) &&
                                          KeepValue(EntityModule::AIModule::DefaultSkillUseUseHabit()) &&
                                          KeepValue(GameLogic::EntityCullRuleBook::s_maxUnCullPreUpdate) &&
                                          KeepThrough(&GameLogic::EntityCullManager::IgnoreSkillNetPacket,
                                                      &GameLogic::EntityCullManager::SetIgnoreSkillNetPacket);

// The game's plain services start afresh, the bus with the listeners that it had before the first test.
[[maybe_unused]] const bool kServicesRenewed =
    KeepThrough([] { return MsgDispatcher::Instance().Events(); },
                [](const MsgDispatcher::EventMap& at_start) {
                    // The renewal comes before the bus is fetched, because the bus is one of the
                    // services that start afresh, and listeners added earlier would go to the old
                    // one. The saved map outlives this step: the first lambda has no declared
                    // return type, so it returns the map by value even if Events gives a
                    // reference.
                    GameCore::RenewSingletons();
                    // Fetched anew after the renewal; a reference kept from before could still
                    // mean the bus that was replaced.
                    MsgDispatcher& bus = MsgDispatcher::Instance();
                    // Walks the ids that had listeners at the start, and no others. Say that id 5
                    // began with two listeners, and a test added a third to it and one to id 9:
                    // the renewed bus gets the two of id 5 back, and id 9 is not in the map, so
                    // nothing is added for it. An empty map leaves the renewed bus as it is.
                    for (const auto& [id, listeners] : at_start) {
                        // Listeners are added to the bus while the saved copy is walked, so the
                        // collection under iteration does not change. The inner lambda borrows
                        // both the bus and the id by reference, which is good only within this
                        // round of the loop. Capturing the id, a structured binding, needs C++20.
                        listeners.ForEach(
                            [&](const MsgDispatcher::EventHandler& listener) { bus.AddEvent(id, listener); });
                    }
                });

// The core services as they stand before the first game: the application's state and configuration, and
// the language's table.
[[maybe_unused]] const bool kCoreKept =
    KeepThrough(&GameCore::ApplicationStateController::GetCurrentState,
                &GameCore::ApplicationStateController::ChangeState) &&
    KeepThrough(&GameCore::AppDataModel::GetAppConfig, &GameCore::AppDataModel::SetAppConfig) &&
    KeepThrough(&GameCore::Language::InstalledLookup, &GameCore::Language::SetLookup) &&
    KeepThrough(&GameCore::GameFrame::IsAppQuitted, &GameCore::GameFrame::SetIsAppQuitted) &&
    KeepThrough(&GameCore::GameFrame::IsLuaQuitted, &GameCore::GameFrame::SetIsLuaQuitted);

// These services are not saved and handed back like the values above; each is brought to a fixed
// state by a call of its own, in the order written. The lambda captures nothing, so it depends on
// no fixture. It also runs after tests that never used these services, so a call added here must
// cope with a service that was never set up, and with being run many times in one process.
[[maybe_unused]] const bool kRestarted = AfterEachTest([] {
    // GameFolders sets these paths up on the temporary folders that it owns, so they must not
    // outlast it. The next GameFolders calls Init and InitAssetBundlePaths again in its
    // constructor.
    GameCore::GamePath::Reset();
    // Fixtures can be made for different platforms, so a name set up for one test must not reach
    // the next. The braces pass a default-made argument in place of a name.
    AssetBundleBuilder::Utility::SetupPlatformName({});
    // The application configuration is put back through its getter and setter in kCoreKept; that
    // pair does not cover the version data, which therefore needs this call.
    GameCore::AppDataModel::ForgetVersionJson();
    // The switch enableFileLog is a separate public value, and kSettingsKept puts it back.
    GameCore::GameLogger::Reset();
    // Goes with kCoreKept, which puts back the installed lookup but does not itself unload the
    // language.
    GameCore::Language::Unload();
    Helpers::DeviceHelper::Reset();
    Helpers::TencentBugly::Reset();
    NetWorkUnit::NetworkManager::Renew();
    GameLogic::ResetChatContext();
    // The limits MaxInput and MaxEmot are public values that kSettingsKept puts back. The settings
    // that were read need this call, or a test that writes its own settings file could still meet
    // the channels of an earlier one.
    GameLogic::ChatSettings::Unload();
    // A delegate left behind would be called for objects that a later test creates, perhaps after
    // what it refers to has gone.
    PoolSystem::PoolKeeper::Pools().RemoveAllOnCreatedDelegates();
    // With the count restarted, the handles that a test sees do not depend on how many tests ran
    // before it, so it behaves the same alone and in the whole run.
    GameEffects::SoundEffectInfo::RestartHandleCount();
    GameLogic::ShaderManager::UnregisterAll();
    // Restarted for the same reason as the sound handles above.
    GameLogic::ClientEntityManager::RestartHandleCount();
    PoolSystem::ContainerObjectPoolManager::ClearObject();
    ActorSystem::ActorModelBuilder::UnloadAllModelTables();
    // The name of the current layout is a public value that kSettingsKept puts back; the layouts
    // themselves are dropped here.
    CSGUI::CSGUIDeviceAutoFit::ForgetLayouts();
    // Nodes that the next test makes then do not share a chunk with those of the test that has
    // just ended.
    ActionSystem::NodeChunks::StartNewChunk();
});

// The shader quality: a level of detail, and the high effect mode. The global keywords that they set are put
// back by the engine's own fresh start.
[[maybe_unused]] const bool kShaderQualityKept =
    KeepThrough(&GameLogic::ShaderHelper::SceneShaderDetialLevel,
                &GameLogic::ShaderHelper::SetSceneShaderDetialLevel) &&
    KeepThrough(&GameLogic::ShaderHelper::IsHighEffect, &GameLogic::ShaderHelper::SetIsHighEffect);

// Tables are made, or found again below the root of that moment, when they are next read.
[[maybe_unused]] const bool kTablesForgotten = AfterEachTest([] {
    // The constructor of GameFolders unloads the tables too, but it does not forget registered
    // ones, so a table that a test registered has to be dropped here. This also covers tests that
    // use the tables without that fixture.
    ConfigData::RawDataConfig::ForgetRegistered();
    ConfigData::RawDataConfig::UnloadAll();
});

// The reader of object paths that the scene code installed.
[[maybe_unused]] const bool kPathReaderKept = KeepThrough(&ConfigData::CommonConfigModel::InstalledPathReader,
                                                          &ConfigData::CommonConfigModel::SetPathReader);

}  // namespace
}  // namespace support
