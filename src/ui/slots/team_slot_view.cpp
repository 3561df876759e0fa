/*
 * Lays out a grid of cells with an add panel below it, and clears it again. CreateGrids places
 * cells from the offsets, spacing and size held by the base, then puts the panel where the next
 * row would start. ReMoveAllGrids empties gridList, which GetGrid reads, and returns the panel to
 * the starting y offset.
 */
#include "ui/slots/team_slot_view.h"

#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/lists/grid_arithmetic.h"

namespace CSGUI {

REGISTER_CLASS(TeamSlotView, CSGUIScrollViewBase);

void TeamSlotView::Describe(engine::Type<TeamSlotView>& type) {
    type.Field("AddPanel", &TeamSlotView::AddPanel);
}

void TeamSlotView::CreateGrids(int row_, int colum_, bool /*IsHalfAnhorX*/, bool /*IsReSetCenteLocalPos*/) {
    // Leaves the grid and the panel as they are; a zero colum_, by contrast, keeps the earlier
    // column count.
    if (row_ == 0) {
        return;
    }
    row = row_;
    if (colum_ != 0) {
        column = colum_;
    }
    for (int r = 0; r < row && RowsHoldCells(column); ++r) {
        for (int c = 0; c < column; ++c) {
            AddCell(GridStep(itemOffsetX, c, spacePosX, itemWidth),
                    GridRowStep(itemOffsetY, r, spacePosY, itemHeight));
        }
    }
    // Row index row is one past the last: with 2 rows of 3 the six cells use rows 0 and 1, and the
    // panel takes row 2.
    engine::Transform& panel = engine::Require(AddPanel);
    panel.SetLocalPosition({panel.LocalPosition().x + static_cast<float>(itemOffsetX),
                            static_cast<float>(GridRowStep(itemOffsetY, row, spacePosY, itemHeight)), 0});
    panel.GetNode().SetActive(true);
}

void TeamSlotView::ReMoveAllGrids() {
    SetAddPanelActive(false);
    for (const engine::Handle<engine::Node>& cell : Cells(gridList)) {
        if (!cell) {
            continue;
        }
        // Read before the cell is detached, so the choice rests on its state in the grid.
        const bool active = cell->ActiveSelf();
        cell->SetParent(nullptr);
        if (active) {
            engine::Destroy(cell);
        }
    }
    gridList.clear();
    // Also turns the panel back on after the hiding above.
    SetAddPanelPos();
}

void TeamSlotView::SetAddPanelPos() {
    engine::Transform& panel = engine::Require(AddPanel);
    panel.SetLocalPosition({panel.LocalPosition().x, static_cast<float>(itemOffsetY), 0});
    panel.GetNode().SetActive(true);
}

void TeamSlotView::SetAddPanelActive(bool istrue) {
    engine::Require(AddPanel).GetNode().SetActive(istrue);
}

engine::Handle<engine::Node> TeamSlotView::GetGrid(int index) const {
    // Has to come before the cast below, which would turn a negative index into a huge one.
    if (index < 0) {
        engine::ThrowBadIndex(index, gridList.size());
    }
    return index < static_cast<int>(gridList.size()) ? gridList[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace CSGUI
