/*
 * Makes scroll rects, recycling lists with their cell views, and books usable from Lua, by tying
 * script names to C++ getters, setters, fields and methods. A property given no setter here has
 * only its getter bound.
 */
#include "engine/canvas/controls/book.h"
#include "engine/canvas/controls/scrolling/recycling_list.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/lua/bindings.h"

namespace engine {

LUA_BINDINGS(lua) {
    // The three position setters also cancel the velocity on the axes they set, so a script that
    // wants both a place and a fling sets Velocity last.
    lua.Class<ScrollRect, Component>("ScrollRect")
        .Property("Content", &ScrollRect::Content, &ScrollRect::SetContent)
        .Property("Viewport", &ScrollRect::Viewport)
        .Property("Horizontal", &ScrollRect::ScrollsHorizontally, &ScrollRect::SetScrollsHorizontally)
        .Property("Vertical", &ScrollRect::ScrollsVertically, &ScrollRect::SetScrollsVertically)
        .Property("Movement", &ScrollRect::Movement, &ScrollRect::SetMovement)
        .Property("Inertia", &ScrollRect::HasInertia, &ScrollRect::SetInertia)
        .Property("Velocity", &ScrollRect::Velocity, &ScrollRect::SetVelocity)
        .Property("NormalizedPosition", &ScrollRect::NormalizedPosition, &ScrollRect::SetNormalizedPosition)
        .Property("HorizontalPosition", &ScrollRect::HorizontalPosition, &ScrollRect::SetHorizontalPosition)
        .Property("VerticalPosition", &ScrollRect::VerticalPosition, &ScrollRect::SetVerticalPosition)
        .Property("ValueChanged", &ScrollRect::ValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement);

    // The indices and the active flag are the list's own bookkeeping, so scripts may only read
    // them. RefreshCellView is virtual, so the bound pointer reaches the override of a derived
    // view.
    lua.Class<CellView, Component>("CellView")
        .DescribedFields()
        .ReadOnlyField("cellIndex", &CellView::cellIndex)
        .ReadOnlyField("dataIndex", &CellView::dataIndex)
        .ReadOnlyField("active", &CellView::active)
        .Method("RefreshCellView", &CellView::RefreshCellView);

    // ScrollPosition is a distance from the top or left, unlike the shares of ScrollRect: a long
    // vertical list at its start has ScrollPosition 0 but VerticalPosition 1.
    lua.Class<RecyclingList, Component>("RecyclingList")
        .Property("CellCount", &RecyclingList::CellCount)
        .Property("ScrollPosition", &RecyclingList::ScrollPosition, &RecyclingList::SetScrollPosition)
        .Property("ScrollRange", &RecyclingList::ScrollRange)
        .Property("ScrollRect", &RecyclingList::GetScrollRect)
        .Property("IsJumping", &RecyclingList::IsJumping)
        .Method("ReloadData", &RecyclingList::ReloadData)
        .Method("RefreshActiveCellViews", &RecyclingList::RefreshActiveCellViews)
        .Method("GetCellViewAtDataIndex", &RecyclingList::GetCellViewAtDataIndex)
        .Method("GetCellViewIndexAtPosition", &RecyclingList::GetCellViewIndexAtPosition);

    lua.Class<Book, Component>("Book").DescribedFields().Method("Flip", &Book::Flip);
}

}  // namespace engine
