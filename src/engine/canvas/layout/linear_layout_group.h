#pragma once

#include "engine/canvas/layout/layout_group.h"

namespace engine {

/// Lines its children up along one axis.
class LinearLayoutGroup : public LayoutGroup {
public:
    static void Describe(Type<LinearLayoutGroup>& type);

    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { Change(m_spacing, spacing); }
    /// Whether children get the sizes that they ask for, or else keep the ones they have.
    bool ControlsSize(RectAxis axis) const;
    void SetControlsSize(RectAxis axis, bool controls);
    /// Whether every child takes a share of the spare room, flexible or not.
    bool Expands(RectAxis axis) const;

    void ApplyLayout(RectAxis axis) override;

protected:
    explicit LinearLayoutGroup(RectAxis direction) : m_direction(direction) {}

    LayoutSizes CalculateLayout(RectAxis axis) override;

private:
    LayoutSizes MeasureChild(const RectTransform& child, RectAxis axis) const;
    void PlaceInSlot(RectTransform& child, RectAxis axis, float offset, float slot_size) const;
    void PlaceAlong(RectAxis axis);
    void PlaceAcross(RectAxis axis);

    RectAxis m_direction;
    float m_spacing = 0;
    bool m_controls_width = false;
    bool m_controls_height = false;
    bool m_expands_width = false;
    bool m_expands_height = false;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(RectAxis::Horizontal) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(RectAxis::Vertical) {}
};

}  // namespace engine
