#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/handle.h"

namespace SceneEditor {
class SETriggerRectData;
}

namespace AStarPathFinder {

struct ASNodeInfoList;
using ObstacleTrigger = std::vector<engine::Shared<SceneEditor::SETriggerRectData>>;
using EventTrigger = std::vector<engine::Shared<SceneEditor::SETriggerRectData>>;

/// A cell that has ground.
struct ASNode {
    std::uint16_t x = 0;
    std::uint16_t z = 0;
    float y = 0;
    bool walkable = true;
    std::int32_t prop = 0;
    std::int32_t areaID = 0;
    std::int32_t eventID = 0;
    std::int32_t runtime_block_ref = 0;
};

/// The cells of the current map, by column x and row z. A cell outside the grid answers as one without
/// ground.
class AStar {
public:
    /// Skips, with an error, a node that lies outside the columns and rows.
    void initGrid(const ASNodeInfoList& list);

    int NumCols() const { return _numCols; }
    int NumRows() const { return _numRows; }
    bool IsInside(int x, int z) const { return x >= 0 && z >= 0 && x < _numCols && z < _numRows; }
    /// None outside the grid or without ground.
    const ASNode* NodeAt(int x, int z) const;

    bool isNavNode(int x, int z) const { return NodeAt(x, z) != nullptr; }
    bool canMove(int x, int z) const;
    bool isEdge(int x, int z) const;
    static bool isEdge(const ASNode& node);
    bool isClientCannotMove(int x, int z) const;
    bool isEdgeWithBound(int x, int z) const { return isEdge(x, z); }

    bool GetNodeHeight(int x, int z, float& y) const;
    int GetNodeArea(int x, int z) const;
    void SetNodeArea(int x, int z, int area);
    void ClearNodeArea(int x, int z) { SetNodeArea(x, z, 0); }
    int GetNodeEvent(int x, int z) const;
    void SetNodeEvent(int x, int z, int event_id);
    /// The first bit set in the type's group of five; 0 also when none is.
    int GetNodeEventByType(int x, int z, int type) const;
    /// Only where the field is `old_id` or 0.
    void ReplaceNodeEvent(int x, int z, int old_id, int new_id);

    static bool CheckSameArea(const ASNode* a, const ASNode* b);
    bool CheckSameArea(int x1, int z1, int x2, int z2) const;

    void WriteObstacleLayer(int x, int z, std::uint8_t flag);
    std::uint8_t ObstacleAt(int x, int z) const;

    const engine::Shared<ObstacleTrigger>& UserObstacle() const { return _userObstacle; }
    void SetUserObstacle(engine::Shared<ObstacleTrigger> obstacles) { _userObstacle = std::move(obstacles); }

private:
    static constexpr std::int32_t kNoNode = -1;

    ASNode* MutableNodeAt(int x, int z);
    std::size_t IndexOf(int x, int z) const {
        return static_cast<std::size_t>(z) * static_cast<std::size_t>(_numCols) + static_cast<std::size_t>(x);
    }

    int _numCols = 0;
    int _numRows = 0;
    /// Of each cell, its node in _nodes or kNoNode: the nodes take room by the file's records, the cells only
    /// four bytes each by the size that the file claims.
    std::vector<std::int32_t> _cells;
    std::vector<ASNode> _nodes;
    std::vector<std::uint8_t> _ObstacleLayer;
    engine::Shared<ObstacleTrigger> _userObstacle;
};

}  // namespace AStarPathFinder
