#pragma once

#include <vector>

#include "engine/canvas/layout/grid_layout_group.h"
#include "engine/scene/component.h"
#include "engine/scene/frame/routine.h"

namespace CSGUI {

/// A grid layout that owns its items and fits its own rect to them, never below its first measured size.
class ListView : public engine::GridLayoutGroup {
public:
    enum ListViewOpearteType : int { ADD = 0, REMOVE = 1 };

    static void Describe(engine::Type<ListView>& type);

    void InitFullData(engine::Vector2 parCellSize, engine::Vector2 parSpacing, engine::Padding parPadding,
                      int parConstraint, int parConstraintCount, int parStartAxis, int parStartCorner,
                      int parChildAlignment);
    void InitPartData(engine::Vector2 parCellSize, engine::Vector2 parSpacing, engine::Padding parPadding,
                      int parConstraint, int parConstraintCount);
    /// Kept inactive.
    void SetItemModel(engine::Handle<engine::Node> obj);
    std::vector<engine::Handle<engine::Node>>& GetAllItems() { return mItemList; }
    int GetItemCount() const { return static_cast<int>(mItemList.size()); }
    int GetItemIndex(engine::Handle<engine::Node> obj) const;
    /// None at or past the count; a negative index raises.
    engine::Handle<engine::Node> GetItemByIndex(int idx) const;
    engine::Handle<engine::Node> PushBackDefaultItem();
    /// Appends a copy.
    engine::Handle<engine::Node> AddItem(engine::Handle<engine::Node> obj);
    /// Inserts the object itself.
    engine::Handle<engine::Node> AddItemByIndex(engine::Handle<engine::Node> obj, int index);
    void RemoveItem(engine::Handle<engine::Node> obj);
    void RemoveItemByIndex(int index);
    void RemoveAllItems();
    void UpdateViewSize(ListViewOpearteType type);
    /// Sizes the rect to the layout at the end of the frame; the flag means nothing.
    void UpdateViewSize(bool isDelay);

    std::vector<engine::Handle<engine::Node>> mItemList;
    engine::Vector2 mContentSize{0, 0};
    engine::Handle<engine::Node> mItemModel;
    bool mInitSize = false;

private:
    engine::Routine UpdateViewSizeDelay();
    void MeasureOnce();
};

/// Fills a grid with copies of a cell and slides it between its home and a moved-out position that advances
/// one cell with every cell added.
class LayoutEx : public engine::Component {
public:
    static void Describe(engine::Type<LayoutEx>& type);

    void InitGrid(engine::Handle<engine::GridLayoutGroup> defGrid, engine::Handle<engine::Node> defCell);
    engine::Handle<engine::Node> AddItem();
    /// Past the end appends; none before InitGrid.
    engine::Handle<engine::Node> AddItemByIndex(int idx);
    void DoAction(int idx) { AddItemByIndex(idx); }
    void SetPos();
    /// A 0 keeps that coordinate. Later cells no longer move the position.
    void SetMovePos(float x, float y);
    void ShowGrid(bool show);

    engine::Handle<engine::GridLayoutGroup> grid;
    engine::Handle<engine::Node> cell;
    engine::Vector3 movePos{0, 0, 0};
    engine::Vector3 orginPos{0, 0, 0};
    std::vector<engine::Handle<engine::Node>> mCellList;
    bool autoSet = true;
};

}  // namespace CSGUI
