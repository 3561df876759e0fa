/*
 * Stores the walking grid of a map and answers questions about its cells. initGrid must come
 * first: it sizes a row-by-row table of cells, each holding an index into a compact list of nodes
 * or the mark for no ground. Queries go through NodeAt, which checks the bounds, so callers may
 * ask about any coordinates. Obstacle flags lie in a layer of their own, and canMove combines them
 * with the node's properties.
 */
#include "scene/grid/a_star.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "scene/grid/as_node_info.h"

namespace AStarPathFinder {
namespace {

/// A grid larger than this is damaged: 4096 cells square.
constexpr std::int64_t kMaxCells = std::int64_t{1} << 24;

}  // namespace

void AStar::initGrid(const ASNodeInfoList& list) {
    // Checked in 64 bits and before any member changes, so a refused list leaves the previous grid
    // in place.
    if (list.numCol < 0 || list.numRow < 0 || std::int64_t{list.numCol} * list.numRow > kMaxCells) {
        throw engine::FormatError("a grid of {0} x {1} cells", list.numCol, list.numRow);
    }
    _numCols = list.numCol;
    _numRows = list.numRow;
    _cells.assign(static_cast<std::size_t>(_numCols) * static_cast<std::size_t>(_numRows), kNoNode);
    _ObstacleLayer.assign(_cells.size(), 0);
    // Pointers that NodeAt handed out earlier are invalid from here on. The obstacle flags are
    // reset as well, but the user obstacle list stays.
    _nodes.clear();
    _nodes.reserve(list.nodeArray.size());
    for (const ASNodeInfo& info : list.nodeArray) {
        if (!IsInside(info.x, info.z)) {
            engine::LogError("grid node ({0}, {1}) lies outside {2} x {3}", info.x, info.z, _numCols,
                             _numRows);
            continue;
        }
        const ASNode node{.x = static_cast<std::uint16_t>(info.x),
                          .z = static_cast<std::uint16_t>(info.z),
                          .y = info.y,
                          .prop = info.prop,
                          .areaID = info.areaID,
                          .eventID = info.eventID};
        std::int32_t& cell = _cells[IndexOf(info.x, info.z)];
        if (cell == kNoNode) {
            cell = static_cast<std::int32_t>(_nodes.size());
            _nodes.push_back(node);
        } else {
            // A second record for the same cell overwrites the first in its slot, so the last one
            // wins and each cell keeps a single node.
            _nodes[static_cast<std::size_t>(cell)] = node;
        }
    }
}

const ASNode* AStar::NodeAt(int x, int z) const {
    if (!IsInside(x, z)) {
        return nullptr;
    }
    const std::int32_t cell = _cells[IndexOf(x, z)];
    return cell == kNoNode ? nullptr : &_nodes[static_cast<std::size_t>(cell)];
}

ASNode* AStar::MutableNodeAt(int x, int z) {
    // Removing const is allowed because this method runs on a non-const grid, whose nodes are not
    // const either.
    return const_cast<ASNode*>(NodeAt(x, z));
}

bool AStar::canMove(int x, int z) const {
    // The flags count only once an obstacle list has been set; even an empty list is enough. Until
    // then, a marked cell does not block.
    if (_userObstacle && ObstacleAt(x, z) != 0) {
        return false;
    }
    const ASNode* node = NodeAt(x, z);
    return node && (node->prop & ASNodeInfo::ClientCannotMove) == 0;
}

bool AStar::isEdge(int x, int z) const {
    const ASNode* node = NodeAt(x, z);
    return node && isEdge(*node);
}

bool AStar::isEdge(const ASNode& node) {
    return (node.prop & ASNodeInfo::Edge) != 0;
}

// Not the opposite of canMove: a cell without ground answers false to both.
bool AStar::isClientCannotMove(int x, int z) const {
    const ASNode* node = NodeAt(x, z);
    return node && (node->prop & ASNodeInfo::ClientCannotMove) != 0;
}

bool AStar::GetNodeHeight(int x, int z, float& y) const {
    const ASNode* node = NodeAt(x, z);
    // The height is written on failure too, as 0, so only the return value tells missing ground
    // from ground at height 0.
    y = node ? node->y : 0;
    return node != nullptr;
}

int AStar::GetNodeArea(int x, int z) const {
    const ASNode* node = NodeAt(x, z);
    // Missing ground gives -1, which differs from the 0 that ClearNodeArea leaves.
    return node ? node->areaID : -1;
}

void AStar::SetNodeArea(int x, int z, int area) {
    if (ASNode* node = MutableNodeAt(x, z)) {
        node->areaID = area;
    }
}

int AStar::GetNodeEvent(int x, int z) const {
    const ASNode* node = NodeAt(x, z);
    return node ? node->eventID : 0;
}

void AStar::SetNodeEvent(int x, int z, int event_id) {
    if (ASNode* node = MutableNodeAt(x, z)) {
        node->eventID = event_id;
    }
}

int AStar::GetNodeEventByType(int x, int z, int type) const {
    const ASNode* node = NodeAt(x, z);
    if (!node) {
        return 0;
    }
    // Each type owns five bits, starting at five times the type. Type 2 covers bits 10 to 14, so
    // an eventID of 4096, which is bit 12, gives 2. The lowest set bit wins. The unsigned copy
    // keeps the sign bit from spreading in the shift.
    const auto field = static_cast<std::uint32_t>(node->eventID);
    for (int i = 0; i < 5; ++i) {
        // Bit numbers wrap at 32, whatever the type.
        const auto bit = static_cast<std::uint32_t>(i + 5 * static_cast<std::int64_t>(type)) & 31u;
        if ((field >> bit) & 1u) {
            return i;
        }
    }
    return 0;
}

void AStar::ReplaceNodeEvent(int x, int z, int old_id, int new_id) {
    ASNode* node = MutableNodeAt(x, z);
    // The field is compared and replaced as a whole, not by its groups of bits; 0 counts as free.
    if (node && (node->eventID == old_id || node->eventID == 0)) {
        node->eventID = new_id;
    }
}

bool AStar::CheckSameArea(const ASNode* a, const ASNode* b) {
    // Two cells without ground are not in the same area, though GetNodeArea gives -1 for both.
    return a && b && a->areaID == b->areaID;
}

bool AStar::CheckSameArea(int x1, int z1, int x2, int z2) const {
    return CheckSameArea(NodeAt(x1, z1), NodeAt(x2, z2));
}

// A flag can be set on a cell without ground; a position outside the grid is ignored, and
// ObstacleAt reads 0 there.
void AStar::WriteObstacleLayer(int x, int z, std::uint8_t flag) {
    if (IsInside(x, z)) {
        _ObstacleLayer[IndexOf(x, z)] = flag;
    }
}

std::uint8_t AStar::ObstacleAt(int x, int z) const {
    return IsInside(x, z) ? _ObstacleLayer[IndexOf(x, z)] : 0;
}

}  // namespace AStarPathFinder
