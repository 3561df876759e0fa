#pragma once

#include <span>
#include <vector>

#include "config/rows/scene_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "core/lifetime/singleton.h"
#include "engine/math/vector.h"

namespace ConfigData {

/// A grid of region indices, which the scene code builds (SceneMap::AreaRegion).
class IAreaRegion {
public:
    virtual ~IAreaRegion() = default;
    /// Gives the index to every cell inside the polygon.
    virtual bool Fill(std::span<const engine::Vector2> polygon, int index) = 0;
    /// -1 outside the grid.
    virtual int GetRegionIdx(int x, int y) const = 0;
};

/// A region's outline, in cells.
struct AttributeRect {
    int id = 0;
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

using AttributeArea = std::vector<AttributeRect>;

/// Which region each cell of the current scene belongs to. A region's index is a row of sceneareaconfig.
class SceneRegionModel : public GameCore::Singleton<SceneRegionModel> {
public:
    /// Takes a grid that was made from the scene's region data.
    void InitAreaRegion(engine::Shared<IAreaRegion> grid) { m_grid = std::move(grid); }
    /// Takes an empty grid and, if the current scene has areas, fills the rectangles into it in order.
    void InitAreaRegion(engine::Shared<IAreaRegion> empty_grid, const AttributeArea& rectangles);

    bool IsAreaRegionInited() const { return static_cast<bool>(m_grid); }
    /// -1 without a grid.
    int GetRegionIdx(int x, int y) const { return m_grid ? m_grid->GetRegionIdx(x, y) : -1; }

    RawDataIntDictionary<sceneareaconfig> sceneAreaConfig;
    RawDataIntDictionary<areaattributeconfig> areaAttributeConfig;

private:
    engine::Shared<IAreaRegion> m_grid;
};

}  // namespace ConfigData
