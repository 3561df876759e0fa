#include "config/models/scene_region_model.h"

#include "config/models/scene_model.h"

namespace ConfigData {

void SceneRegionModel::InitAreaRegion(engine::Shared<IAreaRegion> empty_grid,
                                      const AttributeArea& rectangles) {
    InitAreaRegion(std::move(empty_grid));
    const sceneconfig* scene = SceneModel::Instance().GetCurrentSceneConfig();
    if (!scene || scene->area.empty()) {
        return;
    }
    for (const AttributeRect& rect : rectangles) {
        const engine::Vector2 corners[] = {
            {rect.left, rect.top},
            {rect.right, rect.top},
            {rect.right, rect.bottom},
            {rect.left, rect.bottom},
        };
        m_grid->Fill(corners, rect.id);
    }
}

std::optional<engine::Color> SceneRegionModel::DebugColor(int x, int y) const {
    const int index = GetRegionIdx(x, y);
    const sceneareaconfig* area = index > 0 ? sceneAreaConfig.Get(index) : nullptr;
    if (!area || area->attributes.empty()) {
        return std::nullopt;
    }
    const auto channel = [area](int number) { return engine::At(area->color, number); };
    return engine::Color{channel(0), channel(1), channel(2), channel(3)};
}

}  // namespace ConfigData
