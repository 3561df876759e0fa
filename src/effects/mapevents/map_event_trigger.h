#pragma once

#include <map>
#include <string>

#include "effects/effect_ptr.h"
#include "effects/mapevents/map_event_owner.h"
#include "engine/scene/component.h"

namespace Framework {
class TimerObject;
}

namespace GameEffects {

class EffectObject;

/// Brings the fog nearer while the main player stands on the first fog ground, and back when it leaves all
/// fog ground, through the frame timer service.
class MapEventTrigger : public engine::Component {
public:
    static void Describe(engine::Type<MapEventTrigger>& type);
    static engine::Handle<MapEventTrigger> Instance() { return s_instance; }
    /// Unless the node has one.
    static void Create_MapEventTrigger(engine::Node& node);

    bool HasEventEffect(int eventID) const;
    bool IsVaild() const { return static_cast<bool>(s_instance); }
    bool IsPlayerVaild() const;
    bool IsMainPlayer() const;
    /// Pooled or cloned, under the hang point `HPName` of `who` or under `who`; `positionOnly` lets go of it
    /// again where it is.
    static engine::Handle<EffectObject> PlayEffect(engine::Transform& who, int id, int lodlevel, bool pooled,
                                                   engine::Handle<engine::Transform> hangPoint,
                                                   bool positionOnly);
    void ShowFootEffect(int footType);
    void FlogUp(Framework::TimerObject& to);
    void FlogDown(Framework::TimerObject& to);

    bool isOn = true;
    /// Seconds.
    float CheckTime = 0.3f;

private:
    void DidWake() override;
    void WillDestroy() override;
    void LateStep() override;
    void Poll();
    void CancelTimers();

    static inline engine::Handle<MapEventTrigger> s_instance;

    float TimeCounter = 0;
    engine::Handle<IMapEventOwner> mOwner;
    int oldEventID = -1;
    std::map<int, EffectPtr> effectDic;
    /// The fog timers' ids; -1 while none is registered, as 0 is a timer's id too.
    int flogUpEventId = -1;
    int flogDownEventId = -1;
    float defaulefogStartDistance = 0;
};

}  // namespace GameEffects
