/*
 * Fills grids with items at run time. ListView keeps mItemList in the same order as the child
 * nodes and, after each insertion or removal, resizes its rect from the number of lines, using the
 * size measured before its first change as the lower bound. LayoutEx clones a cell into a separate
 * grid and, unless a position was set by hand, pushes movePos out by one cell each time, so that
 * ShowGrid slides over a distance that fits the contents.
 */
#include "ui/lists/grid_list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/script/tweenkit.h"

namespace CSGUI {

REGISTER_CLASS(ListView, engine::GridLayoutGroup);
REGISTER_CLASS(LayoutEx, engine::Component);

namespace {

constexpr float kSlideSeconds = 0.15f;

/// Raises for a value that names no enumerator.
template <class E>
E EnumOf(int value, int count) {
    // The count comes from the caller and must match an enum numbered from 0 without holes: with 4
    // corners, 0 to 3 pass and 4 raises.
    if (value < 0 || value >= count) {
        engine::ThrowBadIndex(value, static_cast<std::size_t>(count));
    }
    return static_cast<E>(value);
}

// The parent comes first because a sibling index counts among the children of the current parent.
// SetActive is needed since the item model is kept inactive, and the transform is reset so that
// nothing remains of the place or scale the item had before.
void Adopt(engine::Node& item, engine::Node& parent, int index) {
    item.SetParent(&parent, engine::Placement::KeepLocal);
    item.SetSiblingIndex(index);
    item.SetActive(true);
    item.GetTransform().SetLocalPosition({0, 0, 0});
    item.GetTransform().SetLocalScale({1, 1, 1});
}

}  // namespace

void ListView::Describe(engine::Type<ListView>& type) {
    type.Field("mItemList", &ListView::mItemList).Field("mItemModel", &ListView::mItemModel);
}

// The enum values are checked one by one as they are applied, so when one raises, the settings
// before it have already taken effect.
void ListView::InitFullData(engine::Vector2 parCellSize, engine::Vector2 parSpacing,
                            engine::Padding parPadding, int parConstraint, int parConstraintCount,
                            int parStartAxis, int parStartCorner, int parChildAlignment) {
    InitPartData(parCellSize, parSpacing, parPadding, parConstraint, parConstraintCount);
    SetStartAxis(EnumOf<engine::RectAxis>(parStartAxis, 2));
    SetStartCorner(EnumOf<engine::GridCorner>(parStartCorner, 4));
    SetChildAlignment(EnumOf<engine::Alignment>(parChildAlignment, 9));
}

void ListView::InitPartData(engine::Vector2 parCellSize, engine::Vector2 parSpacing,
                            engine::Padding parPadding, int parConstraint, int parConstraintCount) {
    SetCellSize(parCellSize);
    SetSpacing(parSpacing);
    SetPadding(parPadding);
    SetConstraint(EnumOf<engine::GridConstraint>(parConstraint, 3));
    SetConstraintCount(parConstraintCount);
}

void ListView::SetItemModel(engine::Handle<engine::Node> obj) {
    if (!obj) {
        engine::LogError("the item model is null!");
        return;
    }
    obj->SetActive(false);
    mItemModel = obj;
}

int ListView::GetItemIndex(engine::Handle<engine::Node> obj) const {
    const auto found = std::find(mItemList.begin(), mItemList.end(), obj);
    return found == mItemList.end() ? -1 : static_cast<int>(found - mItemList.begin());
}

engine::Handle<engine::Node> ListView::GetItemByIndex(int idx) const {
    if (idx >= GetItemCount()) {
        return nullptr;
    }
    return engine::At(mItemList, idx);
}

engine::Handle<engine::Node> ListView::PushBackDefaultItem() {
    if (!mItemModel) {
        engine::LogError("the item model is null!");
        return nullptr;
    }
    // Inserting at the current count appends, and that index always passes the range check in
    // AddItemByIndex.
    return AddItemByIndex(engine::Clone(*mItemModel), GetItemCount());
}

engine::Handle<engine::Node> ListView::AddItem(engine::Handle<engine::Node> obj) {
    if (!obj) {
        engine::LogError("the item obj is null!");
        return nullptr;
    }
    return AddItemByIndex(engine::Clone(*obj), GetItemCount());
}

engine::Handle<engine::Node> ListView::AddItemByIndex(engine::Handle<engine::Node> obj, int index) {
    // The count itself is a valid index, unlike in RemoveItemByIndex: with 3 items, 0 to 3 are
    // accepted and 3 appends.
    if (index < 0 || index > GetItemCount()) {
        engine::LogError("add an invalid index item to list view!");
        return nullptr;
    }
    engine::Node& item = engine::Require(obj);
    mItemList.insert(mItemList.begin() + index, obj);
    Adopt(item, GetNode(), index);
    UpdateViewSize(ADD);
    return obj;
}

void ListView::RemoveItem(engine::Handle<engine::Node> obj) {
    // An object that is not in the list gives -1, which RemoveItemByIndex logs and ignores.
    RemoveItemByIndex(GetItemIndex(obj));
}

void ListView::RemoveItemByIndex(int index) {
    if (index < 0 || index >= GetItemCount()) {
        engine::LogError("remove an invalid index item to list view!");
        return;
    }
    engine::Destroy(mItemList[static_cast<std::size_t>(index)]);
    mItemList.erase(mItemList.begin() + index);
    UpdateViewSize(REMOVE);
}

void ListView::RemoveAllItems() {
    // Runs from the back so that each removal leaves the indexes still to be visited unchanged.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        RemoveItemByIndex(i);
    }
}

// Must run before the rect is first resized; later calls do nothing, so the lower bound stays at
// the original size and does not grow with the list.
void ListView::MeasureOnce() {
    if (!mInitSize) {
        mContentSize = GetRectTransform().Size();
        mInitSize = true;
    }
}

void ListView::UpdateViewSize(ListViewOpearteType /*type*/) {
    const bool fixed = Constraint() != engine::GridConstraint::Flexible;
    // A flexible grid has no set number of items per line, so each item counts as a line of its
    // own.
    const int per_line = fixed ? ConstraintCount() : 1;
    // Divides as double because integer division would drop a part-filled line: 7 items at 3 per
    // line need 3 lines, not 2.
    const int lines = engine::CeilToInt(static_cast<double>(GetItemCount()) / per_line);
    MeasureOnce();
    const bool sideways = Constraint() == engine::GridConstraint::FixedRows;
    const engine::RectAxis axis = sideways ? engine::RectAxis::Horizontal : engine::RectAxis::Vertical;
    const int along = engine::IndexOf(axis);
    // There is one gap fewer than there are lines. With 3 lines, cells of 100, spacing 10 and
    // padding 20 in total: 3 x 110 - 10 + 20 = 340. With no items the result is 10, and the
    // measured size takes over if larger.
    const float extent = static_cast<float>(lines) * (CellSize()[along] + Spacing()[along]) -
                         Spacing()[along] + GetPadding().Total(axis);
    // A removal shrinks the list as adding grows it: sizing it to its first measure instead would hide the
    // items beyond that from the scroll view around it.
    GetRectTransform().SetSize(axis, std::max(extent, mContentSize[along]));
}

// Passing ADD or REMOVE picks the other overload, which resizes at once; a bool lands here and
// starts a routine.
void ListView::UpdateViewSize(bool /*isDelay*/) {
    StartRoutine(UpdateViewSizeDelay());
}

engine::Routine ListView::UpdateViewSizeDelay() {
    // Waiting lets all changes made during this frame count towards the minimum size read below.
    co_await engine::EndOfFrame();
    MeasureOnce();
    if (Constraint() == engine::GridConstraint::FixedRows) {
        GetRectTransform().SetSizeDelta({MinWidth(), 0});
    } else {
        GetRectTransform().SetSizeDelta({0, MinHeight()});
    }
}

void LayoutEx::Describe(engine::Type<LayoutEx>& type) {
    type.Field("grid", &LayoutEx::grid)
        .Field("cell", &LayoutEx::cell)
        .Field("movePos", &LayoutEx::movePos)
        .Field("orginPos", &LayoutEx::orginPos)
        .Field("autoSet", &LayoutEx::autoSet);
}

void LayoutEx::InitGrid(engine::Handle<engine::GridLayoutGroup> defGrid,
                        engine::Handle<engine::Node> defCell) {
    grid = defGrid;
    cell = defCell;
    // Both ends start at the grid's present position, so ShowGrid covers no distance until a cell
    // is added or SetMovePos is called.
    movePos = orginPos = engine::Require(grid).GetTransform().LocalPosition();
}

engine::Handle<engine::Node> LayoutEx::AddItem() {
    return AddItemByIndex(static_cast<int>(mCellList.size()));
}

engine::Handle<engine::Node> LayoutEx::AddItemByIndex(int idx) {
    if (!grid || !cell) {
        return nullptr;
    }
    const int count = static_cast<int>(mCellList.size());
    // Only the upper side is clamped: with 3 cells, 10 becomes 3 and appends, while a negative
    // index raises below.
    idx = std::min(idx, count);
    if (idx < 0) {
        engine::ThrowBadIndex(idx, mCellList.size());
    }
    const engine::Handle<engine::Node> copy = engine::Clone(*cell);
    mCellList.insert(mCellList.begin() + idx, copy);
    Adopt(*copy, grid->GetNode(), idx);
    SetPos();
    return copy;
}

// Moves one cell plus one gap for each call, away from the start corner: left for upper left,
// right for upper right, down for both lower corners. Three cells of width 100 with spacing 10 in
// an upper left grid take x from 0 to -330.
void LayoutEx::SetPos() {
    if (!autoSet) {
        return;
    }
    engine::GridLayoutGroup& layout = engine::Require(grid);
    switch (layout.StartCorner()) {
        case engine::GridCorner::UpperLeft:
            movePos.x -= layout.CellSize().x + layout.Spacing().x;
            break;
        case engine::GridCorner::UpperRight:
            movePos.x += layout.CellSize().x + layout.Spacing().x;
            break;
        default:
            movePos.y -= layout.CellSize().y + layout.Spacing().y;
            break;
    }
}

void LayoutEx::SetMovePos(float x, float y) {
    autoSet = false;
    if (x != 0) {
        movePos.x = x;
    }
    if (y != 0) {
        movePos.y = y;
    }
}

void LayoutEx::ShowGrid(bool show) {
    engine::Node& node = engine::Require(grid).GetNode();
    // The two conditions mirror each other, so showing and hiding use the same two points with
    // their roles swapped.
    TweenkitHelper::DOMove(&node, show ? movePos : orginPos, show ? orginPos : movePos, kSlideSeconds,
                           nullptr, nullptr);
}

}  // namespace CSGUI
