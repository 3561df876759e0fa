#pragma once

#include "engine/canvas/controls/track_control.h"

namespace engine {

/// A value from 0 to 1, with a handle as long as the share of the content that shows.
class Scrollbar : public TrackControl {
public:
    static void Describe(Type<Scrollbar>& type);

    float GetValue() const { return m_value; }
    /// Clamps, and raises the event on a change.
    void SetValue(float value);
    float Size() const { return m_size; }
    void SetSize(float size);

private:
    float HandleShare() const override { return m_value * (1 - m_size) + m_size / 2; }
    void DragHandleTo(float share) override;
    void Nudge(float sign) override;
    void PlaceParts() override;

    float m_value = 0;
    float m_size = 0.2f;
};

}  // namespace engine
