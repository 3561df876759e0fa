/*
 * Builds the paths of scene files and answers questions about the current scene. Some paths come
 * straight from an id or name, while the data bundles go through the scene's row. The current
 * scene is whatever entry was last set, so its row is looked up afresh on each call.
 */
#include "config/models/scene_model.h"

namespace ConfigData {

std::string SceneModel::GetSceneFileName(int scene_id) {
    return engine::Format("scenemap/{0}/config.bytes", scene_id);
}

std::string SceneModel::GetSceneFileName(std::string_view scene_name) {
    return engine::Format("scenemap/{0}/config.ab", scene_name);
}

std::string SceneModel::GetClientAreaTriggerName(int scene_id) {
    return engine::Format("scenemap/{0}/seareatriggerroot.ab", scene_id);
}

engine::OptionalText SceneModel::GetSceneDataName(int scene_id) const {
    return DataBundleName(scene_id, "scene_data.ab");
}

engine::OptionalText SceneModel::GetAreaRegionDataName(int scene_id) const {
    return DataBundleName(scene_id, "arearegion_data.ab");
}

engine::OptionalText SceneModel::DataBundleName(int scene_id, std::string_view file_name) const {
    const sceneconfig* scene = GetSceneConfig(scene_id);
    if (!scene) {
        return std::nullopt;
    }
    // The folder is the row's scenedataname, not the scene id, so scenes whose rows name the same
    // folder share their data.
    return engine::Format("scenemap/{0}/{1}", scene->scenedataname, file_name);
}

sceneconfig* SceneModel::GetCurrentSceneConfig() const {
    return m_entry ? GetSceneConfig(m_entry->Scene_id) : nullptr;
}

bool SceneModel::GetCurSceneEffectSwitch() const {
    const sceneconfig* scene = GetCurrentSceneConfig();
    // Without an entry or a row, the effect switch counts as off.
    return scene && scene->effect_switch;
}

void SceneModel::InitConfig() const {
    sceneConfig.ReadAll();
    Teleportconfig.ReadAll();
    cameraConfig.ReadAll();
}

}  // namespace ConfigData
