#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/canvas/events/handlers.h"
#include "engine/scene/component.h"
#include "ui/lists/drag_tracking.h"

namespace engine {
class RectTransform;
}

namespace CSGUI {

class CSGUIWindowLua;

/// A fixed grid of cells copied from one template under a content rect, placed by integer arithmetic. Cells
/// live until they are removed; nothing is pooled.
class GridScrollView : public DragTrackingComponent {
public:
    using Cells = std::vector<engine::Handle<engine::Node>>;
    using BindDataDelegate = engine::Delegate<void(const Cells&)>;

    static void Describe(engine::Type<GridScrollView>& type);

    /// A `row_` of 0 changes nothing; a `colum_` of 0 keeps the column count. A second call appends.
    virtual void CreateGrids(int row_, int colum_, bool IsHalfAnhorX, bool IsReSetCenteLocalPos);
    /// Appends the rows from `row` up to `newRow` - 1, left-aligned; `row` stays.
    virtual void ReCreateGrids(int newRow);
    virtual void BindData(const BindDataDelegate& callback);
    virtual void ReMoveAllGrids();
    virtual void SetContentSize();
    virtual void SetContentLocalPos(int x, int y, int z);

    engine::Handle<engine::Node> slotItem;
    engine::Handle<engine::Node> content;
    engine::Handle<engine::RectTransform> cachRrect;
    int row = 6;
    int column = 5;
    int contentWidth = 0;
    int contentHight = 0;
    Cells gridList;
    int spacePosX = 10;
    int spacePosY = 10;
    int itemOffsetX = 3;
    int itemOffsetY = -3;
    int itemWidth = 94;
    int itemHeight = 94;
    int widthOffset = 0;
    int hightOffset = 0;

protected:
    /// A copy of the template under `content` at that local position, appended to the list.
    engine::Handle<engine::Node> AddCell(int x, int y);
    /// Whether removing a cell first takes it from its parent.
    virtual bool DetachesRemovedCells() const { return false; }
};

/// The grid that scripts see.
class BaseScrollView : public GridScrollView {
public:
    static void Describe(engine::Type<BaseScrollView>& type);

    /// The list itself.
    Cells& GetAllGrid() { return gridList; }

protected:
    bool DetachesRemovedCells() const override { return false; }
};

/// The same grid for native hosts; it detaches its cells before destroying them.
class CSGUIScrollViewBase : public GridScrollView {
public:
    static void Describe(engine::Type<CSGUIScrollViewBase>& type);

protected:
    bool DetachesRemovedCells() const override { return true; }
};

/// Items copied on demand from one template and cached by position; each shown item is filled by a function
/// of a script window. Surplus items are only switched off.
class CSGUISimpleList : public engine::Component {
public:
    static void Describe(engine::Type<CSGUISimpleList>& type);

    /// The script gets positions from 1.
    void SetListData(int Count);
    void SetListDataAndWinlua(int Count, engine::Handle<CSGUIWindowLua> window);
    /// The script gets `index` as it is, from 0.
    void RefreshItem(int index);

    std::string OnRefreshFun = "OnSimpleRefresh";
    engine::Handle<CSGUIWindowLua> winlua;
    engine::Handle<engine::Node> ItemPrefab;
    engine::Handle<engine::Transform> Context;
    std::map<int, engine::Handle<engine::Node>> ItemCache;

private:
    void CallLuaFunc(const engine::Handle<engine::Node>& item, int index, const std::string& function);
};

}  // namespace CSGUI
