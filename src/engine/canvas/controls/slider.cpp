/*
 * Keeps a number within a range and maps it to a share of that range, by which the handle and the
 * fill are placed. Drags, arrow steps and the range setters all end in SetValue, which limits the
 * number, moves the parts and only then raises the event.
 */
#include "engine/canvas/controls/slider.h"

#include "engine/base/numbers.h"
#include "engine/canvas/graphics/image.h"
#include "engine/math/scalar.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(Slider, TrackControl);

void Slider::Describe(Type<Slider>& type) {
    type.Field("value", &Slider::m_value)
        .Field("min", &Slider::m_min)
        .Field("max", &Slider::m_max)
        .Field("wholeNumbers", &Slider::m_whole_numbers)
        .Field("fill", &Slider::m_fill)
        .Method("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float value) {
    const float before = std::exchange(m_value, Allowed(value));
    // Runs even if the number stays the same, since a new range moves its share: 5 lies at 0.5 in
    // 0 to 10, but at 0.25 in 0 to 20.
    PlaceParts();
    if (m_value != before) {
        ValueChanged().Raise(m_value);
    }
}

float Slider::NormalizedValue() const {
    return InverseLerp(m_min, m_max, m_value);
}

void Slider::SetNormalizedValue(float share) {
    SetValue(Lerp(m_min, m_max, share));
}

void Slider::SetMinValue(float min) {
    m_min = min;
    SetValue(m_value);
}

void Slider::SetMaxValue(float max) {
    m_max = max;
    SetValue(m_value);
}

void Slider::SetWholeNumbers(bool whole) {
    m_whole_numbers = whole;
    SetValue(m_value);
}

void Slider::Nudge(float sign) {
    constexpr float kStepsAcross = 10;
    // In a range of 0 to 5 a step is 0.5, or 1 with whole numbers, where 2 + 0.5 would be rounded
    // back to 2.
    SetValue(m_value + sign * (m_whole_numbers ? 1 : (m_max - m_min) / kStepsAcross));
}

void Slider::PlaceParts() {
    const float share = NormalizedValue();
    Span(HandleRect(), share, share);

    const Handle<Image> image = m_fill ? m_fill->GetComponent<Image>() : nullptr;
    if (image && image->GetImageType() == ImageType::Filled) {
        image->SetFillAmount(share);
    } else {
        Span(m_fill, 0, share);
    }
}

float Slider::Allowed(float value) const {
    // NaN has no place in the range and differs even from itself, so it would raise the event at
    // each call; the minimum stands in for it.
    const float clamped = std::isnan(value) ? m_min : Clamp(value, m_min, m_max);
    return m_whole_numbers ? static_cast<float>(RoundHalfToEven(clamped)) : clamped;
}

}  // namespace engine
