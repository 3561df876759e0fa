#pragma once

#include "effects/mapevents/map_event_owner.h"
#include "engine/scene/component.h"

namespace GameEffects {

/// The event types of the walk grid's ground bits that the ground controllers follow.
enum class GroundEventType { Fog = 0, CameraEffect = 1, RunEffect = 2, EnvirSound = 4 };

/// The base of the components on the main player's scene object that react to the ground under its feet.
/// Each reads the ground at most every `CheckTime` seconds of game time, in its late step, while `isOn`.
class MapEventControlerBase : public engine::Component {
public:
    bool IsPlayerVaild() const;
    virtual bool IsEffectVaild(int /*_id*/) const { return false; }
    /// Takes the current map's settings in place of the last map's.
    virtual void ResetEffectConfig() {}

    bool isOn = true;
    /// Seconds.
    float CheckTime = 0.3f;

protected:
    void DidWake() override;
    void WillDestroy() override;
    void LateStep() override;

    /// The ground's event index of the type under the owner: 0 to 4, 0 also for none.
    int EventIndex(GroundEventType type) const;
    /// One read of the ground, at most every CheckTime seconds.
    virtual void Poll() {}
    /// Every late step while on, before the poll.
    virtual void EveryFrame() {}
    /// Every late step while off.
    virtual void WhileOff() {}

    engine::Handle<IMapEventOwner> mOwner;
    float TimeCounter = 0;
    int oldEventID = 0;
};

}  // namespace GameEffects
