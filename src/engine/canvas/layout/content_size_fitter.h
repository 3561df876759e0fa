#pragma once

#include "engine/canvas/layout/layout.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Gives its rectangle the size that the node's own text, image or layout group asks for.
class ContentSizeFitter final : public LayoutController {
public:
    static void Describe(Type<ContentSizeFitter>& type);

    FitMode Fit(RectAxis axis) const { return axis == RectAxis::Horizontal ? m_horizontal : m_vertical; }
    void SetFit(RectAxis axis, FitMode mode);

    void ApplyLayout(RectAxis axis) override;

private:
    FitMode m_horizontal = FitMode::Unconstrained;
    FitMode m_vertical = FitMode::Unconstrained;
};

}  // namespace engine
