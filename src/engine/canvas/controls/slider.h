#pragma once

#include "engine/canvas/controls/track_control.h"

namespace engine {

/// A number in a range. Every setter clamps the value, and raises the event when that changes it.
class Slider : public TrackControl {
public:
    static void Describe(Type<Slider>& type);

    float GetValue() const { return m_value; }
    void SetValue(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float share);

    float MinValue() const { return m_min; }
    void SetMinValue(float min);
    float MaxValue() const { return m_max; }
    void SetMaxValue(float max);
    bool WholeNumbers() const { return m_whole_numbers; }
    void SetWholeNumbers(bool whole);

protected:
    void DidWake() override { m_value = Allowed(m_value); }

private:
    float HandleShare() const override { return NormalizedValue(); }
    void DragHandleTo(float share) override { SetNormalizedValue(share); }
    void Nudge(float sign) override;
    void PlaceParts() override;
    Handle<RectTransform> LeadingPart() const override { return HandleRect() ? HandleRect() : m_fill; }

    float Allowed(float value) const;

    float m_value = 0;
    float m_min = 0;
    float m_max = 1;
    bool m_whole_numbers = false;
    /// Stretched from the start of its parent to the value; a filled image gets the amount instead.
    Handle<RectTransform> m_fill;
};

}  // namespace engine
