/*
 * Checks how two grid views lay out, extend and destroy their cells, and how a script sees them.
 * MakeGrid wires a view by hand with a dormant cell template, a content node and that node's rect,
 * before any call that creates cells. Those calls add to gridList, so expected sizes and indices
 * build up from one call to the next within a test.
 */
#include <gtest/gtest.h>

#include "engine/canvas/events/event_data.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "ui/lists/scroll_view_base.h"

namespace CSGUI {
namespace {

template <class View>
engine::Handle<View> MakeGrid() {
    const engine::Handle<engine::Node> root = engine::Node::Create("Grid");
    const engine::Handle<View> view = root->AddComponent<View>();
    view->slotItem = engine::Node::CreateDormant("Cell");
    view->content = engine::Node::Create("Content", root);
    view->cachRrect = view->content->template AddComponent<engine::RectTransform>();
    return view;
}

engine::Vector3 At(const engine::Handle<engine::Node>& cell) {
    return cell->GetTransform().LocalPosition();
}

TEST(GridScrollView, PlacesCellsLeftAlignedOrCentred) {
    const engine::Handle<BaseScrollView> grid = MakeGrid<BaseScrollView>();
    // No rows means no cells, and column reads 5 although 3 was passed. The next call passes 0
    // columns and works with those 5, hence 10 cells.
    grid->CreateGrids(0, 3, false, false);
    EXPECT_EQ(grid->column, 5);
    EXPECT_TRUE(grid->gridList.empty());

    grid->CreateGrids(2, 0, false, false);
    ASSERT_EQ(grid->gridList.size(), 10u);
    // Cell 9 is row 1, column 4: x = 3 + 4 * 104 = 419 and y = -3 - 104 = -107.
    EXPECT_EQ(At(grid->gridList[9]), engine::Vector3(419, -107, 0));
    EXPECT_EQ(grid->contentHight, -3 + 2 * 104);

    grid->CreateGrids(2, 0, true, true);
    ASSERT_EQ(grid->gridList.size(), 20u);
    EXPECT_EQ(grid->contentWidth, 523);
    EXPECT_EQ(At(grid->gridList[10]).x, -211);
    EXPECT_EQ(At(grid->gridList[15]).y, -60);

    // The argument is the total number of rows, so going from 2 to 4 adds 10 cells, the last at y
    // = -3 - 3 * 104 = -315. The row field keeps its 2.
    grid->ReCreateGrids(4);
    EXPECT_EQ(grid->gridList.size(), 30u);
    EXPECT_EQ(grid->row, 2);
    EXPECT_EQ(At(grid->gridList[29]), engine::Vector3(419, -315, 0));

    int bound = 0;
    grid->BindData([&bound](const GridScrollView::Cells& cells) { bound = static_cast<int>(cells.size()); });
    grid->BindData(nullptr);
    EXPECT_EQ(bound, 30);
}

TEST(GridScrollView, TheNativeGridDetachesCellsBeforeDestroyingThem) {
    const engine::Handle<CSGUIScrollViewBase> grid = MakeGrid<CSGUIScrollViewBase>();
    grid->CreateGrids(1, 2, false, true);
    const engine::Handle<engine::Node> first = grid->gridList[0];
    grid->ReMoveAllGrids();
    // The cell is detached at once but lives until a frame runs, so its handle can still be
    // followed here.
    EXPECT_FALSE(first->Parent());
    EXPECT_TRUE(grid->gridList.empty());
    support::RunFrames(1);
    EXPECT_FALSE(first);
}

// A script widens the grid, reads its size and cells, and tracks its drags.
TEST(GridScrollView, AScriptWidensTheGridAndReadsItsSizeAndCells) {
    support::LuaSandbox lua;
    const engine::Handle<BaseScrollView> grid = MakeGrid<BaseScrollView>();
    lua.SetGlobal("grid", grid);
    lua.SetGlobal("event", engine::EventData{});
    lua.RunLua(R"(
        assert(grid.slotItem.Name == "Cell" and grid.cachRrect.GameObject.Name == "Content")
        grid.widthOffset = 10
        grid:CreateGrids(2, 0, false, false)
        assert(grid.widthOffset == 10 and #grid.gridList == 10)
        width, height = grid.contentWidth, grid.contentHight
        grid:OnBeginDrag(event)
        began = grid.isScrolling
        grid:OnEndDrag(event)
        ended = grid.isScrolling
        grid:OnDrag(event)
        grid.contentWidth = 7
        grid.contentHight = 8)");
    EXPECT_EQ(lua.Eval<int>("height"), -3 + 2 * 104);
    EXPECT_EQ(lua.Eval<int>("width"), 523 + 10);
    // The rect keeps the size from CreateGrids; writing contentWidth and contentHight afterwards
    // does not resize it.
    EXPECT_EQ(grid->cachRrect->SizeDelta(), engine::Vector2(533, 205));
    EXPECT_TRUE(lua.Eval<bool>("began and not ended"));
    // OnDrag alone sets the flag again after OnEndDrag has cleared it.
    EXPECT_TRUE(grid->isScrolling);
    EXPECT_EQ(grid->contentWidth, 7);
    EXPECT_EQ(grid->contentHight, 8);
    lua.RunLua("grid.isScrolling = false  grid.gridList = {grid.gridList[2]}  grid.cachRrect = nil");
    EXPECT_FALSE(grid->isScrolling);
    ASSERT_EQ(grid->gridList.size(), 1u);
    EXPECT_FALSE(grid->cachRrect);
}

}  // namespace
}  // namespace CSGUI
