#pragma once

#include <limits>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/error.h"
#include "engine/canvas/events/handlers.h"
#include "engine/scene/component.h"
#include "ui/core/widget_base.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Scrollbar;
}  // namespace engine

namespace CSGUI {

/// The widget on every item of a list view and every cell of a grid view.
class CSGUIListItem : public CSGUIWidgetBase {
public:
    static void Describe(engine::Type<CSGUIListItem>& type);

    bool IsDirty = true;
    int Index = 0;
};

/// A row of a grid view.
class CSGUIListColumn : public CSGUIListItem {
public:
    static void Describe(engine::Type<CSGUIListColumn>& type);

    engine::Handle<CSGUIListItem> GetItem(int index) const { return engine::At(Cells, index); }

    std::vector<engine::Handle<CSGUIListItem>> Cells;
};

/// Keeps item rects under a content rect and, once a late frame after the content moved, switches off those
/// outside the viewport. Derived lists may run the pass from their own late step.
class CSGUIListClipper : public engine::Component {
public:
    static void Describe(engine::Type<CSGUIListClipper>& type);

    bool NeedUpdateClip() const { return mNeedUpdateClip; }
    void SetNeedUpdateClip(bool need) { mNeedUpdateClip = need; }

    void UpdateClip();
    /// Refreshes every item that the last pass found visible, running a pass first when there was none.
    void RefreshVisible();
    /// Switches the item on or off.
    virtual void OnItemClipped(engine::Handle<engine::RectTransform> rect, int index, bool result);
    virtual void OnItemRefresh(engine::Handle<engine::RectTransform> rect, int index);

    bool mNeedUpdateClip = false;
    engine::Handle<engine::RectTransform> ViewPort;
    engine::Handle<engine::RectTransform> Content;
    std::vector<engine::Handle<engine::RectTransform>> ItemList;
    int TopBound = -1;
    int BottomBound = -1;
    bool IsVertical = true;
    bool IsTopDown = true;
    float fTimePassed = 0;

protected:
    void LateStep() override { UpdateClip(); }

private:
    void Clip();
    /// Whether the item lies at least partly in the viewport.
    bool IsInside(const engine::RectTransform& item, float a, const engine::RectTransform& view) const;
};

/// A script-driven list of variable-size items, stacked one after the other. Items are filled lazily: only
/// while visible, and only when marked dirty.
class CSGUIListView : public CSGUIListClipper,
                      public engine::BeginDragHandler,
                      public engine::EndDragHandler {
public:
    using OnItemClippedDelegate = engine::Delegate<void(engine::Handle<CSGUIListItem>, int, bool)>;
    using OnItemRefreshDelegate = engine::Delegate<void(engine::Handle<CSGUIListItem>, int)>;

    static void Describe(engine::Type<CSGUIListView>& type);

    engine::Handle<CSGUIListItem> CreateItemAppend(int prefabIndex, float scrollPostion, bool reposition);
    engine::Handle<CSGUIListItem> CreateItemPrepend(int prefabIndex, float scrollPostion, bool reposition);
    void CreateItems(int prefabIndex, int count, float scrollPostion, bool reposition);
    /// A negative index appends. The item's Index becomes `index`, not its position.
    engine::Handle<CSGUIListItem> InsertItem(engine::Handle<engine::Node> go, int index, float scrollPostion,
                                             bool reposition);
    /// Destroys the item at once.
    void RemoveItem(int index, float scrollPostion);
    void ClearItems();
    void SetScrollRectPosition(float position);
    engine::Handle<engine::Node> GetItem(int index) const;
    engine::Handle<CSGUIListItem> GetActiveItem(int index, bool markDirty);
    void MarkItemDirty(int index);
    int GetItemCount() const { return static_cast<int>(ItemList.size()); }
    void RepositionItems();
    void ForceUpdateClip();

    void OnItemClipped(engine::Handle<engine::RectTransform> rect, int index, bool result) override;
    void OnItemRefresh(engine::Handle<engine::RectTransform> rect, int index) override;
    void OnBeginDrag(engine::EventData& event) override;
    void OnEndDrag(engine::EventData& event) override;

    std::vector<engine::Handle<engine::Node>> ItemPrefab;
    engine::Handle<engine::ScrollRect> ScrollRect;
    engine::Handle<engine::Scrollbar> VScrollbar;
    float Gap = 0;
    float LastScrollValue = -1;
    int Index = 0;
    OnItemClippedDelegate OnItemClippedCallback;
    OnItemRefreshDelegate OnItemRefreshCallback;
    bool IsDrag = false;
    float LowestItemY = std::numeric_limits<float>::max();

protected:
    void DidWake() override;
    /// Fills the item when it is dirty.
    virtual void RefreshItem(const engine::Handle<engine::RectTransform>& rect, int index);

private:
    void RepositionVertical();
    void RepositionHorizontal();
};

/// A list view whose items are rows of cells; data index d is cell d % ColumnCount of row d / ColumnCount.
class CSGUIGridView : public CSGUIListView {
public:
    static void Describe(engine::Type<CSGUIGridView>& type);

    engine::Handle<CSGUIListItem> GetCell(int dataIndex) const;
    engine::Handle<CSGUIListItem> GetActiveCell(int dataIndex, bool markDirty);
    /// Only a row on screen is marked.
    void MarkCellDirty(int index);

    int ColumnCount = 5;

protected:
    void RefreshItem(const engine::Handle<engine::RectTransform>& rect, int index) override;

private:
    /// The row of a data index, or null outside the rows.
    CSGUIListColumn* RowOf(int dataIndex, int& cell) const;
};

}  // namespace CSGUI
