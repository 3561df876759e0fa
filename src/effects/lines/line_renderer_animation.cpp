/*
 * Writes a list of line points to a renderer, with the ends given by the caller and the middle
 * left or shaped by the class in use. DidWake copies the renderer's points into m_LinePositions,
 * and Wakeup reports to the movement above. OnUpdate sets the ends and calls the virtual
 * SetPositions, where the subclasses shape the middle before ApplyPositions sends the list out.
 * OnStart goes straight to ApplyPositions, without shaping or a distance check.
 */
#include "effects/lines/line_renderer_animation.h"

#include "effects/lines/effect_move_line_renderer.h"
#include "effects/lines/line_shapes.h"
#include "engine/base/time.h"
#include "engine/render/meshes/line_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameEffects {

REGISTER_CLASS(LineRendererAnimation, engine::Component);
REGISTER_CLASS(LineRendererAnimationRandom, LineRendererAnimation);
REGISTER_CLASS(LineRendererAnimationWave, LineRendererAnimation);

void LineRendererAnimation::Describe(engine::Type<LineRendererAnimation>& type) {
    type.Field("m_LineRenderer", &LineRendererAnimation::m_LineRenderer)
        .Field("m_minDistance", &LineRendererAnimation::m_minDistance);
}

void LineRendererAnimationRandom::Describe(engine::Type<LineRendererAnimationRandom>& type) {
    type.Field("m_WaveAmplitude", &LineRendererAnimationRandom::m_WaveAmplitude);
}

void LineRendererAnimationWave::Describe(engine::Type<LineRendererAnimationWave>& type) {
    type.Field("m_TimeSpeed", &LineRendererAnimationWave::m_TimeSpeed)
        .Field("m_WaveScale", &LineRendererAnimationWave::m_WaveScale)
        .Field("m_WaveAmplitude", &LineRendererAnimationWave::m_WaveAmplitude);
}

void LineRendererAnimation::DidWake() {
    // A renderer already set on the field wins over the one on this node.
    if (!m_LineRenderer) {
        m_LineRenderer = GetNode().GetComponent<engine::LineRenderer>();
    }
    // Without a renderer the line has nothing to drive: the template must carry one.
    if (!m_LineRenderer) {
        return;
    }
    // The list gets its size here. It stays empty without a renderer, and OnStart and OnUpdate
    // then return at once.
    m_LinePositions.resize(static_cast<std::size_t>(m_LineRenderer->PointCount()));
    for (std::size_t i = 0; i < m_LinePositions.size(); ++i) {
        m_LinePositions[i] = m_LineRenderer->Point(static_cast<int>(i));
    }
}

void LineRendererAnimation::Wakeup() {
    m_awake = true;
    // A movement that is made after this finds the woken animation itself when it runs.
    if (const auto movement = GetNode().GetComponentInParents<EffectMoveLineRenderer>()) {
        movement->OnLineRendererAnimationReady(*this);
    }
}

void LineRendererAnimation::OnStart(engine::Vector3 src, engine::Vector3 dst) {
    if (m_LinePositions.empty()) {
        return;
    }
    m_LinePositions.front() = src;
    m_LinePositions.back() = dst;
    ApplyPositions();
}

void LineRendererAnimation::OnUpdate(engine::Vector3 src, engine::Vector3 dst) {
    if (m_LinePositions.empty()) {
        return;
    }
    m_dir = dst - src;
    // While the line is hidden its points and the wave's phase keep their last values, because
    // SetPositions is not reached.
    if (glm::length(m_dir) < m_minDistance) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    m_LinePositions.front() = src;
    m_LinePositions.back() = dst;
    SetPositions();
}

void LineRendererAnimation::SetPositions() {
    ApplyPositions();
}

void LineRendererAnimation::ApplyPositions() {
    if (!m_LineRenderer) {
        return;
    }
    // The renderer's count may have been changed since waking; never write past either list.
    const std::size_t count =
        std::min(m_LinePositions.size(), static_cast<std::size_t>(m_LineRenderer->PointCount()));
    // With 5 points held and a renderer count of 3, points 0 to 2 are written.
    for (std::size_t i = 0; i < count; ++i) {
        m_LineRenderer->SetPoint(static_cast<int>(i), m_LinePositions[i]);
    }
}

void LineRendererAnimation::SetVisible(bool visible) {
    // OnUpdate asks for visibility each frame, so the renderer is switched just when the answer
    // changes.
    if (m_isVisible == visible) {
        return;
    }
    m_isVisible = visible;
    if (m_LineRenderer) {
        m_LineRenderer->SetEnabled(visible);
    }
}

void LineRendererAnimationRandom::SetPositions() {
    // Each middle point is computed afresh from the ends, so the jitter does not add up from frame
    // to frame.
    ShapeRandomLine(m_LinePositions, m_WaveAmplitude);
    ApplyPositions();
}

void LineRendererAnimationWave::SetPositions() {
    // The phase is in radians: at a speed of 2, a frame of 0.02 seconds adds 0.04.
    m_timePassed += engine::Time::Delta() * m_TimeSpeed;
    ShapeWaveLine(m_LinePositions, m_timePassed, m_WaveScale, m_WaveAmplitude);
    ApplyPositions();
}

}  // namespace GameEffects
