#pragma once

#include <vector>

#include "engine/canvas/layout/layout.h"

namespace engine {

struct Padding {
    static void Describe(Type<Padding>& type);

    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    /// The left or the top.
    float Leading(RectAxis axis) const { return axis == RectAxis::Horizontal ? left : top; }
    float Total(RectAxis axis) const { return axis == RectAxis::Horizontal ? left + right : top + bottom; }

    friend bool operator==(const Padding&, const Padding&) = default;
};

/// Places its active children, and anchors them to its top left corner.
class LayoutGroup : public LayoutController, public LayoutSource {
public:
    static void Describe(Type<LayoutGroup>& type);

    const Padding& GetPadding() const { return m_padding; }
    void SetPadding(const Padding& padding) { Change(m_padding, padding); }
    Alignment ChildAlignment() const { return m_alignment; }
    void SetChildAlignment(Alignment alignment) { Change(m_alignment, alignment); }

    // As of the last rebuild, which is to say current at the end of a frame.
    LayoutSizes MeasureLayout(RectAxis axis) override { return m_sizes[IndexOf(axis)]; }
    float MinWidth() const { return m_sizes[0].min; }
    float MinHeight() const { return m_sizes[1].min; }
    float PreferredWidth() const { return m_sizes[0].preferred; }
    float PreferredHeight() const { return m_sizes[1].preferred; }

    /// A rebuild's first step on each axis, children first: finds the children and what they need.
    void PrepareLayout(RectAxis axis);

protected:
    virtual LayoutSizes CalculateLayout(RectAxis axis) = 0;

    /// The children that take part.
    const std::vector<Handle<RectTransform>>& Items() const { return m_items; }
    /// Where content of that size begins, given the padding and the alignment.
    float StartOffset(RectAxis axis, float content_size) const;
    /// The offset counts from the group's left or top edge.
    static void Place(RectTransform& child, RectAxis axis, float offset, float size);

    template <class V>
    void Change(V& field, const V& value) {
        if (field != value) {
            field = value;
            SetDirty();
        }
    }

    void DidChangeChildren() override { SetDirty(); }

private:
    bool IsGroup() const override { return true; }

    Padding m_padding;
    Alignment m_alignment = Alignment::UpperLeft;
    std::vector<Handle<RectTransform>> m_items;
    LayoutSizes m_sizes[2] = {{0, 0, 0}, {0, 0, 0}};
};

}  // namespace engine
