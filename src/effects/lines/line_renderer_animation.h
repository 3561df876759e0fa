#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class LineRenderer;
}

namespace GameEffects {

/// Lays a template's line out between two moving ends each frame. It owns the line's points, taken from the
/// renderer when it wakes, and reports to the line movement above it when the template's controller wakes
/// it. The base keeps the middle points where they were authored.
class LineRendererAnimation : public engine::Component {
public:
    static void Describe(engine::Type<LineRendererAnimation>& type);

    /// The template's controller has woken the template.
    void Wakeup();
    /// Woken, and not put away since.
    bool IsAwake() const { return m_awake; }

    /// Lays the line once.
    void OnStart(engine::Vector3 src, engine::Vector3 dst);
    /// Reshapes the line for this frame; hides it while its ends are closer than the minimum distance.
    void OnUpdate(engine::Vector3 src, engine::Vector3 dst);

    const std::vector<engine::Vector3>& LinePositions() const { return m_LinePositions; }
    bool IsVisible() const { return m_isVisible; }

    engine::Handle<engine::LineRenderer> m_LineRenderer;
    float m_minDistance = 1;

protected:
    void DidWake() override;
    void DidDisable() override { m_awake = false; }

    /// Shapes the middle points, then hands every point to the renderer.
    virtual void SetPositions();
    void ApplyPositions();

    std::vector<engine::Vector3> m_LinePositions;
    bool m_isVisible = true;
    /// The last end minus the first.
    engine::Vector3 m_dir{};

private:
    void SetVisible(bool visible);

    bool m_awake = false;
};

/// Jitters the middle points anew every frame, within the amplitude along each axis of the line.
class LineRendererAnimationRandom : public LineRendererAnimation {
public:
    static void Describe(engine::Type<LineRendererAnimationRandom>& type);

    engine::Vector3 m_WaveAmplitude{1, 1, 1};

protected:
    void SetPositions() override;
};

/// Runs a sine wave along the line, sideways and upwards; its phase grows by `m_TimeSpeed` a second.
class LineRendererAnimationWave : public LineRendererAnimation {
public:
    static void Describe(engine::Type<LineRendererAnimationWave>& type);

    float m_TimeSpeed = 1;
    engine::Vector3 m_WaveScale{1, 1, 1};
    engine::Vector3 m_WaveAmplitude{1, 1, 1};
    /// Seconds.
    float m_timePassed = 0;

protected:
    void SetPositions() override;
};

}  // namespace GameEffects
