/*
 * Tests scroll rects, their scrollbars and the recycling list built on them, with drags, direct
 * calls and scripts. Normalized positions run from 0 at the bottom to 1 at the top, and the
 * content's height minus the viewport's is the distance between them. Rows serves as the list's
 * data source, while two small components count or record what reaches them. Several tests ask for
 * exact equality, since a list that rests slightly off its end would report the wrong position.
 */
#include "controls_fixture.h"
#include "engine/canvas/controls/scrolling/recycling_list.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/controls/scrolling/scrollbar.h"
#include "engine/canvas/events/handlers.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/scene/types/type.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

using namespace support;
using Scrolling = ControlsFixture;

// A list source with rows 50 high, so row n starts at 50n. It passes its one row to the list as
// the pattern, and the list decides whether a cell can be used again.
struct Rows : Object, ListDelegate {
    int GetNumberOfCells(RecyclingList&) override { return count; }
    float GetCellViewSize(RecyclingList&, int) override { return 50; }
    Handle<CellView> GetCellView(RecyclingList& list, int, int) override { return list.GetCellView(row); }

    int count = 0;
    Handle<CellView> row;
};

/// Hears what reaches the control beside it.
struct PressWitness : Component, PointerDownHandler, PointerUpHandler {
    void OnPointerDown(EventData&) override { heard += "down "; }
    void OnPointerUp(EventData&) override { heard += "up "; }

    std::string heard;
};
REGISTER_CLASS(PressWitness, Component);

/// Counts how often the list asks it to show its data again.
struct CountingCell : CellView {
    void RefreshCellView() override { ++refreshes; }

    int refreshes = 0;
};
REGISTER_CLASS(CountingCell, CellView);

TEST_F(Scrolling, ADragFromAButtonScrollsAndDoesNotClick) {
    const auto scroll = AddControl<ScrollRect>({0, 100, 200, 300});
    // The mask also keeps clicks off content scrolled out of view, which the second half of the
    // test depends on.
    scroll->GetNode().AddComponent<RectMask>();
    const auto content = Add({0, -700, 200, 1000}, scroll);
    const auto button = AddControl<Button>({0, 800, 200, 50}, content);
    const auto bar = AddControl<Scrollbar>({200, 100, 20, 300});
    button->Clicked().Add(Note("click"));
    const auto witness = button->GetNode().AddComponent<PressWitness>();
    scroll->SetContent(content->GetRectTransform());
    scroll->SetScrollbar(RectAxis::Vertical, bar);
    scroll->SetInertia(false);
    EXPECT_EQ(scroll->VerticalPosition(), 1);

    // The content is 1000 high in a viewport of 300, so 700 can be scrolled. Of the 360 pixels
    // dragged the first 10 go to the drag threshold, and the other 350 are half the way.
    Drag(button, Spot(button).pixel + Vector2(0, 360));
    EXPECT_NEAR(scroll->VerticalPosition(), 0.5f, 1e-3f);
    EXPECT_NEAR(bar->GetValue(), 0.5f, 1e-3f);
    EXPECT_EQ(witness->heard, "down up ");
    // The button has moved up out of the masked area, so the click reaches neither it nor the
    // witness. Setting the bar to 1 scrolls it back and the click works again.
    Click(button);
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(witness->heard, "down up ");

    bar->SetValue(1);
    Click(button);
    EXPECT_EQ(Heard(), "click ");
}

TEST_F(Scrolling, AnElasticPullPassesTheEndAndSettlesExactlyOnIt) {
    const auto scroll = AddControl<ScrollRect>({0, 100, 200, 300});
    const auto content = Add({0, -700, 200, 1000}, scroll);
    scroll->SetContent(content->GetRectTransform());
    scroll->SetMovement(ScrollMovement::Elastic);
    scroll->SetInertia(false);
    std::vector<float> reported;
    scroll->ValueChanged().Add([&reported](Vector2 position) { reported.push_back(position.y); });
    const struct {
        float start;
        float pull;
    } cases[] = {{0, 200}, {1, -200}};
    // At 0 a pull upwards passes the bottom end, and at 1 a pull downwards passes the top.
    for (const auto& [start, pull] : cases) {
        scroll->SetVerticalPosition(start);
        Drag({100, 250}, {100, 250 + pull});
        EXPECT_TRUE(scroll->VerticalPosition() < 0 || scroll->VerticalPosition() > 1) << start;
        RunFor(3);
        EXPECT_EQ(scroll->VerticalPosition(), start);
    }

    // Code that moves the content by itself is heard too.
    reported.clear();
    // The last case left the content at 1. Moving it up by 70 of the 700 gives 0.9, reported once.
    content->GetRectTransform().SetAnchoredPosition(content->GetRectTransform().AnchoredPosition() +
                                                    Vector2(0, 70));
    RunFrames();
    ASSERT_EQ(reported.size(), 1U);
    EXPECT_NEAR(reported[0], 0.9f, 1e-4f);
}

TEST_F(Scrolling, AListRecyclesJumpsAndRestsExactlyAtItsEnd) {
    // The large count makes the content 5,000,000 high, where neighbouring float values are 0.5
    // apart, so coming to rest exactly at the end is harder than with 100 rows.
    for (const int count : {100, 100'000}) {
        SCOPED_TRACE(count);
        Rows rows;
        rows.count = count;
        rows.row = AddControl<CellView>({});
        const auto list = AddControl<RecyclingList>({0, 0, 200, 300});
        list->SetDelegate(rows);
        list->JumpToDataIndex(40, {.ease = 4, .seconds = 0.3f, .completed = Note("jumped")});
        RunFor(0.5);
        // Row 40 starts at 40 times 50. The viewport shows 2000 to 2300, rows 40 to 45; row 46
        // starts right at the edge and has no cell.
        EXPECT_EQ(list->ScrollPosition(), 2000);
        EXPECT_EQ(list->GetCellViewAtDataIndex(45)->dataIndex, 45);
        EXPECT_FALSE(list->GetCellViewAtDataIndex(46));

        list->ReloadData(1);
        // Added after the reload, so it hears just the drag. Scrolling starts from exactly 0, is
        // pulled past the end, and must be back at exactly 0 when the stop is reported.
        list->ScrollingChanged().Add([this](RecyclingList& self, bool scrolling) {
            Note("{0}:{1}")(scrolling, self.GetScrollRect().VerticalPosition() == 0);
        });
        Drag({100, 50}, {100, 250});
        EXPECT_LT(list->GetScrollRect().VerticalPosition(), 0);
        RunFor(2);
        EXPECT_EQ(Heard(), "jumped True:True False:True ");
        // The same small bound holds for both counts, so cells are made for what is in view and
        // not for the data.
        EXPECT_LE(list->GetScrollRect().Content()->ChildCount(), 7);
        // Rows ends with this pass of the loop, but the list belongs to the canvas and would
        // outlive its delegate.
        DestroyNow(list->GetNode());
    }
}

// A script moves a scroll rect by each of its positions and stops it; the content goes where it says.
TEST_F(Scrolling, AScriptMovesTheContentByEachPositionAndStopsIt) {
    const auto scroll = AddControl<ScrollRect>({0, 100, 200, 300});
    const auto content = Add({0, -700, 400, 1000}, scroll);
    scroll->SetContent(content->GetRectTransform());
    LuaSandbox lua;
    lua.SetGlobal("scroll", scroll);
    // The content is larger than the viewport both ways, so both positions can be set. Clamped
    // movement is number 2 for scripts.
    lua.RunLua(R"(
        assert(scroll.Viewport == scroll.Transform)
        scroll.Movement, scroll.Inertia = 2, true
        scroll.HorizontalPosition = 1
        scroll.VerticalPosition = 0.5
        across, down = scroll.HorizontalPosition, scroll.VerticalPosition
        scroll.Velocity = {x = 0, y = 300})");
    EXPECT_EQ(scroll->Movement(), ScrollMovement::Clamped);
    EXPECT_TRUE(scroll->HasInertia());
    EXPECT_FLOAT_EQ(scroll->HorizontalPosition(), 1);
    EXPECT_NEAR(scroll->VerticalPosition(), 0.5f, 1e-4f);
    EXPECT_NEAR(lua.Eval<float>("down"), 0.5f, 1e-4f);
    EXPECT_EQ(scroll->Velocity(), Vector2(0, 300));
    lua.RunLua("scroll:StopMovement()");
    EXPECT_EQ(scroll->Velocity(), Vector2(0, 0));
    // Inertia is on, so a velocity left over would move the content in this frame; the position
    // must hold.
    RunFrames();
    EXPECT_NEAR(scroll->VerticalPosition(), 0.5f, 1e-4f);
    lua.RunLua("scroll.NormalizedPosition = {x = 0, y = 1}");
    EXPECT_EQ(scroll->NormalizedPosition(), Vector2(0, 1));
    EXPECT_TRUE(
        lua.Eval<bool>("scroll.Movement == 2 and scroll.Inertia and scroll.NormalizedPosition.y == 1 and "
                       "scroll.Velocity.y == 0"));
}

// A script reads a recycling list's cells and scrolls it by position.
TEST_F(Scrolling, AScriptReadsARecyclingListAndScrollsItByPosition) {
    Rows rows;
    rows.count = 100;
    rows.row = AddControl<CountingCell>({});
    rows.row->cellIdentifier = "row";
    const auto list = AddControl<RecyclingList>({0, 0, 200, 300});
    list->SetDelegate(rows);
    RunFrames();
    LuaSandbox lua;
    lua.SetGlobal("list", list);
    lua.RunLua(R"(
        range = list.ScrollRange
        list.ScrollPosition = 2000
        at = list.ScrollPosition
        index = list:GetCellViewIndexAtPosition(2010)
        local cell = list:GetCellViewAtDataIndex(41)
        data, number, kind = cell.dataIndex, cell.cellIndex, cell.cellIdentifier
        jumping = list.IsJumping)");
    // A hundred rows of 50 less the 300 in view.
    EXPECT_EQ(lua.Eval<float>("range"), 100 * 50 - 300);
    EXPECT_EQ(lua.Eval<float>("at"), 2000);
    EXPECT_EQ(list->ScrollPosition(), 2000);
    // 2010 lies in the row that starts at 2000, which is row 40.
    EXPECT_EQ(lua.Eval<int>("index"), 40);
    EXPECT_EQ(lua.Eval<std::string>("data .. '/' .. number .. '/' .. kind"), "41/41/row");
    EXPECT_FALSE(lua.Eval<bool>("jumping"));
    EXPECT_EQ(lua.Eval<int>("list.CellCount"), list->CellCount());
    EXPECT_GT(list->CellCount(), 0);

    const auto refreshes = [&] {
        int total = 0;
        for (const Handle<CountingCell>& cell : list->GetNode().GetComponentsInChildren<CountingCell>()) {
            total += cell->refreshes;
        }
        return total;
    };
    // Cells may have been refreshed already, so the total is compared with an earlier one and not
    // with zero.
    const int before = refreshes();
    lua.RunLua("list:RefreshActiveCellViews()");
    EXPECT_GT(refreshes(), before);
    // The argument is where the list should stand after reloading, from 0 at its start to 1 at its
    // end.
    lua.RunLua("list:ReloadData(1)");
    EXPECT_EQ(list->ScrollPosition(), list->ScrollRange());
}

}  // namespace
}  // namespace engine
