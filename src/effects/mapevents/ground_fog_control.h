/*
 * Holds the blend as three sets of colour, near and far distance: start, end and current. passTime
 * and ease decide how far current lies between the other two.
 */
#pragma once

#include "effects/mapevents/ground_rows.h"
#include "effects/mapevents/map_event_controler_base.h"
#include "engine/math/color.h"
#include "engine/tween/ease.h"

namespace GameEffects {

/// Blends the scene fog to the fog setting of the ground under the main player; row 0 is the map's default.
class MapEvent_Ground_FogEffectControler : public MapEventControlerBase {
public:
    // A change of ground leads from Idle to Running, then Finished, then back to Idle; with a
    // duration of 0 or less Running is skipped.
    enum class Status { Idle = 0, Finished = 2, Running = 3 };

    bool IsEffectVaild(int _id) const override;
    void ResetEffectConfig() override;

    Status ExecutionStatus() const { return executionStatus; }

    bool endWithCloseFog = false;
    /// Seconds.
    float duration = 1;
    engine::Ease ease = engine::Ease::Linear;

private:
    void EveryFrame() override;
    void WhileOff() override;
    void Poll() override;
    void Begin();
    void Advance();
    void Complete();
    void Apply() const;

    GroundRows<SceneMap::Ground_FogEffectConfig> effectList{&SceneMap::MapResInfo::_Ground_FogEffectConfig};
    engine::Color startFogColor = engine::kWhite;
    float startNearDistance = 0;
    float startFarDistance = 0;
    engine::Color endFogColor = engine::kWhite;
    float endNearDistance = 0;
    float endFarDistance = 0;
    // Seconds into the blend; it is mirrored when a new blend interrupts a running one.
    float passTime = 0;
    engine::Color curColor = engine::kWhite;
    float curNear = 0;
    float curFar = 0;
    Status executionStatus = Status::Idle;
};

}  // namespace GameEffects
