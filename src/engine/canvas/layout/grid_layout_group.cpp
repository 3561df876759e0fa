/*
 * Lays children out in equal cells, line after line along the start axis. The width pass only
 * sizes the children; the height pass sets both positions, once the group's width and height are
 * known. Capacity and LinesFor give counts of cells, which Extent turns into lengths for measuring
 * and placing.
 */
#include "engine/canvas/layout/grid_layout_group.h"

#include "engine/base/numbers.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

/// So that rounding does not cost a column in a rectangle that fits exactly.
constexpr float kSlack = 0.001f;

RectAxis Other(RectAxis axis) {
    return axis == RectAxis::Horizontal ? RectAxis::Vertical : RectAxis::Horizontal;
}

}  // namespace

REGISTER_CLASS(GridLayoutGroup, LayoutGroup);

void GridLayoutGroup::Describe(Type<GridLayoutGroup>& type) {
    type.Field("cellSize", &GridLayoutGroup::m_cell_size)
        .Field("spacing", &GridLayoutGroup::m_spacing)
        .Field("constraint", &GridLayoutGroup::m_constraint)
        .Field("constraintCount", &GridLayoutGroup::m_constraint_count)
        .Field("startAxis", &GridLayoutGroup::m_start_axis)
        .Field("startCorner", &GridLayoutGroup::m_start_corner)
        .Method("SetConstraintCount", &GridLayoutGroup::SetConstraintCount);
}

int GridLayoutGroup::Capacity(RectAxis axis) const {
    // With 10 children and 3 fixed columns the horizontal answer is 3 and the vertical one 4,
    // since 10 / 3 is rounded up.
    if (m_constraint == GridConstraint::FixedColumns || m_constraint == GridConstraint::FixedRows) {
        const bool is_fixed =
            (m_constraint == GridConstraint::FixedColumns) == (axis == RectAxis::Horizontal);
        return is_fixed ? ConstraintCount() : LinesFor(ConstraintCount());
    }
    const int index = IndexOf(axis);
    // The last cell has no spacing after it, so one is added: width 320, cells of 100 and spacing
    // 10 give 330 / 110, so 3.
    const float room = GetRectTransform().Size()[index] - GetPadding().Total(axis) + m_spacing[index];
    const float pitch = m_cell_size[index] + m_spacing[index];
    // At least 1, so that LinesFor can divide by it; a pitch of zero or less sets no limit.
    return pitch > 0 ? std::max(FloorToInt((room + kSlack) / pitch), 1) : std::numeric_limits<int>::max();
}

int GridLayoutGroup::LinesFor(int cells_across) const {
    return CeilToInt(static_cast<double>(Items().size()) / cells_across);
}

float GridLayoutGroup::Extent(RectAxis axis, int cells) const {
    const int index = IndexOf(axis);
    return cells > 0 ? static_cast<float>(cells) * (m_cell_size[index] + m_spacing[index]) - m_spacing[index]
                     : 0;
}

LayoutSizes GridLayoutGroup::CalculateLayout(RectAxis axis) {
    const auto size_for = [&](int cells) { return GetPadding().Total(axis) + Extent(axis, cells); };
    if (m_constraint != GridConstraint::Flexible) {
        return {size_for(Capacity(axis)), size_for(Capacity(axis))};
    }
    if (axis == RectAxis::Horizontal) {
        // 7 children prefer 3 columns, the square root rounded up, which is nearly a square.
        return {size_for(1), size_for(CeilToInt(std::sqrt(Items().size())))};
    }
    const int rows = LinesFor(Capacity(RectAxis::Horizontal));
    return {size_for(rows), size_for(rows)};
}

void GridLayoutGroup::ApplyLayout(RectAxis axis) {
    if (axis == RectAxis::Horizontal) {
        // The children need their widths now, but where they go may depend on the group's height.
        for (const Handle<RectTransform>& child : Items()) {
            child->SetSize(axis, m_cell_size.x);
        }
        return;
    }

    const int count = static_cast<int>(Items().size());
    // Without children this is 0, but the loop that divides by it then does not run.
    const int per_line = std::min(Capacity(m_start_axis), count);
    const auto place_along = [&](RectTransform& child, RectAxis along, int cell, int cells) {
        const int index = IndexOf(along);
        // Bit 0 of the corner's number means right and bit 1 means lower, so the order of
        // GridCorner matters: LowerLeft is 2, which reverses rows but not columns.
        const bool is_reversed = ((static_cast<int>(m_start_corner) >> index) & 1) != 0;
        const auto position = static_cast<float>(is_reversed ? cells - 1 - cell : cell);
        const float offset = position * (m_cell_size[index] + m_spacing[index]);
        Place(child, along, StartOffset(along, Extent(along, cells)) + offset, m_cell_size[index]);
    };
    for (int i = 0; i < count; ++i) {
        place_along(*Items()[i], m_start_axis, i % per_line, per_line);
        place_along(*Items()[i], Other(m_start_axis), i / per_line, LinesFor(per_line));
    }
}

}  // namespace engine
