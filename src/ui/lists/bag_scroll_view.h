/*
 * Declares a component that keeps the cells of a bag grid in one flat list and lets other code
 * fill, lock, select and clear them. Cells are reached either by position in that list or by the
 * 64-bit series of an item, and the two families of methods work on the same cells. Grid
 * dimensions, spacing and cell size are plain public fields with defaults, so they can be changed
 * before the cells are created. The row count in force at start is kept aside in oldRow as the
 * grid's original size.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/events/handlers.h"
#include "engine/scene/component.h"
#include "ui/lists/drag_tracking.h"
#include "ui/slots/ui_callbacks.h"

namespace engine {
class RectTransform;
}

namespace Lua {
class DataProp;
}

namespace CSGUI {

// Handles, pointers and references are all this header needs of the cell type, so a forward
// declaration is enough. Code that calls into a cell must include the full definition.
class BagGridItem;

/// The grid of item cells of a bag window, addressed by position (row = position / column) or by the series
/// of the item a cell holds. While it scrolls, whole rows outside the viewport are switched off.
class BagScrollView : public DragTrackingComponent {
public:
    using Cells = std::vector<engine::Handle<engine::Node>>;

    static void Describe(engine::Type<BagScrollView>& type);

    void CreateGrids();
    void CreateGridsWithSize(int _row, int _col);
    void CreateGridsWithNum(int _column, int num);
    void AddExpandRow(int rowCount);
    /// The first empty cell, or the first cell of a new row when the last row is full; otherwise none.
    engine::Handle<engine::Node> AddGridBySeries(std::int64_t series);
    /// Shrinks the grid back towards the rows it started with.
    void RemoveOtherGrids(int dataCount);
    void SetDataVisible(int dataCount, bool flag);
    void Autolayout(int x, int y);
    void ReMoveAllGrids();
    void SetContentSize();
    void SetContentLocalPos(int x, int y);
    // Hands out the list itself, not a copy. Inserting, erasing or reordering through it shifts
    // the positions that the index-based methods work with.
    Cells& GetAllGrid() { return gridList; }
    void CheckItems() const;

    /// None outside the list.
    engine::Handle<engine::Node> GetGridByIndex(int index) const;
    engine::Handle<engine::Node> GetGridBySeries(std::int64_t series) const;
    engine::Handle<engine::Node> GetFirstEmptyGrid() const;

    void SetUnLockGrid(int unlockEndIndex);
    /// Numbers from 1, both ends included.
    void SetUnLockGrid(int startIndex, int endIndex);
    void SetLockAll(bool isLock);
    // The series stays 64 bits wide here. Passing it through an int, as positions are, could cut
    // it down to a value that matches a different item.
    void SetItemCount(std::int64_t series, int count);
    void SetSelectedIndex(int index);
    void ClearGridBySeries(std::int64_t series);
    void ClearAllGrids();
    void EnableClickEvents(engine::Handle<BagGridItem> cell);

    // An absent optional is distinct from an empty string, so a caller can pass "no value" as well
    // as "empty text".
    void SetItemCountByIndex(int index, const std::optional<std::string>& count);
    void SetItemIconByIndex(int index, const std::optional<std::string>& icon);
    void SetItemLockByIndex(int index, bool islock);
    void SetIconQualityByIndex(int index, int quality);
    void SetItemLockTextByIndex(int index, const std::optional<std::string>& text);
    void SetItemUpFlagByIndex(int index, bool flag);
    void SetItemNewFlagByIndex(int index, bool flag);
    void ClearItemByIndex(int index);
    void ClearItemAndSetLockByIndex(int index, bool locked);
    void ClearItemAndSetLockTextByIndex(int index, const std::optional<std::string>& locktext);
    void InitIconByIndex(int index, const std::optional<std::string>& icon,
                         const std::optional<std::string>& name, int quality);
    void InitItemByIndex(int index, int itemId, std::int64_t series, const std::optional<std::string>& icon,
                         const std::optional<std::string>& name, int count, int quality);
    void InitItemInforByIndex(int index, int itemId, const std::optional<std::string>& icon,
                              const std::optional<std::string>& name, const std::optional<std::string>& count,
                              int quality, bool isgray);
    void SetItemGlyphkitText(int gridindex, int compindex, const std::string& text);
    // Takes the index last, unlike the setters above, which take it first.
    void SetDataProp(const engine::Shared<Lua::DataProp>& prop, int index);

    void ClipVertical();

    engine::Handle<engine::Node> slotItem;
    engine::Handle<engine::Node> content;
    engine::Handle<engine::RectTransform> ContentRectTransform;
    int row = 6;
    // Divisor of the position-to-row rule, so it must stay above zero. With the default 5,
    // position 12 lies in row 12 / 5 = 2 at column 12 % 5 = 2.
    int column = 5;
    int totalNum = 0;
    // Holds the same default as row until DidStart overwrites it.
    int oldRow = 6;
    int spacePosX = 10;
    int spacePosY = 10;
    int itemOffsetX = 3;
    int itemOffsetY = -3;
    int itemWidth = 94;
    int itemHeight = 94;
    Cells gridList;
    int contentHight = 0;
    // -1 is no valid list position, so until it is assigned this field refers to no cell.
    int lastIndex = -1;
    int curSelectedIndex = -1;
    OnSlotEventDelegate OnSlotClickDownCallback;
    OnSlotEventDelegate OnSlotClickUpCallback;
    OnSlotEventDelegate OnSlotClickCallback;
    bool NeedUpdateClip = false;
    engine::Handle<engine::RectTransform> ViewPort;
    int TopBound = -1;
    int BottomBound = -1;

protected:
    void DidWake() override;
    // Copies row once. A value set before start counts as the original size, while a later change
    // to row leaves oldRow as it was.
    void DidStart() override { oldRow = row; }
    void LateStep() override;

private:
    // A reference cannot express a missing cell, so use this where the cell must exist. CellIfAny
    // returns a pointer and can therefore answer with null.
    BagGridItem& Cell(int index) const;
    BagGridItem* CellIfAny(const engine::Handle<engine::Node>& node) const;
    engine::Handle<BagGridItem> CreateCell(int number, int r, int c);
    void RemoveLastCells(int count);
    void OnSlotClickDown(int clickCount, int itemId, engine::Handle<CSGUISlotItemBase> cell);
    void OnSlotClickUp(int clickCount, int itemId, engine::Handle<CSGUISlotItemBase> cell);
    void OnSlotClick(int clickCount, int itemId, engine::Handle<CSGUISlotItemBase> cell);
    void Report(const OnSlotEventDelegate& callback, int clickCount, int itemId,
                const engine::Handle<CSGUISlotItemBase>& cell) const;
};

}  // namespace CSGUI
