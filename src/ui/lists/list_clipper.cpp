/*
 * Keeps only the items inside a scroll view's viewport active and fills their contents on demand.
 * Scrolling and repositioning merely set mNeedUpdateClip; the next UpdateClip tests each item,
 * records the first and last visible index and passes the result to OnItemClipped. The list view
 * adds creation, removal and stacking of items, and calls the refresh callback for items that are
 * both visible and dirty. The grid view treats each list item as a row of ColumnCount cells and
 * translates between data indexes and row and cell.
 */
#include "ui/lists/list_clipper.h"

#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/controls/scrolling/scrollbar.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIListItem, CSGUIWidgetBase);
REGISTER_CLASS(CSGUIListColumn, CSGUIListItem);
REGISTER_CLASS(CSGUIListClipper, engine::Component);
REGISTER_CLASS(CSGUIListView, CSGUIListClipper);
REGISTER_CLASS(CSGUIGridView, CSGUIListView);

namespace {

// Gives a null item for an empty rect handle, so callers test the item before they touch its flag.
engine::Handle<CSGUIListItem> ItemOf(const engine::Handle<engine::RectTransform>& rect) {
    return rect ? rect->GetNode().GetComponent<CSGUIListItem>() : nullptr;
}

}  // namespace

void CSGUIListItem::Describe(engine::Type<CSGUIListItem>& type) {
    type.Field("IsDirty", &CSGUIListItem::IsDirty, engine::Scripted())
        .Field("Index", &CSGUIListItem::Index, engine::Scripted());
}

void CSGUIListColumn::Describe(engine::Type<CSGUIListColumn>& type) {
    type.Field("Cells", &CSGUIListColumn::Cells);
}

void CSGUIListClipper::Describe(engine::Type<CSGUIListClipper>& type) {
    type.Field("ViewPort", &CSGUIListClipper::ViewPort, engine::Scripted())
        .Field("Content", &CSGUIListClipper::Content, engine::Scripted())
        .Field("ItemList", &CSGUIListClipper::ItemList)
        .Field("IsVertical", &CSGUIListClipper::IsVertical)
        .Field("IsTopDown", &CSGUIListClipper::IsTopDown);
}

void CSGUIListClipper::UpdateClip() {
    if (mNeedUpdateClip) {
        // Cleared before the pass, so a callback that moves or adds items during Clip can request
        // another pass without having its request wiped.
        mNeedUpdateClip = false;
        Clip();
    }
}

// The parameter a is the content's position along the scroll axis; adding it to an item's own
// position gives the place relative to the view. An item that just touches an edge still counts as
// inside.
bool CSGUIListClipper::IsInside(const engine::RectTransform& item, float a,
                                const engine::RectTransform& view) const {
    if (!IsVertical) {
        const float c = item.AnchoredPosition().x;
        // The view spans from minus its width to 0, and an item extends left from its position,
        // matching RepositionHorizontal. With a width of 300, an item at -350 is outside while a
        // is 0 and inside once a is 100.
        return !(a + c - item.Size().x > 0 || a + c < -view.SizeDelta().x);
    }
    const float b = item.AnchoredPosition().y;
    const float h = item.Size().y;
    const float height = view.Size().y;
    if (IsTopDown) {
        // The view spans from 0 down to -height. With height 500, an item 100 high at -550 is
        // hidden while a is 0, visible at 100 (-450), and hidden again at 700, where its lower
        // edge reaches 50.
        return !(a + b - h > 0 || a + b < -height);
    }
    return !(a + b > height || a + b + h < a);
}

void CSGUIListClipper::Clip() {
    // Stays -1 if nothing is visible, which RefreshVisible reads as no known range.
    TopBound = -1;
    BottomBound = -1;
    const engine::RectTransform& content = engine::Require(Content);
    const engine::RectTransform& view = engine::Require(ViewPort);
    const float a = IsVertical ? content.AnchoredPosition().y : content.AnchoredPosition().x;
    // Callbacks may add or remove items, so the pass walks the list as it was.
    const std::vector<engine::Handle<engine::RectTransform>> items = ItemList;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const engine::Handle<engine::RectTransform>& item = items[static_cast<std::size_t>(i)];
        // A null entry is skipped but still uses up its index, so the indexes passed on match
        // positions in the list.
        if (!item) {
            continue;
        }
        const bool inside = IsInside(*item, a, view);
        if (inside) {
            // The walk goes upwards, so the first hit fixes the top and each later hit pushes the
            // bottom further.
            if (TopBound < 0) {
                TopBound = i;
            }
            if (i > BottomBound) {
                BottomBound = i;
            }
        }
        // Called for hidden items too and on every pass, even when the result has not changed, so
        // overrides must tolerate repeats.
        OnItemClipped(item, i, inside);
    }
}

void CSGUIListClipper::RefreshVisible() {
    // Without a known range a pass is run on the spot. That pass may already refresh dirty items;
    // their cleared flags keep the loop below from refreshing them twice.
    if (TopBound == -1 || BottomBound == -1) {
        mNeedUpdateClip = true;
        UpdateClip();
        if (TopBound == -1 || BottomBound == -1) {
            return;
        }
    }
    // Items may have gone since the last pass: the bounds can lie past the end.
    for (int i = TopBound; i <= BottomBound && i < static_cast<int>(ItemList.size()); ++i) {
        OnItemRefresh(ItemList[static_cast<std::size_t>(i)], i);
    }
}

void CSGUIListClipper::OnItemClipped(engine::Handle<engine::RectTransform> rect, int /*index*/, bool result) {
    engine::Require(rect).GetNode().SetActive(result);
}

void CSGUIListClipper::OnItemRefresh(engine::Handle<engine::RectTransform> /*rect*/, int /*index*/) {}

void CSGUIListView::Describe(engine::Type<CSGUIListView>& type) {
    type.Field("ItemPrefab", &CSGUIListView::ItemPrefab, engine::Scripted().AsList())
        .Field("VScrollbar", &CSGUIListView::VScrollbar)
        .Field("Gap", &CSGUIListView::Gap)
        .Field("Index", &CSGUIListView::Index);
}

void CSGUIListView::DidWake() {
    ScrollRect = GetNode().GetComponent<engine::ScrollRect>();
    if (ScrollRect) {
        const engine::Handle<CSGUIListView> self = this;
        ScrollRect->ValueChanged().Add([self](engine::Vector2) {
            // The listener holds a handle and not a bare this, because it may be called after the
            // view is gone. It only sets the flag, so many scroll events before the next
            // UpdateClip cost a single pass.
            if (self) {
                self->mNeedUpdateClip = true;
            }
        });
    }
}

engine::Handle<CSGUIListItem> CSGUIListView::CreateItemAppend(int prefabIndex, float scrollPostion,
                                                              bool reposition) {
    // The -1 tells InsertItem to append.
    return InsertItem(engine::Clone(engine::Require(engine::At(ItemPrefab, prefabIndex))), -1, scrollPostion,
                      reposition);
}

engine::Handle<CSGUIListItem> CSGUIListView::CreateItemPrepend(int prefabIndex, float scrollPostion,
                                                               bool reposition) {
    // Inserts at the view's own Index field, which is the front only while that field is 0; a
    // negative value makes InsertItem append.
    return InsertItem(engine::Clone(engine::Require(engine::At(ItemPrefab, prefabIndex))), Index,
                      scrollPostion, reposition);
}

void CSGUIListView::CreateItems(int prefabIndex, int count, float scrollPostion, bool reposition) {
    for (int i = 0; i < count; ++i) {
        // Passes no repositioning and no scrolling, so the whole list is laid out once at the end
        // and not once for every new item.
        CreateItemAppend(prefabIndex, -1, false);
    }
    if (reposition) {
        RepositionItems();
    }
    if (scrollPostion >= 0) {
        SetScrollRectPosition(scrollPostion);
    }
}

engine::Handle<CSGUIListItem> CSGUIListView::InsertItem(engine::Handle<engine::Node> go, int index,
                                                        float scrollPostion, bool reposition) {
    engine::Node& node = engine::Require(go);
    const engine::Handle<CSGUIListItem> item = node.GetComponent<CSGUIListItem>();
    CSGUIListItem& list_item = engine::Require(item);
    // Only marked when a refresh callback is already set, so set the callback before creating
    // items if it is to fill them when they first become visible.
    if (OnItemRefreshCallback) {
        list_item.IsDirty = true;
    }
    // Stores the argument as given: appended items hold -1, and the insertion below does not
    // renumber the items it shifts. The refresh and clip callbacks receive the list position
    // separately.
    list_item.Index = index;
    node.SetParent(&engine::Require(Content).GetNode(), engine::Placement::KeepLocal);
    const engine::Handle<engine::RectTransform> rect = engine::RectTransform::Of(node);
    if (index < 0) {
        ItemList.push_back(rect);
    } else {
        const std::size_t at = static_cast<std::size_t>(index);
        // An index equal to the size is allowed and inserts at the end; anything beyond it raises.
        if (at > ItemList.size()) {
            engine::ThrowBadIndex(index, ItemList.size());
        }
        ItemList.insert(ItemList.begin() + static_cast<std::ptrdiff_t>(at), rect);
    }
    if (reposition) {
        RepositionItems();
    }
    // A negative position means leave the scrolling as it is.
    if (scrollPostion >= 0) {
        SetScrollRectPosition(scrollPostion);
    }
    return item;
}

void CSGUIListView::RemoveItem(int index, float scrollPostion) {
    // Copied and not taken by reference, because the erase moves the next item into this slot and
    // the wrong node would then be destroyed.
    const engine::Handle<engine::RectTransform> rect = engine::At(ItemList, index);
    ItemList.erase(ItemList.begin() + index);
    if (rect) {
        engine::DestroyNow(&rect->GetNode());
    }
    RepositionItems();
    if (scrollPostion >= 0) {
        SetScrollRectPosition(scrollPostion);
    }
}

void CSGUIListView::ClearItems() {
    // The list is emptied before any node is destroyed, so code that runs during the destruction
    // finds no half-removed items in ItemList.
    const std::vector<engine::Handle<engine::RectTransform>> items = std::move(ItemList);
    // Makes the list explicitly empty and does not rely on the state a move leaves behind.
    ItemList.clear();
    for (const engine::Handle<engine::RectTransform>& rect : items) {
        if (rect) {
            engine::DestroyNow(&rect->GetNode());
        }
    }
    engine::Require(Content).SetSizeDelta({0, 0});
    SetScrollRectPosition(0);
}

void CSGUIListView::SetScrollRectPosition(float position) {
    // Needs the ScrollRect that DidWake looks up on this node.
    engine::Require(ScrollRect).SetVerticalPosition(position);
}

engine::Handle<engine::Node> CSGUIListView::GetItem(int index) const {
    return &engine::Require(engine::At(ItemList, index)).GetNode();
}

// Lets a caller update a visible item directly. For a hidden one it returns null and, with
// markDirty, leaves a flag so that the refresh callback fills the item once it scrolls into view.
engine::Handle<CSGUIListItem> CSGUIListView::GetActiveItem(int index, bool markDirty) {
    if (index < 0 || index >= GetItemCount()) {
        return nullptr;
    }
    const engine::Handle<engine::RectTransform>& rect = ItemList[static_cast<std::size_t>(index)];
    const engine::Handle<CSGUIListItem> item = ItemOf(rect);
    if (rect && rect->GetNode().ActiveSelf()) {
        return item;
    }
    if (markDirty && OnItemRefreshCallback && item) {
        item->IsDirty = true;
    }
    return nullptr;
}

// Only sets the flag; the callback runs in a later clip pass or RefreshVisible, provided the item
// is visible then.
void CSGUIListView::MarkItemDirty(int index) {
    if (index < 0 || index >= GetItemCount()) {
        return;
    }
    if (const engine::Handle<CSGUIListItem> item = ItemOf(ItemList[static_cast<std::size_t>(index)])) {
        item->IsDirty = true;
    }
}

void CSGUIListView::RepositionItems() {
    if (IsVertical) {
        RepositionVertical();
    } else {
        RepositionHorizontal();
    }
}

// Stacks items downwards from 0: heights of 100, 50 and 80 give y values of 0, -100 and -150 and a
// content height of 230. Null entries take up no space.
void CSGUIListView::RepositionVertical() {
    float sum = 0;
    for (const engine::Handle<engine::RectTransform>& rect : ItemList) {
        if (rect) {
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, sum});
            sum -= rect->Size().y;
        }
    }
    engine::RectTransform& content = engine::Require(Content);
    content.SetSizeDelta({content.SizeDelta().x, -sum});
    mNeedUpdateClip = true;
}

// Stacks towards negative x, as the horizontal test in IsInside expects: widths of 100 and 50 give
// x values of 0 and -100 and a content width of 150.
void CSGUIListView::RepositionHorizontal() {
    float sum = 0;
    for (const engine::Handle<engine::RectTransform>& rect : ItemList) {
        if (rect) {
            rect->SetAnchoredPosition({sum, rect->AnchoredPosition().y});
            sum -= rect->Size().x;
        }
    }
    engine::RectTransform& content = engine::Require(Content);
    content.SetSizeDelta({-sum, content.SizeDelta().y});
    mNeedUpdateClip = true;
}

void CSGUIListView::ForceUpdateClip() {
    mNeedUpdateClip = true;
    UpdateClip();
}

// Calls OnItemRefreshCallback without testing it, so callers must check first, as OnItemClipped
// and OnItemRefresh do.
void CSGUIListView::RefreshItem(const engine::Handle<engine::RectTransform>& rect, int index) {
    const engine::Handle<CSGUIListItem> item = ItemOf(rect);
    if (item && item->IsDirty) {
        // Cleared before the callback, so the callback can mark the item dirty again for a later
        // refresh.
        item->IsDirty = false;
        OnItemRefreshCallback(item, index);
    }
}

void CSGUIListView::OnItemClipped(engine::Handle<engine::RectTransform> rect, int index, bool result) {
    // Refreshing comes before activation, so an item has its new contents by the time it appears.
    if (result && OnItemRefreshCallback) {
        RefreshItem(rect, index);
    }
    // A clip callback replaces the default switching: once it is set, showing and hiding the node
    // is up to the callback.
    if (OnItemClippedCallback) {
        OnItemClippedCallback(ItemOf(rect), index, result);
    } else if (rect) {
        rect->GetNode().SetActive(result);
    }
}

void CSGUIListView::OnItemRefresh(engine::Handle<engine::RectTransform> rect, int index) {
    if (OnItemRefreshCallback) {
        RefreshItem(rect, index);
    }
}

void CSGUIListView::OnBeginDrag(engine::EventData& /*event*/) {
    IsDrag = true;
}

void CSGUIListView::OnEndDrag(engine::EventData& /*event*/) {}

void CSGUIGridView::Describe(engine::Type<CSGUIGridView>& type) {
    type.Field("ColumnCount", &CSGUIGridView::ColumnCount, engine::Scripted());
}

// Splits a data index into row and cell: with 4 columns, index 10 is row 2, cell 2. The cell is
// written even when the row is out of range and null is returned, so test the pointer first.
CSGUIListColumn* CSGUIGridView::RowOf(int dataIndex, int& cell) const {
    const int row = engine::Divide(dataIndex, ColumnCount);
    cell = dataIndex - row * ColumnCount;
    if (row < 0 || row >= GetItemCount()) {
        return nullptr;
    }
    const engine::Handle<engine::RectTransform>& rect = ItemList[static_cast<std::size_t>(row)];
    return rect ? rect->GetNode().GetComponent<CSGUIListColumn>().Get() : nullptr;
}

engine::Handle<CSGUIListItem> CSGUIGridView::GetCell(int dataIndex) const {
    int cell = 0;
    const CSGUIListColumn* row = RowOf(dataIndex, cell);
    return row ? row->GetItem(cell) : nullptr;
}

engine::Handle<CSGUIListItem> CSGUIGridView::GetActiveCell(int dataIndex, bool markDirty) {
    int cell = 0;
    CSGUIListColumn* row = RowOf(dataIndex, cell);
    if (!row) {
        return nullptr;
    }
    const engine::Handle<CSGUIListItem> item = row->GetItem(cell);
    // Clipping works on whole rows, so the row's state decides for all of its cells.
    if (row->GetNode().ActiveSelf()) {
        return item;
    }
    if (markDirty && OnItemRefreshCallback) {
        // Both flags are needed: RefreshItem looks at the cells only if their row is dirty.
        row->IsDirty = true;
        engine::Require(item).IsDirty = true;
    }
    return nullptr;
}

void CSGUIGridView::MarkCellDirty(int index) {
    int cell = 0;
    CSGUIListColumn* row = RowOf(index, cell);
    // Unlike GetActiveCell with markDirty, this marks cells in active rows only and leaves hidden
    // rows untouched.
    if (row && row->GetNode().ActiveSelf()) {
        row->IsDirty = true;
        engine::Require(row->GetItem(cell)).IsDirty = true;
    }
}

void CSGUIGridView::RefreshItem(const engine::Handle<engine::RectTransform>& rect, int index) {
    const engine::Handle<CSGUIListColumn> row =
        rect ? rect->GetNode().GetComponent<CSGUIListColumn>() : nullptr;
    if (!row || !row->IsDirty) {
        return;
    }
    row->IsDirty = false;
    // Walks a copy, since the callback may change the row's cells during the loop.
    const std::vector<engine::Handle<CSGUIListItem>> cells = row->Cells;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const engine::Handle<CSGUIListItem>& cell = cells[static_cast<std::size_t>(i)];
        if (cell && cell->IsDirty) {
            cell->IsDirty = false;
            // Reverses RowOf: row 2 with 4 columns and cell 1 gives data index 9. The wrapping
            // arithmetic keeps extreme values clear of signed overflow, which is undefined in C++.
            OnItemRefreshCallback(cell, engine::WrappingAdd(engine::WrappingMultiply(index, ColumnCount), i));
        }
    }
}

}  // namespace CSGUI
