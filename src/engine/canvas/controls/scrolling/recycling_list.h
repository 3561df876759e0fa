#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/canvas/ui_component.h"

namespace engine {

class RecyclingList;
class ScrollRect;

enum class ListDirection { Vertical, Horizontal };

/// Shows one cell of a recycling list after another.
class CellView : public UiComponent {
public:
    static void Describe(Type<CellView>& type);

    virtual void RefreshCellView() {}

    /// A name for the kind of view, for its users. The list tells views apart by their template.
    std::string cellIdentifier;
    /// The list sets both to the number of the cell.
    int cellIndex = 0;
    int dataIndex = 0;
    /// Whether it shows a cell just now.
    bool active = false;

private:
    friend class RecyclingList;

    Handle<CellView> m_template;
};

/// What a recycling list asks about its data.
class ListDelegate {
public:
    virtual ~ListDelegate() = default;

    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    /// Along the list's direction.
    virtual float GetCellViewSize(RecyclingList& list, int data_index) = 0;
    /// Takes a view from RecyclingList::GetCellView and fills it.
    virtual Handle<CellView> GetCellView(RecyclingList& list, int data_index, int cell_index) = 0;
};

struct ListJump {
    /// The point at `cell_offset` of the cell comes to `view_offset` of the viewport; both run from 0 to 1.
    float view_offset = 0;
    float cell_offset = 0;
    /// Whether the spacing on both sides counts as part of the cell.
    bool use_spacing = true;
    /// 0 at once, 1 linear, 2 spring, and from 3 to 32 in, out and in-out of quad, cubic, quart, quint, sine,
    /// expo, circ, bounce, back and elastic.
    int ease = 0;
    float seconds = 0;
    /// Not called when a reload, a drag or another jump comes between.
    Action completed;
};

/// A list of any length that has views only for the cells in sight. It drives the scroll rect on its node,
/// and makes that a content if it has none. Positions are distances from the top or the left.
class RecyclingList : public UiComponent {
public:
    static void Describe(Type<RecyclingList>& type);

    /// The list reloads in its next late step, unless told to sooner.
    void SetDelegate(Handle<ListDelegate> delegate);
    ListDirection Direction() const { return m_direction; }
    ScrollRect& GetScrollRect() const;

    /// For the delegate: a recycled view of that template or a new one, active and in its place.
    Handle<CellView> GetCellView(Handle<CellView> cell_template);
    /// Asks for everything again, and scrolls to that share of the way: 0 is the start and 1 the end.
    void ReloadData(float position_factor = 0);
    void RefreshActiveCellViews();

    int CellCount() const { return static_cast<int>(m_cells.size()); }
    /// None for a cell that is out of sight.
    Handle<CellView> GetCellViewAtDataIndex(int data_index) const;
    /// The first cell that ends after the position, or else the last; 0 in an empty list.
    int GetCellViewIndexAtPosition(float position) const;

    float ScrollPosition() const;
    void SetScrollPosition(float position);
    /// The greatest position.
    float ScrollRange() const;
    /// The index is clamped. Inertia rests for as long as the jump takes.
    void JumpToDataIndex(int data_index, ListJump jump = {});
    bool IsJumping() const { return m_jump.has_value(); }

    /// With the scroll rect's normalised position, and the scroll position.
    Event<RecyclingList&, Vector2, float>& Scrolled() { return m_scrolled; }
    /// True when a drag or a fling begins, and false when the list has come to rest.
    Event<RecyclingList&, bool>& ScrollingChanged() { return m_scrolling_changed; }

protected:
    void DidWake() override;
    void LateStep() override;

private:
    struct Cell {
        double start = 0;
        float size = 0;
    };

    struct RunningJump {
        ListJump settings;
        float from = 0;
        float to = 0;
        float elapsed = 0;
    };

    bool IsVertical() const { return m_direction == ListDirection::Vertical; }
    Vector2 Along(float distance) const {
        return IsVertical() ? Vector2(0, -distance) : Vector2(distance, 0);
    }
    float ViewSize() const;
    RectTransform& Content();
    void MeasureCells();
    void FitContent();
    /// Across the whole breadth of its parent, and that long.
    void Stretch(RectTransform& rect, float length) const;
    void MoveContent(float position);
    void UpdateViews();
    void RequestView(int index);
    void PlaceView(CellView& view, int index);
    void Recycle(Handle<CellView> view);
    void ShowCells(int first, int end);
    void RecycleOutside(int first, int end);
    void StepJump(float seconds);
    void ReportScrolling();

    ListDirection m_direction = ListDirection::Vertical;
    float m_spacing = 0;
    /// Before the first cell and after the last.
    Vector2 m_padding;
    Handle<ListDelegate> m_delegate;
    Event<RecyclingList&, Vector2, float> m_scrolled;
    Event<RecyclingList&, bool> m_scrolling_changed;

    std::vector<Cell> m_cells;
    float m_length = 0;
    /// The views of the cells from m_first on.
    std::deque<Handle<CellView>> m_views;
    int m_first = 0;
    std::vector<Handle<CellView>> m_spare_views;
    /// The cell that the delegate is being asked for.
    std::optional<int> m_requested;
    /// Set while views come and go, which runs other people's code.
    bool m_busy = false;
    std::optional<float> m_pending_reload;
    std::optional<RunningJump> m_jump;
    std::optional<Vector2> m_reported_position;
    bool m_scrolling = false;
};

}  // namespace engine
