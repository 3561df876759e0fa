/*
 * Drives the clipping list and grid views and, at the end, the bare clipper, with items 100 high
 * in a viewport 300 high unless a test says otherwise. The tests create items, move the content by
 * hand, then run frames or force a pass. A pass switches items on or off and fills the dirty ones
 * in view through the refresh callback, which several tests record in m_filled and clear before
 * the step they measure. Content moved up by y shows the band from y to y + 300.
 */
#include <gmock/gmock.h>

#include "list_fixture.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "ui/lists/list_clipper.h"

namespace CSGUI {
namespace {

using testing::ElementsAre;

class ClippedList : public ListFixture {
protected:
    ClippedList() {
        const engine::Handle<engine::Node> item = Template({520, 100});
        item->AddComponent<CSGUIListItem>();
        m_list->ItemPrefab = {item};
        m_list->Content = m_content;
        m_list->ViewPort = m_viewport;
        support::RunFrames(1);
    }

    std::vector<int> Active() const {
        std::vector<int> active;
        for (int i = 0; i < m_list->GetItemCount(); ++i) {
            if (m_list->GetItem(i)->ActiveSelf()) {
                active.push_back(i);
            }
        }
        return active;
    }

    engine::Handle<CSGUIListView> m_list = m_viewport->GetNode().AddComponent<CSGUIListView>();
    std::vector<int> m_filled;
};

TEST_F(ClippedList, FillsDirtyItemsOnlyWhileVisible) {
    m_list->OnItemRefreshCallback = [this](engine::Handle<CSGUIListItem>, int index) {
        m_filled.push_back(index);
    };
    // The arguments are the template's index, the number of items, a scroll position that is
    // ignored when negative, and whether to lay the items out at once.
    m_list->CreateItems(0, 5, -1, true);
    EXPECT_EQ(m_content->SizeDelta().y, 500);
    support::RunFrames(1);
    // Item 3 spans 300 to 400 and just touches the viewport's lower edge, which counts as inside.
    // Item 4 starts at 400, so it stays off and dirty.
    EXPECT_THAT(m_filled, ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(Active(), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(m_list->BottomBound, 3);

    m_filled.clear();
    SetContentY(150);
    support::RunFrames(2);
    // The band is now 150 to 450. Item 0 ends at 100 and goes off, and of items 1 to 4 just item 4
    // had not been filled yet.
    EXPECT_THAT(m_filled, ElementsAre(4));
    EXPECT_THAT(Active(), ElementsAre(1, 2, 3, 4));

    m_filled.clear();
    m_list->MarkItemDirty(2);
    m_list->MarkItemDirty(0);
    m_list->RefreshVisible();
    EXPECT_THAT(m_filled, ElementsAre(2));
}

TEST_F(ClippedList, AClippedCallbackTakesOverActivation) {
    std::vector<std::pair<int, bool>> heard;
    m_list->OnItemClippedCallback = [&heard](engine::Handle<CSGUIListItem>, int index, bool inside) {
        heard.emplace_back(index, inside);
    };
    m_list->CreateItems(0, 5, -1, true);
    m_list->ForceUpdateClip();
    EXPECT_EQ(heard.size(), 5u);
    EXPECT_FALSE(heard[4].second);
    // Item 4 was reported as outside and is still active, because the list leaves the switching to
    // the callback when one is set.
    EXPECT_THAT(Active(), ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(ClippedList, RefreshingAfterRemovalStopsAtTheEndOfTheList) {
    m_list->OnItemRefreshCallback = [this](engine::Handle<CSGUIListItem>, int index) {
        m_filled.push_back(index);
    };
    m_list->CreateItems(0, 4, -1, true);
    m_list->ForceUpdateClip();
    // Removing from the end keeps the remaining indices valid. The forced pass had items 0 to 3 in
    // view, so bounds kept from it would reach past the two items left.
    m_list->RemoveItem(3, -1);
    m_list->RemoveItem(2, -1);
    m_filled.clear();
    m_list->MarkItemDirty(1);
    m_list->RefreshVisible();
    EXPECT_THAT(m_filled, ElementsAre(1));
    EXPECT_EQ(m_content->SizeDelta().y, 200);

    m_list->ClearItems();
    m_list->RefreshVisible();
    EXPECT_EQ(m_list->GetItemCount(), 0);
    EXPECT_EQ(m_scroll->VerticalPosition(), 0);
}

TEST_F(ClippedList, ACallbackMayRemoveItemsDuringThePass) {
    m_list->OnItemRefreshCallback = [this](engine::Handle<CSGUIListItem>, int index) {
        // The pass is still running when item 1 goes. Filling item 0 a second time would remove
        // another item and leave 1, so the final count of 2 also shows that it was filled once.
        if (index == 0) {
            m_list->RemoveItem(1, -1);
        }
    };
    m_list->CreateItems(0, 3, -1, true);
    support::RunFrames(2);
    EXPECT_EQ(m_list->GetItemCount(), 2);
}

TEST_F(ClippedList, PrependedItemsGoFirstAndStayWhereTheirTemplateWasUntilRepositioned) {
    m_list->ItemPrefab[0]->GetComponent<engine::RectTransform>()->SetAnchoredPosition({7, 33});
    m_list->CreateItems(0, 4, -1, true);
    // The final false skips the layout: the new item keeps the template's y of 33 and the old
    // first item its 0, until RepositionItems spreads the five from 0 down to -400. The layout
    // replaces y and leaves x at 7.
    const auto first = m_list->CreateItemPrepend(0, -1, false);
    EXPECT_EQ(m_list->GetItem(0), &first->GetNode());
    EXPECT_EQ(first->Index, 0);
    // The item that moved from position 0 to 1 reads -1, so after a prepend Index does not tell an
    // item's position in the list.
    EXPECT_EQ(m_list->GetItem(1)->GetComponent<CSGUIListItem>()->Index, -1) << "the insert argument";
    EXPECT_EQ(engine::RectTransform::Of(*m_list->GetItem(0))->AnchoredPosition(), engine::Vector2(7, 33));
    EXPECT_EQ(engine::RectTransform::Of(*m_list->GetItem(1))->AnchoredPosition(), engine::Vector2(7, 0));
    m_list->RepositionItems();
    EXPECT_EQ(engine::RectTransform::Of(*m_list->GetItem(0))->AnchoredPosition(), engine::Vector2(7, 0));
    EXPECT_EQ(engine::RectTransform::Of(*m_list->GetItem(4))->AnchoredPosition(), engine::Vector2(7, -400));

    m_list->InsertItem(engine::Clone(*m_list->ItemPrefab[0]), 2, 0.25f, true);
    EXPECT_EQ(m_list->GetItem(2)->GetComponent<CSGUIListItem>()->Index, 2);
    EXPECT_EQ(m_content->SizeDelta().y, 600);
    EXPECT_FLOAT_EQ(m_scroll->VerticalPosition(), 0.25f);
    const float content_y = m_content->AnchoredPosition().y;
    m_list->CreateItemAppend(0, -1, true);
    EXPECT_EQ(m_content->AnchoredPosition().y, content_y) << "a negative position leaves the content alone";
}

TEST_F(ClippedList, AnItemAskedForOffScreenIsMarkedToBeFilledWhenItShows) {
    m_list->OnItemRefreshCallback = [this](engine::Handle<CSGUIListItem>, int index) {
        m_filled.push_back(index);
    };
    m_list->CreateItems(0, 5, -1, true);
    const auto scroll_to = [this](float y) {
        SetContentY(y);
        support::RunFrames(2);
    };
    // Going down and back fills all five items, which leaves item 4 clean and off screen when it
    // is asked for.
    scroll_to(150);
    scroll_to(0);
    m_filled.clear();
    EXPECT_FALSE(m_list->GetActiveItem(4, false));
    scroll_to(150);
    EXPECT_TRUE(m_filled.empty()) << "a clean item is not filled again";
    scroll_to(0);
    // The item is out of view, so the result is empty with either flag; true also marks it dirty.
    EXPECT_FALSE(m_list->GetActiveItem(4, true));
    scroll_to(150);
    EXPECT_THAT(m_filled, ElementsAre(4));
    EXPECT_TRUE(m_list->GetActiveItem(4, true));
    EXPECT_FALSE(m_list->GetActiveItem(5, true));
    EXPECT_FALSE(m_list->GetActiveItem(-1, true));
}

class ScriptedClippedList : public ClippedList, public support::LuaSandbox {};

// A script gives the list its templates and makes items of the one it names; an item that the script marks
// dirty is filled again on the next pass, and one that it marks clean is not.
TEST_F(ScriptedClippedList, AScriptPicksTheTemplateAndMarksItemsDirty) {
    const engine::Handle<engine::Node> tall = Template({520, 150});
    tall->SetName("Tall");
    tall->AddComponent<CSGUIListItem>();
    SetGlobal("list", m_list);
    SetGlobal("plain", m_list->ItemPrefab[0]);
    SetGlobal("tall", tall);
    // CreateItems counts templates from 0, so 1 picks the entry that Lua reads as ItemPrefab[2].
    // The content height confirms it: 2 * 150 = 300, where the plain template would give 200.
    RunLua(R"(
        filled = ""
        list.OnItemRefreshCallback = function(item, index) filled = filled .. index .. " " end
        list.ItemPrefab = {plain, tall}
        assert(#list.ItemPrefab == 2 and list.ItemPrefab[2] == tall)
        list:CreateItems(1, 2, -1, true))");
    support::RunFrames(1);
    EXPECT_EQ(m_content->SizeDelta().y, 300);
    EXPECT_EQ(Eval<std::string>("filled"), "0 1 ");
    EXPECT_THAT(m_list->GetItem(0)->Name(), testing::StartsWith("Tall"));
    SetGlobal("first", m_list->GetItem(0)->GetComponent<CSGUIListItem>());
    SetGlobal("second", m_list->GetItem(1)->GetComponent<CSGUIListItem>());
    // Item 1 is marked by its index and then cleared through its own field, so item 0 is the one
    // left to fill.
    RunLua(R"(
        assert(not first.IsDirty)
        filled = ""
        first.IsDirty = true
        list:MarkItemDirty(1)
        second.IsDirty = false)");
    m_list->RefreshVisible();
    EXPECT_EQ(Eval<std::string>("filled"), "0 ");
}

class GridView : public ListFixture {
protected:
    GridView() {
        const engine::Handle<engine::Node> row = Template({520, 100});
        const engine::Handle<CSGUIListColumn> column = row->AddComponent<CSGUIListColumn>();
        // A row template lists its cells in its column component, and the grid numbers them as row
        // * ColumnCount + column.
        for (int i = 0; i < 3; ++i) {
            column->Cells.push_back(Part<CSGUIListItem>(*row, "Cell"));
        }
        m_grid->ColumnCount = 3;
        m_grid->ItemPrefab = {row};
        m_grid->Content = m_content;
        m_grid->ViewPort = m_viewport;
        m_grid->OnItemRefreshCallback = [this](engine::Handle<CSGUIListItem>, int index) {
            m_filled.push_back(index);
        };
        support::RunFrames(1);
    }

    engine::Handle<CSGUIGridView> m_grid = m_viewport->GetNode().AddComponent<CSGUIGridView>();
    std::vector<int> m_filled;
};

TEST_F(GridView, AddressesCellsByDataIndexAndMarksOnlyRowsOnScreen) {
    m_grid->CreateItems(0, 5, -1, true);
    support::RunFrames(1);
    EXPECT_THAT(m_filled, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));

    // Going down and back fills row 4 and leaves it clean and off screen. Cell 13 lies in that
    // row, since 13 = 4 * 3 + 1.
    SetContentY(200);
    support::RunFrames(2);
    SetContentY(0);
    support::RunFrames(2);
    EXPECT_FALSE(m_grid->GetActiveCell(13, false));

    m_filled.clear();
    // MarkCellDirty passes over a cell whose row is out of view, while GetActiveCell with true
    // marks it.
    m_grid->MarkCellDirty(13);
    EXPECT_FALSE(m_grid->GetCell(13)->IsDirty);
    EXPECT_FALSE(m_grid->GetActiveCell(13, true));
    EXPECT_TRUE(m_grid->GetCell(13)->IsDirty);
    // Cell 4 is in row 1 and in view, so the mark holds until the next pass. At 150 rows 1 to 4
    // show, and both marked cells are filled.
    m_grid->MarkCellDirty(4);
    EXPECT_FALSE(m_grid->GetCell(15));
    SetContentY(150);
    support::RunFrames(2);
    EXPECT_THAT(m_filled, ElementsAre(4, 13));
}

// A script may set any column count: data indices past the int range wrap rather than overflow.
TEST_F(GridView, HugeColumnCountsWrap) {
    m_grid->ColumnCount = 2147483647;
    m_grid->CreateItems(0, 2, -1, true);
    support::RunFrames(1);
    // Each row fills the three cells its template has, whatever the column count. Row 1 starts at
    // 2147483647, and its next two indices wrap to the lowest int and the one above it. The lowest
    // int is written as a difference because 2147483648 does not fit an int.
    EXPECT_THAT(m_filled, ElementsAre(0, 1, 2, 2147483647, -2147483647 - 1, -2147483647));
}

}  // namespace
}  // namespace CSGUI

namespace CSGUI {
namespace {

// Items of 100 at 0, -100, ... -400 (along x when horizontal; upwards from 0 when bottom-up), content at `a`,
// viewport 300.
struct ClipCase {
    bool vertical;
    bool top_down;
    float a;
    std::vector<int> inside;
};

class ClipModes : public ListFixture, public testing::WithParamInterface<ClipCase> {};

TEST_P(ClipModes, SwitchOffTheItemsOutsideTheViewport) {
    const ClipCase& c = GetParam();
    const engine::Handle<CSGUIListClipper> clipper = m_viewport->GetNode().AddComponent<CSGUIListClipper>();
    clipper->IsVertical = c.vertical;
    clipper->IsTopDown = c.top_down;
    clipper->Content = m_content;
    clipper->ViewPort = m_viewport;
    m_viewport->SetSizeDelta({300, 300});
    for (int i = 0; i < 5; ++i) {
        const auto item = TopLeftRect("Item", &m_content->GetNode(), {100, 100});
        const float at = (c.top_down ? -100.f : 100.f) * static_cast<float>(i);
        item->SetAnchoredPosition(c.vertical ? engine::Vector2{0, at} : engine::Vector2{at, 0});
        clipper->ItemList.push_back(item);
    }
    m_content->SetAnchoredPosition(c.vertical ? engine::Vector2{0, c.a} : engine::Vector2{c.a, 0});
    clipper->SetNeedUpdateClip(true);
    clipper->UpdateClip();
    std::vector<int> inside;
    for (int i = 0; i < 5; ++i) {
        if (clipper->ItemList[static_cast<std::size_t>(i)]->GetNode().ActiveSelf()) {
            inside.push_back(i);
        }
    }
    EXPECT_EQ(inside, c.inside);
    // TopBound is the first index inside, or -1 when there is none; testing for that first also
    // keeps front() off an empty vector.
    EXPECT_EQ(clipper->TopBound, c.inside.empty() ? -1 : c.inside.front());
}

// In the second case the content at 100 shows 100 to 400, so item 0 (0 to 100) and item 4 (400 to
// 500) each touch an edge and stay on.
INSTANTIATE_TEST_SUITE_P(Layouts, ClipModes,
                         testing::Values(ClipCase{true, true, 0, {0, 1, 2, 3}},
                                         // Edges that touch the viewport's count as inside.
                                         ClipCase{true, true, 100, {0, 1, 2, 3, 4}},
                                         ClipCase{true, true, 150, {1, 2, 3, 4}},
                                         ClipCase{true, false, 0, {0, 1, 2, 3}},
                                         // Nothing below the viewport counts as outside.
                                         ClipCase{true, false, -150, {0, 1, 2, 3, 4}},
                                         ClipCase{false, true, 0, {0, 1, 2, 3}},
                                         ClipCase{false, true, 250, {2, 3, 4}}));

}  // namespace
}  // namespace CSGUI
