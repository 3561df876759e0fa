/*
 * Runs a scrolling list of main items in which a click opens a panel of sub items behind the
 * clicked one and pushes the later main items along. A click either opens, closes, or closes one
 * item and then opens another. Opening scrolls the clicked item to a fixed start point, fills the
 * panel, then scales it up while the later items slide away; closing plays this backwards. Each
 * stage starts the next from a tween's completion, and two busy flags reject clicks until the
 * chain ends. The insert length computed on opening is shared by the content size, the panel and
 * the slides, so closing can undo exactly what opening did.
 */
#include "ui/lists/combo_scroll_view.h"

#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIComboMainItem, CSGUIWidgetBase);
REGISTER_CLASS(CSGUIComboSubItem, CSGUIWidgetBase);
REGISTER_CLASS(CSGUIComboScrollView, BaseScrollView);

namespace {

// Collapse durations, chosen in ReverseScrollView by where the open item stands.
constexpr float kShortCollapse = 0.2f;
constexpr float kLongCollapse = 0.3f;

// An unset delegate is skipped, which makes the callbacks passed in from outside optional.
template <class Item, class Delegate>
void CallWith(const Delegate& delegate, Item* item) {
    if (delegate) {
        delegate(item);
    }
}

/// Kills the slide, then tweens one anchored axis; the handle is cleared when the tween completes.
template <class Item>
void Slide(Item& item, engine::RectAxis axis, float end, float duration) {
    // A slide still running would keep writing the same anchored position and fight the new one.
    item.mTweener.Kill();
    // The completion may run after the item has been destroyed, so it holds a handle it can test
    // rather than a reference.
    const engine::Handle<Item> self = &item;
    item.mTweener = engine::Tweens::MoveAnchoredAxis(item.GetRectTransform(), axis, end, duration)
                        .SetEase(item.TweenEaseFunc)
                        .OnComplete([self] {
                            if (self) {
                                self->mTweener = {};
                            }
                        });
}

void Place(engine::Node& node, engine::Handle<engine::Node> parent, engine::Vector3 position) {
    node.SetActive(true);
    node.SetParent(parent, engine::Placement::KeepLocal);
    node.GetTransform().SetLocalPosition(position);
}

}  // namespace

// The cast relies on Self being the class that derives from this template. It lets the delegate
// receive the concrete item type instead of the shared base.
template <class Self, class ClickDelegate>
void CSGUIComboItem<Self, ClickDelegate>::OnPointerClick(engine::EventData& /*event*/) {
    CallWith(ePointerClickDelegate, static_cast<Self*>(this));
}

template <class Self, class ClickDelegate>
void CSGUIComboItem<Self, ClickDelegate>::OnPointerUp(engine::EventData& /*event*/) {
    CallWith(ePointerUpDelegate, static_cast<Self*>(this));
}

template <class Self, class ClickDelegate>
void CSGUIComboItem<Self, ClickDelegate>::OnPointerDown(engine::EventData& /*event*/) {
    CallWith(ePointerDownDelegate, static_cast<Self*>(this));
}

template <class Self, class ClickDelegate>
void CSGUIComboItem<Self, ClickDelegate>::OnCreate(engine::Handle<engine::Node> parent,
                                                   engine::Vector3 position, int index) {
    Place(GetNode(), parent, position);
    _index = index;
}

template <class Self, class ClickDelegate>
void CSGUIComboItem<Self, ClickDelegate>::AnchorPosYTween(float y, float duration) {
    Slide(static_cast<Self&>(*this), engine::RectAxis::Vertical, y, duration);
}

// Stops the slide before switching the node off, so that a pooled item is not moved by an old
// tween. Putting the node into the pool is left to the caller.
template <class Self, class ClickDelegate>
void CSGUIComboItem<Self, ClickDelegate>::OnRecycle() {
    mTweener.Kill();
    mTweener = {};
    GetNode().SetActive(false);
}

// The member bodies live in this source file, so other files can link only against the
// instantiations made here. A further item type needs its own line.
template class CSGUIComboItem<CSGUIComboMainItem, OnComboMainItemClickDelegate>;
template class CSGUIComboItem<CSGUIComboSubItem, OnComboSubItemClickDelegate>;

void CSGUIComboMainItem::Describe(engine::Type<CSGUIComboMainItem>& type) {
    type.Field("TweenEaseFunc", &CSGUIComboMainItem::TweenEaseFunc);
}

void CSGUIComboMainItem::AnchorPosXTween(float x, float duration) {
    Slide(*this, engine::RectAxis::Horizontal, x, duration);
}

// The completion callback tests its handle, but the tween itself still drives the rect transform,
// so it has to be stopped before the item goes away.
void CSGUIComboMainItem::WillDestroy() {
    mTweener.Kill();
    CSGUIWidgetBase::WillDestroy();
}

void CSGUIComboSubItem::Describe(engine::Type<CSGUIComboSubItem>& type) {
    type.Field("TweenEaseFunc", &CSGUIComboSubItem::TweenEaseFunc);
}

void CSGUIComboScrollView::Describe(engine::Type<CSGUIComboScrollView>& type) {
    type.Field("standardGridRtf", &CSGUIComboScrollView::standardGridRtf)
        .Field("scrollRect", &CSGUIComboScrollView::scrollRect)
        .Field("insertPanel", &CSGUIComboScrollView::insertPanel)
        .Field("insertRtf", &CSGUIComboScrollView::insertRtf)
        .Field("subPrefab", &CSGUIComboScrollView::subPrefab)
        .Field("subItemWildth", &CSGUIComboScrollView::subItemWildth)
        .Field("subItemHight", &CSGUIComboScrollView::subItemHight)
        .Field("ScollRectWildth", &CSGUIComboScrollView::ScollRectWildth)
        .Field("ScollRectHight", &CSGUIComboScrollView::ScollRectHight)
        .Field("_duration", &CSGUIComboScrollView::_duration)
        .Field("_startOffetX", &CSGUIComboScrollView::_startOffetX)
        .Field("_startOffetY", &CSGUIComboScrollView::_startOffetY)
        .Field("_spaceOffsetX", &CSGUIComboScrollView::_spaceOffsetX)
        .Field("_spaceOffsetY", &CSGUIComboScrollView::_spaceOffsetY)
        .Field("_endOffetX", &CSGUIComboScrollView::_endOffetX)
        .Field("_endOffetY", &CSGUIComboScrollView::_endOffetY)
        .Field("TweenEaseFunc", &CSGUIComboScrollView::TweenEaseFunc)
        .Field("ExpendTweenEaseFunc", &CSGUIComboScrollView::ExpendTweenEaseFunc);
}

// Copies the cell size once. The insert length and the panel position use these copies, so a later
// change to itemWidth or itemHeight does not reach them.
void CSGUIComboScrollView::DidStart() {
    mainItemWildth = itemWidth;
    mainItemHight = itemHeight;
}

// One member holds whichever list tween is running, be it the scroll or the panel scaling, so a
// single kill covers both.
void CSGUIComboScrollView::WillDestroy() {
    mExpendTweener.Kill();
}

// For callers that know the index is valid: the position, the node and its main item component
// must all exist.
CSGUIComboMainItem& CSGUIComboScrollView::MainItem(int index) const {
    return engine::Require(engine::Require(engine::At(gridList, index)).GetComponent<CSGUIComboMainItem>());
}

void CSGUIComboScrollView::CreateGridsWithStyle(bool isHorizontal, int row_, int colum, bool IsHalfAnhorX,
                                                bool IsReSetCenteLocalPos,
                                                OnComboMainItemClickDelegate mainItemClickCB,
                                                OnComboSubItemClickDelegate subItemClickCB,
                                                OnComboMainItemClickDelegate onMainItemCreatedCB,
                                                OnComboSubItemClickDelegate onSubItemCreatedCB) {
    // Orientation and callbacks are stored before the cells are bound, because the binding below
    // reads _onMainItemCreatedCB.
    _isHorizontal = isHorizontal;
    _mainItemClickCB = std::move(mainItemClickCB);
    _subItemClickCB = std::move(subItemClickCB);
    _onMainItemCreatedCB = std::move(onMainItemCreatedCB);
    _onSubItemCreatedCB = std::move(onSubItemCreatedCB);
    CreateGrids(row_, colum, IsHalfAnhorX, IsReSetCenteLocalPos);
    const engine::Handle<CSGUIComboScrollView> self = this;
    BindData([self](const Cells& cells) {
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            CSGUIComboMainItem& item = engine::Require(
                engine::Require(cells[static_cast<std::size_t>(i)]).GetComponent<CSGUIComboMainItem>());
            // The index and click handler are set before the created callback runs, so that
            // callback gets an item that already knows its position.
            item._index = i;
            item.SetPointerClickEevent(
                OnComboMainItemClickDelegate(self, &CSGUIComboScrollView::OnItemClick));
            CallWith(engine::Require(self)._onMainItemCreatedCB, &item);
        }
    });
}

void CSGUIComboScrollView::OnItemClick(engine::Handle<CSGUIComboMainItem> item) {
    // A click during an animation is dropped entirely: neither the selection changes nor does
    // _mainItemClickCB run. The slides start from current positions, so a second run begun midway
    // would leave items displaced.
    if (mIsExpending || mIsCollapsing) {
        return;
    }
    CSGUIComboMainItem& clicked = engine::Require(item);
    // Read from the clicked item before branching, because ExpandCallback uses this count,
    // possibly only after another item has finished closing.
    _addSubItemCount = clicked.addExpandColumCount();
    _curMainId = clicked.MainId();
    _curMainIndex = clicked.Index();
    // Switches items: with item 2 open and item 5 clicked, the panel behind 2 closes first and
    // ExpandCallback then opens 5. This also runs when the earlier item is already collapsed; its
    // slides then move nothing, as the insert length was zeroed or no item follows it.
    if (item != mSelectedItem && mSelectedItem) {
        mIsExpending = true;
        mIsCollapsing = true;
        // Must come before mSelectedItem is overwritten, or the old item would keep its expanded
        // mark.
        mSelectedItem->isExpanded = false;
        clicked.isExpanded = true;
        mSelectedItem = item;
        ReverseScrollView(ReverseFinished(this, &CSGUIComboScrollView::ExpandCallback));
    } else if (item != mSelectedItem) {
        // Busy from the first click on too, or a second click would open the panel twice.
        mIsExpending = true;
        mSelectedItem = item;
        ExpandCallback();
    } else if (!clicked.isExpanded) {
        mIsExpending = true;
        mIsCollapsing = false;
        clicked.isExpanded = true;
        ExpandCallback();
    } else {
        mIsExpending = false;
        mIsCollapsing = true;
        clicked.isExpanded = false;
        ReverseScrollView(ReverseFinished(this, &CSGUIComboScrollView::FinishedExpand));
    }
    // Runs for opening and closing alike, after the selection and the busy flags are set but while
    // the animation is still under way.
    CallWith(_mainItemClickCB, item.Get());
}

void CSGUIComboScrollView::OnSubItemClick(engine::Handle<CSGUIComboSubItem> item) {
    CallWith(_subItemClickCB, item.Get());
}

// Ends a plain collapse. mSelectedItem is kept, so the next click on the same item takes the
// reopening branch.
void CSGUIComboScrollView::FinishedExpand() {
    mIsExpending = false;
    mIsCollapsing = false;
    _addSubItemCount = 0;
}

void CSGUIComboScrollView::EndExpending() {
    mIsExpending = false;
    // On the very first click this is where the item gets its expanded mark; the other opening
    // branches set it at the click.
    if (mSelectedItem) {
        mSelectedItem->isExpanded = true;
    }
}

// Starts the opening, either directly from a click or after another item has closed. mIsExpending
// stays set, so clicks remain blocked although the collapsing flag is cleared.
void CSGUIComboScrollView::ExpandCallback() {
    mIsCollapsing = false;
    // Indexes a position vector: 0 is x, 1 is y.
    const int axis = _isHorizontal ? 0 : 1;
    const float start = engine::Require(standardGridRtf).GetTransform().Position()[axis];
    (_isHorizontal ? _startPosX : _startPosY) = start;
    CSGUIComboMainItem& selected = engine::Require(mSelectedItem);
    const float at = selected.GetTransform().Position()[axis];
    const int index = selected.Index();
    // Grows the content for the coming panel before the scroll starts, so the scroll runs over the
    // enlarged content.
    if (_isHorizontal) {
        CalculateContenOffsetHorizontal(index, _addSubItemCount);
    } else {
        CalculateContenOffsetVertical(index, _addSubItemCount);
    }
    engine::Transform& content_transform = engine::Require(cachRrect).GetTransform();
    const engine::Handle<CSGUIComboScrollView> self = this;
    // Moves the content by the distance between the clicked item and the start point. With the
    // start at 100, the item at 40 and the content at 10, the target is 10 - (40 - 100) = 70,
    // which carries the item up by 60 to 100.
    mExpendTweener =
        engine::Tweens::MoveAxis(content_transform, engine::Space::World,
                                 _isHorizontal ? engine::Axis::X : engine::Axis::Y,
                                 content_transform.Position()[axis] - (at - start), _duration)
            .SetEase(ExpendTweenEaseFunc)
            .OnComplete([self, index] {
                if (!self) {
                    return;
                }
                // Cleared before InsertColumItem, which stores its own tween in the same member.
                // Clearing afterwards would lose that one.
                self->mExpendTweener = {};
                self->InsertColumItem(
                    index, self->_addSubItemCount, InsertFinished(self, &CSGUIComboScrollView::EndExpending),
                    OnComboSubItemClickDelegate(self, &CSGUIComboScrollView::OnSubItemClick));
            });
}

namespace {

/// The length of an insert area for `count` sub items, grown to fill what is left of the visible length when
/// the main item is one of the last five. Wraps as 32-bit integers do, since the main item size follows the
/// script-set cell size.
int InsertLength(int index, int count, int main_count, int start, int space, int end, int sub_size,
                 int main_size, int visible) {
    using engine::WrappingAdd;
    using engine::WrappingMultiply;
    using engine::WrappingSubtract;
    // The start offset counts once per sub item, matching the positions in PlaceSubItem. With
    // count 3, start 5, space 4, end 6 and sub size 50 the length is 6 + 2 * 4 + 3 * 55 = 179. A
    // count of 0 still gives end - space.
    int length = WrappingAdd(WrappingAdd(end, WrappingMultiply(WrappingSubtract(count, 1), space)),
                             WrappingMultiply(count, WrappingAdd(start, sub_size)));
    // Continuing with 10 main items of size 60, index 8 and 600 visible: one item lies behind, so
    // rest = 600 - (179 + 60) = 361. That exceeds 60, and the length becomes 540, which with the
    // item behind fills 600 exactly. A gap no larger than one main item is left alone. With five
    // main items or fewer, every index qualifies.
    if (index >= WrappingSubtract(main_count, 5)) {
        const int behind = WrappingSubtract(WrappingSubtract(main_count, 1), index);
        const int rest = WrappingSubtract(visible, WrappingAdd(length, WrappingMultiply(behind, main_size)));
        if (rest >= 1 && rest > main_size) {
            length = WrappingAdd(length, rest);
        }
    }
    return length;
}

}  // namespace

void CSGUIComboScrollView::CalculateContenOffsetVertical(int index, int count) {
    // Saved before the new length replaces it, because RebindSubItemCountVertical moves the later
    // items by the difference.
    _old_insertHight = _insertHight;
    _insertHight = InsertLength(index, count, MainCount(), _startOffetY, _spaceOffsetY, _endOffetY,
                                subItemHight, mainItemHight, ScollRectHight);
    AddContenSize(0, static_cast<float>(_insertHight));
}

void CSGUIComboScrollView::CalculateContenOffsetHorizontal(int index, int count) {
    _insertWildth = InsertLength(index, count, MainCount(), _startOffetX, _spaceOffsetX, _endOffetX,
                                 subItemWildth, mainItemWildth, ScollRectWildth);
    AddContenSize(static_cast<float>(_insertWildth), 0);
}

void CSGUIComboScrollView::AddContenSize(float addWidth, float addHight) {
    // Returns to the base size first, so repeated calls replace the extra length instead of adding
    // it up. It also zeroes the two fields set next, hence the order.
    ReverseContenSize();
    _addContendWildth = addWidth;
    _addContendHight = addHight;
    engine::Require(cachRrect).SetSizeDelta(
        {static_cast<float>(contentWidth) + addWidth, static_cast<float>(contentHight) + addHight});
}

void CSGUIComboScrollView::ReverseContenSize() {
    engine::Require(cachRrect).SetSizeDelta(
        {static_cast<float>(contentWidth), static_cast<float>(contentHight)});
    _addContendWildth = 0;
    _addContendHight = 0;
    _addCount = 0;
}

// Scales along the list direction only and returns the tween, so that the caller can attach its
// completion and store it.
engine::Tween CSGUIComboScrollView::ScalePanel(float end, bool eased) {
    engine::Tween tween =
        engine::Tweens::ScaleAxis(engine::Require(insertRtf).GetTransform(),
                                  _isHorizontal ? engine::Axis::X : engine::Axis::Y, end, _duration);
    return eased ? tween.SetEase(TweenEaseFunc) : tween;
}

engine::Handle<CSGUIComboSubItem> CSGUIComboScrollView::PlaceSubItem(
    int mainIndex, int k, bool announce, const OnComboSubItemClickDelegate& click) {
    engine::Handle<engine::Node> node;
    // Pool entries whose node has been destroyed are discarded on the way. If no live one is left,
    // the prefab is cloned.
    while (!node && !mSubItemPool.empty()) {
        node = mSubItemPool.front();
        mSubItemPool.pop_front();
    }
    if (node) {
        node->SetActive(true);
    } else {
        node = engine::Clone(engine::Require(subPrefab));
    }
    const engine::Handle<CSGUIComboSubItem> sub = node->GetComponent<CSGUIComboSubItem>();
    CSGUIComboSubItem& item = engine::Require(sub);
    item._index = k;
    item._mainindex = mainIndex;
    // The callback runs before the item is parented, positioned and given its click handler, so it
    // can rely on the two indexes but not on the placement.
    if (announce) {
        CallWith(_onSubItemCreatedCB, &item);
    }
    // Appended in order of k, so the list position equals the sub index.
    // RebindSubItemCountVertical depends on this when it adds or removes at the end.
    mSubItemList.push_back(sub);
    // Offsets run right when horizontal and down, so negative, when vertical. With start 5, space
    // 4 and size 50, sub items 0 and 1 sit at y -5 and -64, leaving a gap of 9 between them.
    const engine::Vector3 position =
        _isHorizontal
            ? engine::Vector3{static_cast<float>(_startOffetX * (k + 1) +
                                                 k * (_spaceOffsetX + subItemWildth)),
                              0, 0}
            : engine::Vector3{
                  0, static_cast<float>(-k * subItemHight - _startOffetY * (k + 1) - _spaceOffsetY * k), 0};
    item.OnCreate(insertPanel, position, k);
    item.SetPointerClickEevent(click);
    return sub;
}

void CSGUIComboScrollView::InsertColumItem(int index, int addSubItemCount, InsertFinished cb,
                                           OnComboSubItemClickDelegate subItemClickCB) {
    mInsertFinished = std::move(cb);
    // Remembers whose panel is open. When the selection switches, mSelectedItem already names the
    // new item while the old panel is still closing.
    _insertStarIndex = index;
    _addCount = addSubItemCount;
    CSGUIComboMainItem& main = MainItem(index);
    engine::RectTransform& panel = engine::Require(insertRtf);
    const engine::Vector2 main_at = main.GetRectTransform().AnchoredPosition();
    // The panel gets its full length at once and sits directly behind the main item, but starts at
    // scale 0 along the list so that it can grow from nothing.
    if (_isHorizontal) {
        panel.SetSizeDelta({static_cast<float>(_insertWildth), panel.SizeDelta().y});
        panel.SetAnchoredPosition({main_at.x + static_cast<float>(mainItemWildth), main_at.y});
        panel.GetTransform().SetLocalScale({0, 1, 1});
    } else {
        panel.SetSizeDelta({panel.SizeDelta().x, static_cast<float>(_insertHight)});
        panel.SetAnchoredPosition({main_at.x, main_at.y - static_cast<float>(mainItemHight)});
        panel.GetTransform().SetLocalScale({1, 0, 1});
    }
    for (int k = 0; k < addSubItemCount; ++k) {
        PlaceSubItem(index, k, true, subItemClickCB);
    }
    const engine::Handle<CSGUIComboScrollView> self = this;
    const auto finished = [self] {
        if (self) {
            self->OnInsertFinished();
        }
    };
    // With no later item the loop below would not run, so no tween would start, EndExpending would
    // not be reached and clicks would stay blocked.
    if (index + 1 == MainCount()) {
        engine::Require(insertPanel).SetActive(true);
        mExpendTweener = ScalePanel(1, false).OnComplete(finished);
        return;
    }
    for (int j = index + 1; j < MainCount(); ++j) {
        CSGUIComboMainItem& later = MainItem(j);
        const engine::Vector2 at = later.GetRectTransform().AnchoredPosition();
        if (_isHorizontal) {
            later.AnchorPosXTween(at.x + static_cast<float>(_insertWildth), _duration);
        } else {
            later.AnchorPosYTween(at.y - static_cast<float>(_insertHight), _duration);
        }
        // The panel tween carries the completion, so it starts on the first pass only. Starting it
        // for each later item would report the end repeatedly.
        if (j == index + 1) {
            engine::Require(insertPanel).SetActive(true);
            mExpendTweener = ScalePanel(1, true).OnComplete(finished);
        }
    }
}

void CSGUIComboScrollView::OnInsertFinished() {
    mExpendTweener = {};
    if (mInsertFinished) {
        mInsertFinished();
    }
}

// Walks a copy, so changes to mSubItemList during recycling cannot upset the loop. Handles of
// destroyed items are dropped rather than pooled.
void CSGUIComboScrollView::RecycleSubItems() {
    for (const engine::Handle<CSGUIComboSubItem>& sub : std::vector(mSubItemList)) {
        if (sub) {
            sub->OnRecycle();
            mSubItemPool.push_back(&sub->GetNode());
        }
    }
    mSubItemList.clear();
}

// Closes the panel behind _insertStarIndex and then runs cb, which either ends the collapse or
// opens the newly clicked item.
void CSGUIComboScrollView::ReverseScrollView(ReverseFinished cb) {
    mReverseFinished = cb;
    const engine::Handle<CSGUIComboScrollView> self = this;
    // The open item is the last one, so nothing has to slide back. The completion does the
    // clean-up itself and uses its captured cb.
    if (_insertStarIndex + 1 == MainCount()) {
        mExpendTweener = ScalePanel(0, true).OnComplete([self, cb] {
            if (!self) {
                return;
            }
            // Cleared before cb, since ExpandCallback starts a new tween in this member. The sub
            // items and content size are restored first for the same reason: the next opening
            // builds on them.
            self->mExpendTweener = {};
            engine::Require(self->insertPanel).SetActive(false);
            self->RecycleSubItems();
            self->ReverseContenSize();
            if (cb) {
                cb();
            }
        });
        return;
    }
    for (int j = _insertStarIndex + 1; j < MainCount(); ++j) {
        const int axis = _isHorizontal ? 0 : 1;
        // An open item at a negative world position, say -20, gets the shorter duration, and one
        // at 35 the longer. Set before the slides and ScalePanel, which use it, so both finish
        // together.
        _duration =
            MainItem(_insertStarIndex).GetTransform().Position()[axis] < 0 ? kShortCollapse : kLongCollapse;
        CSGUIComboMainItem& later = MainItem(j);
        const engine::Vector2 at = later.GetRectTransform().AnchoredPosition();
        // Takes back the same length that opening added, measured from the current positions. That
        // restores the layout only if the earlier slides have ended, which the busy flags ensure
        // for clicks.
        if (_isHorizontal) {
            later.AnchorPosXTween(at.x - static_cast<float>(_insertWildth), _duration);
        } else {
            later.AnchorPosYTween(at.y + static_cast<float>(_insertHight), _duration);
        }
        if (j == _insertStarIndex + 1) {
            mExpendTweener = ScalePanel(0, true).OnComplete([self] {
                if (self) {
                    self->OnReverseFinished();
                }
            });
        }
    }
}

void CSGUIComboScrollView::OnReverseFinished() {
    mExpendTweener = {};
    engine::Require(insertPanel).SetActive(false);
    RecycleSubItems();
    // Zeroed after the slides have used the lengths and before the callback, because
    // ExpandCallback computes new ones.
    _insertHight = 0;
    _insertWildth = 0;
    _addCount = 0;
    ReverseContenSize();
    if (mReverseFinished) {
        mReverseFinished();
    }
}

// Changes the number of sub items in an open vertical panel without closing it. mainIndex should
// be the open item: the length is computed for it, while the slides start behind _insertStarIndex.
void CSGUIComboScrollView::RebindSubItemCountVertical(int mainIndex, int subItemCount, ReBindItemFinished cb,
                                                      OnComboSubItemClickDelegate subItemClickCB) {
    _addSubItemCount = subItemCount;
    _addCount = subItemCount;
    // Adds the missing sub items without the created callback; cb below is called for old and new
    // ones instead.
    for (int k = static_cast<int>(mSubItemList.size()); k < subItemCount; ++k) {
        PlaceSubItem(mainIndex, k, false, subItemClickCB);
    }
    // The lower bound of 0 matters for a negative count: an empty list would otherwise still
    // satisfy the condition and back() would be called on it.
    while (static_cast<int>(mSubItemList.size()) > std::max(subItemCount, 0)) {
        const engine::Handle<CSGUIComboSubItem> sub = mSubItemList.back();
        mSubItemList.pop_back();
        if (sub) {
            sub->OnRecycle();
            mSubItemPool.push_back(&sub->GetNode());
        }
    }
    CalculateContenOffsetVertical(mainIndex, _addSubItemCount);
    engine::RectTransform& panel = engine::Require(insertRtf);
    panel.SetSizeDelta({panel.SizeDelta().x, static_cast<float>(_insertHight)});
    if (cb) {
        const engine::Handle<CSGUIComboMainItem> main = &MainItem(mainIndex);
        // Works on a copy, so a callback that changes mSubItemList does not invalidate the loop.
        for (const engine::Handle<CSGUIComboSubItem>& sub : std::vector(mSubItemList)) {
            cb(main, sub);
        }
    }
    // Moves the later items by the change in length only. Going from 3 to 5 sub items with the
    // sizes used above, and no filling, takes the length from 179 to 297, so they move down by
    // 118; a smaller count gives a negative difference and moves them up.
    for (int j = _insertStarIndex + 1; j < MainCount(); ++j) {
        engine::RectTransform& rect = MainItem(j).GetRectTransform();
        engine::Tweens::MoveAnchoredAxis(
            rect, engine::RectAxis::Vertical,
            rect.AnchoredPosition().y - static_cast<float>(_insertHight - _old_insertHight), _duration);
    }
}

}  // namespace CSGUI
