/*
 * Calls the list views from Lua, on a window whose one child node carries six components at once;
 * the fixture publishes the window and those components as Lua globals. The simple list is ready
 * for use after construction, but grid and bag have no cell template or content until WireGrids
 * sets them, so tests that expect cells from them call it first. The tests cover callbacks into
 * script functions, arithmetic at the ends of the int range, and a sweep of methods with good and
 * bad arguments.
 */
#include "../ui_fixture.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/events/event_data.h"
#include "support/engine/frames.h"
#include "ui/lists/bag_scroll_view.h"
#include "ui/lists/list_clipper.h"
#include "ui/lists/scroll_view_base.h"
#include "ui/lists/table_view.h"
#include "ui/script/window_lua.h"
#include "ui/slots/bag_grid_item.h"
#include "ui/slots/render_order.h"

namespace CSGUI {
namespace {

class ListsFromScripts : public UiFixture {
protected:
    ListsFromScripts() {
        const auto window = support::Instantiate(R"({"transform": {"type": "RectTransform"},
            "components": [{"type": "CSGUIWindowLua"}],
            "children": [{"name": "List", "transform": {"type": "RectTransform"},
                          "components": [{"type": "CSGUISimpleList"}, {"type": "BaseScrollView"},
                                         {"type": "BagScrollView"}, {"type": "CSGUIGridView"},
                                         {"type": "TableView"}, {"type": "CSGUIStarItemSlot"}]}]})",
                                                 &Layer(3));
        m_window = window->GetComponent<CSGUIWindowLua>();
        m_list = window->GetComponentInChildren<CSGUISimpleList>();
        m_list->ItemPrefab = engine::Node::CreateDormant("Item");
        m_list->Context = &m_list->GetTransform();
        SetGlobal("window", m_window);
        SetGlobal("list", m_list);
        SetGlobal("grid", window->GetComponentInChildren<BaseScrollView>());
        SetGlobal("bag", window->GetComponentInChildren<BagScrollView>());
        SetGlobal("gridview", window->GetComponentInChildren<CSGUIGridView>());
        SetGlobal("tableview", window->GetComponentInChildren<TableView>());
        SetGlobal("slot", window->GetComponentInChildren<CSGUIStarItemSlot>());
    }

    /// Gives the grid and the bag one cell template and the list's own rect as content and viewport.
    void WireGrids() {
        // One dormant cell is the template for both views. It carries a BagGridItem because clicks
        // on a bag slot arrive through that component.
        const engine::Handle<engine::Node> cell = engine::Node::CreateDormant("Cell");
        cell->AddComponent<engine::RectTransform>();
        cell->AddComponent<BagGridItem>();
        engine::Node& list = m_list->GetNode();
        m_rect = list.GetComponent<engine::RectTransform>();
        m_grid = list.GetComponent<BaseScrollView>();
        m_grid->slotItem = cell;
        m_grid->content = &list;
        m_grid->cachRrect = m_rect;
        m_bag = list.GetComponent<BagScrollView>();
        m_bag->slotItem = cell;
        m_bag->content = &list;
        m_bag->ContentRectTransform = m_rect;
        m_bag->ViewPort = m_rect;
    }

    engine::Handle<CSGUIWindowLua> m_window;
    engine::Handle<CSGUISimpleList> m_list;
    engine::Handle<engine::RectTransform> m_rect;
    engine::Handle<BaseScrollView> m_grid;
    engine::Handle<BagScrollView> m_bag;
};

TEST_F(ListsFromScripts, ASimpleListFillsItsItemsThroughTheWindowTable) {
    // BindWindow comes first, since the list reaches OnSimpleRefresh through the window's table.
    // SetListData then works with the window passed in the call before it.
    RunLua(R"(
        filled = {}
        local page = {}
        function page:OnSimpleRefresh(item, index) filled[#filled + 1] = index end
        CS.BindWindow(window, page)
        list:SetListDataAndWinlua(5, window)
        list:SetListData(3)
        list:RefreshItem(0))");
    // Filling counts from 1: 1 to 5 for the first call, 1 to 3 for the second. RefreshItem passes
    // on the 0 it was given.
    EXPECT_EQ(Eval<std::string>("table.concat(filled, ',')"), "1,2,3,4,5,1,2,3,0");
    // Going from 5 to 3 keeps all five items in the cache and switches off the last two, at 3 and
    // 4.
    EXPECT_EQ(m_list->ItemCache.size(), 5u);
    EXPECT_TRUE(m_list->ItemCache[2]->ActiveSelf());
    EXPECT_FALSE(m_list->ItemCache[3]->ActiveSelf());
    RunLua("list:SetListData(0)");
    EXPECT_FALSE(m_list->ItemCache[0]->ActiveSelf());
}

TEST_F(ListsFromScripts, GridsAndListsCallScriptFunctions) {
    WireGrids();
    const engine::Handle<engine::Node> row = engine::Node::CreateDormant("Row");
    row->AddComponent<engine::RectTransform>();
    const engine::Handle<engine::Node> row_cell = engine::Node::Create("RowCell", row);
    row_cell->AddComponent<engine::RectTransform>();
    // The row has a single cell, to match ColumnCount = 1 in the script. Data index and row index
    // are then the same, and two rows fill 0 and 1.
    row->AddComponent<CSGUIListColumn>()->Cells.push_back(row_cell->AddComponent<CSGUIListItem>());
    const engine::Handle<CSGUIGridView> rows = m_list->GetNode().GetComponent<CSGUIGridView>();
    rows->ItemPrefab = {row};
    rows->Content = m_rect;
    rows->ViewPort = m_rect;
    // Functions become callbacks in three ways: wrapped in a delegate, assigned bare, and wrapped
    // with a table as second argument, which arrives as self in filler:Fill. The clipped callback
    // has to switch items itself, because the list leaves that to it. ForceUpdateClip runs the
    // pass at once, so no frame is needed before the results are read.
    RunLua(R"(
        grid:CreateGrids(2, 3, false, false)
        grid:BindData(BaseScrollView.BindDataDelegate(function(cells) bound = #cells end))
        grid:GetAllGrid():RemoveAt(1)
        bag:CreateGridsWithSize(1, 2)
        bag.OnSlotClickCallback = function(x, y, count, id, series, index, slot)
            clicked = {index, tostring(series), slot.GameObject.Name}
        end
        gridview.ColumnCount = 1
        filled = {}
        local filler = {}
        function filler:Fill(item, index) filled[#filled + 1] = index end
        gridview.OnItemRefreshCallback = CSGUIListView.OnItemRefreshDelegate(filler.Fill, filler)
        gridview.OnItemClippedCallback = CSGUIListView.OnItemClippedDelegate(function(item, index, inside)
            item.GameObject:SetActive(inside)
        end)
        gridview:CreateItems(0, 2, -1, true)
        gridview:ForceUpdateClip())");
    // BindData hands over the cells at once, 2 * 3 = 6. RemoveAt(1) comes later and brings
    // gridList down to 5, because GetAllGrid gives access to the view's own list and not to a
    // copy.
    EXPECT_EQ(Eval<int>("bound"), 6);
    EXPECT_EQ(m_grid->gridList.size(), 5u);
    engine::EventData click;
    m_bag->gridList.at(1)->GetComponent<BagGridItem>()->OnPointerClick(click);
    // The second cell reports index 2, so slots count from 1 here, and a series of -1, as the
    // script gave it none.
    EXPECT_EQ(Eval<std::string>("table.concat(clicked, ',')"), "2,-1," + m_bag->gridList.at(1)->Name());
    EXPECT_EQ(Eval<std::string>("table.concat(filled, ',')"), "0,1");
}

// Grid sizes, gaps and counts are the scripts' to set; no value of theirs may overflow the grid arithmetic.
TEST_F(ListsFromScripts, HugeGridSizesWrapInsteadOfOverflowing) {
    WireGrids();
    // Signed overflow is undefined in C++, so sums of these values have to wrap: 2147483647 +
    // 2147483647 comes to -2. The last line expects SetUnLockGrid to raise a script error for the
    // lowest int; pcall takes the function and the bag separately because a colon call is not a
    // value.
    RunLua(R"(
        for _, view in ipairs({grid, bag}) do
            view.itemWidth, view.itemHeight = 2147483647, 2147483647
            view.spacePosX, view.spacePosY = 2147483647, 2147483647
            view.itemOffsetX, view.itemOffsetY = -2147483648, -2147483648
        end
        grid:CreateGrids(2, 2, true, false)
        grid:ReCreateGrids(3)
        bag:CreateGridsWithSize(3, 2)
        bag:AddExpandRow(2147483647)
        bag:CreateGridsWithNum(1, 2147483647)
        bag.row, bag.column = 3, 2147483647
        bag.NeedUpdateClip = true
        bag:RemoveOtherGrids(1)
        assert(not pcall(bag.SetUnLockGrid, bag, -2147483648, -2147483648)))");
    // Frames run with NeedUpdateClip set, so that the work done per frame meets the extreme sizes
    // too.
    support::RunFrames(2);
    // The grid goes from 2 * 2 = 4 cells to 3 rows, which adds 2. The bag starts with 3 * 2 = 6
    // and has as many after the calls that follow.
    EXPECT_EQ(m_grid->gridList.size(), 6u);
    EXPECT_EQ(m_bag->gridList.size(), 6u);
}

// Row and column counts that scripts set: rows without a cell are not walked, and a row far below the first
// wraps its position instead of overflowing.
TEST_F(ListsFromScripts, ExtremeRowsAndColumnsEndAtOnce) {
    WireGrids();
    // A case holds a name, the number of new cells expected and a call. New cells are counted as a
    // difference over both views, since earlier cases may have left some. The limit of one second
    // of processor time fails a loop that steps through two billion empty rows. ReCreateGrids
    // takes a target row and AddExpandRow a number to add: from -2147483648, a target of
    // -2147483647 and an added 1 both make one row.
    RunLua(R"(
        local cases = {
            {"empty rows appended past the wrap", 0, function()
                bag.column = 0
                bag:AddExpandRow(2147483647)
                bag:AddExpandRow(-2147483648)
            end},
            {"a bag of rows without columns", 0, function() bag:CreateGridsWithSize(2147483647, 0) end},
            {"a grid of rows with a negative column count", 0, function()
                grid:CreateGrids(2147483647, -1, false, false)
            end},
            {"rows without columns added from the lowest row", 0, function()
                grid.row, grid.column = -2147483648, 0
                grid:ReCreateGrids(2147483647)
            end},
            {"a grid row at the lowest number", 1, function()
                grid.row, grid.column = -2147483648, 1
                grid:ReCreateGrids(-2147483647)
            end},
            {"a bag row at the lowest number", 1, function()
                bag.row, bag.column = -2147483648, 1
                bag:AddExpandRow(1)
            end},
        }
        for _, case in ipairs(cases) do
            local name, cells, call = case[1], case[2], case[3]
            local before = grid:GetAllGrid().Count + bag:GetAllGrid().Count
            local started = os.clock()
            call()
            assert(os.clock() - started < 1, name)
            local made = grid:GetAllGrid().Count + bag:GetAllGrid().Count - before
            assert(made == cells, name .. ": " .. made)
        end)");
}

// Whatever a script passes, a call ends normally or with a script error, and the stack stays level.
TEST_F(ListsFromScripts, BadArgumentsGiveScriptErrorsNotCrashes) {
    // The next script uses args and call_all without defining them, so this one has to run before
    // it.
    RunLua(support::kCallAllMethods);
    // args(nil) stands in for {nil}, whose length is 0 in Lua, so that the nil is not lost. The
    // lists mix missing, surplus, mistyped, extreme, not-a-number and destroyed values. Those that
    // begin with 2147483647 are left out of small, which the second round uses again. sweep is a
    // global for that reason: locals end with their chunk.
    RunLua(R"(
        local arguments = {args(nil), {-1}, {0}, {1}, {2147483647}, {-2147483648}, {"x"}, {{}}, {0, 0},
                           {-1, -1, -1, -1}, {1, "x", true, {}}, {0, 0, false, false}, {2, 3, true, true},
                           {0, 2147483647, -2147483648, 2147483647, -2147483648}, {-1, 1e300, -1e300, 0 / 0},
                           {0, "x", "y"}, {-1, true, false}, {2147483647, 0, true, 0},
                           {destroyed_node, destroyed_transform}}
        local methods = {
            grid = {"CreateGrids", "ReCreateGrids", "BindData", "GetAllGrid", "ReMoveAllGrids", "SetContentSize",
                    "SetContentLocalPos"},
            bag = {"CreateGrids", "CreateGridsWithSize", "CreateGridsWithNum", "AddExpandRow", "AddGridBySeries",
                   "RemoveOtherGrids", "SetDataVisible", "Autolayout", "GetAllGrid", "CheckItems",
                   "GetGridByIndex", "GetGridBySeries", "GetFirstEmptyGrid", "SetUnLockGrid", "SetLockAll",
                   "SetItemCount", "SetSelectedIndex", "ClearGridBySeries", "ClearAllGrids",
                   "SetItemCountByIndex", "SetItemIconByIndex", "SetItemLockByIndex", "SetIconQualityByIndex",
                   "SetItemLockTextByIndex", "SetItemUpFlagByIndex", "SetItemNewFlagByIndex",
                   "SetItemGlyphkitText", "SetDataProp"},
            gridview = {"CreateItemAppend", "CreateItemPrepend", "CreateItems", "InsertItem", "RemoveItem",
                        "ClearItems", "SetScrollRectPosition", "GetItem", "GetActiveItem", "MarkItemDirty",
                        "GetItemCount", "RepositionItems", "ForceUpdateClip", "GetCell", "GetActiveCell",
                        "MarkCellDirty", "RefreshVisible", "OnItemClipped", "OnItemRefresh"},
            tableview = {"InitTableView", "InitList", "ReLoad", "SetDataCount", "AddItem", "DelItem", "IndexOf"},
            slot = {"SetItemID", "SetSeries", "SetIdex", "SetIndexText", "SetIconActive", "SetIcon",
                    "SetIconNativeSize", "SetIconQuality", "SetIconPrefix", "SetActiveIconPrefix",
                    "SetActiveSelectedIcon", "SetItemCount", "SetItemCountString", "SetItemCountColor",
                    "SetIconGray", "SetClickDownEvent", "SetClickUpEvent", "SetClickEvent", "ClearItem",
                    "SetQualityIcon", "SetIsLock", "SetLockText", "SetItemName", "SetUpIconActive",
                    "SetBindIconActive", "SetNewFlag", "SetStarlabel", "InitStarItem"},
        }
        local rect = GameObject.New("Rect"):AddComponent("RectTransform")
        samples.RectTransform, samples.CSGUIWindowLua, samples.GameObject = rect, window, rect.GameObject
        local objects = {grid = grid, bag = bag, gridview = gridview, tableview = tableview, slot = slot}
        call_all(methods, objects, arguments)
        -- The simple list keeps every item it was asked for, so its counts stay small.
        local small = {}
        for _, list in ipairs(arguments) do
            if list[1] ~= 2147483647 then small[#small + 1] = list end
        end
        extremes = {0, -1, -2147483648}
        call_all({list = {"SetListData", "SetListDataAndWinlua", "RefreshItem"}}, {list = list}, small)
        sweep = {methods = {grid = methods.grid, bag = methods.bag}, objects = {grid = grid, bag = bag},
                 arguments = small}
        for _, call in ipairs({function() SortOrderedRenderAgent.SetRoot(nil) end,
                               function() SortOrderedRenderAgent.ReorderAll() end,
                               function() bag.column = 0; bag:SetDataVisible(3, true) end}) do
            calls = calls + 1
            if not pcall(call) then failures = failures + 1 end
        end)");
    // At least one call has to have been refused; with none, the sweep would not show that errors
    // reach the script.
    EXPECT_GT(Eval<int>("failures"), 0);
    EXPECT_EQ(Lua().StackHeight(), 0);
    support::RunFrames(3);

    // Again with cell templates, so that the grids build cells; a count the scripts ask for is built, so the
    // counts stay small.
    WireGrids();
    // Starting from 2 by 3 gives the calls rows and columns to work on. built keeps the largest
    // count seen and not the last, because a method such as ReMoveAllGrids empties its view again
    // and pairs visits the two views in no fixed order.
    RunLua(R"(
        for _, view in ipairs({grid, bag}) do view.row, view.column = 2, 3 end
        built = 0
        local cells = {grid = grid, bag = bag}
        for object_name, names in pairs(sweep.methods) do
            local object = cells[object_name]
            for _, name in ipairs(names) do
                call_each(object_name .. ":" .. name, object[name], {object}, sweep.arguments)
                built = math.max(built, object:GetAllGrid().Count)
            end
        end)");
    // Zero would mean that the second round built no cell and met the same bare views as the
    // first.
    EXPECT_GT(Eval<int>("built"), 0);
    EXPECT_EQ(Lua().StackHeight(), 0);
    support::RunFrames(3);
}

}  // namespace
}  // namespace CSGUI
