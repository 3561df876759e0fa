#pragma once

#include "engine/canvas/ui_component.h"

// Both masks cut what is below their node, for drawing and for hits, down to a canvas that overrides sorting.

namespace engine {

/// Shows the graphics below it only where the graphic on its own node is not transparent. Hits go by the
/// rectangle. Without an enabled graphic it does nothing.
class Mask final : public UiComponent {
public:
    static void Describe(Type<Mask>& type);

    bool ShowsGraphic() const { return m_shows_graphic; }
    void SetShowsGraphic(bool shows);
    bool IsMasking() const;

private:
    void DidEnable() override;
    void DidDisable() override;

    bool m_shows_graphic = true;
};

/// Clips to its rectangle, taken along the canvas's axes. It needs no graphic, costs no draw call, and keeps
/// what lies wholly outside from being drawn at all.
class RectMask final : public UiComponent {
private:
    void DidEnable() override;
    void DidDisable() override;
    void DidResize() override { InvalidateBatches(); }
    void DidMove() override { InvalidateBatches(); }
    void InvalidateBatches() const;
};

/// Whether the point lies inside all the masks that cut the graphics on this node.
bool IsInsideMasks(const Node& node, Vector2 screen_point, Handle<Camera> camera);

}  // namespace engine
