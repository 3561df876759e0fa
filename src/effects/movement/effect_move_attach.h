#pragma once

#include "effects/effect_move_base.h"

namespace GameEffects {

/// Rides on a creature: in each late step it takes the creature's position, and its rotation too when told
/// to follow that. It ends, through the timeout callback, only when the creature is gone.
class EffectMoveAttach : public EffectMoveBase {
public:
    bool HasCollisionEvent() const override { return true; }
    bool IsTracing() const override { return true; }
    EffectMoveType ActionType() const override { return EffectMoveType::eEffectMoveAttach; }

    /// Entry 1: follow the creature's rotation.
    void SetParams(const std::vector<int>& params) override;
    /// Starts following at once, whether or not `Run` comes after, so that a movement handed out again
    /// follows as a new one does.
    void SetTracing(const EffectMoveTarget& target) override;
    /// Puts the effect at the end point.
    void SetPositions(engine::Vector3 start, engine::Vector3 end) override;
    void Run() override { RunInit(); }

private:
    void LateStep() override;
};

}  // namespace GameEffects
