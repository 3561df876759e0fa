/*
 * Converts a value and a size to a handle's place on its track, and a dragged place back to a
 * value. Drags and nudges go through SetValue, which moves the handle before it tells listeners.
 */
#include "engine/canvas/controls/scrolling/scrollbar.h"

#include "engine/math/scalar.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

float AsShare(float number) {
    // NaN is unequal even to itself, so if stored it would raise the event on every set.
    return std::isnan(number) ? 0 : Clamp01(number);
}

}  // namespace

REGISTER_CLASS(Scrollbar, TrackControl);

void Scrollbar::Describe(Type<Scrollbar>& type) {
    type.Field("value", &Scrollbar::m_value)
        .Field("size", &Scrollbar::m_size)
        .Method("SetValue", &Scrollbar::SetValue);
}

void Scrollbar::SetValue(float value) {
    if (const float before = std::exchange(m_value, AsShare(value)); m_value != before) {
        PlaceParts();
        ValueChanged().Raise(m_value);
    }
}

void Scrollbar::SetSize(float size) {
    m_size = AsShare(size);
    PlaceParts();
}

void Scrollbar::DragHandleTo(float share) {
    // Undoes HandleShare: at size 0.2, a share of 0.3 gives (0.3 - 0.1) / 0.8 = 0.25. A handle of
    // size 1 has no room to move.
    if (m_size < 1) {
        SetValue((share - m_size / 2) / (1 - m_size));
    }
}

void Scrollbar::Nudge(float sign) {
    constexpr float kStep = 0.1f;
    SetValue(m_value + sign * kStep);
}

void Scrollbar::PlaceParts() {
    Span(HandleRect(), HandleShare() - m_size / 2, HandleShare() + m_size / 2);
}

}  // namespace engine
