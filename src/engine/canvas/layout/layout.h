#pragma once

#include "engine/canvas/ui_component.h"

namespace engine {

/// What a rectangle asks for along one axis. A negative number is no wish.
struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    /// Its share of the room that is left when all have their preferred size.
    float flexible = -1;
};

/// A component that has wishes for the size of its rectangle.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;

    /// Heights are asked for once the widths are set.
    virtual LayoutSizes MeasureLayout(RectAxis axis) = 0;
    /// For each of the three sizes the highest priority counts, and among equals the largest wish.
    virtual int LayoutPriority() const { return 0; }
};

/// A component that sizes its own rectangle or places its children. An override of a hook or a notice must
/// call this class's.
class LayoutController : public UiComponent {
public:
    /// Called for the widths and then for the heights.
    virtual void ApplyLayout(RectAxis axis) = 0;

protected:
    void SetDirty() const;

    void DidEnable() override;
    void DidDisable() override;
    void DidChangeParent() override { SetDirty(); }

private:
    virtual bool IsGroup() const { return false; }
    /// Counts this controller in or out of those that run on its node.
    void CountRunning(int change) const;
};

namespace Layout {

/// The wishes of the rectangle's enabled components together: none negative, and the preferred size no less
/// than the minimum. A layout group answers as of its last rebuild.
LayoutSizes Measure(const RectTransform& rect, RectAxis axis);

/// Has the layout that the rectangle takes part in rebuilt before the frame is drawn.
void MarkDirty(RectTransform& rect);
/// Rebuilds all that is marked dirty.
void Flush();
/// Rebuilds this layout, marked or not, and then flushes.
void RebuildNow(RectTransform& rect);

}  // namespace Layout

}  // namespace engine
