// The game's public switches, tunings, counters and installed callbacks, which scripts, the server's
// answers and tests change at will: each gets back, after every test, the value that it had before the
// first.

#include "camera/triggers/grid_triggers.h"
#include "control/ai/ai_message.h"
#include "control/ai/ai_team.h"
#include "control/ai/pet/ai_pet_states.h"
#include "control/ai/player/ai_hook_states.h"
#include "control/ai/player/ai_player_states.h"
#include "control/player/player_avatar_control.h"
#include "core/io/data_loader.h"
#include "core/logging/visible_logger.h"
#include "creatures/drops/client_drop_object.h"
#include "creatures/drops/drop_object.h"
#include "creatures/drops/drop_object_interface.h"
#include "creatures/monsters/monster.h"
#include "creatures/pets/battle_pets.h"
#include "creatures/players/player_avatar.h"
#include "effects/game_effect_mgr.h"
#include "effects/particles/particle_system_controller.h"
#include "effects/states/state_effect_flash.h"
#include "entity/creature/creature.h"
#include "entity/culling/entity_cull_manager.h"
#include "entity/culling/entity_cull_rule_book.h"
#include "entity/defines/entity_defines.h"
#include "entity/modules/combat_modules.h"
#include "entity/script/entity_interface.h"
#include "hud/headover/hud_context.h"
#include "hud/headover/hud_interface.h"
#include "net/net_work_service.h"
#include "net/transport/net_tcp.h"
#include "resources/assets/asset_loader.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/bundles/asset_bundle_www_loader.h"
#include "resources/pools/spawn_pool.h"
#include "resources/preload/asset_preload_group.h"
#include "resources/spawning/asset_pool_loader.h"
#include "scene/areas/area_trigger.h"
#include "scene/helpers/scene_player.h"
#include "scene/loading/map_manager.h"
#include "scene/streaming/dynamic_obj_base.h"
#include "scene/streaming/scene_obj_config.h"
#include "scene/streaming/scene_object_layer_manager.h"
#include "script/facades/game_interface.h"
#include "script/facades/memory_interface.h"
#include "script/facades/option_interface.h"
#include "script/facades/performance_interface.h"
#include "script/facades/script_event_interface.h"
#include "script/host/lua_const.h"
#include "script/host/lua_manager.h"
#include "skills/commands/cast_skill_command.h"
#include "skills/skill_control.h"
#include "skills/skill_interface.h"
#include "support/engine/fresh_start.h"
#include "ui/script/ui_manager.h"
#include "ui/slots/skill_slots.h"
#include "update/download/download_entry.h"
#include "update/download/update_cache_manager.h"
#include "update/download/www_loader.h"
#include "update/download/www_request.h"
#include "update/update_defines.h"
#include "update/update_manager.h"

namespace support {
namespace {

using GameLogic::DropObjectInterface;
using GameLogic::GameInterface;
using GameLogic::OptionInterface;
using GameState::PlayerAvatarControl;

// The latency check's state and the latencies that it measured.
[[maybe_unused]] const bool kLatencyKept =
    KeepValue(GameInterface::EnableTimoutCheck) && KeepValue(GameInterface::TimeoutCheckInterval) &&
    KeepValue(GameInterface::TimeoutCheckStarted) && KeepValue(GameInterface::LatencyTimeout) &&
    KeepValue(GameInterface::LastLatencySendGameTime) && KeepValue(GameInterface::LastLatencySendUnixTime) &&
    KeepValue(GameInterface::ClientLatency) && KeepValue(GameInterface::CantWalkNotifyCD) &&
    KeepValue(GameInterface::GatewayLatency) && KeepValue(GameInterface::GameServerLatency) &&
    KeepValue(GameInterface::CurrentLatency) && KeepValue(GameInterface::NeverTimeout) &&
    KeepValue(NetWorkUnit::NetTCP::S_LATENCY) && KeepValue(NetWorkUnit::NetTCP::LogPacket) &&
    KeepValue(NetWorkUnit::NetWorkService::s_OnConnected) &&
    KeepValue(NetWorkUnit::NetWorkService::s_OnCommunicated) &&
    KeepValue(NetWorkUnit::NetWorkService::s_OnSocketError) &&
    KeepValue(NetWorkUnit::NetWorkService::FakeLatencyUP);

// The options that scripts set.
[[maybe_unused]] const bool kOptionsKept =
    KeepValue(OptionInterface::PlayerSkill_chase_when_has_target) &&
    KeepValue(OptionInterface::PlayerSkill_attack_target_until_dead) &&
    KeepValue(OptionInterface::Selection_Shadow_MinRadius) &&
    KeepValue(OptionInterface::Selection_Shadow_MaxRadius) && KeepValue(OptionInterface::FloatTextYOffset) &&
    KeepValue(OptionInterface::PlayerAI_ScheduleSkillLife) &&
    KeepValue(OptionInterface::PlayerAI_fCheckEntityInRangeInterval) &&
    KeepValue(OptionInterface::DropObject_ShowNameAboveQuality) &&
    KeepValue(OptionInterface::DropObject_min_proj_dist) &&
    KeepValue(OptionInterface::DropObject_random_range) &&
    KeepValue(OptionInterface::DropObject_AIHOOK_PICKINTERVAL) &&
    KeepValue(OptionInterface::Teleport_ShowName) && KeepValue(OptionInterface::HumanMonster_Enable_Dust) &&
    KeepValue(OptionInterface::OtherPlayer_Enable_Dust) && KeepValue(OptionInterface::Player_Enable_Dust) &&
    KeepValue(OptionInterface::Notify_AIHOOK_NOENEMY) && KeepValue(OptionInterface::Monster_Hit_Rim_Flash) &&
    KeepValue(OptionInterface::Monster_Hit_Rim_Flash_Duration) &&
    KeepValue(OptionInterface::SkillEffects_PunchPower) &&
    KeepValue(OptionInterface::SkillEffects_PunchDuration) &&
    KeepValue(OptionInterface::SkillEffects_PunchVibrato) &&
    KeepValue(OptionInterface::SkillEffects_PunchElasticity) &&
    KeepValue(OptionInterface::SkillEffects_PunchMaxDistance) &&
    KeepValue(OptionInterface::Physics_CastForwardRadiusOffset) &&
    KeepValue(OptionInterface::SkillEffects_CollideEffect_Interval) &&
    KeepValue(OptionInterface::GameLogic_ServerID_DisplayOffset) &&
    KeepValue(OptionInterface::HUD_COLLECT_MONSTER_ICON_CONDITION) &&
    KeepValue(OptionInterface::Skill_ShiftMoveHeight) && KeepValue(OptionInterface::Max_Tired_Value) &&
    KeepValue(Framework::PerformanceInterface::SkillEffects_CollideEffect_Interval) &&
    KeepValue(Framework::PerformanceInterface::OnPerformanceLevelChange) &&
    KeepValue(Framework::MemoryInterface::s_ClearActionSystemPools) &&
    KeepValue(Framework::ScriptEventInterface::s_IsLuaReady) && KeepValue(Lua::LuaManager::dumpStack) &&
    KeepValue(Lua::LuaConst::luaDir) && KeepValue(Lua::LuaConst::luakitDir) &&
    KeepValue(Lua::LuaConst::luaResDir) && KeepValue(Lua::LuaConst::luaDataDir) &&
    KeepValue(Lua::LuaConst::osDir) && KeepValue(Lua::LuaConst::luaDebuggerDir) &&
    KeepValue(Lua::LuaConst::openLuaSocket) && KeepValue(Lua::LuaConst::openLuaDebugger) &&
    KeepValue(Lua::LuaConst::enableStepCollect) && KeepValue(GameCore::VisibleLogger::logEffect) &&
    KeepValue(ConfigData::DataLoader::s_unreadable_copy) &&
    KeepValue(ConfigData::DataLoader::s_is_whole_copy) && KeepValue(ConfigData::JsonData::sDataPath) &&
    AfterEachTest(&OptionInterface::ForgetTypes);

// The drops, the pets and the player's control.
[[maybe_unused]] const bool kPlayKept =
    KeepValue(DropObjectInterface::MonsterEntityTypes) && KeepValue(DropObjectInterface::LastPickupResult) &&
    KeepValue(DropObjectInterface::NotifyLuaWhenDropObjectCreated) &&
    KeepValue(DropObjectInterface::MonsterDropGroupDelay) &&
    KeepValue(DropObjectInterface::mMonsterDropGroup) && KeepValue(DropObjectInterface::CollectCD) &&
    KeepValue(DropObjectInterface::CollectRange) && KeepValue(DropObjectInterface::CollectCDTimestamp) &&
    KeepValue(DropObjectInterface::CollectAITimeout) && KeepValue(DropObjectInterface::NotifyMsgCoolDown) &&
    KeepValue(DropObjectInterface::HasDropObjectPickUp) &&
    KeepValue(GameLogic::DropObject::sDropObjectCount) && KeepValue(GameLogic::Monster::Monster_PoolID) &&
    KeepValue(GameLogic::PlayerAvatar::StateEffectFlashColor_PlayerInterval) &&
    KeepValue(GameLogic::BattlePets::IsStartAIAsGroup) && KeepValue(GameLogic::SkillInterface::s_callbacks) &&
    KeepValue(GameLogic::SkillInterface::s_gameInterfaceCallbacks) &&
    KeepValue(GameLogic::CastSkillBase::ChargeIndex) && KeepValue(GameLogic::CastSkillBase::CastIndex) &&
    KeepValue(GameLogic::EntityCullRuleBook::s_maxUnCullPreUpdate) &&
    KeepValue(GameLogic::EntityInterface::OtherPlayerSwitchPriority) &&
    KeepValue(GameLogic::GridEventSystem::ActiveEvents) &&
    KeepValue(CSGUI::CSUISkillSlot::s_skillUsability) &&
    KeepValue(GameState::AI::AIStatePetBase::TICK_INTERVAL) &&
    KeepValue(GameState::AI::AIStatePetBase::FOLLOW_TICK_INTERVAL) &&
    KeepValue(GameState::AI::AIStatePetBase::SKILL_TICK_INTERVAL) &&
    KeepValue(GameState::AI::AIStatePlayerBase::TICK_INTERVAL) &&
    KeepValue(GameState::AI::AIStatePlayerBase::SKILL_TICK_INTERVAL) &&
    KeepValue(GameState::AI::AIStateHookIdle::IDLE_TICK_INTERVAL) &&
    KeepValue(GameState::AI::AIStateHookSeekAndChase::CHASE_TICK_INTERVAL) &&
    KeepValue(GameState::AI::AIStateHookSeekAndChase::MOVE_TICK_INTERVAL) &&
    KeepValue(GameState::AI::AIStateHookSeekAndCollect::PICKUP_TICK_INTERVAL) &&
    KeepValue(PlayerAvatarControl::WalkAngleDiff) && KeepValue(PlayerAvatarControl::AvoidWalkAngleDiff) &&
    KeepValue(PlayerAvatarControl::AvoidJoystickAngleDiff) &&
    KeepValue(PlayerAvatarControl::AvoidByJoyStickInterval) &&
    KeepValue(PlayerAvatarControl::TouchSwitchToJoyStickInterval) &&
    KeepValue(PlayerAvatarControl::TouchDownDragDistance) &&
    KeepValue(PlayerAvatarControl::s_disabledTeleportErrorInterval) &&
    KeepValue(PlayerAvatarControl::s_teleportCheckInterval) && KeepValue(PlayerAvatarControl::WalkToAngle) &&
    KeepValue(PlayerAvatarControl::CurrentJoystickMoveDir) && KeepValue(PlayerAvatarControl::PlayerMoveDir) &&
    KeepValue(PlayerAvatarControl::TouchDownTime) &&
    KeepValue(PlayerAvatarControl::AvoidByJoyStickTimePass) &&
    KeepValue(PlayerAvatarControl::lastNotifyTime) && KeepValue(PlayerAvatarControl::mLastJumpTime) &&
    KeepValue(PlayerAvatarControl::CurrentSelectIndex) && KeepValue(PlayerAvatarControl::GotoEffect) &&
    KeepValue(PlayerAvatarControl::SelectEffects);

// The effects, the maps and their streaming.
[[maybe_unused]] const bool kWorldKept =
    KeepValue(GameEffects::ParticleSystemController::TestSleep) &&
    KeepValue(GameEffects::GameEffectMgr::SyncLoad) &&
    KeepValue(GameEffects::StateEffectFlashColor::FlashValue) &&
    KeepValue(GameEffects::StateEffectFlashColor::Duration) &&
    KeepValue(SceneMap::SceneObjectLayerManager::sVisibleCheckEnterInterval) &&
    KeepValue(SceneMap::SceneObjectLayerManager::sVisibleCheckLeaveInterval) &&
    KeepValue(SceneMap::SceneObjConfig::LeaveKillTime) && KeepValue(GameLogic::SceneSoundObj::_killTime) &&
    KeepValue(SceneMap::ScenePlayer::s_dirtyRegion) && KeepValue(SceneMap::ScenePlayer::s_enterScene) &&
    KeepValue(SceneMap::MapManager::s_stopWalkers) && KeepValue(SceneMap::MapManager::s_resetEntityShadows) &&
    KeepValue(CSGUI::UIManager::sOnCSGUIWindowLuaLoaded) &&
    KeepValue(CSGUI::UIManager::sOnCSGUIPreloadWindowLuaLoaded) &&
    KeepValue(CSGUI::UIManager::sOnGameObjectLoaded) && KeepValue(CSGUI::UIManager::supportToastLog);

// The loaders, the pools and the downloads.
[[maybe_unused]] const bool kLoadingKept =
    KeepValue(AssetBundleBuilder::AssetBundleWWWLoader::IsCheckCRC) &&
    KeepValue(AssetBundleBuilder::AssetBundleCacheManager::logMode) &&
    KeepValue(Loaders::AssetLoader::s_loaded_count) &&
    KeepValue(Loaders::AssetLoaderController::s_MaxCloneCountPreUpdate) &&
    KeepValue(Loaders::AssetLoaderController::s_UpdateCloneCount) &&
    KeepValue(Loaders::AssetPreloadGroup::s_model_preloader) &&
    KeepValue(Loaders::AssetPreloadGroup::s_effect_preloader) &&
    KeepValue(Loaders::AssetPoolLoader::PoolCullDelay) &&
    KeepValue(PoolSystem::InstanceHandler::InstantiateDelegates) &&
    KeepValue(PoolSystem::InstanceHandler::DestroyDelegates) &&
    KeepValue(UpdateSystem::UpdateDefines::IsSaveAsJson) &&
    KeepValue(UpdateSystem::UpdateDefines::UpdateLogFile) && KeepValue(UpdateSystem::UpdateDefines::logWWW) &&
    KeepValue(UpdateSystem::UpdateDefines::logWWWOnGUI) &&
    KeepValue(UpdateSystem::UpdateDefines::logErrorEnable) &&
    KeepValue(UpdateSystem::UpdateDefines::webRequestTimeout) &&
    KeepValue(UpdateSystem::UpdateDefines::totalGroupDownloaded) &&
    KeepValue(UpdateSystem::UpdateDefines::groupDownloadProgress) &&
    KeepValue(UpdateSystem::UpdateManager::IsCheckCRC) && KeepValue(UpdateSystem::UpdateManager::GCInteval) &&
    KeepValue(UpdateSystem::UpdateCacheManager::IsCheckCRC) &&
    KeepValue(UpdateSystem::DownloadEntry::s_LastDownloadError) && KeepValue(UpdateSystem::WWWLoader::Log) &&
    KeepValue(UpdateSystem::WWWRequest::enableLog);

// The same, reached through functions.
[[maybe_unused]] const bool kReachedKept =
    KeepThrough(&GameLogic::EntityCullManager::IgnoreSkillNetPacket,
                &GameLogic::EntityCullManager::SetIgnoreSkillNetPacket) &&
    KeepThrough(&Framework::HUDInterface::HUD_Name_DisplayFlag,
                &Framework::HUDInterface::SetHUD_Name_DisplayFlag) &&
    KeepThrough(&Framework::HUDInterface::HUD_HP_DisplayFlag,
                &Framework::HUDInterface::SetHUD_HP_DisplayFlag) &&
    AfterEachTest(&GameLogic::BattlePets::ClearBattlePlayerPets) &&
    AfterEachTest(&GameState::AI::AITeam::ForgetAll);

// The same, held in functions.
[[maybe_unused]] const bool kHeldKept =
    KeepValue(GameLogic::SkillInterface::s_SkillEffectPreload()) &&
    KeepValue(GameLogic::SkillInterface::sSkillPreloadCoroutine) &&
    KeepValue(GameState::SkillControl::ShowDamgeTypeList()) && KeepValue(HUDContext::Current()) &&
    KeepValue(ConfigData::EntityDefines::Values()) &&
    KeepValue(EntityModule::AIModule::DefaultSkillUseUseHabit()) &&
    KeepValue(GameLogic::ClientDropObject::sAliveClientDropObjects()) &&
    KeepValue(GameState::AI::AIMessage::sMessagePool()) && KeepValue(DropObjectInterface::EffectMovement()) &&
    KeepValue(GameLogic::PlayerAvatar::petAttr());

}  // namespace
}  // namespace support
