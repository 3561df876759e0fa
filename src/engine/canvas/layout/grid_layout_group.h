#pragma once

#include "engine/canvas/layout/layout_group.h"

namespace engine {

// The numbers of both are stored in data and passed by scripts.
enum class GridConstraint { Flexible, FixedColumns, FixedRows };
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };

/// Puts its children into cells of one size.
class GridLayoutGroup : public LayoutGroup {
public:
    static void Describe(Type<GridLayoutGroup>& type);

    Vector2 CellSize() const { return m_cell_size; }
    void SetCellSize(Vector2 size) { Change(m_cell_size, size); }
    Vector2 Spacing() const { return m_spacing; }
    void SetSpacing(Vector2 spacing) { Change(m_spacing, spacing); }
    GridConstraint Constraint() const { return m_constraint; }
    void SetConstraint(GridConstraint constraint) { Change(m_constraint, constraint); }
    /// At least 1.
    int ConstraintCount() const { return m_constraint_count < 1 ? 1 : m_constraint_count; }
    void SetConstraintCount(int count) { Change(m_constraint_count, count); }
    /// The axis that is filled first.
    RectAxis StartAxis() const { return m_start_axis; }
    void SetStartAxis(RectAxis axis) { Change(m_start_axis, axis); }
    GridCorner StartCorner() const { return m_start_corner; }
    void SetStartCorner(GridCorner corner) { Change(m_start_corner, corner); }

    void ApplyLayout(RectAxis axis) override;

protected:
    LayoutSizes CalculateLayout(RectAxis axis) override;

private:
    /// The columns or rows that the constraint, or else the rectangle, has room for.
    int Capacity(RectAxis axis) const;
    /// The columns or rows that the children need when there are that many on the other axis.
    int LinesFor(int cells_across) const;
    float Extent(RectAxis axis, int cells) const;

    Vector2 m_cell_size{100};
    Vector2 m_spacing;
    GridConstraint m_constraint = GridConstraint::Flexible;
    int m_constraint_count = 2;
    RectAxis m_start_axis = RectAxis::Horizontal;
    GridCorner m_start_corner = GridCorner::UpperLeft;
};

}  // namespace engine
