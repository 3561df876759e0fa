/*
 * Compares the screen with the reference resolution on each axis to get one scale, and has the
 * canvas on the same node fit itself again when the scaler is enabled or its mode is set.
 */
#include "engine/canvas/canvas_scaler.h"

#include "engine/canvas/canvas.h"
#include "engine/math/scalar.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(CanvasScaler, UiComponent);

void CanvasScaler::Describe(Type<CanvasScaler>& type) {
    type.Field("referenceResolution", &CanvasScaler::m_reference)
        .Field("mode", &CanvasScaler::m_mode)
        .Field("match", &CanvasScaler::m_match);
}

void CanvasScaler::SetMode(ScaleMode mode) {
    m_mode = mode;
    FitCanvas();
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    // The floor of 1 keeps a reference of zero from dividing by zero.
    const Vector2 ratio = screen / glm::max(m_reference, Vector2(1));
    // For a reference of 1280x720 and a screen of 2560x720 the ratios are 2 and 1: Expand gives 1,
    // Shrink 2, and a match of a half about 1.41.
    switch (m_mode) {
        case ScaleMode::Expand:
            return std::min(ratio.x, ratio.y);
        case ScaleMode::Shrink:
            return std::max(ratio.x, ratio.y);
        default:
            // Geometric, so that twice as wide and half as high cancel out at a match of a half.
            return ratio.x * std::pow(ratio.y / ratio.x, Clamp01(m_match));
    }
}

void CanvasScaler::FitCanvas() const {
    if (const Handle<Canvas> canvas = GetComponent<Canvas>()) {
        canvas->Fit();
    }
}

}  // namespace engine
