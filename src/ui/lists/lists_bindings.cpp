#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/rect_transform.h"
#include "engine/lua/bindings.h"
#include "engine/render/sprites/sprite.h"
#include "script/calls/data_prop.h"
#include "ui/lists/bag_scroll_view.h"
#include "ui/lists/combo_scroll_view.h"
#include "ui/lists/list_clipper.h"
#include "ui/lists/scroll_view_base.h"
#include "ui/lists/table_view.h"
#include "ui/script/window_lua.h"
#include "ui/slots/bag_grid_item.h"

namespace CSGUI {

LUA_BINDINGS(lua) {
    using Grid = BaseScrollView;
    lua.Class<Grid, engine::Component>("BaseScrollView")
        .DescribedFields<GridScrollView>()
        .DelegateType<void(const Grid::Cells&)>("BindDataDelegate")
        .Method("CreateGrids", &Grid::CreateGrids)
        .Method("ReCreateGrids", &Grid::ReCreateGrids)
        .Method("BindData", &Grid::BindData)
        .Method("GetAllGrid", [](Grid& self) { return engine::lua::ListOf(self, self.gridList); })
        .Method("ReMoveAllGrids", &Grid::ReMoveAllGrids)
        .Method("SetContentSize", &Grid::SetContentSize)
        .Method("SetContentLocalPos", &Grid::SetContentLocalPos)
        .Method("OnBeginDrag", &Grid::OnBeginDrag)
        .Method("OnEndDrag", &Grid::OnEndDrag)
        .Method("OnDrag", &Grid::OnDrag)
        .Field("isScrolling", &Grid::isScrolling)
        .Field("contentWidth", &Grid::contentWidth)
        .Field("contentHight", &Grid::contentHight)
        .ListField("gridList", &Grid::gridList);

    // Scripts reach the combo view through the grid's members only.
    lua.Class<CSGUIComboScrollView, Grid>("CSGUIComboScrollView");
    using Main = CSGUIComboMainItem;
    lua.Class<Main, CSGUIWidgetBase>("CSGUIComboMainItem")
        .Property("Index", &Main::Index, &Main::SetIndex)
        .Property("MainId", &Main::MainId)
        .Property("addExpandColumCount", &Main::addExpandColumCount)
        .Method("SetAddExpandColumCount", &Main::SetAddExpandColumCount)
        .Field("isExpanded", &Main::isExpanded);
    using Sub = CSGUIComboSubItem;
    lua.Class<Sub, CSGUIWidgetBase>("CSGUIComboSubItem")
        .Property("Index", &Sub::Index, &Sub::SetIndex)
        .Property("Mainindex", &Sub::Mainindex, &Sub::SetMainIndex)
        .Property("SubId", &Sub::SubId);

    lua.Class<CSGUISimpleList, engine::Component>("CSGUISimpleList")
        .Method("SetListData", &CSGUISimpleList::SetListData)
        .Method("SetListDataAndWinlua", &CSGUISimpleList::SetListDataAndWinlua)
        .Method("RefreshItem", &CSGUISimpleList::RefreshItem);

    using Bag = BagScrollView;
    lua.Class<Bag, engine::Component>("BagScrollView")
        .DescribedFields()
        .Method("CreateGrids", &Bag::CreateGrids)
        .Method("CreateGridsWithSize", &Bag::CreateGridsWithSize)
        .Method("CreateGridsWithNum", &Bag::CreateGridsWithNum)
        .Method("AddExpandRow", &Bag::AddExpandRow)
        .Method("AddGridBySeries", &Bag::AddGridBySeries)
        .Method("RemoveOtherGrids", &Bag::RemoveOtherGrids)
        .Method("SetDataVisible", &Bag::SetDataVisible)
        .Method("Autolayout", &Bag::Autolayout)
        .Method("GetAllGrid", [](Bag& self) { return engine::lua::ListOf(self, self.gridList); })
        .Method("CheckItems", &Bag::CheckItems)
        .Method("GetGridByIndex", &Bag::GetGridByIndex)
        .Method("GetGridBySeries", &Bag::GetGridBySeries)
        .Method("GetFirstEmptyGrid", &Bag::GetFirstEmptyGrid)
        .Method("SetUnLockGrid", [](Bag& self, int end) { self.SetUnLockGrid(end); })
        .Method("SetUnLockGrid", [](Bag& self, int start, int end) { self.SetUnLockGrid(start, end); })
        .Method("SetLockAll", &Bag::SetLockAll)
        .Method("SetItemCount", &Bag::SetItemCount)
        .Method("SetSelectedIndex", &Bag::SetSelectedIndex)
        .Method("ClearGridBySeries", &Bag::ClearGridBySeries)
        .Method("ClearAllGrids", &Bag::ClearAllGrids)
        .Method("SetItemCountByIndex", &Bag::SetItemCountByIndex)
        .Method("SetItemIconByIndex", &Bag::SetItemIconByIndex)
        .Method("SetItemLockByIndex", &Bag::SetItemLockByIndex)
        .Method("SetIconQualityByIndex", &Bag::SetIconQualityByIndex)
        .Method("SetItemLockTextByIndex", &Bag::SetItemLockTextByIndex)
        .Method("SetItemUpFlagByIndex", &Bag::SetItemUpFlagByIndex)
        .Method("SetItemNewFlagByIndex", &Bag::SetItemNewFlagByIndex)
        .Method("SetItemGlyphkitText", &Bag::SetItemGlyphkitText)
        .Method("SetDataProp", &Bag::SetDataProp)
        .Method("OnBeginDrag", &Bag::OnBeginDrag)
        .Method("OnEndDrag", &Bag::OnEndDrag)
        .Method("OnDrag", &Bag::OnDrag)
        .Field("OnSlotClickDownCallback", &Bag::OnSlotClickDownCallback)
        .Field("OnSlotClickUpCallback", &Bag::OnSlotClickUpCallback)
        .Field("OnSlotClickCallback", &Bag::OnSlotClickCallback)
        .Field("isScrolling", &Bag::isScrolling)
        .Field("NeedUpdateClip", &Bag::NeedUpdateClip);

    lua.Class<CSGUIListClipper, engine::Component>("CSGUIListClipper")
        .DescribedFields()
        .Method("RefreshVisible", &CSGUIListClipper::RefreshVisible)
        .Method("OnItemClipped", &CSGUIListClipper::OnItemClipped)
        .Method("OnItemRefresh", &CSGUIListClipper::OnItemRefresh)
        .Property("NeedUpdateClip", &CSGUIListClipper::NeedUpdateClip, &CSGUIListClipper::SetNeedUpdateClip);
    using View = CSGUIListView;
    lua.Class<View, CSGUIListClipper>("CSGUIListView")
        .DescribedFields()
        .DelegateType<void(engine::Handle<CSGUIListItem>, int, bool)>("OnItemClippedDelegate")
        .DelegateType<void(engine::Handle<CSGUIListItem>, int)>("OnItemRefreshDelegate")
        .Method("CreateItemAppend", &View::CreateItemAppend)
        .Method("CreateItemPrepend", &View::CreateItemPrepend)
        .Method("CreateItems", &View::CreateItems)
        .Method("InsertItem", &View::InsertItem)
        .Method("RemoveItem", &View::RemoveItem)
        .Method("ClearItems", &View::ClearItems)
        .Method("SetScrollRectPosition", &View::SetScrollRectPosition)
        .Method("GetItem", &View::GetItem)
        .Method("GetActiveItem", &View::GetActiveItem)
        .Method("MarkItemDirty", &View::MarkItemDirty)
        .Method("GetItemCount", &View::GetItemCount)
        .Method("RepositionItems", &View::RepositionItems)
        .Method("ForceUpdateClip", &View::ForceUpdateClip)
        .Field("ScrollRect", &View::ScrollRect)
        .Field("OnItemClippedCallback", &View::OnItemClippedCallback)
        .Field("OnItemRefreshCallback", &View::OnItemRefreshCallback);
    lua.Class<CSGUIGridView, View>("CSGUIGridView")
        .DescribedFields()
        .Method("GetCell", &CSGUIGridView::GetCell)
        .Method("GetActiveCell", &CSGUIGridView::GetActiveCell)
        .Method("MarkCellDirty", &CSGUIGridView::MarkCellDirty);
    lua.Class<CSGUIListItem, CSGUIWidgetBase>("CSGUIListItem").DescribedFields();
    lua.Class<CSGUIListColumn, CSGUIListItem>("CSGUIListColumn").Method("GetItem", &CSGUIListColumn::GetItem);

    lua.Class<TableView, engine::Component>("TableView")
        .DescribedFields()
        .Constant("Horizontal", TableView::Horizontal)
        .Constant("Vertical", TableView::Vertical)
        .Method("InitTableView", &TableView::InitTableView)
        .Method("InitList", &TableView::InitList)
        .Method("ReLoad", &TableView::ReLoad)
        .Method("SetDataCount", &TableView::SetDataCount)
        .Method("AddItem", &TableView::AddItem)
        .Method("DelItem", &TableView::DelItem)
        .Method("IndexOf", &TableView::IndexOf)
        .Field("SetItemCall", &TableView::SetItemCall);
    lua.Class<TableViewItem, engine::Component>("TableViewItem")
        .Property("Index", &TableViewItem::Index, &TableViewItem::SetIndex);
    lua.Class<Tabber, engine::Component>("Tabber")
        .DescribedFields()
        .Method("AddBtn", &Tabber::AddBtn)
        .Method("FocusOn", &Tabber::FocusOn)
        .Method("SetHightLight", &Tabber::SetHightLight)
        .Field("SetBtnCall", &Tabber::SetBtnCall)
        .Field("curObj", &Tabber::curObj);
    lua.Class<ShowData, engine::Component>("ShowData").DescribedFields();
}

}  // namespace CSGUI
