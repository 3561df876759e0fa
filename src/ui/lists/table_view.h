#pragma once

#include <deque>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/frame/routine.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Sprite;
}  // namespace engine

namespace CSGUI {

/// Marks an item of a table view with the data index it shows; -1 while it waits for reuse.
class TableViewItem : public engine::Component {
public:
    static void Describe(engine::Type<TableViewItem>& type);

    int Index() const { return index; }
    void SetIndex(int value) { index = value; }

    int index = -1;
};

/// A recycling grid for a scroll rect: items live only for the lines in view, each placed by arithmetic from
/// its data index and filled through a callback. Items waiting for reuse are switched off.
class TableView : public engine::Component {
public:
    enum Arrangement : int { Horizontal = 0, Vertical = 1 };
    using ItemCallback = engine::Delegate<void(engine::Handle<engine::Node>, int)>;

    static void Describe(engine::Type<TableView>& type);

    void InitTableView(engine::Handle<engine::ScrollRect> scroll, engine::Handle<engine::RectTransform> rect,
                       engine::Handle<engine::Node> prefab);
    void InitList(int count);
    void ReLoad(int count);
    void SetDataCount(int count) { dataCount = count; }
    /// Inserts a data row; `dataIndex` = dataCount appends.
    void AddItem(int dataIndex);
    void DelItem(int dataIndex);
    /// The position in the in-use list, not the data index; -1 when not in use.
    int IndexOf(engine::Handle<engine::Node> itemObj) const;

    /// True, with the error logged, when a part is missing.
    bool CheckArgeIsNull();
    void SetContent();
    void SetUpdateContentSize();
    void OnValueChanged(engine::Vector2 position);
    int GetCurScrollPerLineIndex() const;
    /// The first line laid out when the view is scrolled to its end.
    int LastScrollPerLineIndex() const;
    void SetUpdateRectItem(int scrollPerLineIndex);
    bool IsExistDataByDataIndex(int dataIndex) const;
    void CreateItem(int dataIndex);
    engine::Handle<engine::Node> AddChild(engine::Handle<engine::Node> goPrefab,
                                          engine::Handle<engine::Node> parent);
    void SetPostion(TableViewItem& item);
    engine::Vector3 GetLocalPositionByIndex(int index) const;

    Arrangement arrangement = Vertical;
    ItemCallback SetItemCall;
    int maxPerLine = 1;
    float cellWidthSpace = 0;
    float cellHeightSpace = 0;
    int viewCount = 5;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> content;
    engine::Handle<engine::Node> itemPrefab;
    float cellWidth = 200;
    float cellHeight = 200;
    int dataCount = 0;
    int curScrollPerLineIndex = -1;
    float offx = 0;
    float offy = 0;
    std::vector<engine::Handle<TableViewItem>> listItem;
    std::deque<engine::Handle<TableViewItem>> unUseItem;

private:
    engine::Routine StartContinue();
    void Recycle(const engine::Handle<TableViewItem>& item);
    /// Moves the in-use items at or past `from` by `shift` data rows, to where their new indices belong.
    void Renumber(int from, int shift);
    void DestroyQueued();
};

/// The number of a tab.
class ShowData : public engine::Component {
public:
    static void Describe(engine::Type<ShowData>& type);

    int data = 0;
};

/// Turns objects into a group of tabs that report the chosen tab's number.
class Tabber : public engine::Component {
public:
    using TabCallback = engine::Delegate<void(engine::Handle<engine::Node>, int)>;

    static void Describe(engine::Type<Tabber>& type);

    /// Does nothing for an object that already takes touches.
    void AddBtn(engine::Handle<engine::Node> obj, int data);
    void OnBtnCallBack(engine::Handle<engine::Node> obj);
    void CallBackHandle(engine::Handle<engine::Node> obj);
    /// As if the tab were clicked.
    void FocusOn(engine::Handle<engine::Node> obj) { OnBtnCallBack(obj); }
    void SetHightLight(engine::Shared<engine::Sprite> def, engine::Shared<engine::Sprite> hl);

    TabCallback SetBtnCall;
    bool moreClick = false;
    engine::Handle<engine::Node> curObj;
    engine::Shared<engine::Sprite> defIamge;
    engine::Shared<engine::Sprite> hightIamge;
    bool setHight = false;
};

}  // namespace CSGUI
