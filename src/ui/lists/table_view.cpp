/*
 * Shows a long list or grid in a scroll rect with items for just a window of lines, and reports
 * clicks in a group of tabs. The scroll rect, content and prefab have to be set before InitList,
 * which lays out the first lines and subscribes to scrolling. From then on a scroll goes through
 * OnValueChanged to SetUpdateRectItem, which moves items outside the window from listItem to
 * unUseItem and has CreateItem fill the gaps from that queue first. AddItem and DelItem renumber
 * the live items and end in the same layout pass.
 */
#include "ui/lists/table_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/format.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/widgets/pointer/touch_event.h"

namespace CSGUI {

REGISTER_CLASS(TableViewItem, engine::Component);
REGISTER_CLASS(TableView, engine::Component);
REGISTER_CLASS(ShowData, engine::Component);
REGISTER_CLASS(Tabber, engine::Component);

namespace {

constexpr float kContentDelay = 0.1f;
constexpr float kEdgeInset = 5;

/// At least two digits: "07", "12".
std::string ItemName(int index) {
    return engine::Format("{0:00}", index);
}

}  // namespace

void TableViewItem::Describe(engine::Type<TableViewItem>& type) {
    type.Field("index", &TableViewItem::index);
}

void TableView::Describe(engine::Type<TableView>& type) {
    type.Field("arrangement", &TableView::arrangement, engine::Scripted())
        .Field("maxPerLine", &TableView::maxPerLine, engine::Scripted())
        .Field("cellWidthSpace", &TableView::cellWidthSpace, engine::Scripted())
        .Field("cellHeightSpace", &TableView::cellHeightSpace, engine::Scripted())
        .Field("viewCount", &TableView::viewCount, engine::Scripted())
        .Field("scrollRect", &TableView::scrollRect)
        .Field("content", &TableView::content)
        .Field("itemPrefab", &TableView::itemPrefab)
        .Field("cellWidth", &TableView::cellWidth)
        .Field("cellHeight", &TableView::cellHeight);
}

void TableView::InitTableView(engine::Handle<engine::ScrollRect> scroll,
                              engine::Handle<engine::RectTransform> rect,
                              engine::Handle<engine::Node> prefab) {
    scrollRect = scroll;
    content = rect;
    itemPrefab = prefab;
    CheckArgeIsNull();
}

// Returns true on failure, at the first part found missing, so later ones go unlogged. On success
// it measures again, replacing cellWidth and cellHeight with the prefab's size, whatever they were
// set to.
bool TableView::CheckArgeIsNull() {
    if (!content) {
        engine::LogError("content null");
        return true;
    }
    if (!scrollRect) {
        engine::LogError("scrollRect null");
        return true;
    }
    if (!itemPrefab) {
        engine::LogError("itemPrefab null");
        return true;
    }
    const engine::Vector2 cell = engine::Require(engine::RectTransform::Of(*itemPrefab)).Size();
    cellWidth = cell.x;
    cellHeight = cell.y;
    const engine::Vector2 area = content->Size();
    // The first cell's offset from the content's middle, 5 in from the left edge for vertical
    // lists or from the top for horizontal ones. An area of 600 by 600 with cells of 200 gives
    // offx -195 and offy 195.
    offx = (area.x - cellWidth) * -0.5f + kEdgeInset;
    offy = (area.y - cellHeight) * 0.5f - kEdgeInset;
    return false;
}

void TableView::DestroyQueued() {
    for (const engine::Handle<TableViewItem>& item : unUseItem) {
        if (item) {
            engine::Destroy(&item->GetNode());
        }
    }
    unUseItem.clear();
}

void TableView::InitList(int count) {
    if (CheckArgeIsNull() || count <= 0) {
        return;
    }
    dataCount = count;
    SetContent();
    // Items of an earlier fill would stay on screen with their old data.
    DestroyQueued();
    for (const engine::Handle<TableViewItem>& item : listItem) {
        if (item) {
            engine::Destroy(&item->GetNode());
        }
    }
    // Has to be empty before the layout, since SetUpdateRectItem keeps items whose index falls in
    // the window and would skip creating those rows.
    listItem.clear();
    SetUpdateRectItem(0);
    scrollRect->ValueChanged().Clear();
    scrollRect->ValueChanged().Add(engine::Delegate<void(engine::Vector2)>(this, &TableView::OnValueChanged));
    StartRoutine(StartContinue());
}

// Starts over on the anchors and scroll subscription that InitList set up. Old nodes are
// destroyed, not queued for reuse, so the first lines are created and filled again.
void TableView::ReLoad(int count) {
    for (auto item = listItem.rbegin(); item != listItem.rend(); ++item) {
        if (*item) {
            engine::DestroyNow(&(*item)->GetNode());
        }
    }
    listItem.clear();
    dataCount = count;
    DestroyQueued();
    SetUpdateRectItem(0);
    StartRoutine(StartContinue());
}

// InitList and ReLoad return before the content has its new size. dataCount is read after the
// wait, so the latest count is used.
engine::Routine TableView::StartContinue() {
    co_await engine::Seconds(kContentDelay);
    SetUpdateContentSize();
}

// Pins the content by its top centre, or by its left middle in a horizontal list, so that a later
// change of size extends it down or to the right.
void TableView::SetContent() {
    engine::RectTransform& rect = engine::Require(content);
    const engine::Vector2 corner =
        arrangement == Vertical ? engine::Vector2{0.5f, 1} : engine::Vector2{0, 0.5f};
    rect.SetAnchors(corner, corner);
    rect.SetPivot(corner);
}

void TableView::SetUpdateContentSize() {
    // A script may set 0 items a line: that raises.
    engine::Divide(dataCount, maxPerLine);
    // Rounded up, so a part-filled last line gets its room: 10 items at 3 a line make 4 lines,
    // which with cells 200 high and a space of 10 take 4 * 200 + 3 * 10 = 830.
    const int lines = engine::CeilToInt(static_cast<double>(dataCount) / maxPerLine);
    engine::RectTransform& rect = engine::Require(content);
    const engine::Vector2 size = rect.SizeDelta();
    const auto count = static_cast<float>(lines);
    if (arrangement == Vertical) {
        rect.SetSizeDelta({size.x, count * cellHeight + (count - 1) * cellHeightSpace});
    } else {
        rect.SetSizeDelta({count * cellWidth + (count - 1) * cellWidthSpace, size.y});
    }
}

// The position is a fraction of the scroll range: a vertical list starts at 1 and ends at 0, a
// horizontal one runs from 0 to 1.
void TableView::OnValueChanged(engine::Vector2 position) {
    const bool vertical = arrangement == Vertical;
    const float along = vertical ? position.y : position.x;
    int line = GetCurScrollPerLineIndex();
    // At or past either end, where the content may bounce beyond its range, the line is the first one or the
    // last that the view can scroll to: the view shows those ends when a script jumps there, and holds still
    // while the content bounces.
    if (vertical ? along >= 1 : along <= 0) {
        line = 0;
    } else if (vertical ? along <= 0 : along >= 1) {
        line = std::min(line, LastScrollPerLineIndex());
    }
    if (line != curScrollPerLineIndex) {
        SetUpdateRectItem(line);
    }
}

int TableView::LastScrollPerLineIndex() const {
    const int axis = arrangement == Vertical ? 1 : 0;
    const float range =
        engine::Require(content).Size()[axis] - engine::Require(scrollRect).Viewport().Size()[axis];
    const float step = arrangement == Vertical ? cellHeight + cellHeightSpace : cellWidth + cellWidthSpace;
    return range > 0 ? engine::FloorToInt(range / step) : 0;
}

// Counts the whole lines scrolled past: 450 with a step of 210 gives 2. The absolute value is
// needed because content moves up to positive y but left to negative x.
int TableView::GetCurScrollPerLineIndex() const {
    const engine::Vector2 at = engine::Require(content).AnchoredPosition();
    if (arrangement == Vertical) {
        return engine::FloorToInt(std::abs(at.y) / (cellHeight + cellHeightSpace));
    }
    return engine::FloorToInt(std::abs(at.x) / (cellWidth + cellWidthSpace));
}

// The caller takes the item out of listItem itself; here it is switched off and joins the queue.
// The index of -1 keeps a waiting item from passing for a data row.
void TableView::Recycle(const engine::Handle<TableViewItem>& item) {
    item->index = -1;
    // A waiting item would otherwise stay on screen with its old data.
    item->GetNode().SetActive(false);
    unUseItem.push_back(item);
}

void TableView::SetUpdateRectItem(int scrollPerLineIndex) {
    if (scrollPerLineIndex < 0) {
        return;
    }
    curScrollPerLineIndex = scrollPerLineIndex;
    // Counts that a script sets may be as large as they like: the bounds must neither overflow nor walk far
    // past the data.
    const std::int64_t first = std::int64_t{scrollPerLineIndex} * maxPerLine;
    const std::int64_t end = (std::int64_t{scrollPerLineIndex} + viewCount) * maxPerLine;
    // Backwards, because an erase shifts the later entries down.
    for (int i = static_cast<int>(listItem.size()) - 1; i >= 0; --i) {
        const engine::Handle<TableViewItem> item = listItem[static_cast<std::size_t>(i)];
        if (!item) {
            listItem.erase(listItem.begin() + i);
        } else if (item->index < first || item->index >= end) {
            listItem.erase(listItem.begin() + i);
            Recycle(item);
        }
    }
    // std::clamp needs a lower bound no greater than the upper one, hence the inner max for a
    // negative dataCount.
    const int last = static_cast<int>(std::clamp<std::int64_t>(end, 0, std::max(dataCount, 0)));
    for (int d = static_cast<int>(std::clamp<std::int64_t>(first, 0, last)); d < last; ++d) {
        if (!IsExistDataByDataIndex(d)) {
            CreateItem(d);
        }
    }
}

bool TableView::IsExistDataByDataIndex(int dataIndex) const {
    for (const engine::Handle<TableViewItem>& item : listItem) {
        if (item && item->index == dataIndex) {
            return true;
        }
    }
    return false;
}

void TableView::CreateItem(int dataIndex) {
    engine::Handle<TableViewItem> item;
    // Queued handles whose node is gone are dropped on the way; a clone is made only when none is
    // left.
    while (!item && !unUseItem.empty()) {
        item = unUseItem.front();
        unUseItem.pop_front();
    }
    if (item) {
        item->GetNode().SetActive(true);
    } else {
        const engine::Handle<engine::Node> node =
            AddChild(itemPrefab, content ? engine::Handle<engine::Node>(&content->GetNode()) : nullptr);
        if (!node) {
            return;
        }
        item = node->AddComponent<TableViewItem>();
    }
    // The index comes first because SetPostion places and names the item by it. The item joins
    // listItem after SetItemCall has run, so inside that callback IndexOf still gives -1 for it.
    item->index = dataIndex;
    SetPostion(*item);
    listItem.push_back(item);
}

engine::Handle<engine::Node> TableView::AddChild(engine::Handle<engine::Node> goPrefab,
                                                 engine::Handle<engine::Node> parent) {
    if (!goPrefab || !parent) {
        engine::LogError("异常 TableView AddChild(goPrefab = null  || parent = null)");
        return nullptr;
    }
    const engine::Handle<engine::Node> node = engine::Clone(*goPrefab);
    node->SetActive(true);
    node->SetParent(parent, engine::Placement::KeepLocal);
    return node;
}

void TableView::SetPostion(TableViewItem& item) {
    if (item.index < 0) {
        return;
    }
    if (engine::RectTransform* rect = engine::RectTransform::Of(item.GetNode())) {
        const engine::Vector2 corner =
            arrangement == Horizontal ? engine::Vector2{0, 0.5f} : engine::Vector2{0.5f, 1};
        rect->SetAnchors(corner, corner);
        rect->SetPivot(corner);
    }
    item.GetTransform().SetLocalPosition(GetLocalPositionByIndex(item.index));
    if (SetItemCall) {
        item.GetNode().SetName(ItemName(item.index));
        SetItemCall(&item.GetNode(), item.index);
    }
}

engine::Vector3 TableView::GetLocalPositionByIndex(int index) const {
    const int line = engine::Divide(index, maxPerLine);
    const int place = index - line * maxPerLine;
    const float step_x = cellWidth + cellWidthSpace;
    const float step_y = cellHeight + cellHeightSpace;
    if (arrangement == Vertical) {
        return {offx + step_x * static_cast<float>(place), -step_y * static_cast<float>(line), 0};
    }
    return {step_x * static_cast<float>(line), offy - step_y * static_cast<float>(place), 0};
}

// SetItemCall is not run again, as a moved row keeps showing the same data.
void TableView::Renumber(int from, int shift) {
    for (const engine::Handle<TableViewItem>& item : listItem) {
        if (item && item->index >= from) {
            item->index += shift;
            // Rows shift with their data, or they would overlap or leave a gap; and their names, which a
            // script may read the index from, follow.
            item->GetTransform().SetLocalPosition(GetLocalPositionByIndex(item->index));
            if (SetItemCall) {
                item->GetNode().SetName(ItemName(item->index));
            }
        }
    }
}

void TableView::AddItem(int dataIndex) {
    if (dataIndex < 0 || dataIndex > dataCount) {
        return;
    }
    dataCount = engine::Narrow<int>(std::int64_t{dataCount} + 1);
    Renumber(dataIndex, 1);
    // The new row is laid out at once, as are the rows pushed out of view.
    SetUpdateRectItem(GetCurScrollPerLineIndex());
}

// Deleting row 5 of 20 turns rows 6 and up into 5 and up, and the layout pass creates the row that
// enters at the window's end.
void TableView::DelItem(int dataIndex) {
    if (dataIndex < 0 || dataIndex >= dataCount) {
        return;
    }
    const int shown = static_cast<int>(listItem.size());
    const int old = dataCount;
    dataCount -= 1;
    for (int i = shown - 1; i >= 0; --i) {
        const engine::Handle<TableViewItem> item = listItem[static_cast<std::size_t>(i)];
        if (item && item->index == dataIndex) {
            listItem.erase(listItem.begin() + i);
            // While some data rows have no item, the freed one can serve the row that moves in;
            // when every row had one, nothing is left to show in it.
            if (shown < old) {
                Recycle(item);
            } else {
                engine::Destroy(&item->GetNode());
            }
        }
    }
    Renumber(dataIndex + 1, -1);
    SetUpdateRectItem(GetCurScrollPerLineIndex());
}

int TableView::IndexOf(engine::Handle<engine::Node> itemObj) const {
    const engine::Handle<TableViewItem> item = itemObj ? itemObj->GetComponent<TableViewItem>() : nullptr;
    for (std::size_t i = 0; i < listItem.size(); ++i) {
        if (item && listItem[i] == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ShowData::Describe(engine::Type<ShowData>& type) {
    type.Field("data", &ShowData::data, engine::Scripted());
}

void Tabber::Describe(engine::Type<Tabber>& type) {
    type.Field("moreClick", &Tabber::moreClick, engine::Scripted())
        .Field("defIamge", &Tabber::defIamge)
        .Field("hightIamge", &Tabber::hightIamge)
        .Field("setHight", &Tabber::setHight);
}

void Tabber::AddBtn(engine::Handle<engine::Node> obj, int data) {
    engine::Node& node = engine::Require(obj);
    if (node.GetComponent<TouchEvent>()) {
        return;
    }
    node.AddComponent<ShowData>()->data = data;
    node.AddComponent<TouchEvent>()->OnClickListen = TouchEvent::NodeCallback(this, &Tabber::OnBtnCallBack);
}

void Tabber::OnBtnCallBack(engine::Handle<engine::Node> obj) {
    if (SetBtnCall && (moreClick || !curObj || obj != curObj)) {
        CallBackHandle(obj);
    }
}

// The old tab gets its plain sprite first and the new one its highlight last, so a repeated click
// on the same tab ends highlighted. During SetBtnCall curObj is still the former tab.
void Tabber::CallBackHandle(engine::Handle<engine::Node> obj) {
    if (setHight && curObj && defIamge) {
        engine::Require(curObj->GetComponent<engine::Image>()).SetSprite(defIamge);
    }
    SetBtnCall(obj, engine::Require(engine::Require(obj).GetComponent<ShowData>()).data);
    curObj = obj;
    if (setHight && defIamge) {
        engine::Require(engine::Require(obj).GetComponent<engine::Image>()).SetSprite(hightIamge);
    }
}

void Tabber::SetHightLight(engine::Shared<engine::Sprite> def, engine::Shared<engine::Sprite> hl) {
    setHight = true;
    defIamge = std::move(def);
    hightIamge = std::move(hl);
}

}  // namespace CSGUI
