#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "config/models/scene_region_model.h"
#include "engine/math/vector.h"

namespace SceneEditor {
class SEAreaRegionData;
}

namespace SceneMap {

/// The region index of each cell of the map; cell (x, y) at x + y * width.
class AreaRegion final : public ConfigData::IAreaRegion {
public:
    /// Every index 0.
    AreaRegion(int width, int height);
    explicit AreaRegion(const SceneEditor::SEAreaRegionData& data);

    int GetRegionIdx(int x, int y) const override;
    /// The cells whose corner points lie inside the polygon, short of its largest x and y.
    bool Fill(std::span<const engine::Vector2> points, int idx) override;

    /// The same over any grid of width x height cells. Raises IndexError when the cells are fewer.
    static bool FillCells(std::span<std::int32_t> cells, int width, int height,
                          std::span<const engine::Vector2> points, int idx);
    static bool IsPointInPolygon(std::span<const engine::Vector2> points, engine::Vector2 point, float size);
    static bool GetIntersection(engine::Vector2 a1, engine::Vector2 a2, engine::Vector2 b1,
                                engine::Vector2 b2);
    static int double2int(double d);
    static bool fequals(float a, float b);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    std::vector<std::int32_t> mRegionIdxs;
    int mWidth = 0;
    int mHeight = 0;
};

}  // namespace SceneMap
