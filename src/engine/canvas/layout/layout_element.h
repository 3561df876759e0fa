#pragma once

#include "engine/canvas/layout/layout.h"

namespace engine {

/// Overrides the sizes that its node asks for, or keeps the node out of its parent's layout group.
class LayoutElement : public UiComponent, public LayoutSource {
public:
    static void Describe(Type<LayoutElement>& type);

    bool IgnoresLayout() const { return m_ignores_layout; }
    void SetIgnoresLayout(bool ignores);

    // A negative size leaves the wish to the node's other components.
    const LayoutSizes& Sizes(RectAxis axis) const { return m_sizes[IndexOf(axis)]; }
    void SetMinSize(RectAxis axis, float size);

    LayoutSizes MeasureLayout(RectAxis axis) override { return Sizes(axis); }
    int LayoutPriority() const override { return 1; }

protected:
    void DidEnable() override { SetDirty(); }
    void DidDisable() override { SetDirty(); }

private:
    void Change(RectAxis axis, float LayoutSizes::* wish, float value);
    void SetDirty() const;

    LayoutSizes m_sizes[2];
    bool m_ignores_layout = false;
};

}  // namespace engine
