/*
 * Drives an accordion list: main items act as headers, and at most one of them has a panel of sub
 * items open. Both item kinds build on one template that holds an index, a slide tween and a
 * delegate for each pointer event. The view reaches its main items through gridList and keeps sub
 * items in a typed list beside a pool of nodes. Opening and closing outlast the calls that start
 * them, so the view carries their state in flags, current-item fields and stored finished
 * delegates.
 */
#pragma once

#include <deque>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/canvas/events/handlers.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "ui/core/widget_base.h"
#include "ui/lists/scroll_view_base.h"
#include "ui/slots/ui_callbacks.h"

namespace engine {
// A forward declaration is enough because this header only names the type inside a Handle; code
// that calls into it has to include the full header.
class ScrollRect;
}

namespace CSGUI {

/// What the main and sub items of a combo view share: pointer events that pass the item on, its
/// place in the list and its slide.
template <class Self, class ClickDelegate>
class CSGUIComboItem : public CSGUIWidgetBase,
                       public engine::PointerUpHandler,
                       public engine::PointerDownHandler,
                       public engine::PointerClickHandler {
public:
    using OnPointerDownDelegate = engine::Delegate<void(engine::Handle<Self>)>;
    using OnPointerUpDelegate = engine::Delegate<void(engine::Handle<Self>)>;

    // Each setter assigns, so a second call replaces the earlier handler: an item has one receiver
    // for each pointer event, not a list of them.
    void SetPointerClickEevent(ClickDelegate e) { ePointerClickDelegate = std::move(e); }
    void SetPointerUpEevent(OnPointerUpDelegate e) { ePointerUpDelegate = std::move(e); }
    void SetPointerDwownEevent(OnPointerDownDelegate e) { ePointerDownDelegate = std::move(e); }
    void OnPointerClick(engine::EventData& event) override;
    void OnPointerUp(engine::EventData& event) override;
    void OnPointerDown(engine::EventData& event) override;
    void SetIndex(int value) { _index = value; }
    int Index() const { return _index; }
    engine::RectTransform& ThisRectTransform() const { return GetRectTransform(); }
    void OnCreate(engine::Handle<engine::Node> parent, engine::Vector3 position, int index);
    /// Kills the running slide without completing it first.
    void AnchorPosYTween(float y, float duration);
    void OnRecycle();

    // Self is the concrete item class, so a handler gets a main or a sub item directly and needs
    // no cast from the shared base.
    OnPointerDownDelegate ePointerDownDelegate;
    OnPointerUpDelegate ePointerUpDelegate;
    ClickDelegate ePointerClickDelegate;
    // Keeps hold of the running slide so that a later one can kill it; two live slides would both
    // write the item's position.
    engine::Tween mTweener;
    engine::Ease TweenEaseFunc = engine::Ease::OutQuad;
    // Valid indexes start at 0, so -1 tells an item that has no place yet from the first item.
    int _index = -1;
};

/// A main item of a combo view: a header that opens its sub items.
class CSGUIComboMainItem : public CSGUIComboItem<CSGUIComboMainItem, OnComboMainItemClickDelegate> {
public:
    static void Describe(engine::Type<CSGUIComboMainItem>& type);

    int MainId() const { return _mainId; }
    int addExpandColumCount() const { return _addExpandColumCount; }
    void SetAddExpandColumCount(int count) { _addExpandColumCount = count; }
    /// Kills the running slide without completing it first.
    void AnchorPosXTween(float x, float duration);

    bool isExpanded = false;
    int _mainId = -1;
    int _addExpandColumCount = -1;

protected:
    void WillDestroy() override;
};

/// A sub item in the open panel of a combo view.
class CSGUIComboSubItem : public CSGUIComboItem<CSGUIComboSubItem, OnComboSubItemClickDelegate> {
public:
    static void Describe(engine::Type<CSGUIComboSubItem>& type);

    void SetMainIndex(int value) { _mainindex = value; }
    int Mainindex() const { return _mainindex; }
    int SubId() const { return _subId; }

    // Separate from the inherited mTweener, so this tween and the item's slide can run or be
    // killed independently.
    engine::Tween boxTweener;
    // A sub item carries this number besides the inherited _index; setting one leaves the other as
    // it was.
    int _mainindex = -1;
    int _subId = -1;
};

/// An accordion list: clicking a main item opens a panel of its sub items after it while the later main items
/// slide away; at most one is open. Every movement is a tween, and clicks wait until it is over.
class CSGUIComboScrollView : public BaseScrollView {
public:
    using ReverseFinished = engine::Delegate<void()>;
    using InsertFinished = engine::Delegate<void()>;
    using ReBindItemFinished =
        engine::Delegate<void(engine::Handle<CSGUIComboMainItem>, engine::Handle<CSGUIComboSubItem>)>;

    static void Describe(engine::Type<CSGUIComboScrollView>& type);

    // The click and creation callbacks for the same kind of item share one delegate type, so
    // swapping them still compiles; keep the argument order exact.
    virtual void CreateGridsWithStyle(bool isHorizontal, int row_, int colum, bool IsHalfAnhorX,
                                      bool IsReSetCenteLocalPos, OnComboMainItemClickDelegate mainItemClickCB,
                                      OnComboSubItemClickDelegate subItemClickCB,
                                      OnComboMainItemClickDelegate onMainItemCreatedCB,
                                      OnComboSubItemClickDelegate onSubItemCreatedCB);
    // The two callbacks differ in what they receive: cb gets a main item together with a sub item,
    // while subItemClickCB has the type used for sub item clicks.
    void RebindSubItemCountVertical(int mainIndex, int subItemCount, ReBindItemFinished cb,
                                    OnComboSubItemClickDelegate subItemClickCB);
    void OnItemClick(engine::Handle<CSGUIComboMainItem> item);
    void OnSubItemClick(engine::Handle<CSGUIComboSubItem> item);
    void AddContenSize(float addWidth, float addHight);
    void ReverseContenSize();

    engine::Handle<engine::RectTransform> standardGridRtf;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::Node> insertPanel;
    engine::Handle<engine::RectTransform> insertRtf;
    engine::Handle<engine::Node> subPrefab;
    int mainItemHight = 94;
    int mainItemWildth = 94;
    int subItemWildth = 0;
    int subItemHight = 0;
    int ScollRectWildth = 0;
    int ScollRectHight = 0;
    // Held as members because a movement ends after the call that started it has returned, when
    // that call's arguments are gone.
    InsertFinished mInsertFinished;
    ReverseFinished mReverseFinished;
    ReBindItemFinished mReBindItemFinished;
    float _startPosX = -1;
    float _startPosY = -1;
    float _duration = 0.3f;
    int _addSubItemCount = -1;
    int _curMainId = -1;
    // Outside the range 0 to MainCount() - 1, so a new view has no current main item.
    int _curMainIndex = -1;
    engine::Handle<CSGUIComboMainItem> mSelectedItem;
    engine::Tween mExpendTweener;
    // Both flags start false, so a new view is not waiting for a movement. Code that sets one must
    // clear it again however the movement ends, since clicks are held back while the list moves.
    bool mIsExpending = false;
    bool mIsCollapsing = false;
    int _insertWildth = 0;
    int _insertHight = 0;
    int _startOffetX = 25;
    int _startOffetY = 25;
    int _spaceOffsetX = -20;
    int _spaceOffsetY = -20;
    int _endOffetX = 35;
    int _endOffetY = 35;
    int _old_insertHight = 0;
    int _insertStarIndex = -1;
    int _addCount = -1;
    float _addContendHight = 0;
    float _addContendWildth = 0;
    engine::Ease TweenEaseFunc = engine::Ease::OutQuad;
    engine::Ease ExpendTweenEaseFunc = engine::Ease::OutQuad;
    // Typed handles, whereas the pool below stores bare nodes: a node taken from the pool needs
    // its CSGUIComboSubItem looked up before it can join this list.
    std::vector<engine::Handle<CSGUIComboSubItem>> mSubItemList;
    std::deque<engine::Handle<engine::Node>> mSubItemPool;
    OnComboMainItemClickDelegate _mainItemClickCB;
    OnComboSubItemClickDelegate _subItemClickCB;
    OnComboMainItemClickDelegate _onMainItemCreatedCB;
    OnComboSubItemClickDelegate _onSubItemCreatedCB;
    bool _isHorizontal = false;

protected:
    void DidStart() override;
    void WillDestroy() override;

private:
    // Cast to int to compare with signed indexes. Against an unsigned size, the -1 used for no
    // item would convert to a huge number.
    int MainCount() const { return static_cast<int>(gridList.size()); }
    // Returns a reference, so it cannot report a missing item: callers need an index from 0 to
    // MainCount() - 1.
    CSGUIComboMainItem& MainItem(int index) const;
    void FinishedExpand();
    void EndExpending();
    void ExpandCallback();
    /// Sizes the insert area and enlarges the content by it.
    void CalculateContenOffsetVertical(int index, int count);
    void CalculateContenOffsetHorizontal(int index, int count);
    // Work that must follow the movement belongs in cb, not after the call; ReverseScrollView
    // works the same way.
    void InsertColumItem(int index, int addSubItemCount, InsertFinished cb,
                         OnComboSubItemClickDelegate subItemClickCB);
    void OnInsertFinished();
    void ReverseScrollView(ReverseFinished cb);
    void OnReverseFinished();
    void RecycleSubItems();
    engine::Handle<CSGUIComboSubItem> PlaceSubItem(int mainIndex, int k, bool announce,
                                                   const OnComboSubItemClickDelegate& click);
    /// Tweens the panel's scale along the view's axis.
    engine::Tween ScalePanel(float end, bool eased);
};

}  // namespace CSGUI
