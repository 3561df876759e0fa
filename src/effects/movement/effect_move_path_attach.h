#pragma once

#include "effects/effect_move_base.h"

namespace GameEffects {

/// Rides on a creature at the offset of a ballistics path, turned with it when the path says so, and
/// smoothed by the curve set's lengths when the path's ease allows it. It follows in each late step from
/// `Run` on, and ends through the timeout callback once the creature is lost.
class EffectMovePathAttach : public EffectMoveBase {
public:
    enum class eAttachType {
        eBase = 0,
        eDampAll = 1,
        eDampTranslate = 2,
        eDampRotation = 3,
    };

    bool HasCollisionEvent() const override { return true; }
    bool IsTracing() const override { return true; }
    EffectMoveType ActionType() const override { return EffectMoveType::eEffectMovePathAttach; }

    /// Entry 1: follow the creature's rotation.
    void SetParams(const std::vector<int>& params) override;
    void SetPositions(engine::Vector3 /*start*/, engine::Vector3 /*end*/) override {}
    /// Takes path `index` of the set, or one picked at random when there is no such path.
    void Accept(std::shared_ptr<const EffectBallisticsConfig> config, int index) override;
    /// Lands on its place at once; without a creature it ends here.
    void Run() override;

    /// Seconds of position smoothing.
    float translationDelay() const;
    /// Degrees a second of turning.
    float rotationDelay() const;
    eAttachType AttachType = eAttachType::eBase;

private:
    void LateStep() override;
    /// `smooth_time` replaces the set's for the position; a negative one keeps it.
    void Follow(float delta, float smooth_time);

    engine::Vector3 mOffset{0};
    engine::Vector3 mDampVelcity{0};
};

}  // namespace GameEffects
