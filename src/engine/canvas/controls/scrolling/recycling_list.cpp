/*
 * Shows a long list in a scroll rect with views only for the cells in sight. ReloadData asks the
 * delegate for the count and sizes and stores each cell's start and size along the scrolling axis.
 * UpdateViews turns the scroll position into a range of indices, and ShowCells recycles the views
 * that left it and requests those that entered. m_views is an unbroken window whose front belongs
 * to cell m_first. Delegate code runs in the middle of this, so m_busy holds back nested reloads
 * and updates while views are requested.
 */
#include "engine/canvas/controls/scrolling/recycling_list.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/canvas/controls/parts.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/math/scalar.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/tween/ease.h"

namespace engine {
namespace {

constexpr int kMostCells = 10'000'000;

// Kinds from 3 on come in threes, in the order of the table: 7 gives family 1 and form 1, the out
// form of InCubic. This needs the three forms to be neighbours in Ease. Kinds outside the table,
// such as 1 or 33, run linearly.
float EaseJump(int kind, float time) {
    constexpr int kSpring = 2;
    constexpr int kFirstOfFamilies = 3;
    // Each is followed by its out and its in-out form.
    constexpr Ease kFamilies[] = {Ease::InQuad, Ease::InCubic,  Ease::InQuart, Ease::InQuint,
                                  Ease::InSine, Ease::InExpo,   Ease::InCirc,  Ease::InBounce,
                                  Ease::InBack, Ease::InElastic};
    if (kind == kSpring) {
        // Starts at 0 and ends at exactly 1, since the last factor falls to 0; in between it
        // overshoots 1 whenever the cosine is negative.
        return 1 - std::cos(time * time * 4.5f * kPi) * std::pow(1 - time, 3.0f);
    }
    if (kind < kFirstOfFamilies || (kind - kFirstOfFamilies) / 3 >= std::ssize(kFamilies)) {
        return time;
    }
    const auto [family, form] = std::div(kind - kFirstOfFamilies, 3);
    return Evaluate(static_cast<Ease>(static_cast<int>(kFamilies[family]) + form), time);
}

/// Never negative, and 0 for what is not a number.
float AsLength(float number) {
    return std::isfinite(number) && number > 0 ? number : 0;
}

}  // namespace

REGISTER_CLASS(CellView, UiComponent);
REGISTER_CLASS(RecyclingList, UiComponent);

void CellView::Describe(Type<CellView>& type) {
    type.Field("cellIdentifier", &CellView::cellIdentifier, Scripted().ReadOnly());
}

void RecyclingList::Describe(Type<RecyclingList>& type) {
    // Its late step follows the scroll rect's.
    type.Order(1)
        .Requires<ScrollRect>()
        .Field("direction", &RecyclingList::m_direction)
        .Field("spacing", &RecyclingList::m_spacing)
        .Field("padding", &RecyclingList::m_padding)
        .Method("ReloadData", &RecyclingList::ReloadData)
        .Method("RefreshActiveCellViews", &RecyclingList::RefreshActiveCellViews);
}

void RecyclingList::SetDelegate(Handle<ListDelegate> delegate) {
    m_delegate = delegate;
    // Does not reload at once, but leaves a reload from the start for the next late step or jump.
    m_pending_reload = 0;
}

ScrollRect& RecyclingList::GetScrollRect() const {
    return *GetComponent<ScrollRect>();
}

Handle<CellView> RecyclingList::GetCellView(Handle<CellView> cell_template) {
    const CellView& original = *cell_template;
    // A spare view fits only the template it was cloned from. Handles that have become empty are
    // passed over.
    const auto spare = std::ranges::find_if(
        m_spare_views, [&](Handle<CellView> each) { return each && each->m_template == cell_template; });
    Handle<CellView> view;
    if (spare != m_spare_views.end()) {
        view = *spare;
        m_spare_views.erase(spare);
    } else {
        view = Clone(original, Content().GetNode());
        view->m_template = cell_template;
    }

    // During a request the view takes its slot at once, so the delegate fills in a view that is
    // already placed and active. A view that it took earlier for the same cell goes back to the
    // spares.
    if (m_requested) {
        Recycle(std::exchange(At(m_views, *m_requested - m_first), view));
        PlaceView(*view, *m_requested);
    }
    return view;
}

// The factor runs from 0, the start, to 1, the end of the scroll range: 0.5 of a range of 300
// scrolls to 150. A call made while views are being requested is kept for later, and the last one
// wins.
void RecyclingList::ReloadData(float position_factor) {
    if (m_busy) {
        m_pending_reload = position_factor;
        return;
    }
    m_pending_reload.reset();
    m_jump.reset();
    MeasureCells();
    // An empty range recycles all views, so every cell in sight is requested again, with the new
    // sizes and data.
    ShowCells(0, 0);
    if (!IsDestroyed()) {
        SetScrollPosition(position_factor * ScrollRange());
    }
}

void RecyclingList::RefreshActiveCellViews() {
    // Goes over a copy, because a view's refresh may change the window.
    for (const Handle<CellView>& view : std::vector(m_views.begin(), m_views.end())) {
        if (view && view->active) {
            view->RefreshCellView();
        }
    }
}

Handle<CellView> RecyclingList::GetCellViewAtDataIndex(int data_index) const {
    const bool in_sight = data_index >= m_first && data_index - m_first < std::ssize(m_views);
    return in_sight ? m_views[data_index - m_first] : nullptr;
}

int RecyclingList::GetCellViewIndexAtPosition(float position) const {
    // Finds the first cell that ends after the position, so a position in the spacing counts for
    // the next cell: with cells at 0 to 10 and 15 to 25, 12 gives 1. Past the end it is the last
    // cell, and in an empty list 0.
    const auto found = std::ranges::partition_point(
        m_cells, [&](const Cell& cell) { return cell.start + cell.size <= position; });
    return std::max(0, std::min(static_cast<int>(found - m_cells.begin()), CellCount() - 1));
}

float RecyclingList::ScrollPosition() const {
    const Handle<RectTransform> content = GetScrollRect().Content();
    if (!content) {
        return 0;
    }
    // Content moves up or to the left as the list scrolls on; the signs make the position grow in
    // both cases.
    return IsVertical() ? content->AnchoredPosition().y : -content->AnchoredPosition().x;
}

void RecyclingList::SetScrollPosition(float position) {
    MoveContent(std::min(AsLength(position), ScrollRange()));
}

float RecyclingList::ScrollRange() const {
    return AsLength(m_length - ViewSize());
}

void RecyclingList::JumpToDataIndex(int data_index, ListJump jump) {
    // A waiting reload runs first, so that the index and the target refer to the new cells.
    if (m_pending_reload) {
        ReloadData(*m_pending_reload);
    }
    float target = 0;
    if (!m_cells.empty()) {
        const Cell& cell = m_cells[Clamp(data_index, 0, CellCount() - 1)];
        const float margin = jump.use_spacing ? AsLength(m_spacing) : 0;
        // With a start of 100, a size of 50, a margin of 10 and a cell offset of 0.5, the point is
        // 100 - 10 + 0.5 * 70 = 125, the middle of the cell. A view offset of 0.5 in a view of 80
        // then scrolls to 85.
        const float point =
            static_cast<float>(cell.start) - margin + jump.cell_offset * (cell.size + 2 * margin);
        target = std::min(AsLength(point - jump.view_offset * ViewSize()), ScrollRange());
    }
    // With no duration, the StepJump(0) below finishes the jump before this returns. A jump that
    // is still running is replaced without its completed call.
    jump.seconds = jump.ease == 0 ? 0 : AsLength(jump.seconds);
    m_jump = RunningJump{std::move(jump), ScrollPosition(), target};
    StepJump(0);
}

void RecyclingList::DidWake() {
    FitContent();
}

void RecyclingList::LateStep() {
    if (m_pending_reload) {
        ReloadData(*m_pending_reload);
    }
    // Dragging takes over from a jump, whose completed call is then not made.
    if (m_jump && GetScrollRect().IsDragging()) {
        m_jump.reset();
    }
    // Both ways update the views, as StepJump does it through MoveContent.
    m_jump ? StepJump(Time::UnscaledDelta()) : UpdateViews();
    ReportScrolling();
}

float RecyclingList::ViewSize() const {
    const Vector2 size = GetScrollRect().Viewport().Size();
    return IsVertical() ? size.y : size.x;
}

RectTransform& RecyclingList::Content() {
    ScrollRect& scroll = GetScrollRect();
    if (!scroll.Content()) {
        scroll.SetContent(AddPart(scroll.Viewport(), "Content", AnchorPreset::TopEdge));
    }
    return *scroll.Content();
}

void RecyclingList::MeasureCells() {
    const int count = m_delegate ? m_delegate->GetNumberOfCells(*this) : 0;
    // Checked before the vector is allocated. A negative count makes an empty list.
    if (count > kMostCells) {
        throw Error("{0} cannot list {1} cells", ToString(), count);
    }
    std::vector<Cell> cells(std::max(count, 0));
    // Padding x goes before the first cell and y after the last. With a padding of 5 and 5, a
    // spacing of 2 and two cells of 10, the starts are 5 and 17 and the length is 32. Summing in
    // double keeps rounding errors from building up over many cells.
    double end = m_padding.x;
    for (int index = 0; index < count; ++index) {
        const double start = index == 0 ? end : end + AsLength(m_spacing);
        cells[index] = {start, AsLength(m_delegate->GetCellViewSize(*this, index))};
        end = start + cells[index].size;
    }
    // Replaced only when complete, so an error thrown by the delegate leaves the old layout whole.
    m_cells = std::move(cells);
    m_length = static_cast<float>(end + m_padding.y);
    FitContent();
}

void RecyclingList::FitContent() {
    Stretch(Content(), m_length);
    GetScrollRect().SetScrollsVertically(IsVertical());
    GetScrollRect().SetScrollsHorizontally(!IsVertical());
}

void RecyclingList::Stretch(RectTransform& rect, float length) const {
    rect.ApplyPreset(IsVertical() ? AnchorPreset::TopEdge : AnchorPreset::LeftEdge);
    rect.SetSize(IsVertical() ? RectAxis::Vertical : RectAxis::Horizontal, length);
}

void RecyclingList::MoveContent(float position) {
    Content().SetAnchoredPosition(-Along(position));
    // Ends any leftover scrolling speed, which would carry the content away from the position just
    // set.
    GetScrollRect().StopMovement();
    UpdateViews();
}

void RecyclingList::UpdateViews() {
    if (IsDestroyed()) {
        return;
    }
    const float position = ScrollPosition();
    const float far_edge = position + ViewSize();
    // Counts the cells that start before the far edge. With cells of 10, a position of 5 and a
    // view of 15, the edge is 20, so end is 2 and cells 0 and 1 are shown.
    const auto beyond =
        std::ranges::partition_point(m_cells, [&](const Cell& cell) { return cell.start < far_edge; });
    const int end = static_cast<int>(beyond - m_cells.begin());
    ShowCells(std::min(GetCellViewIndexAtPosition(position), end), end);
}

void RecyclingList::ShowCells(int first, int end) {
    // A nested call, such as a delegate that scrolls the list, changes nothing here; the next late
    // step catches up.
    if (std::exchange(m_busy, true)) {
        return;
    }
    // Recycling comes first, so the requests below can reuse those views. Going from cells 3 to 6
    // to cells 5 to 8 frees 3 and 4, then requests 7 and 8.
    RecycleOutside(first, end);
    if (m_views.empty()) {
        m_first = first;
    }
    while (m_first > first) {
        // The slot has to exist before the request, because GetCellView writes into it. It stays
        // empty if the delegate gives no view.
        m_views.emplace_front();
        RequestView(--m_first);
    }
    for (int index = m_first + static_cast<int>(m_views.size()); index < end; ++index) {
        m_views.emplace_back();
        RequestView(index);
    }
    m_busy = false;
}

void RecyclingList::RecycleOutside(int first, int end) {
    while (!m_views.empty() && m_first < first) {
        Recycle(m_views.front());
        m_views.pop_front();
        ++m_first;
    }
    while (!m_views.empty() && m_first + std::ssize(m_views) > end) {
        Recycle(m_views.back());
        m_views.pop_back();
    }
}

void RecyclingList::RequestView(int index) {
    if (!m_delegate || IsDestroyed()) {
        return;
    }
    // Tells GetCellView which slot to fill. It is reset after the guarded call, so an error does
    // not leave later calls tied to this cell.
    m_requested = index;
    // After an error the cell keeps the view that the delegate took, if it got that far.
    Guarded([&] {
        const Handle<CellView> view = m_delegate->GetCellView(*this, index, index);
        // A view from GetCellView is usually in its slot already. This handles a delegate that
        // returns another one, which then has to be moved under the content.
        if (Handle<CellView>& slot = At(m_views, index - m_first); view && view != slot) {
            Recycle(std::exchange(slot, view));
            view->GetNode().SetParent(Content().GetNode(), Placement::KeepLocal);
            PlaceView(*view, index);
        }
    });
    m_requested.reset();
}

void RecyclingList::PlaceView(CellView& view, int index) {
    const Cell& cell = At(m_cells, index);
    Stretch(view.GetRectTransform(), cell.size);
    view.GetRectTransform().SetAnchoredPosition(Along(static_cast<float>(cell.start)));
    view.dataIndex = index;
    view.cellIndex = index;
    view.active = true;
    // Activated last, so code that runs on activation finds the size, place and indices set.
    view.GetNode().SetActive(true);
}

void RecyclingList::Recycle(Handle<CellView> view) {
    // Slots can be empty, so null is accepted. The view waits inactive among the spares until
    // GetCellView picks it for the same template.
    if (view) {
        view->active = false;
        m_spare_views.push_back(view);
        view->GetNode().SetActive(false);
    }
}

void RecyclingList::StepJump(float seconds) {
    m_jump->elapsed += seconds;
    if (m_jump->elapsed < m_jump->settings.seconds) {
        const float share = EaseJump(m_jump->settings.ease, m_jump->elapsed / m_jump->settings.seconds);
        MoveContent(glm::mix(m_jump->from, m_jump->to, share));
        return;
    }
    // Taken out of m_jump before the callback, so that a new jump started from there is not wiped.
    // Moving to the exact target also removes any remainder of the easing.
    const RunningJump jump = *std::exchange(m_jump, std::nullopt);
    MoveContent(jump.to);
    jump.settings.completed.CallIfSet();
}

void RecyclingList::ReportScrolling() {
    if (IsDestroyed()) {
        return;
    }
    const ScrollRect& scroll = GetScrollRect();
    const bool scrolling = scroll.IsDragging() || scroll.Velocity() != Vector2();
    if (const Vector2 position = scroll.NormalizedPosition(); position != m_reported_position) {
        // Stored before the event is raised, so a position is reported once. Several moves within
        // one step give a single event.
        m_reported_position = position;
        m_scrolled.Raise(*this, position, ScrollPosition());
    }
    if (std::exchange(m_scrolling, scrolling) != scrolling) {
        m_scrolling_changed.Raise(*this, scrolling);
    }
}

}  // namespace engine
