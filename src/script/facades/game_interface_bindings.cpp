#include "app/modes/game_mode_manager.h"
#include "core/persistence/local_persistence.h"
#include "core/persistence/system_setting_data.h"
#include "core/timing/unix_helper.h"
#include "engine/base/text/text.h"
#include "engine/device/device.h"
#include "engine/lua/bindings.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "graphics/detail/lod.h"
#include "graphics/shaders/shader_manager.h"
#include "scene/areas/area_trigger_manager.h"
#include "scene/loading/map_manager.h"
#include "script/facades/game_interface.h"
#include "script/facades/option_interface.h"
#include "sound/sound_manager.h"
#include "update/update_defines.h"

// The game facade's calls that forward to one service. Those that need a service which is missing do
// nothing, or answer a neutral value.

namespace GameLogic {
namespace {

using GameEffects::SoundGroupType;
using GameEffects::SoundManager;
using LocalPersistences::LocalPersistence;
using LocalPersistences::SystemSettingData;
using SceneMap::MapManager;

template <class Call>
void WithSoundManager(Call call) {
    if (const engine::Handle<SoundManager> sounds = SoundManager::Instance()) {
        call(*sounds);
    }
}

void SetSoundEffectMute(bool mute) {
    WithSoundManager([&](SoundManager& sounds) {
        for (const SoundGroupType group :
             {SoundGroupType::eSound, SoundGroupType::eSound3D, SoundGroupType::eSoundPreload}) {
            sounds.SetMute(group, mute);
        }
    });
}

void SetSoundEffectVolume(float volume) {
    WithSoundManager([&](SoundManager& sounds) {
        for (const SoundGroupType group :
             {SoundGroupType::eSound, SoundGroupType::eSound3D, SoundGroupType::eSoundPreload}) {
            sounds.SetVolume(group, volume);
        }
    });
}

void BindSound(engine::lua::ClassBinder<void>& facade) {
    facade
        .Static("SoundManager_MaskSkillSoundSetting",
                [](bool without_player, bool without_pet) {
                    WithSoundManager([&](SoundManager& sounds) {
                        sounds.MaskSkillSoundSetting(without_player, without_pet);
                    });
                })
        .Static("SoundManager_PlayBgMusic",
                [](int id) { WithSoundManager([&](SoundManager& sounds) { sounds.PlayBgMusic(id); }); })
        .Static("SoundManager_PlayBgMusicOverlay",
                [](int id) {
                    int before = SoundManager::kNoSound;
                    WithSoundManager([&](SoundManager& sounds) { before = sounds.PlayBgMusicOverlay(id); });
                    return before;
                })
        .Static("SoundManager_StopBgMusic",
                [] { WithSoundManager([](SoundManager& sounds) { sounds.StopBgMusic(); }); })
        .Static("SoundManager_PlayEffect",
                [](int id, bool loop, int priority) {
                    int handle = SoundManager::kNoSound;
                    WithSoundManager(
                        [&](SoundManager& sounds) { handle = sounds.PlayEffect(id, loop, priority); });
                    return handle;
                })
        .Static(
            "SoundManager_StopEffect",
            [](int handle) { WithSoundManager([&](SoundManager& sounds) { sounds.StopEffect(handle); }); })
        .Static("SoundManager_StopAllEffect",
                [] { WithSoundManager([](SoundManager& sounds) { sounds.StopAllEffect(); }); })
        .Static("SoundManager_PlayPreloadEffect",
                [](std::string_view name) {
                    WithSoundManager([&](SoundManager& sounds) { sounds.PlayPreloadEffect(name); });
                })
        .Static("SoundManager_SetMute",
                [](int type, bool mute) {
                    WithSoundManager([&](SoundManager& sounds) {
                        sounds.SetMute(static_cast<SoundGroupType>(type), mute);
                    });
                })
        .Static("SoundManager_IsMute",
                [](int type) {
                    bool mute = false;
                    WithSoundManager([&](SoundManager& sounds) {
                        mute = sounds.IsMute(static_cast<SoundGroupType>(type));
                    });
                    return mute;
                })
        .Static("SoundManager_SetVolume",
                [](int type, float volume) {
                    WithSoundManager([&](SoundManager& sounds) {
                        sounds.SetVolume(static_cast<SoundGroupType>(type), volume);
                    });
                })
        .Static(
            "SoundManager_SetBgMusicMute",
            [](bool mute) {
                WithSoundManager([&](SoundManager& sounds) { sounds.SetMute(SoundGroupType::eMusic, mute); });
            })
        .Static("SoundManager_SetBgMusicVolume",
                [](float volume) {
                    WithSoundManager(
                        [&](SoundManager& sounds) { sounds.SetVolume(SoundGroupType::eMusic, volume); });
                })
        .Static("SoundManager_SetSoundEffectMute", &SetSoundEffectMute)
        .Static("SoundManager_SetSoundEffectVolume", &SetSoundEffectVolume)
        .Static("SoundManager_InitScene", [] {});
}

engine::Shared<SystemSettingData> GetSystemSettingData() {
    return LocalPersistence::Instance()
        .GetDBData(LocalPersistence::keySystemSettingData)
        .As<SystemSettingData>();
}

void SetSystemSettingData(engine::Shared<SystemSettingData> data) {
    LocalPersistence& store = LocalPersistence::Instance();
    store.SetDBData(LocalPersistence::keySystemSettingData, std::move(data), true);
    store.SaveData();
    OptionInterface::InitFromSystemSetting(GetSystemSettingData());
    if (MapManager::HasInstance()) {
        MapManager::Instance()->SetProjectorShadowDir();
    }
    // TODO(entity): IEntityWorld's ResetShadow
}

void BindLocalData(engine::lua::ClassBinder<void>& facade) {
    facade.Static("GetSystemSettingData", &GetSystemSettingData)
        .Static("SetSystemSettingData", &SetSystemSettingData)
        .Static("SetStringData",
                [](const std::string& key, std::string value) {
                    LocalPersistence::Instance().SetString(key, std::move(value));
                })
        .Static("GetStringData",
                [](const std::string& key, std::string fallback) {
                    return LocalPersistence::Instance().GetString(key, std::move(fallback));
                })
        .Static("SetIntData",
                [](const std::string& key, int value) { LocalPersistence::Instance().SetInt(key, value); })
        .Static("GetIntData", [](const std::string& key,
                                 int fallback) { return LocalPersistence::Instance().GetInt(key, fallback); })
        .Static("SaveLocalData", [] { LocalPersistence::Instance().SaveData(); });
}

void BindScene(engine::lua::ClassBinder<void>& facade) {
    facade
        .Static("SetSceneSleep",
                [] {
                    if (MapManager::HasInstance()) {
                        MapManager::Instance()->SetSceneSleep(true);
                    }
                })
        .Static("SetSceneAwake",
                [] {
                    if (MapManager::HasInstance()) {
                        MapManager::Instance()->SetSceneAwake(true);
                    }
                })
        .Static("EnableAreaTriggerBehavior",
                [](int index, int group) {
                    if (MapManager::HasInstance()) {
                        if (const auto triggers = MapManager::Instance()->GetAreaTriggerManager()) {
                            triggers->EnableBehavior(index, group);
                        }
                    }
                })
        .Static("SetGlobalLOD", [](int level) { RendererLODManager::Instance().SetGlobalLOD(level); })
        .Static("SetGlobalLODDefaultValue",
                [](int level) { RendererLODManager::Instance().SetGlobalLODDefaultValue(level); })
        .Static("UIActorScene_Show", [](int, int) {})
        .Static("UIActorScene_Hide", [] {})
        .Static("DelayQuitGame",
                [](float seconds) {
                    if (const auto modes = GameState::GameModeManager::Instance()) {
                        modes->DelayQuitApp(seconds);
                    }
                })
        .Static("GetGameObjectLayer", [](engine::Node& node) { return node.Layer(); })
        .Static("GetMainCamera", []() -> engine::Handle<engine::Camera> {
            const engine::Handle<engine::Node> root = engine::Node::FindWithTag("MainCameraRoot");
            return root ? root->GetComponentInChildren<engine::Camera>() : engine::Handle<engine::Camera>();
        });
}

void BindDevice(engine::lua::ClassBinder<void>& facade) {
    using engine::Device;
    facade
        .Static("GetCurrentInternetReachability",
                [] { return static_cast<int>(Device::Current().GetReachability()); })
        .Static("GetDeviceModel", [] { return Device::Current().Facts().model; })
        .Static("GetDeviceName", [] { return engine::ToLower(Device::Current().Facts().model); })
        .Static("GetSystemMemorySize", [] { return Device::Current().Facts().memory_megabytes; })
        .Static("GetProcessorFrequency", [] { return Device::Current().Facts().processor_megahertz; })
        .Static("GetDeviceUniqueIdentifier", [] { return Device::Current().Facts().unique_id; })
        .Static("GetOperatingSystem", [] { return Device::Current().Facts().operating_system; })
        .Static("GetBatteryInfo", [] { return Device::Current().BatteryLevel(); })
        .Static("WarmupAllShaders", &ShaderManager::WarmUpAll)
        .Static("StringToLower", [](std::string_view text) { return engine::ToLower(text); })
        .Static("EnableUpdateDefineErrorLog",
                [](bool enable) { UpdateSystem::UpdateDefines::logErrorEnable = enable; });
}

}  // namespace

LUA_BINDINGS(lua) {
    auto facade = lua.Statics("GameInterface");
    facade.StaticField("CantWalkNotifyCD", &GameInterface::CantWalkNotifyCD)
        .StaticField("GatewayLatency", &GameInterface::GatewayLatency)
        .StaticField("GameServerLatency", &GameInterface::GameServerLatency)
        .StaticField("CurrentLatency", &GameInterface::CurrentLatency)
        .StaticField("NeverTimeout", &GameInterface::NeverTimeout)
        .StaticField("EnableTimoutCheck", &GameInterface::EnableTimoutCheck)
        .StaticField("TimeoutCheckInterval", &GameInterface::TimeoutCheckInterval)
        .StaticField("TimeoutCheckStarted", &GameInterface::TimeoutCheckStarted)
        .StaticField("LatencyTimeout", &GameInterface::LatencyTimeout)
        .StaticField("WaitingForResponse", &GameInterface::WaitingForResponse)
        .StaticField("LastLatencySendGameTime", &GameInterface::LastLatencySendGameTime)
        .StaticField("LastLatencySendUnixTime", &GameInterface::LastLatencySendUnixTime)
        .StaticField("ClientLatency", &GameInterface::ClientLatency)
        .StaticField("PingTime", &GameInterface::PingTime)
        .Static("StartTimeoutCheck", &GameInterface::StartTimeoutCheck)
        .Static("StopTimeoutCheck", &GameInterface::StopTimeoutCheck)
        .Static("TimeoutCheckTick", &GameInterface::TimeoutCheckTick)
        .Static("StartupApplicationNetwork", &GameInterface::StartupApplicationNetwork)
        .Static("Req_ObstacleChange", &GameInterface::Req_ObstacleChange)
        .Static("UnixTimestamp", &GameCore::UnixHelper::UnixTimestamp)
        .Static("UnixShortTimestamp", &GameCore::UnixHelper::UnixShortTimestamp)
        .Static("LeaveGameState", [] { GameInterface::Instance().LeaveGameState(); })
        .Static(
            "AddEntityEventListener",
            [](std::int64_t handle, int type, NetWorkUnit::OnIntChangeEVT::Listener on_int,
               NetWorkUnit::OnUIntChangeEVT::Listener on_uint, NetWorkUnit::OnLongChangeEVT::Listener on_long,
               NetWorkUnit::OnUlongChangeEVT::Listener on_ulong) {
                GameInterface::Instance().AddEntityEventListener(handle, type, std::move(on_int),
                                                                 std::move(on_uint), std::move(on_long),
                                                                 std::move(on_ulong));
            })
        .Static("RemoveEntityEventListener",
                [](std::int64_t handle) { GameInterface::Instance().RemoveEntityEventListener(handle); });
    BindSound(facade);
    BindLocalData(facade);
    BindScene(facade);
    BindDevice(facade);
    // The folders above bind their own members of "GameInterface", each from a bindings file of its own.
    // TODO(actions): SkillInterface, and the twins here of its skill calls and callback slots, with the skill
    // control
    // TODO(entity): the target and entity queries, the client NPCs, ChangeMainPlayerName, SetupMapCamera
    // and GetSceneObjectHandleFromGameObject
    // TODO(control): IsJoyMove, ResetWalkToAngleSet, PlayerSendNextPosToServer, EnablePlayerInput,
    // MainPlayerRelive and the player's skill calls
    // TODO(hud): the notices and the head-over display conditions
    // TODO(actions): GetBuffDesc, through the buff model
}

}  // namespace GameLogic
