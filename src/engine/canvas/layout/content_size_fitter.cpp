/*
 * Sizes a rectangle to its own measured minimum or preferred size during a layout rebuild, one
 * axis at a time.
 */
#include "engine/canvas/layout/content_size_fitter.h"

#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(ContentSizeFitter, LayoutController);

void ContentSizeFitter::Describe(Type<ContentSizeFitter>& type) {
    type.Field("horizontal", &ContentSizeFitter::m_horizontal)
        .Field("vertical", &ContentSizeFitter::m_vertical);
}

void ContentSizeFitter::SetFit(RectAxis axis, FitMode mode) {
    (axis == RectAxis::Horizontal ? m_horizontal : m_vertical) = mode;
    SetDirty();
}

void ContentSizeFitter::ApplyLayout(RectAxis axis) {
    // An unconstrained axis is left alone, so a size set by a parent group or by hand survives.
    if (Fit(axis) != FitMode::Unconstrained) {
        RectTransform& rect = GetRectTransform();
        const LayoutSizes sizes = Layout::Measure(rect, axis);
        rect.SetSize(axis, Fit(axis) == FitMode::MinSize ? sizes.min : sizes.preferred);
    }
}

}  // namespace engine
