#pragma once

#include "ui/lists/scroll_view_base.h"

namespace CSGUI {

/// A grid of slot cells with an "add" panel one row below the last.
class TeamSlotView : public CSGUIScrollViewBase {
public:
    static void Describe(engine::Type<TeamSlotView>& type);

    /// The flags are not used. The add panel moves right by `itemOffsetX` at every call.
    void CreateGrids(int row_ = 0, int colum_ = 0, bool IsHalfAnhorX = false,
                     bool IsReSetCenteLocalPos = true) override;
    /// A hidden cell is only detached, not destroyed.
    void ReMoveAllGrids() override;
    void SetAddPanelPos();
    void SetAddPanelActive(bool istrue);
    /// None at or past the count; a negative index raises.
    engine::Handle<engine::Node> GetGrid(int index) const;

    engine::Handle<engine::Transform> AddPanel;
};

}  // namespace CSGUI
