#include "core/persistence/local_persistence.h"
#include "core/persistence/system_setting_data.h"
#include "engine/lua/bindings.h"
#include "graphics/quality/graphics_quality_levels.h"
#include "scene/areas/area_trigger_manager.h"
#include "scene/loading/map_manager.h"
#include "scene/streaming/scene_object_layer_manager.h"

// The calls of the game facade and of the options on the map that stands. Without a map manager they do
// nothing to it.

namespace SceneMap {
namespace {

using LocalPersistences::LocalPersistence;
using LocalPersistences::SystemSettingData;

/// Stores the settings, then applies their graphics quality and re-aims the map's shadows.
void SetSystemSettingData(engine::Shared<SystemSettingData> data) {
    LocalPersistence& store = LocalPersistence::Instance();
    store.SetDBData(LocalPersistence::keySystemSettingData, std::move(data), true);
    store.SaveData();
    GameLogic::GraphicsQualityLevels::InitFromSystemSetting(
        store.GetDBData(LocalPersistence::keySystemSettingData).As<SystemSettingData>());
    if (MapManager::hasInstance()) {
        MapManager::Instance()->SetProjectorShadowDir();
    }
    MapManager::s_resetEntityShadows.CallIfSet();
}

/// Applies the level, then re-aims the shadows of the map and the creatures.
void SetGraphicsQuality(int quality) {
    GameLogic::GraphicsQualityLevels::InitGraphicsQuality(quality);
    if (MapManager::hasInstance()) {
        MapManager::Instance()->SetProjectorShadowDir();
    }
    MapManager::s_resetEntityShadows.CallIfSet();
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Statics("GameInterface")
        .Static("SetSystemSettingData", &SetSystemSettingData)
        .Static("SetSceneSleep",
                [] {
                    if (MapManager::hasInstance()) {
                        MapManager::Instance()->SetSceneSleep(true);
                    }
                })
        .Static("SetSceneAwake",
                [] {
                    if (MapManager::hasInstance()) {
                        MapManager::Instance()->SetSceneAwake(true);
                    }
                })
        .Static("EnableAreaTriggerBehavior", [](int index, int group) {
            if (MapManager::hasInstance()) {
                if (const auto triggers = MapManager::Instance()->GetAreaTriggerManager()) {
                    triggers->EnableBehavior(index, group);
                }
            }
        });
}

LUA_BINDINGS(lua) {
    lua.Statics("OptionInterface")
        .Static("SetGraphicsQuality", &SetGraphicsQuality)
        .Static("SetMapManagerOptions", [](float /*enter_interval*/, float leave_interval) {
            SceneObjectLayerManager::sVisibleCheckLeaveInterval = leave_interval;
        });
}

}  // namespace SceneMap
