/*
 * Stores the region grid and, for a scene with areas, draws rectangles into it.
 */
#include "config/models/scene_region_model.h"

#include "config/models/scene_model.h"

namespace ConfigData {

void SceneRegionModel::InitAreaRegion(engine::Shared<IAreaRegion> empty_grid,
                                      const AttributeArea& rectangles) {
    // The grid is stored before the scene is checked, so a scene without areas still counts as
    // inited, with nothing filled in.
    InitAreaRegion(std::move(empty_grid));
    const sceneconfig* scene = SceneModel::Instance().GetCurrentSceneConfig();
    if (!scene || scene->area.empty()) {
        return;
    }
    for (const AttributeRect& rect : rectangles) {
        // The corners go round the outline in order; swapping two neighbours would make the
        // polygon cross itself.
        const engine::Vector2 corners[] = {
            {rect.left, rect.top},
            {rect.right, rect.top},
            {rect.right, rect.bottom},
            {rect.left, rect.bottom},
        };
        m_grid->Fill(corners, rect.id);
    }
}

}  // namespace ConfigData
