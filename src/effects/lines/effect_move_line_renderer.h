#pragma once

#include "effects/effect_move_base.h"
#include "effects/lines/line_end.h"
#include "engine/base/delegate.h"

namespace GameEffects {

class LineRendererAnimation;

/// Holds a beam or chain between two ends, either of which may ride on a creature, and drives the line
/// animation of the effect's template with them each late frame. It ends with the timeout callback when a
/// creature under one end is lost; otherwise the effect's own lifetime ends it.
///
/// The template may wake before or after the movement is set up and run: the animation's report is taken
/// whenever it comes, and `Run` also finds an animation that woke before the movement existed.
class EffectMoveLineRenderer : public EffectMoveBase {
public:
    EffectMoveType ActionType() const override { return EffectMoveType::eEffectMoveLineRenderer; }
    bool HasCollisionEvent() const override { return true; }
    bool HasTimeoutEvent() const override { return true; }
    bool IsTracing() const override { return true; }

    void AwakeGameComponent() override;
    void EnableGameComponent() override;
    void DisableGameComponent() override;

    /// Reads the face-travel flag at entry 1, which the line does not use.
    void SetParams(const std::vector<int>& params) override;
    void SetPositions(engine::Vector3 StartPoint, engine::Vector3 EndPoint) override;
    /// The creatures under the first and the last end; an end whose creature is not valid stays where
    /// SetPositions put it.
    void SetParing(const LineEnd& t, const LineEnd& c);
    /// The same, from the creatures' targets.
    void SetParing(const EffectMoveTarget& target, const EffectMoveTarget& source) override;
    void Run() override;
    void OnLineRendererAnimationReady(LineRendererAnimation& lra);

    engine::Vector3 SrcPos() const { return m_srcPos; }
    engine::Vector3 DstPos() const { return m_dstPos; }
    bool HasLineRendererAnimationReady() const { return m_hasLineRendererAnimationReady; }

private:
    void LateStep() override;

    /// Drives the line from now on when an end rides on a creature, else lays it once.
    void StartLine();
    /// Follows one end; false when its creature is lost, after the movement has ended.
    bool Follow(const LineEnd& end, engine::Vector3& position);
    void EndOfAction(engine::Vector3 position, bool timeout);
    void RegisterDefaultEnding();
    void DestroyCarrier(engine::Vector3 position);

    engine::Handle<LineRendererAnimation> m_LineRendererAnimation;
    engine::Vector3 m_srcPos{};
    engine::Vector3 m_dstPos{};
    bool m_traceSrc = false;
    bool m_traceDst = false;
    bool m_hasLineRendererAnimationReady = false;
    /// Between Run and the end or the detaching.
    bool m_running = false;
    LineEnd m_firstEnd;
    /// The creature under the last end, with the height of its hit centre.
    LineEnd OtherTarget;
};

}  // namespace GameEffects
