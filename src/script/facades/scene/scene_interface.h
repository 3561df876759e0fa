#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace GameLogic {

/// The scripts' way into maps: entering one, reloading a scene's editor data, and the scene's camera,
/// effects and detail.
class SceneInterface {
public:
    /// Leaves the map that stands and switches to the game mode "arpg"; the map itself loads once the main
    /// player's attributes have arrived. Positions are in centimetres.
    static void LoadSceneMap(std::uint16_t fb_id, std::uint16_t scene_id, int player_x, int player_y,
                             int is_teleported, const std::string& scene_name, const std::string& map_name,
                             int camera_id);
    static void Load_SceneData(int scene_id);
    /// Stores the camera row in the scene's entry, and returns the map camera to it at once.
    static void SetSceneCamera(int camera_id);
    static void HideSceneTriggerEffects();
    static void EnableSwitchSceneEffect();
    static void SetLOD(int lod);
    /// Leaves and tears down the map that stands, if any.
    static void ClearSceneMap();
    static void SetSceneAllReady(bool value);

    /// The pickup parameters of the scene's drops, from its row.
    static void InitLootConfig(int scene_id);
};

}  // namespace GameLogic
