/*
 * Lays the points of a line renderer between two transforms late in each frame. LateStep first
 * hides the line when its ends are too close, then writes both ends to the renderer; for a shaped
 * line the middle points go through m_points, where ShapeRandomLine or ShapeWaveLine places them.
 */
#include "effects/lines/effect_line_render.h"

#include "effects/lines/line_shapes.h"
#include "engine/base/time.h"
#include "engine/render/meshes/line_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace GameEffects {

REGISTER_CLASS(EffectLineRender, EffectMoveBase);

void EffectLineRender::Describe(engine::Type<EffectLineRender>& type) {
    type.Field("m_LineRenderer", &EffectLineRender::m_LineRenderer)
        .Field("m_srcTransform", &EffectLineRender::m_srcTransform)
        .Field("m_dstTransform", &EffectLineRender::m_dstTransform)
        .Field("m_TimeSpeed", &EffectLineRender::m_TimeSpeed)
        .Field("m_WaveScale", &EffectLineRender::m_WaveScale)
        .Field("m_WaveAmplitude", &EffectLineRender::m_WaveAmplitude)
        .Field("m_WaveType", &EffectLineRender::m_WaveType)
        .Field("m_minDistance", &EffectLineRender::m_minDistance)
        .Method("OnAssetLoadFinishAction", &EffectLineRender::OnAssetLoadFinishAction);
}

void EffectLineRender::LateStep() {
    // A template that lacks a part has nothing to draw.
    if (!m_LineRenderer || !m_srcTransform || !m_dstTransform) {
        return;
    }
    m_srcPosition = m_srcTransform->Position();
    m_dstPosition = m_dstTransform->Position();
    m_dir = m_dstPosition - m_srcPosition;
    // With the default minimum of 1, ends 0.5 apart hide the line. A positive minimum also keeps
    // coinciding ends, which give no direction, away from the shaping.
    if (glm::length(m_dir) < m_minDistance) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    engine::LineRenderer& line = *m_LineRenderer;
    const int count = line.PointCount();
    if (count == 0) {
        return;
    }
    line.SetPoint(0, m_srcPosition);
    // Without a wave type the middle points are not written and stay where the renderer has them.
    if (m_WaveType != WaveType::None && count > 2) {
        m_points.resize(static_cast<std::size_t>(count));
        // The shaping functions read both ends from the list, so these must be set first.
        m_points.front() = m_srcPosition;
        m_points.back() = m_dstPosition;
        if (m_WaveType == WaveType::Random) {
            ShapeRandomLine(m_points, m_WaveAmplitude);
        } else {
            // The phase stands still while the line is hidden, since the early return skips this
            // step.
            m_timePassed += engine::Time::Delta() * m_TimeSpeed;
            ShapeWaveLine(m_points, m_timePassed, m_WaveScale, m_WaveAmplitude);
        }
        for (int i = 1; i + 1 < count; ++i) {
            line.SetPoint(i, m_points[static_cast<std::size_t>(i)]);
        }
    }
    line.SetPoint(count - 1, m_dstPosition);
}

void EffectLineRender::SetVisible(bool visible) {
    if (m_isVisible == visible) {
        return;
    }
    m_isVisible = visible;
    m_LineRenderer->SetEnabled(visible);
}

}  // namespace GameEffects
