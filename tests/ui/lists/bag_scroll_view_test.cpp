/*
 * Exercises a scrolling grid of numbered bag cells: how cells are placed, which rows are active
 * for a scroll position, how the grid grows and shrinks, and how clicks, drags, item data and
 * scripts reach it. The fixture builds a cell template with its parts and hooks it to the view,
 * and each test then creates the grid in the shape it needs. Positions in gridList count from 0
 * while the number shown on a cell counts from 1. A series of -1 marks a cell as free, and growth
 * by series depends on that.
 */
#include "ui/lists/bag_scroll_view.h"

#include <gmock/gmock.h>

#include "engine/canvas/events/event_data.h"
#include "list_fixture.h"
#include "script/calls/data_prop.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/pointer.h"
#include "ui/slots/bag_grid_item.h"

namespace CSGUI {
namespace {

using testing::ElementsAre;

// Tests a view whose cell template is 94 by 94. The view is made by a member initializer, so it
// exists before the constructor body fills in its fields. One frame is run at the end so that the
// view has started before a test creates cells.
class Bag : public ListFixture {
protected:
    Bag() {
        const engine::Handle<engine::Node> cell = Template({94, 94});
        cell->AddComponent<engine::Image>();
        const engine::Handle<BagGridItem> item = cell->AddComponent<BagGridItem>();
        item->icon = &Part<engine::Image>(*cell, "Icon")->GetNode();
        item->qualityIcon = &Part<engine::Image>(*cell, "Quality")->GetNode();
        item->txtCount = &Part<engine::Text>(*cell, "Count")->GetNode();
        item->txtIndex = &Part<engine::Text>(*cell, "Number")->GetNode();
        item->selectedIcon = &Part<engine::Image>(*cell, "Selected")->GetNode();
        item->lockPanel = &Part<engine::Image>(*cell, "Lock")->GetNode();
        m_bag->slotItem = cell;
        m_bag->content = &m_content->GetNode();
        m_bag->ContentRectTransform = m_content;
        m_bag->ViewPort = m_viewport;
        support::RunFrames(1);
    }

    // Takes a position from 0, not the cell's number; a position outside the list throws from
    // at().
    BagGridItem& Cell(int position) { return *m_bag->gridList.at(position)->GetComponent<BagGridItem>(); }

    // Lists the rows that are switched on, judging each by its first cell, at r x column. With 5
    // columns row 2 is read from position 10. Each row needs at least that first cell, or at()
    // throws, so this doesn't suit a grid that stops short of its rows.
    std::vector<int> ActiveRows() {
        std::vector<int> rows;
        for (int r = 0; r < m_bag->row; ++r) {
            if (m_bag->gridList.at(static_cast<std::size_t>(r) * m_bag->column)->ActiveSelf()) {
                rows.push_back(r);
            }
        }
        return rows;
    }

    engine::Handle<BagScrollView> m_bag = m_viewport->GetNode().AddComponent<BagScrollView>();
};

TEST_F(Bag, PlacesNumberedCellsRowByRow) {
    m_bag->CreateGridsWithSize(2, 3);
    ASSERT_EQ(m_bag->gridList.size(), 6u);
    // Cells start 3 from the edge and repeat every 94 + 10 = 104. Position 4 is row 1, column 1 in
    // a grid of 3 columns: x = 3 + 104 = 107 and y = -107. Position 2 is row 0, column 2: x = 3 +
    // 2 x 104 = 211.
    EXPECT_EQ(Cell(4).GetTransform().LocalPosition(), engine::Vector3(107, -107, 0));
    EXPECT_EQ(Cell(2).GetTransform().LocalPosition(), engine::Vector3(211, -3, 0));
    EXPECT_EQ(Cell(5).index, 6);
    EXPECT_EQ(Cell(5).txtIndex->GetComponent<engine::Text>()->GetText(), "6");
    // The content is as high as the top margin and two row steps, 3 + 2 x 104 = 211.
    EXPECT_EQ(m_bag->contentHight, 211);
    EXPECT_EQ(m_content->SizeDelta().y, 211);

    // The first argument is the number of columns. The 10 new cells join the 6 already in the
    // list, which makes 16. The row count is 10 / 5 + 1 = 3, and the last row's first number is 2
    // x 5 + 1 = 11.
    m_bag->CreateGridsWithNum(5, 10);
    EXPECT_EQ(m_bag->row, 3);
    EXPECT_EQ(m_bag->lastIndex, 11);
    EXPECT_EQ(m_bag->gridList.size(), 16u);
}

// A grid that stops short of its rows leaves each later row at once; lastIndex ends at the first number of
// the last row, so a full short grid has no room for a row of its own.
TEST_F(Bag, AGridThatStopsShortGrowsNoRowBySeries) {
    m_bag->totalNum = 9;
    m_bag->CreateGrids();
    ASSERT_EQ(m_bag->gridList.size(), 9u);
    // There are 6 rows of 5 but only 9 cells. Numbering still runs on to the last row, whose first
    // number is 5 x 5 + 1 = 26.
    EXPECT_EQ(m_bag->lastIndex, 26);
    for (int p = 0; p < 9; ++p) {
        Cell(p).series = 100 + p;
    }
    // The loop above gave each cell a series, so none is free to be handed out, and the call
    // returns an empty handle and leaves both the list and the row count alone.
    EXPECT_FALSE(m_bag->AddGridBySeries(7));
    EXPECT_EQ(m_bag->gridList.size(), 9u);
    EXPECT_EQ(m_bag->row, 6);
}

TEST_F(Bag, ClipsWholeRowsAndADragOnACellScrollsWithoutAClick) {
    m_bag->CreateGrids();
    std::string heard;
    const auto note = [&heard](std::string word) {
        return [&heard, word](float, float, int, int, std::int64_t, int index,
                              engine::Handle<CSGUISlotItemBase>) {
            heard += word + std::to_string(index) + " ";
        };
    };
    m_bag->OnSlotClickDownCallback = note("down");
    m_bag->OnSlotClickUpCallback = note("up");
    m_bag->OnSlotClickCallback = note("click");

    // An offset of 208 is two row steps of 104, so rows 0 and 1 have left through the top. Row 5
    // lies below the view and is off as well.
    SetContentY(208);
    support::RunFrames(2);
    EXPECT_THAT(ActiveRows(), ElementsAre(2, 3, 4));
    EXPECT_EQ(m_bag->TopBound, 2);
    EXPECT_EQ(m_bag->BottomBound, 4);

    // The point hits the first cell of row 2, number 2 x 5 + 1 = 11. A plain click reports down,
    // up and click in that order.
    support::Click({50, 250});
    EXPECT_EQ(heard, "down11 up11 click11 ");
    heard.clear();

    // Once the press turns into a drag, the cell must report neither up nor click. The drag
    // scrolls the content instead, from 208 to beyond 250, and isScrolling is cleared when it
    // ends.
    support::Drag({50, 250}, {50, 350});
    EXPECT_EQ(heard, "down11 ");
    EXPECT_FALSE(m_bag->isScrolling);
    EXPECT_GT(m_content->AnchoredPosition().y, 250);
}

TEST_F(Bag, GrowsBySeriesAndShrinksBack) {
    m_bag->CreateGrids();
    for (int p = 0; p < 30; ++p) {
        Cell(p).series = 100 + p;
    }
    // All 30 cells are taken, so a whole row of 5 is added and its first cell, at position 30,
    // gets the series.
    const engine::Handle<engine::Node> added = m_bag->AddGridBySeries(7);
    ASSERT_EQ(m_bag->gridList.size(), 35u);
    EXPECT_EQ(added, m_bag->gridList[30]);
    EXPECT_EQ(Cell(30).series, 7);
    EXPECT_EQ(Cell(34).index, 35);
    // The row just added still has free cells, so the next call returns one of them and makes no
    // new row. That is why AddExpandRow below brings the count from 7 to 8.
    EXPECT_EQ(m_bag->AddGridBySeries(8), m_bag->gridList[31]);
    EXPECT_EQ(Cell(31).series, -1);

    m_bag->AddExpandRow(1);
    EXPECT_EQ(m_bag->row, 8);
    // Position 37 is in the eighth row, which the next call removes. Although 20 is asked for, 30
    // cells in 6 rows remain, as many as CreateGrids made.
    m_bag->SetSelectedIndex(37);
    m_bag->RemoveOtherGrids(20);
    EXPECT_EQ(m_bag->gridList.size(), 30u);
    EXPECT_EQ(m_bag->row, 6);
    // The selected cell went with the rows; selecting another must still work.
    m_bag->SetSelectedIndex(3);
    EXPECT_TRUE(Cell(3).selectedIcon->ActiveSelf());
    // So must it after a selection outside the list, before or after it.
    EXPECT_THROW(m_bag->SetSelectedIndex(-5), std::exception);
    m_bag->SetSelectedIndex(4);
    EXPECT_TRUE(Cell(4).selectedIcon->ActiveSelf());

    // Seven entries need two rows of 5, so the cells up to position 9 stay on. Those past the
    // data, such as position 9, are emptied to series -1, and the cells from position 10 are
    // switched off.
    m_bag->SetDataVisible(7, false);
    EXPECT_TRUE(Cell(6).GetNode().ActiveSelf());
    EXPECT_TRUE(Cell(9).GetNode().ActiveSelf());
    EXPECT_EQ(Cell(9).series, -1);
    EXPECT_FALSE(Cell(10).GetNode().ActiveSelf());
    EXPECT_EQ(m_bag->row, 2);
}

TEST_F(Bag, FillsACellFromABagAndLogsUnknownKeys) {
    m_bag->CreateGridsWithSize(1, 2);
    const auto prop = std::make_shared<Lua::DataProp>();
    prop->Add(Lua::DataPropKey::eItemID, 42.0);
    prop->Add(Lua::DataPropKey::eItemCount, 5.0);
    // The series needs more than 32 bits, so a narrowing anywhere between the property bag, the
    // cell and the lookup by series would show.
    prop->Add(Lua::DataPropKey::eItemSeries, std::int64_t{1} << 40);
    // A key that the cell doesn't know is logged and skipped; the known keys in the same bag still
    // take effect.
    prop->Add(1013, true);
    support::LogCapture log;
    m_bag->SetDataProp(prop, 1);

    EXPECT_EQ(Cell(1).itemId, 42);
    EXPECT_EQ(Cell(1).series, std::int64_t{1} << 40);
    EXPECT_EQ(Cell(1).txtCount->GetComponent<engine::Text>()->GetText(), "5");
    EXPECT_THAT(log.Errors(), ElementsAre("undefined key 1013"));
    EXPECT_EQ(m_bag->GetGridBySeries(std::int64_t{1} << 40), m_bag->gridList[1]);
}

// The number of rows comes from dividing by the column count, so zero has to end in an exception
// that a caller can catch; integer division by zero is undefined in C++.
TEST_F(Bag, AColumnCountOfZeroRaises) {
    EXPECT_THROW(m_bag->CreateGridsWithNum(0, 10), std::exception);
}

class ScriptedBag : public Bag, public support::LuaSandbox {};

// A script reads the bag's parts, tracks its drags and hears a cell let go.
TEST_F(ScriptedBag, AScriptTracksDragsAndHearsACellLetGo) {
    m_bag->CreateGrids();
    SetGlobal("bag", m_bag);
    SetGlobal("viewport", m_viewport);
    SetGlobal("event", engine::EventData{});
    // OnDrag alone sets isScrolling again, without a new OnBeginDrag, so the script ends with the
    // flag set. Each result is stored in a global because the flag changes with the next call.
    RunLua(R"(
        assert(bag.slotItem.Name == "Cell" and bag.ViewPort == viewport)
        heard = ""
        bag.OnSlotClickUpCallback = function(x, y, a, b, id, index, slot) heard = heard .. "up" .. index .. " " end
        bag:OnBeginDrag(event)
        began = bag.isScrolling
        bag:OnEndDrag(event)
        ended = bag.isScrolling
        bag:OnDrag(event)
        dragging = bag.isScrolling)");
    EXPECT_TRUE(Eval<bool>("began and dragging and not ended"));
    EXPECT_TRUE(m_bag->isScrolling);
    RunLua("bag.isScrolling = false  bag.ViewPort = nil");
    EXPECT_FALSE(m_bag->isScrolling);
    EXPECT_FALSE(m_bag->ViewPort);
    // The viewport is put back and isScrolling was cleared above, so that the click meets the view
    // in its normal resting state.
    m_bag->ViewPort = m_viewport;
    // The top left cell, the first of the bag.
    support::Click({50, 250});
    EXPECT_EQ(Eval<std::string>("heard"), "up1 ");
}

}  // namespace
}  // namespace CSGUI
