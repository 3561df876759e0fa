/*
 * Keeps a grid of region indexes and paints polygons into it. A fill narrows the grid to the
 * polygon's bounding box, then puts each cell there through IsPointInPolygon, which combines edge
 * tests, GetIntersection and a crossing count. Fill works on the object's own cells, while
 * FillCells does the same on a caller's span and holds no state. The geometry rests on fequals,
 * which allows no tolerance.
 */
#include "scene/areas/area_region.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "scene/editor/se_scene_data.h"

namespace SceneMap {
namespace {

// Takes the ends in either order and includes both, so edges may run in any direction.
bool Between(float value, float a, float b) {
    return value >= std::min(a, b) && value <= std::max(a, b);
}

bool SamePoint(engine::Vector2 a, engine::Vector2 b) {
    return AreaRegion::fequals(a.x, b.x) && AreaRegion::fequals(a.y, b.y);
}

/// Walks over whatever a file or a script gives, so a grid has at most this many cells.
constexpr std::int64_t kMaxCells = std::int64_t{1} << 26;

}  // namespace

AreaRegion::AreaRegion(int width, int height) {
    // The product is taken in 64 bits, because 65536 x 65536 would overflow an int before the
    // comparison. A grid of 8192 x 8192 is exactly the limit and passes.
    if (width < 0 || height < 0 || std::int64_t{width} * height > kMaxCells) {
        throw engine::ArithmeticError("a region grid of {0} x {1}", width, height);
    }
    mWidth = width;
    mHeight = height;
    mRegionIdxs.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

AreaRegion::AreaRegion(const SceneEditor::SEAreaRegionData& data)
    : AreaRegion(data.sceneWidth, data.sceneHeight) {
    // The stored list need not match the grid: a shorter one leaves the remaining cells at 0, and
    // the surplus of a longer one is ignored.
    std::copy_n(data.regionIdxs.begin(), std::min(data.regionIdxs.size(), mRegionIdxs.size()),
                mRegionIdxs.begin());
}

int AreaRegion::GetRegionIdx(int x, int y) const {
    // Without the x test, a column past the right edge would read a cell of the next row: at width
    // 10, (10, 0) and (0, 1) both give offset 10.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) {
        return -1;
    }
    return mRegionIdxs[static_cast<std::size_t>(x) +
                       static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth)];
}

bool AreaRegion::Fill(std::span<const engine::Vector2> points, int idx) {
    return FillCells(mRegionIdxs, mWidth, mHeight, points, idx);
}

bool AreaRegion::FillCells(std::span<std::int32_t> cells, int width, int height,
                           std::span<const engine::Vector2> points, int idx) {
    if (width < 0 || height < 0 ||
        cells.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw engine::IndexError("{0} region cells for {1} x {2}", cells.size(), width, height);
    }
    // Fewer than three points enclose nothing; false tells the caller that no cell was looked at.
    // True means only that the fill ran, even if it painted none.
    if (points.size() < 3) {
        return false;
    }
    int min_x = -1;
    int min_y = -1;
    int max_x = 0;
    int max_y = 0;
    for (const engine::Vector2& point : points) {
        const int x = engine::Truncate(point.x);
        const int y = engine::Truncate(point.y);
        min_x = min_x == -1 ? x : std::min(min_x, x);
        min_y = min_y == -1 ? y : std::min(min_y, y);
        max_x = std::max(max_x, x);
        max_y = std::max(max_y, y);
    }
    const int start_x = std::max(0, min_x);
    const int start_y = std::max(0, min_y);
    // The ends are exclusive: x values from 2 to 5 visit columns 2, 3 and 4. Clamping to the grid
    // keeps the unchecked span access below in range.
    const int end_x = std::min(width, max_x);
    const int end_y = std::min(height, max_y);
    // A grid of no rows has no cell to paint, however many columns a map's data gives it.
    if (start_y >= end_y) {
        return true;
    }
    for (int x = start_x; x < end_x; ++x) {
        for (int y = start_y; y < end_y; ++y) {
            if (IsPointInPolygon(points, {static_cast<float>(x), static_cast<float>(y)}, 1)) {
                cells[static_cast<std::size_t>(x) +
                      static_cast<std::size_t>(y) * static_cast<std::size_t>(width)] = idx;
            }
        }
    }
    return true;
}

// True for a point on a corner or on a level or upright edge, and for one whose surrounding square
// of side `size` has a diagonal cut by an edge. What remains is decided by counting the edges met
// towards larger x.
bool AreaRegion::IsPointInPolygon(std::span<const engine::Vector2> points, engine::Vector2 p, float size) {
    const std::size_t n = points.size();
    if (n < 3) {
        return false;
    }
    int crossings = 0;
    const engine::Vector2 shift(size / 2, size / 2);
    for (std::size_t k = 1; k <= n; ++k) {
        const engine::Vector2 prev = points[k - 1];
        // The modulo closes the outline: with four points, k = 4 pairs points[3] with points[0].
        const engine::Vector2 cur = points[k % n];
        if (SamePoint(prev, p)) {
            return true;
        }
        if (fequals(p.y, prev.y) && fequals(p.y, cur.y) && Between(p.x, prev.x, cur.x)) {
            return true;
        }
        if (fequals(p.x, prev.x) && fequals(p.x, cur.x) && Between(p.y, prev.y, cur.y)) {
            return true;
        }
        // Moving the edge by half the size, while the square runs from p to p + size, equals
        // testing the unmoved edge against a square centred on p.
        const engine::Vector2 a = prev + shift;
        const engine::Vector2 b = cur + shift;
        if (GetIntersection(a, b, p, p + engine::Vector2(size, size)) ||
            GetIntersection(a, b, {p.x + size, p.y}, {p.x, p.y + size})) {
            return true;
        }
        // The lower end is left out and the upper one counted, so a corner between an edge from y
        // 0 to 2 and one from 2 to 4 counts once at y 2. Level edges are skipped, which also keeps
        // the division below from dividing by zero.
        if (std::min(prev.y, cur.y) < p.y && p.y <= std::max(prev.y, cur.y) && !fequals(prev.y, cur.y) &&
            p.x <= std::max(prev.x, cur.x)) {
            if (fequals(prev.x, cur.x)) {
                ++crossings;
            } else {
                // The x at which the edge reaches p.y: from (0, 0) to (4, 8) at y 4 it is 2, so
                // points with x up to 2 count a crossing.
                const double x0 =
                    prev.x + static_cast<double>(p.y - prev.y) * (cur.x - prev.x) / (cur.y - prev.y);
                if (p.x <= double2int(x0)) {
                    ++crossings;
                }
            }
        }
    }
    return crossings % 2 == 1;
}

// Solves for the point where the lines through both segments meet, then requires it to lie within
// each. An end of the first segment does not count as a meeting, an end of the second does.
// Segments without length and parallel ones give false.
bool AreaRegion::GetIntersection(engine::Vector2 a1, engine::Vector2 a2, engine::Vector2 b1,
                                 engine::Vector2 b2) {
    const float extent_a = std::abs(a1.x - a2.x) + std::abs(a1.y - a2.y);
    const float extent_b = std::abs(b1.x - b2.x) + std::abs(b1.y - b2.y);
    if (fequals(extent_a + extent_b, 0) || fequals(extent_a, 0) || fequals(extent_b, 0)) {
        return false;
    }
    const float denominator = (a2.x - a1.x) * (b2.y - b1.y) - (a2.y - a1.y) * (b2.x - b1.x);
    if (fequals(denominator, 0)) {
        return false;
    }
    // The share of the way from a1 to a2: for (0, 0)-(4, 4) against (0, 4)-(4, 0) it is -16 / -32
    // = 0.5, which gives (2, 2).
    const float t = ((b1.x - a1.x) * (b2.y - b1.y) - (b1.y - a1.y) * (b2.x - b1.x)) / denominator;
    const engine::Vector2 point = a1 + (a2 - a1) * t;
    return Between(point.x, a1.x, a2.x) && Between(point.x, b1.x, b2.x) && Between(point.y, a1.y, a2.y) &&
           Between(point.y, b1.y, b2.y) && !SamePoint(point, a1) && !SamePoint(point, a2);
}

// Nudges away from zero before truncating, so that 2.999997, a rounding error short of 3, gives 3
// and not 2.
int AreaRegion::double2int(double d) {
    return engine::Truncate(d > 0 ? d + 0.000005 : d - 0.000005);
}

// No positive float is below denorm_min, so only a difference of exactly zero passes; a NaN equals
// nothing.
bool AreaRegion::fequals(float a, float b) {
    return std::abs(a - b) < std::numeric_limits<float>::denorm_min();
}

}  // namespace SceneMap
