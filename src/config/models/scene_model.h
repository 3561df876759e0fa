#pragma once

#include <cstdint>
#include <string>

#include "config/rows/camera_rows.h"
#include "config/rows/scene_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "core/lifetime/singleton.h"
#include "engine/base/text/text.h"

namespace SceneEditor {
class SEAreaRegionData;
class SESceneData;
}  // namespace SceneEditor

namespace ConfigData {

/// How the player enters a scene.
struct SceneEnterParam {
    /// The instance of the scene.
    std::uint16_t Fb_id = 0;
    std::uint16_t Scene_id = 0;
    // In centimetres.
    int Player_x = 0;
    int Player_y = 0;
    int IsTeleported = 0;
    std::string SceneName;
    /// Chooses the scene's bundle.
    std::string MapName;
    /// Not filled in.
    std::string OwnerName;
    int camera_param_id = 0;
    /// Not filled in.
    int map_file_name = 0;
};

/// The scene tables, and what is known of the scene that the player is in or about to enter.
class SceneModel : public GameCore::Singleton<SceneModel> {
public:
    static std::string GetSceneFileName(int scene_id);
    static std::string GetSceneFileName(std::string_view scene_name);
    static std::string GetClientAreaTriggerName(int scene_id);
    /// Both are none for a scene without a row.
    engine::OptionalText GetSceneDataName(int scene_id) const;
    engine::OptionalText GetAreaRegionDataName(int scene_id) const;

    const engine::Shared<SceneEnterParam>& CurrentSceneConfig() const { return m_entry; }
    void SetCurrentSceneConfig(engine::Shared<SceneEnterParam> entry) { m_entry = std::move(entry); }
    void Cleannup() { m_entry = nullptr; }
    /// Raises NullError without an entry.
    int GetFBID() const { return m_entry->Fb_id; }

    sceneconfig* GetSceneConfig(int scene_id) const { return sceneConfig.Get(scene_id); }
    /// Null without an entry.
    sceneconfig* GetCurrentSceneConfig() const;
    bool GetCurSceneEffectSwitch() const;

    void OnSceneDataLoad(engine::Shared<SceneEditor::SESceneData> data) { SceneData = std::move(data); }
    void OnAreaRegionDataLoad(engine::Shared<SceneEditor::SEAreaRegionData> data) {
        AreaRegionData = std::move(data);
    }

    void InitConfig() const;

    RawDataIntDictionary<sceneconfig> sceneConfig;
    RawDataIntDictionary<teleportconfig> Teleportconfig;
    RawDataIntDictionary<camera_config> cameraConfig;
    engine::Shared<SceneEditor::SESceneData> SceneData;
    engine::Shared<SceneEditor::SEAreaRegionData> AreaRegionData;
    /// Null unless a user sets it.
    camera_config* CurrentSceneCameraConfig = nullptr;

private:
    engine::OptionalText DataBundleName(int scene_id, std::string_view file_name) const;

    engine::Shared<SceneEnterParam> m_entry;
};

}  // namespace ConfigData
