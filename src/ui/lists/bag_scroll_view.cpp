/*
 * Builds a scrolling grid of bag cells from one template, fills the cells for scripts and passes
 * their clicks back. gridList holds the cells row by row; the builders append through CreateCell,
 * the removers take from the end, and the content height is derived from row. Scrolling only
 * raises a flag, and LateStep then hides the rows outside the viewport. Methods that take an index
 * reach their cell through Cell, while those that take a series search the list and do nothing
 * without a match. Clicks arrive at the OnSlot methods, which hand them to the callbacks through
 * Report.
 */
#include "ui/lists/bag_scroll_view.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/mesh_text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "script/calls/data_prop.h"
#include "ui/lists/grid_arithmetic.h"
#include "ui/slots/bag_grid_item.h"

namespace CSGUI {

REGISTER_CLASS(BagScrollView, engine::Component);

namespace {

/// Rows needed for that many cells. Raises for a column count of 0, which a script may set.
int RowsFor(int count, int column) {
    // Called only for its check: the floating-point division below would turn a column count of 0
    // into infinity instead of raising. For 10 cells in 4 columns the result is 2.5 rounded up, 3
    // rows.
    engine::Divide(count, column);
    return engine::CeilToInt(static_cast<double>(count) / column);
}

/// The number of the cell in row r and column c, from 1.
int CellNumber(int r, int c, int column) {
    // Row 2, column 1 of a grid with 5 columns is 2 * 5 + 2 = 12.
    return engine::WrappingAdd(engine::WrappingMultiply(r, column), c + 1);
}

std::optional<std::string> TextOf(const engine::Value& value) {
    if (value.Is<std::string>()) {
        return value.As<std::string>();
    }
    return std::nullopt;
}

bool BoolOf(const engine::Value& value) {
    return value.Is<bool>() ? value.As<bool>() : value.ToDouble() != 0;
}

std::int64_t Int64Of(const engine::Value& value) {
    // A 64-bit integer is taken as it is, because a detour through double loses digits above 2^53.
    if (value.Is<std::int64_t>()) {
        return value.As<std::int64_t>();
    }
    return engine::RoundChecked<std::int64_t>(value.ToDouble());
}

}  // namespace

void BagScrollView::Describe(engine::Type<BagScrollView>& type) {
    type.Field("slotItem", &BagScrollView::slotItem, engine::Scripted())
        .Field("content", &BagScrollView::content, engine::Scripted())
        .Field("ContentRectTransform", &BagScrollView::ContentRectTransform)
        .Field("row", &BagScrollView::row, engine::Scripted())
        .Field("column", &BagScrollView::column, engine::Scripted())
        .Field("totalNum", &BagScrollView::totalNum)
        .Field("oldRow", &BagScrollView::oldRow)
        .Field("spacePosX", &BagScrollView::spacePosX, engine::Scripted())
        .Field("spacePosY", &BagScrollView::spacePosY, engine::Scripted())
        .Field("itemOffsetX", &BagScrollView::itemOffsetX, engine::Scripted())
        .Field("itemOffsetY", &BagScrollView::itemOffsetY, engine::Scripted())
        .Field("itemWidth", &BagScrollView::itemWidth, engine::Scripted())
        .Field("itemHeight", &BagScrollView::itemHeight, engine::Scripted())
        .Field("ViewPort", &BagScrollView::ViewPort, engine::Scripted());
}

void BagScrollView::DidWake() {
    if (const engine::Handle<engine::ScrollRect> scroll = GetNode().GetComponent<engine::ScrollRect>()) {
        // The listener may outlive this component, so it captures a handle that it can test. It
        // only raises a flag, so several scroll events in one frame cost a single pass over the
        // rows.
        const engine::Handle<BagScrollView> self = this;
        scroll->ValueChanged().Add([self](engine::Vector2) {
            if (self) {
                self->NeedUpdateClip = true;
            }
        });
    }
}

void BagScrollView::LateStep() {
    if (NeedUpdateClip) {
        NeedUpdateClip = false;
        ClipVertical();
    }
}

// The index is the position in gridList, from 0, whereas a cell's own index starts at 1: Cell(0)
// is the cell numbered 1. It insists on a node with a BagGridItem; CellIfAny is the tolerant
// counterpart and answers null.
BagGridItem& BagScrollView::Cell(int index) const {
    return engine::Require(engine::Require(engine::At(gridList, index)).GetComponent<BagGridItem>());
}

BagGridItem* BagScrollView::CellIfAny(const engine::Handle<engine::Node>& node) const {
    return node ? node->GetComponent<BagGridItem>().Get() : nullptr;
}

// Clones the template, numbers it, places it and appends it to gridList. Callers must go through
// the rows and columns in order, since ClipVertical finds a cell at r * column + c. Click events
// are not connected here; a builder that wants them passes the result to EnableClickEvents.
engine::Handle<BagGridItem> BagScrollView::CreateCell(int number, int r, int c) {
    const engine::Handle<engine::Node> node = engine::Clone(engine::Require(slotItem));
    const engine::Handle<BagGridItem> cell = node->GetComponent<BagGridItem>();
    engine::Require(cell).index = number;
    cell->SetIdex(number);
    lastIndex = number;
    cell->scrollView = this;
    node->GetTransform().SetLocalPosition(
        {static_cast<float>(GridStep(itemOffsetX, c, spacePosX, itemWidth)),
         static_cast<float>(GridRowStep(itemOffsetY, r, spacePosY, itemHeight)), 0});
    // KeepLocal makes the position set above count relative to the content.
    node->SetParent(content, engine::Placement::KeepLocal);
    gridList.push_back(node);
    return cell;
}

void BagScrollView::EnableClickEvents(engine::Handle<BagGridItem> cell) {
    BagGridItem& item = engine::Require(cell);
    item.SetClickDownEvent(OnPointerEventDelegate(this, &BagScrollView::OnSlotClickDown));
    item.SetClickUpEvent(OnPointerEventDelegate(this, &BagScrollView::OnSlotClickUp));
    item.SetClickEvent(OnPointerEventDelegate(this, &BagScrollView::OnSlotClick));
}

// Cells already in gridList stay, and the new ones go behind them, so a rebuild needs
// ReMoveAllGrids first.
void BagScrollView::CreateGrids() {
    // A total of 0 stands for a full grid: 3 rows of 5 columns become 15. The result is kept, and
    // a later call takes it as the limit.
    if (totalNum == 0) {
        totalNum = engine::WrappingMultiply(row, column);
    }
    SetContentLocalPos(0, 0);
    SetContentSize();
    if (!RowsHoldCells(column)) {
        return;
    }
    for (int r = 0; r < row; ++r) {
        for (int c = 0; c < column; ++c) {
            const int number = CellNumber(r, c, column);
            // Recorded before the limit is tested, so the number that ends a row counts too: 3
            // rows of 4 columns with totalNum 10 create cells 1 to 10 and leave lastIndex at 11.
            lastIndex = number;
            // A grid that stops short leaves each later row at its first number, where lastIndex ends.
            if (number > totalNum) {
                break;
            }
            EnableClickEvents(CreateCell(number, r, c));
        }
    }
}

void BagScrollView::CreateGridsWithSize(int _row, int _col) {
    row = _row;
    column = _col;
    // Set here because CreateGrids would otherwise take a total left over from an earlier grid as
    // its limit.
    totalNum = engine::WrappingMultiply(_row, _col);
    CreateGrids();
}

void BagScrollView::CreateGridsWithNum(int _column, int num) {
    // Whole rows plus one: 10 cells in 4 columns give 10 / 4 + 1 = 3 rows, and 8 cells give 3 as
    // well, the last without cells. A column count of 0 raises before any field has changed.
    row = engine::WrappingAdd(engine::Divide(num, _column), 1);
    column = _column;
    totalNum = num;
    CreateGrids();
}

// Appends full rows without regard to totalNum. Numbering goes on from row: with 3 rows of 4
// columns, one more row gets the numbers 13 to 16. That matches the positions in gridList only if
// the earlier rows are full.
void BagScrollView::AddExpandRow(int rowCount) {
    const int end = engine::WrappingAdd(row, rowCount);
    for (int r = row; r < end && RowsHoldCells(column); ++r) {
        for (int c = 0; c < column; ++c) {
            EnableClickEvents(CreateCell(CellNumber(r, c, column), r, c));
        }
    }
    row = end;
    SetContentSize();
}

// Prefers an existing cell whose series is -1 and returns it unchanged, so the caller still has to
// fill it in. Only a newly created cell is given the series here.
engine::Handle<engine::Node> BagScrollView::AddGridBySeries(std::int64_t series) {
    for (const engine::Handle<engine::Node>& node : gridList) {
        if (const BagGridItem* cell = CellIfAny(node); cell && cell->series == -1) {
            return node;
        }
    }
    // A row is added only when the last number closed one. With 4 columns, lastIndex 12 gives 13 %
    // 4 = 1 and a new row; lastIndex 11 gives 0 and the answer is null.
    if (engine::Remainder(engine::WrappingAdd(lastIndex, 1), column) != 1) {
        return nullptr;
    }
    const int r = row;
    row = engine::WrappingAdd(row, 1);
    engine::Handle<engine::Node> first;
    for (int c = 0; c < column; ++c) {
        const engine::Handle<BagGridItem> cell = CreateCell(CellNumber(r, c, column), r, c);
        // The series goes to the first cell of the new row alone; the others stay as the template
        // made them.
        if (c == 0) {
            cell->series = series;
            SetContentSize();
            first = &cell->GetNode();
        }
    }
    return first;
}

// Stops at an empty list, so a count that is too large removes what there is, and one of 0 or
// below removes nothing. Adjusting row and the content height is left to the caller.
void BagScrollView::RemoveLastCells(int count) {
    for (int i = 0; i < count && !gridList.empty(); ++i) {
        const engine::Handle<engine::Node> last = gridList.back();
        gridList.pop_back();
        if (last) {
            // Detached before Destroy, so the content no longer has the node as a child by then.
            last->SetParent(nullptr);
        }
        engine::Destroy(last);
    }
}

// Shrinks the grid to the data, but not below its oldRow base rows. Take 4 columns, oldRow 3 and 6
// full rows: 10 entries fit in the base of 12 cells, so 3 rows go and 12 cells stay; 17 entries
// need 5 rows, so one row of 4 cells goes. The surplus is counted in whole rows.
void BagScrollView::RemoveOtherGrids(int dataCount) {
    const int base = engine::WrappingMultiply(column, oldRow);
    const int count = static_cast<int>(gridList.size());
    if (base >= dataCount && count > base) {
        RemoveLastCells(engine::WrappingMultiply(engine::WrappingSubtract(row, oldRow), column));
        row = oldRow;
    } else if (dataCount < count && base < dataCount) {
        const int rows = RowsFor(dataCount, column);
        const int surplus = engine::WrappingMultiply(engine::WrappingSubtract(row, rows), column);
        row = rows;
        // The data still needs all the rows, so the list also keeps its scroll position: 22
        // entries in 6 rows of 4 end here.
        if (surplus <= 0) {
            return;
        }
        RemoveLastCells(surplus);
    } else {
        return;
    }
    SetContentLocalPos(0, 0);
    SetContentSize();
}

// Shows the cells with data, clears the rest of the last row in use and hides the rows after it.
// With 6 entries in 4 columns, positions 0 to 5 are shown, 6 and 7 are shown but cleared, and
// those from 8 on are hidden.
void BagScrollView::SetDataVisible(int dataCount, bool /*flag*/) {
    const int rows = RowsFor(dataCount, column);
    for (int p = 0; p < static_cast<int>(gridList.size()); ++p) {
        engine::Node& node = engine::Require(gridList[static_cast<std::size_t>(p)]);
        if (p < dataCount) {
            node.SetActive(true);
        } else if (RowsFor(p + 1, column) > rows) {
            node.SetActive(false);
        } else {
            node.SetActive(true);
            Cell(p).ClearItem();
        }
    }
    // Only row changes here; the content keeps its height until SetContentSize runs, for instance
    // through Autolayout.
    row = rows;
}

void BagScrollView::Autolayout(int x, int y) {
    SetContentLocalPos(x, y);
    SetContentSize();
}

void BagScrollView::ReMoveAllGrids() {
    RemoveLastCells(static_cast<int>(gridList.size()));
}

void BagScrollView::SetContentSize() {
    // The height is worked out as the step of the row just past the last one, with the vertical
    // offset negated. The content's width is kept.
    contentHight = GridStep(engine::WrappingSubtract(0, itemOffsetY), row, spacePosY, itemHeight);
    engine::RectTransform& rect = engine::Require(ContentRectTransform);
    rect.SetSizeDelta({rect.SizeDelta().x, static_cast<float>(contentHight)});
}

void BagScrollView::SetContentLocalPos(int x, int y) {
    engine::Require(ContentRectTransform)
        .GetTransform()
        .SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
}

void BagScrollView::CheckItems() const {
    for (std::size_t p = 0; p < gridList.size(); ++p) {
        const BagGridItem* cell = CellIfAny(gridList[p]);
        engine::Log("item.index:{0},{1}", p, cell ? cell->index : -1);
    }
}

engine::Handle<engine::Node> BagScrollView::GetGridByIndex(int index) const {
    return index >= 0 && index < static_cast<int>(gridList.size()) ? gridList[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

engine::Handle<engine::Node> BagScrollView::GetGridBySeries(std::int64_t series) const {
    for (const engine::Handle<engine::Node>& node : gridList) {
        if (const BagGridItem* cell = CellIfAny(node); cell && cell->series == series) {
            return node;
        }
    }
    return nullptr;
}

engine::Handle<engine::Node> BagScrollView::GetFirstEmptyGrid() const {
    for (const engine::Handle<engine::Node>& node : gridList) {
        // Empty means no item id and no lock, so a locked cell is passed over even if it holds
        // nothing.
        if (const BagGridItem* cell = CellIfAny(node); cell && cell->itemId == -1 && !cell->isLock) {
            return node;
        }
    }
    return nullptr;
}

// Takes a number of cells from the start and caps it at the list's size: 5 unlocks positions 0 to
// 4.
void BagScrollView::SetUnLockGrid(int unlockEndIndex) {
    const int end = std::min(unlockEndIndex, static_cast<int>(gridList.size()));
    for (int p = 0; p < end; ++p) {
        Cell(p).SetIsLock(false);
    }
}

// Takes cell numbers from 1, both ends included: 3 and 5 unlock positions 2 to 4. Unlike the
// overload above it does not cap the range. The 64-bit counter keeps startIndex - 1 from
// overflowing.
void BagScrollView::SetUnLockGrid(int startIndex, int endIndex) {
    for (std::int64_t p = std::int64_t{startIndex} - 1; p < endIndex; ++p) {
        Cell(static_cast<int>(p)).SetIsLock(false);
    }
}

void BagScrollView::SetLockAll(bool isLock) {
    for (int p = 0; p < static_cast<int>(gridList.size()); ++p) {
        Cell(p).SetIsLock(isLock);
    }
}

void BagScrollView::SetItemCount(std::int64_t series, int count) {
    if (const engine::Handle<engine::Node> node = GetGridBySeries(series)) {
        // The qualified name runs the base class's version even if BagGridItem declares its own.
        // CellIfAny cannot be null here, because GetGridBySeries only returns nodes on which it
        // found a cell.
        CellIfAny(node)->CSGUISlotItemBase::SetItemCount(count);
    }
}

void BagScrollView::SetSelectedIndex(int index) {
    // The selected cell may have been removed since, or never have been there; then there is no mark to hide.
    if (curSelectedIndex != -1 && curSelectedIndex != index && curSelectedIndex >= 0 &&
        curSelectedIndex < static_cast<int>(gridList.size())) {
        Cell(curSelectedIndex).SetActiveSelectedIcon(false);
    }
    // Stored before Cell looks the index up, which is why the test above has to cope with a stored
    // index that has no cell.
    curSelectedIndex = index;
    Cell(index).SetActiveSelectedIcon(true);
}

void BagScrollView::ClearGridBySeries(std::int64_t series) {
    if (const engine::Handle<engine::Node> node = GetGridBySeries(series)) {
        CellIfAny(node)->ClearItem();
    }
}

void BagScrollView::ClearAllGrids() {
    for (int p = 0; p < static_cast<int>(gridList.size()); ++p) {
        Cell(p).ClearItem();
    }
    SetContentLocalPos(0, 0);
}

void BagScrollView::SetItemCountByIndex(int index, const std::optional<std::string>& count) {
    Cell(index).CSGUISlotItemBase::SetItemCount(count);
}

void BagScrollView::SetItemIconByIndex(int index, const std::optional<std::string>& icon) {
    Cell(index).SetIcon(icon);
}

void BagScrollView::SetItemLockByIndex(int index, bool islock) {
    Cell(index).SetIsLock(islock);
}

void BagScrollView::SetIconQualityByIndex(int index, int quality) {
    Cell(index).SetIconQuality(quality);
}

void BagScrollView::SetItemLockTextByIndex(int index, const std::optional<std::string>& text) {
    Cell(index).SetLockText(text);
}

void BagScrollView::SetItemUpFlagByIndex(int index, bool flag) {
    Cell(index).SetUpIconActive(flag);
}

void BagScrollView::SetItemNewFlagByIndex(int index, bool flag) {
    Cell(index).SetNewFlag(flag);
}

void BagScrollView::ClearItemByIndex(int index) {
    Cell(index).ClearItem();
}

void BagScrollView::ClearItemAndSetLockByIndex(int index, bool locked) {
    BagGridItem& cell = Cell(index);
    cell.ClearItem();
    // The lock is set last, so that it stands whatever ClearItem resets.
    cell.SetIsLock(locked);
}

void BagScrollView::ClearItemAndSetLockTextByIndex(int index, const std::optional<std::string>& locktext) {
    BagGridItem& cell = Cell(index);
    cell.ClearItem();
    cell.SetLockText(locktext);
    cell.SetIsLock(true);
}

// A missing name or a negative quality leaves what the cell shows now, whereas InitItemByIndex
// passes both on as they come.
void BagScrollView::InitIconByIndex(int index, const std::optional<std::string>& icon,
                                    const std::optional<std::string>& name, int quality) {
    BagGridItem& cell = Cell(index);
    cell.SetIcon(icon);
    if (name) {
        cell.SetItemName(name);
    }
    if (quality >= 0) {
        cell.SetIconQuality(quality);
    }
}

void BagScrollView::InitItemByIndex(int index, int itemId, std::int64_t series,
                                    const std::optional<std::string>& icon,
                                    const std::optional<std::string>& name, int count, int quality) {
    BagGridItem& cell = Cell(index);
    cell.itemId = itemId;
    // From now on the methods that take a series find the cell by this value.
    cell.series = series;
    cell.SetIcon(icon);
    cell.SetSeries(series);
    cell.CSGUISlotItemBase::SetItemCount(count);
    cell.SetItemName(name);
    cell.SetIconQuality(quality);
}

// Leaves the series alone, so a search by series still finds the cell under its earlier one.
void BagScrollView::InitItemInforByIndex(int index, int itemId, const std::optional<std::string>& icon,
                                         const std::optional<std::string>& name,
                                         const std::optional<std::string>& count, int quality, bool isgray) {
    BagGridItem& cell = Cell(index);
    cell.itemId = itemId;
    cell.SetIcon(icon);
    cell.CSGUISlotItemBase::SetItemCount(count);
    cell.SetItemName(name);
    cell.SetIconQuality(quality);
    cell.SetIconGray(isgray);
}

void BagScrollView::SetItemGlyphkitText(int gridindex, int compindex, const std::string& text) {
    BagGridItem& cell = Cell(gridindex);
    // A negative compindex searches from the cell itself, any other from that listed child.
    engine::Node& target = compindex >= 0 ? cell.ListedChild(compindex)->GetNode() : cell.GetNode();
    engine::Require(target.GetComponentInChildren<engine::UiMeshText>()).SetText(text);
}

// Applies the entries in the order in which they are stored. Properties without an entry keep
// their value, and an unknown key is logged without stopping the rest.
void BagScrollView::SetDataProp(const engine::Shared<Lua::DataProp>& prop, int index) {
    BagGridItem& cell = Cell(index);
    using Key = Lua::DataPropKey;
    for (const Lua::DataProp::Entry& entry : engine::Require(prop).Entries()) {
        const engine::Value& value = entry.value;
        switch (static_cast<Key>(entry.key)) {
            case Key::eItemID:
                cell.itemId = Lua::DataProp::ToInt32(value);
                break;
            case Key::eItemIcon:
                cell.SetIcon(TextOf(value));
                break;
            case Key::eItemText:
                cell.SetIndexText(TextOf(value).value_or(""));
                break;
            case Key::eItemCount:
                cell.CSGUISlotItemBase::SetItemCount(value.ToString());
                break;
            // Accepted without effect, so that it does not end up in the error log; the cell's
            // position comes from the index argument.
            case Key::eItemIndex:
                break;
            case Key::eItemName:
                cell.SetItemName(TextOf(value));
                break;
            case Key::eItemQuality:
                cell.SetIconQuality(Lua::DataProp::ToInt32(value));
                break;
            case Key::eItemGray:
                cell.SetIconGray(BoolOf(value));
                break;
            case Key::eItemSeries:
                cell.SetSeries(Int64Of(value));
                break;
            case Key::eItemActive:
                cell.GetNode().SetActive(BoolOf(value));
                break;
            case Key::eItemBindFlag:
                cell.SetBindIconActive(BoolOf(value));
                break;
            case Key::eItemUpFlag:
                cell.SetUpIconActive(BoolOf(value));
                break;
            default:
                engine::LogError("undefined key {0}", entry.key);
                break;
        }
    }
}

// Measures the first cell of a row and shows or hides the whole row by it. TopBound and
// BottomBound end as the first and last visible rows, or -1 if there are none.
void BagScrollView::ClipVertical() {
    TopBound = -1;
    BottomBound = -1;
    const float a = engine::Require(ContentRectTransform).AnchoredPosition().y;
    const float view_height = engine::Require(ViewPort).Size().y;
    const std::int64_t count = static_cast<std::int64_t>(gridList.size());
    for (int r = 0; r < row; ++r) {
        const std::int64_t first = static_cast<std::int64_t>(r) * column;
        // Skips rows that have no cell in the list, which happens when row counts more than was
        // created.
        if (first < 0 || first >= count) {
            continue;
        }
        const engine::RectTransform& rect = engine::Require(
            engine::RectTransform::Of(engine::Require(gridList[static_cast<std::size_t>(first)])));
        const float b = rect.AnchoredPosition().y;
        // Here a is how far the content has scrolled and b the cell's y, negative further down.
        // With a view of 300, cells of 100 and a = 150, the row at b = 0 is hidden because 150 -
        // 100 > 0, the one at -100 is shown, and the one at -500 is hidden because -350 < -300.
        const bool outside = a + b - rect.Size().y > 0 || a + b < -view_height;
        if (!outside) {
            if (TopBound < 0) {
                TopBound = r;
            }
            BottomBound = r;
        }
        // The last row may be short, so the end is capped at the list's size.
        for (std::int64_t p = first; p < std::min(first + column, count); ++p) {
            if (const engine::Handle<engine::Node>& node = gridList[static_cast<std::size_t>(p)]) {
                node->SetActive(!outside);
            }
        }
    }
}

void BagScrollView::Report(const OnSlotEventDelegate& callback, int clickCount, int itemId,
                           const engine::Handle<CSGUISlotItemBase>& cell) const {
    // Tested before the cell is required, so without a callback even an empty cell handle does no
    // harm.
    if (!callback) {
        return;
    }
    CSGUISlotItemBase& item = engine::Require(cell);
    const engine::Vector3 position = item.GetWorldPosCC();
    callback(position.x, position.y, clickCount, itemId, item.series, item.index, cell);
}

void BagScrollView::OnSlotClickDown(int clickCount, int itemId, engine::Handle<CSGUISlotItemBase> cell) {
    Report(OnSlotClickDownCallback, clickCount, itemId, cell);
}

void BagScrollView::OnSlotClickUp(int clickCount, int itemId, engine::Handle<CSGUISlotItemBase> cell) {
    Report(OnSlotClickUpCallback, clickCount, itemId, cell);
}

void BagScrollView::OnSlotClick(int clickCount, int itemId, engine::Handle<CSGUISlotItemBase> cell) {
    Report(OnSlotClickCallback, clickCount, itemId, cell);
}

}  // namespace CSGUI
