#pragma once

#include <vector>

#include "effects/effect_move_base.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace GameEffects {

/// Stretches a template's line between two transforms of the template itself each late frame, shaping its
/// middle points by the wave type. The effect enables it once its template has been set up; it is never made
/// as an effect's movement.
class EffectLineRender : public EffectMoveBase {
public:
    enum class WaveType { None = 0, Random = 1, Sin = 2 };

    static void Describe(engine::Type<EffectLineRender>& type);

    void OnAssetLoadFinishAction() { SetEnabled(true); }
    void Run() override {}

    engine::Handle<engine::LineRenderer> m_LineRenderer;
    engine::Handle<engine::Transform> m_srcTransform;
    engine::Handle<engine::Transform> m_dstTransform;
    float m_TimeSpeed = 1;
    engine::Vector3 m_WaveScale{1, 1, 1};
    engine::Vector3 m_WaveAmplitude{1, 1, 1};
    WaveType m_WaveType = WaveType::None;
    float m_minDistance = 1;

    bool IsVisible() const { return m_isVisible; }

private:
    void DidWake() override { Run(); }
    void LateStep() override;
    void SetVisible(bool visible);

    /// Seconds.
    float m_timePassed = 0;
    bool m_isVisible = true;
    engine::Vector3 m_srcPosition{};
    engine::Vector3 m_dstPosition{};
    engine::Vector3 m_dir{};
    /// Reused every frame for the shaped points.
    std::vector<engine::Vector3> m_points;
};

}  // namespace GameEffects
