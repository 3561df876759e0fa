#pragma once

#include "engine/canvas/ui_component.h"

namespace engine {

enum class ScaleMode {
    /// Follows the screen's width at a match of 0, and its height at 1.
    Match,
    /// The canvas is never smaller than the reference resolution.
    Expand,
    /// The canvas is never larger than the reference resolution.
    Shrink,
};

/// Scales the root canvas on its node, so that a layout made for one resolution suits any screen.
class CanvasScaler final : public UiComponent {
public:
    static void Describe(Type<CanvasScaler>& type);

    ScaleMode Mode() const { return m_mode; }
    void SetMode(ScaleMode mode);
    float Match() const { return m_match; }

    /// Pixels for each canvas unit on a screen of that size.
    float ScaleFor(Vector2 screen) const;

private:
    void DidEnable() override { FitCanvas(); }
    void FitCanvas() const;

    Vector2 m_reference{1280, 720};
    ScaleMode m_mode = ScaleMode::Expand;
    float m_match = 0;
};

}  // namespace engine
