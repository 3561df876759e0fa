#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/lifetime/singleton.h"
#include "engine/base/bytes.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "scene/grid/a_star.h"

namespace AStarPathFinder {

/// The ground grid of the map that is loaded: heights, areas, walk bits and ground events by cell. Area,
/// event and edge queries take the cell of x / unit and z / unit toward zero; the height query takes the
/// floors of x and z themselves, one world unit a cell whatever the unit.
class GridMap : public GameCore::Singleton<GridMap> {
public:
    static constexpr float GRIDUNIT = 1;
    static constexpr float HALFGRIDUNIT = 0.5f;
    static constexpr float kMoveEpsilon = 0.1f;
    static constexpr float CENTERMETER = 100;
    static constexpr float RayCastHeight = 65535;
    static constexpr float RayCastDistance = 131070;
    static constexpr float RayCastMinHeight = 5;
    static constexpr float RayCastMinDistance = 10;

    /// Nothing for empty data. Raises IoError when the data ends early, and then keeps the earlier grid.
    void initAStar(const engine::Bytes* bytes);
    void initASNodeInfoList(const ASNodeInfoList& list);
    void SetNavLayerMask(int mask);
    int NavMeshLayerMask() const { return m_nav_mask; }

    float gridUnit() const { return m_grid_unit; }
    int GridMapWidth() const { return m_width; }
    int GridMapHeight() const { return m_height; }
    AStar& GetAStar() { return m_a_star; }
    const AStar& GetAStar() const { return m_a_star; }

    bool UsingHeightMap = true;
    engine::Shared<ObstacleTrigger> DefaultObstacle;

    /// `y` keeps its value where no corner has ground.
    bool DetectGround(float x, float z, float& y) const;
    /// Differs after every load of a grid, so that a height read earlier can be kept until the next one.
    std::uint32_t HeightsVersion() const { return m_heights_version; }
    std::optional<engine::RaycastHit> DetectGroundRaycastHit(float x, float z) const;
    bool GetNodeHeight(int x, int z, float& y) const { return m_a_star.GetNodeHeight(x, z, y); }

    int GetAstarGridArea(engine::Vector3 position) const;
    int GetAstarGridArea(int x, int z) const { return m_a_star.GetNodeArea(x, z); }
    int GetAStarGridArea(int x, int z) const { return m_a_star.GetNodeArea(x, z); }
    void SetAstarGridArea(engine::Vector3 position, int area);
    void SetAstarGridArea(int x, int z, int area) { m_a_star.SetNodeArea(x, z, area); }
    bool CheckSameArea(engine::Vector3 a, engine::Vector3 b) const;
    int GetAstarGridEvent(engine::Vector3 position) const;
    int GetAstarGridEventByType(engine::Vector3 position, int type) const;
    void SetAstarGridEvent(engine::Vector3 position, int event_id);
    void SetAstarGridEvent(int x, int z, int event_id) { m_a_star.SetNodeEvent(x, z, event_id); }
    bool IsEdgeWithBound(engine::Vector3 position) const;

    void transVector3ToIndex(engine::Vector3 position, int& x, int& z) const;
    void transVector3ToIndexV2(engine::Vector2 point, int& x, int& z) const;
    void transFloat(float value, int& index) const;
    engine::Vector3 transIndexToVector(int x, int z) const;
    engine::Vector3 AlignPosition(engine::Vector3 position) const;
    /// The cell index plus a half, not multiplied back by the unit.
    void CorrectPositionToGrid(engine::Vector3& position) const;
    void FixTargetPosition(engine::Vector3 source, engine::Vector3& target) const;
    int GetIndex(float x, float y) const;
    void FromIndex(int index, int& x, int& y) const;
    static float Vec2Len(engine::Vector2 a, engine::Vector2 b);

    void InitObstacle(engine::Shared<ObstacleTrigger> obstacles);
    void WriteObstacleLayer(int x, int z, std::uint8_t flag) { m_a_star.WriteObstacleLayer(x, z, flag); }
    void FindAvailableGird(engine::Vector3 /*source*/, engine::Vector3 /*target*/) {}

private:
    /// x / unit toward zero.
    int CellOf(float value) const;
    float HeightOrZero(float x, float z) const;

    AStar m_a_star;
    float m_grid_unit = GRIDUNIT;
    int m_width = 0;
    int m_height = 0;
    int m_nav_mask = 0;
    /// 0 while no grid is loaded; counted over the process, so that a grid made anew never repeats one.
    std::uint32_t m_heights_version = 0;
    mutable std::array<float, 4> s_heightArray{};
};

}  // namespace AStarPathFinder
