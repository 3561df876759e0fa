/*
 * Gives a trigger rectangle its effect on the running map. Initialize turns the names in args into
 * scene objects and has to run before SetIsActive, which tells those objects that their bound was
 * entered or left and then switches the navigation obstacle. Intersect depends on the active
 * state, while WriteObstacle marks the grid whatever that state is.
 */
#include "scene/editor/se_trigger_rect_data.h"

#include "engine/base/numbers.h"
#include "scene/grid/grid_map.h"
#include "scene/loading/map_manager.h"
#include "scene/streaming/scene_obj_config.h"
#include "scene/streaming/scene_object_layer_manager.h"

namespace SceneEditor {

void SETriggerRectData::Initialize() {
    // An empty list does not count as bound, so a call that came before the map or its effect
    // layer existed can be repeated later. Names without an object are skipped, which can leave
    // the list shorter than args.
    if (!args || (m_sceneObjConfigList && !m_sceneObjConfigList->empty())) {
        return;
    }
    m_sceneObjConfigList.emplace();
    const engine::Handle<SceneMap::MapManager> maps = SceneMap::MapManager::Instance();
    const SceneMap::SceneObjectLayer* layer =
        maps ? maps->GetSceneObjectLayer(SceneMap::eSceneObjLayerType::eEffect) : nullptr;
    if (!layer) {
        return;
    }
    for (const std::string& object_name : *args) {
        if (engine::Shared<SceneMap::SceneObjConfig> config = layer->FindSceneObj(object_name)) {
            m_sceneObjConfigList->push_back(std::move(config));
        }
    }
}

void SETriggerRectData::SetIsActive(bool active) {
    // Rectangles start inactive. Repeating a state does nothing, so the objects get one enter or
    // leave for each change.
    if (active == m_active) {
        return;
    }
    m_active = active;
    if (active) {
        ActiveSceneObj();
    } else {
        DisactiveSceneObj();
    }
    SceneMap::MapManager::Instance()->ShowNavMeshObstacle(*this, active);
}

void SETriggerRectData::ActiveSceneObj() {
    if (m_sceneObjConfigList) {
        for (const engine::Shared<SceneMap::SceneObjConfig>& config : *m_sceneObjConfigList) {
            config->OnEnterBound();
        }
    }
}

void SETriggerRectData::DisactiveSceneObj() {
    if (m_sceneObjConfigList) {
        for (const engine::Shared<SceneMap::SceneObjConfig>& config : *m_sceneObjConfigList) {
            config->OnLeaveBound();
        }
    }
}

// The y here is the ground plane's z. All four edges belong to the rectangle, and an inactive one
// contains no point.
bool SETriggerRectData::Intersect(float x, float y) const {
    return m_active && left <= x && x <= right && bottom <= y && y <= top;
}

void SETriggerRectData::WriteObstacle(std::uint8_t flag) const {
    const int x0 = engine::Truncate(left);
    const int x1 = engine::Truncate(right);
    const int z0 = engine::Truncate(bottom);
    const int z1 = engine::Truncate(top);
    AStarPathFinder::GridMap& grid = AStarPathFinder::GridMap::Instance();
    // Only the cells of the grid can be marked.
    const int last_x = std::min(x1, grid.GridMapWidth() - 1);
    const int last_z = std::min(z1, grid.GridMapHeight() - 1);
    // A left edge of 2.7 and a right edge of 5.2 mark columns 2 to 5. For a rectangle wholly off
    // the grid the last cell comes before the first, and nothing is written.
    for (int x = std::max(x0, 0); x <= last_x; ++x) {
        for (int z = std::max(z0, 0); z <= last_z; ++z) {
            grid.WriteObstacleLayer(x, z, flag);
        }
    }
}

}  // namespace SceneEditor
