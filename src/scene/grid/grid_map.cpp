/*
 * Answers questions about the loaded ground grid by turning world positions into cells and passing
 * them to the AStar member. A load goes from bytes through ASNodeInfoList into initASNodeInfoList,
 * which sets the A* grid, the unit, the size and the heights version together. Two cell rules live
 * side by side: CellOf divides by the unit and truncates, while FloorCell floors the raw
 * coordinate for heights. Positions built here take their height from DetectGround, with 0 where
 * there is none.
 */
#include "scene/grid/grid_map.h"

#include <cmath>

#include "core/io/raw_file.h"
#include "engine/base/numbers.h"
#include "engine/physics/physics.h"
#include "scene/grid/as_node_info.h"

namespace AStarPathFinder {
namespace {

/// The floor, kept within a range where one more stays an int.
int FloorCell(float value) {
    return std::clamp(engine::FloorToInt(value), -2, std::numeric_limits<int>::max() - 2);
}

// The clamped t holds the result between the two ends, even where FloorCell has moved the cell far
// from the value: x = -500 gives cell -2 and t = -498, which counts as 0.
float Mix(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void GridMap::initAStar(const engine::Bytes* bytes) {
    if (!bytes) {
        return;
    }
    ConfigData::RawFile file;
    file.ReadFromBytes(*bytes);
    ASNodeInfoList list;
    // Reading into a local list means that an IoError leaves before any member of the map is
    // touched.
    list.Read(file);
    initASNodeInfoList(list);
}

void GridMap::initASNodeInfoList(const ASNodeInfoList& list) {
    static std::uint32_t s_grids_loaded = 0;
    m_a_star.initGrid(list);
    // The counter is raised before it is stored, so the first load gives 1 and stays apart from
    // the initial 0.
    m_heights_version = ++s_grids_loaded;
    m_grid_unit = list.unitLength;
    m_width = list.numCol;
    m_height = list.numRow;
}

void GridMap::SetNavLayerMask(int mask) {
    m_nav_mask = mask;
}

// Blends the heights of the four corners around the point, first along x and then along z. Corners
// are numbered 0 for (a, b), 1 for (a + 1, b), 2 for (a, b + 1) and 3 for (a + 1, b + 1). They sit
// in a member array that each call overwrites, so a const call still writes shared state and two
// calls must not overlap.
bool GridMap::DetectGround(float x, float z, float& y) const {
    if (!std::isfinite(x) || !std::isfinite(z)) {
        return false;
    }
    const int a = FloorCell(x);
    const int b = FloorCell(z);
    std::array<float, 4>& h = s_heightArray;
    const bool present[4] = {m_a_star.GetNodeHeight(a, b, h[0]), m_a_star.GetNodeHeight(a + 1, b, h[1]),
                             m_a_star.GetNodeHeight(a, b + 1, h[2]),
                             m_a_star.GetNodeHeight(a + 1, b + 1, h[3])};
    if (!present[0] && !present[1] && !present[2] && !present[3]) {
        return false;
    }
    // A missing corner copies the other corner of its own z row, and a wholly missing row copies
    // from the other row. With heights 2 and 4 in the near row and no far row, far_pair becomes 1
    // and both far corners get 4; the middle of the cell then gives 3 and 4 along x, and 3.5 in
    // the end.
    int near_pair = present[1] ? 1 : present[0] ? 0 : -1;
    int far_pair = present[3] ? 3 : present[2] ? 2 : -1;
    if (near_pair < 0) {
        near_pair = far_pair;
    }
    if (far_pair < 0) {
        far_pair = near_pair;
    }
    for (int i = 0; i < 4; ++i) {
        if (!present[i]) {
            h[i] = h[i < 2 ? near_pair : far_pair];
        }
    }
    const float tx = x - static_cast<float>(a);
    y = Mix(Mix(h[0], h[1], tx), Mix(h[2], h[3], tx), z - static_cast<float>(b));
    return true;
}

// With a known cell height the ray starts 5 above it and runs 10, so it finds colliders from 5
// above to 5 below. Otherwise it runs from 65535 down to -65535.
std::optional<engine::RaycastHit> GridMap::DetectGroundRaycastHit(float x, float z) const {
    float height = 0;
    if (GetNodeHeight(FloorCell(x), FloorCell(z), height)) {
        return engine::Physics::Raycast({{x, height + RayCastMinHeight, z}, -engine::kUp}, RayCastMinDistance,
                                        m_nav_mask);
    }
    return engine::Physics::Raycast({{x, RayCastHeight, z}, -engine::kUp}, RayCastDistance, m_nav_mask);
}

// With a unit of 2, 7.9 gives 3.95 and cell 3. Truncation also puts -0.5 in cell 0, where
// FloorCell would give -1.
int GridMap::CellOf(float value) const {
    return engine::Truncate(static_cast<double>(value / m_grid_unit));
}

int GridMap::GetAstarGridArea(engine::Vector3 position) const {
    return m_a_star.GetNodeArea(CellOf(position.x), CellOf(position.z));
}

void GridMap::SetAstarGridArea(engine::Vector3 position, int area) {
    m_a_star.SetNodeArea(CellOf(position.x), CellOf(position.z), area);
}

bool GridMap::CheckSameArea(engine::Vector3 a, engine::Vector3 b) const {
    return m_a_star.CheckSameArea(CellOf(a.x), CellOf(a.z), CellOf(b.x), CellOf(b.z));
}

int GridMap::GetAstarGridEvent(engine::Vector3 position) const {
    return m_a_star.GetNodeEvent(CellOf(position.x), CellOf(position.z));
}

int GridMap::GetAstarGridEventByType(engine::Vector3 position, int type) const {
    return m_a_star.GetNodeEventByType(CellOf(position.x), CellOf(position.z), type);
}

void GridMap::SetAstarGridEvent(engine::Vector3 position, int event_id) {
    m_a_star.SetNodeEvent(CellOf(position.x), CellOf(position.z), event_id);
}

bool GridMap::IsEdgeWithBound(engine::Vector3 position) const {
    return m_a_star.isEdgeWithBound(CellOf(position.x), CellOf(position.z));
}

void GridMap::transVector3ToIndex(engine::Vector3 position, int& x, int& z) const {
    x = CellOf(position.x);
    z = CellOf(position.z);
}

// The second component of the point is the world z.
void GridMap::transVector3ToIndexV2(engine::Vector2 point, int& x, int& z) const {
    x = CellOf(point.x);
    z = CellOf(point.y);
}

void GridMap::transFloat(float value, int& index) const {
    index = CellOf(value);
}

float GridMap::HeightOrZero(float x, float z) const {
    float y = 0;
    return DetectGround(x, z, y) ? y : 0;
}

// Gives the corner where the cell starts, while AlignPosition gives its centre. With a unit of 2,
// cell 3 starts at 6 and has its centre at 7.
engine::Vector3 GridMap::transIndexToVector(int x, int z) const {
    const float wx = static_cast<float>(x) * m_grid_unit;
    const float wz = static_cast<float>(z) * m_grid_unit;
    return {wx, HeightOrZero(wx, wz), wz};
}

engine::Vector3 GridMap::AlignPosition(engine::Vector3 position) const {
    const float x = m_grid_unit * (static_cast<float>(CellOf(position.x)) + HALFGRIDUNIT);
    const float z = m_grid_unit * (static_cast<float>(CellOf(position.z)) + HALFGRIDUNIT);
    return {x, HeightOrZero(x, z), z};
}

void GridMap::CorrectPositionToGrid(engine::Vector3& position) const {
    position.x = static_cast<float>(CellOf(position.x)) + HALFGRIDUNIT;
    position.z = static_cast<float>(CellOf(position.z)) + HALFGRIDUNIT;
}

// The source cell decides, but the target is what moves; its y is kept.
void GridMap::FixTargetPosition(engine::Vector3 source, engine::Vector3& target) const {
    if (IsEdgeWithBound(source)) {
        CorrectPositionToGrid(target);
    }
}

// Row by row index from cell coordinates, which are truncated but not divided by the unit. With a
// width of 10, (3.7, 2.2) gives 3 + 10 * 2 = 23, and FromIndex turns 23 back into 3 and 2. The
// arithmetic wraps instead of overflowing.
int GridMap::GetIndex(float x, float y) const {
    return engine::WrappingAdd(engine::Truncate(static_cast<double>(x)),
                               engine::WrappingMultiply(m_width, engine::Truncate(static_cast<double>(y))));
}

void GridMap::FromIndex(int index, int& x, int& y) const {
    // The width is 0 until a grid is loaded, and dividing by it would be undefined.
    x = m_width > 0 ? index % m_width : 0;
    y = m_width > 0 ? index / m_width : 0;
}

float GridMap::Vec2Len(engine::Vector2 a, engine::Vector2 b) {
    return glm::distance(a, b);
}

void GridMap::InitObstacle(engine::Shared<ObstacleTrigger> obstacles) {
    // The copy has to come before the move below, which gives up the parameter.
    DefaultObstacle = obstacles;
    m_a_star.SetUserObstacle(std::move(obstacles));
}

}  // namespace AStarPathFinder
