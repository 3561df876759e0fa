#include "ui/lists/scroll_view_base.h"

#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/lists/grid_arithmetic.h"
#include "ui/script/window_lua.h"

namespace CSGUI {

REGISTER_CLASS(GridScrollView, engine::Component);
REGISTER_CLASS(BaseScrollView, GridScrollView);
REGISTER_CLASS(CSGUIScrollViewBase, GridScrollView);
REGISTER_CLASS(CSGUISimpleList, engine::Component);

void GridScrollView::Describe(engine::Type<GridScrollView>& type) {
    type.Field("slotItem", &GridScrollView::slotItem, engine::Scripted())
        .Field("content", &GridScrollView::content, engine::Scripted())
        .Field("cachRrect", &GridScrollView::cachRrect, engine::Scripted())
        .Field("row", &GridScrollView::row, engine::Scripted())
        .Field("column", &GridScrollView::column, engine::Scripted())
        .Field("spacePosX", &GridScrollView::spacePosX, engine::Scripted())
        .Field("spacePosY", &GridScrollView::spacePosY, engine::Scripted())
        .Field("itemOffsetX", &GridScrollView::itemOffsetX, engine::Scripted())
        .Field("itemOffsetY", &GridScrollView::itemOffsetY, engine::Scripted())
        .Field("itemWidth", &GridScrollView::itemWidth, engine::Scripted())
        .Field("itemHeight", &GridScrollView::itemHeight, engine::Scripted())
        .Field("widthOffset", &GridScrollView::widthOffset, engine::Scripted())
        .Field("hightOffset", &GridScrollView::hightOffset, engine::Scripted());
}

void BaseScrollView::Describe(engine::Type<BaseScrollView>& /*type*/) {}

void CSGUIScrollViewBase::Describe(engine::Type<CSGUIScrollViewBase>& /*type*/) {}

engine::Handle<engine::Node> GridScrollView::AddCell(int x, int y) {
    const engine::Handle<engine::Node> cell = engine::Clone(engine::Require(slotItem));
    cell->GetTransform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
    cell->SetParent(content, engine::Placement::KeepLocal);
    gridList.push_back(cell);
    return cell;
}

void GridScrollView::CreateGrids(int row_, int colum_, bool IsHalfAnhorX, bool IsReSetCenteLocalPos) {
    if (row_ == 0) {
        return;
    }
    row = row_;
    if (colum_ != 0) {
        column = colum_;
    }
    if (IsReSetCenteLocalPos) {
        SetContentLocalPos(0, 0, 0);
    }
    SetContentSize();
    for (int r = 0; r < row && RowsHoldCells(column); ++r) {
        for (int c = 0; c < column; ++c) {
            if (IsHalfAnhorX) {
                const int shift =
                    engine::WrappingAdd(engine::WrappingSubtract(0, contentWidth) / 2, itemWidth / 2);
                AddCell(engine::WrappingAdd(GridStep(itemOffsetX, c, spacePosX, itemWidth), shift),
                        GridRowStep(itemOffsetY, r, spacePosY, itemHeight / 2));
            } else {
                AddCell(GridStep(itemOffsetX, c, spacePosX, itemWidth),
                        GridRowStep(itemOffsetY, r, spacePosY, itemHeight));
            }
        }
    }
}

void GridScrollView::ReCreateGrids(int newRow) {
    for (int r = row; r < newRow && RowsHoldCells(column); ++r) {
        for (int c = 0; c < column; ++c) {
            AddCell(GridStep(itemOffsetX, c, spacePosX, itemWidth),
                    GridRowStep(itemOffsetY, r, spacePosY, itemHeight));
        }
    }
}

void GridScrollView::BindData(const BindDataDelegate& callback) {
    if (callback) {
        callback(gridList);
    }
}

void GridScrollView::ReMoveAllGrids() {
    for (const engine::Handle<engine::Node>& cell : Cells(gridList)) {
        if (cell && DetachesRemovedCells()) {
            cell->SetParent(nullptr);
        }
        engine::Destroy(cell);
    }
    gridList.clear();
}

void GridScrollView::SetContentSize() {
    contentWidth = engine::WrappingAdd(GridStep(itemOffsetX, column, spacePosX, itemWidth), widthOffset);
    contentHight = engine::WrappingAdd(GridStep(itemOffsetY, row, spacePosY, itemHeight), hightOffset);
    engine::Require(cachRrect).SetSizeDelta(
        {static_cast<float>(contentWidth), static_cast<float>(contentHight)});
}

void GridScrollView::SetContentLocalPos(int x, int y, int z) {
    engine::Require(cachRrect).GetTransform().SetLocalPosition(
        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
}

void CSGUISimpleList::Describe(engine::Type<CSGUISimpleList>& type) {
    type.Field("OnRefreshFun", &CSGUISimpleList::OnRefreshFun)
        .Field("winlua", &CSGUISimpleList::winlua)
        .Field("ItemPrefab", &CSGUISimpleList::ItemPrefab)
        .Field("Context", &CSGUISimpleList::Context);
}

void CSGUISimpleList::SetListData(int Count) {
    if (!ItemPrefab || !Context) {
        return;
    }
    const int count = std::max(Count, static_cast<int>(ItemCache.size()));
    for (int k = 0; k < count; ++k) {
        const auto cached = ItemCache.find(k);
        if (k < Count) {
            engine::Handle<engine::Node> item;
            if (cached != ItemCache.end()) {
                item = cached->second;
            } else {
                item = engine::Clone(*ItemPrefab);
                item->SetParent(&Context->GetNode(), engine::Placement::KeepLocal);
                ItemCache[k] = item;
            }
            engine::Require(item).SetActive(true);
            CallLuaFunc(item, k + 1, OnRefreshFun);
        } else if (cached != ItemCache.end() && cached->second) {
            cached->second->SetActive(false);
        }
    }
}

void CSGUISimpleList::SetListDataAndWinlua(int Count, engine::Handle<CSGUIWindowLua> window) {
    winlua = window;
    SetListData(Count);
}

void CSGUISimpleList::RefreshItem(int index) {
    const auto cached = ItemCache.find(index);
    if (cached != ItemCache.end()) {
        CallLuaFunc(cached->second, index, OnRefreshFun);
    }
}

void CSGUISimpleList::CallLuaFunc(const engine::Handle<engine::Node>& item, int index,
                                  const std::string& function) {
    if (!winlua || function.empty()) {
        return;
    }
    const engine::Handle<CSGUIWindowLua> window = winlua;
    if (const engine::Handle<CSGUIWindowLua> own = engine::Require(item).GetComponent<CSGUIWindowLua>()) {
        window->Call(function, own, index);
    } else {
        window->Call(function, item, index);
    }
}

}  // namespace CSGUI
