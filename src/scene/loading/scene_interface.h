#pragma once

#include <cstdint>
#include <string>

#include "engine/base/event.h"

namespace ConfigData {
struct sceneconfig;
}

namespace GameLogic {

/// The scripts' way into maps: entering one, reloading a scene's editor data, and the scene's detail. The
/// camera folder binds the scene camera's calls, and app/ the entering, which switches the game mode.
class SceneInterface {
public:
    /// Stores the scene's entry and leaves the map that stands; the game mode "arpg" then loads the map once
    /// the main player's attributes have arrived. Positions are in centimetres.
    static void PrepareSceneMap(std::uint16_t fb_id, std::uint16_t scene_id, int player_x, int player_y,
                                int is_teleported, const std::string& scene_name, const std::string& map_name,
                                int camera_id);
    static void Load_SceneData(int scene_id);
    static void SetLOD(int lod);
    /// Leaves and tears down the map that stands, if any.
    static void ClearSceneMap();
    static void SetSceneAllReady(bool value);

    /// The pickup parameters of the scene's drops, from its row: raises LootConfigChanged with it.
    static void InitLootConfig(int scene_id);
    /// Heard by the drop service, which keeps the pickup parameters.
    static engine::Event<const ConfigData::sceneconfig&>& LootConfigChanged();
};

}  // namespace GameLogic
