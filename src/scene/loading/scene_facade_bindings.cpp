#include "core/persistence/local_persistence.h"
#include "core/persistence/system_setting_data.h"
#include "engine/lua/bindings.h"
#include "scene/areas/area_trigger_manager.h"
#include "scene/loading/map_manager.h"
#include "script/facades/option_interface.h"

// The game facade's calls on the map that stands. Without a map manager they do nothing.

namespace SceneMap {
namespace {

using LocalPersistences::LocalPersistence;
using LocalPersistences::SystemSettingData;

/// Stores the settings, then applies their graphics quality and re-aims the map's shadows.
void SetSystemSettingData(engine::Shared<SystemSettingData> data) {
    LocalPersistence& store = LocalPersistence::Instance();
    store.SetDBData(LocalPersistence::keySystemSettingData, std::move(data), true);
    store.SaveData();
    GameLogic::OptionInterface::InitFromSystemSetting(
        store.GetDBData(LocalPersistence::keySystemSettingData).As<SystemSettingData>());
    if (MapManager::HasInstance()) {
        MapManager::Instance()->SetProjectorShadowDir();
    }
    // TODO(entity): IEntityWorld's ResetShadow
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Statics("GameInterface")
        .Static("SetSystemSettingData", &SetSystemSettingData)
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
        .Static("EnableAreaTriggerBehavior", [](int index, int group) {
            if (MapManager::HasInstance()) {
                if (const auto triggers = MapManager::Instance()->GetAreaTriggerManager()) {
                    triggers->EnableBehavior(index, group);
                }
            }
        });
}

}  // namespace SceneMap
