/*
 * Moves the near start of the scene fog as the player steps onto or off the first fog ground, and
 * plays effects on request. LateStep paces Poll, which compares the raw ground bits with the last
 * ones and registers a timer whose callback, FlogUp or FlogDown, writes the fog. Both work from
 * defaulefogStartDistance, read once in DidWake. At most one of the two timers is held, since
 * CancelTimers runs before each registration. ShowFootEffect and PlayEffect stand apart from this
 * and keep no state.
 */
#include "effects/mapevents/map_event_trigger.h"

#include <cstdint>

#include "effects/effect_object.h"
#include "effects/game_effect_mgr.h"
#include "effects/mapevents/map_event_controler_base.h"
#include "effects/timers/timer_manager.h"
#include "engine/base/time.h"
#include "engine/render/view/environment.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "scene/grid/grid_map.h"

namespace GameEffects {
namespace {

/// The raw ground bits of the first fog ground alone.
constexpr int kFirstFogBit = 1;
constexpr int kNoEvent = 0;
/// Metres that the fog comes nearer on fog ground.
constexpr float kFogLift = 100;
constexpr float kLowestFogStart = -100;
constexpr int kDustOnFirstGround = 3001;
constexpr int kDust = 3000;
constexpr int kNoTimer = -1;

}  // namespace

REGISTER_CLASS(MapEventTrigger, engine::Component);

void MapEventTrigger::Describe(engine::Type<MapEventTrigger>& type) {
    type.Field("isOn", &MapEventTrigger::isOn).Field("CheckTime", &MapEventTrigger::CheckTime);
}

void MapEventTrigger::Create_MapEventTrigger(engine::Node& node) {
    if (!node.GetComponent<MapEventTrigger>()) {
        node.AddComponent<MapEventTrigger>();
    }
}

void MapEventTrigger::DidWake() {
    s_instance = this;
    mOwner = GetNode().GetComponent<IMapEventOwner>();
    TimeCounter = 0;
    // FlogUp subtracts from this fixed value, so repeated calls do not add up.
    defaulefogStartDistance = engine::Environment::Current().fog.start;
}

void MapEventTrigger::WillDestroy() {
    // The timers call back into this trigger, so they have to end with it.
    CancelTimers();
    // A trigger that woke later has taken the place, and it must keep it.
    if (s_instance.Get() == this) {
        s_instance = nullptr;
    }
    mOwner = nullptr;
}

bool MapEventTrigger::HasEventEffect(int eventID) const {
    const auto found = effectDic.find(eventID);
    return found != effectDic.end() && found->second.IsVaild();
}

bool MapEventTrigger::IsPlayerVaild() const {
    return mOwner && GetNode().ActiveInHierarchy();
}

bool MapEventTrigger::IsMainPlayer() const {
    return mOwner && mOwner->IsMainPlayer();
}

void MapEventTrigger::LateStep() {
    if (!s_instance || !isOn) {
        return;
    }
    const float now = engine::Time::Now();
    if (now >= TimeCounter + CheckTime) {
        TimeCounter = now;
        Poll();
    }
}

void MapEventTrigger::Poll() {
    if (!IsPlayerVaild()) {
        return;
    }
    const int bits = AStarPathFinder::GridMap::Instance().GetAstarGridEvent(GetTransform().Position());
    const bool changed = bits != oldEventID;
    // Stored before the return below, so the comparison is with the last poll and not with the
    // last fog change: bits 1, 3, 1 start FlogUp twice, while 3 itself leaves the timer in place
    // alone.
    oldEventID = bits;
    if (!changed || (bits != kFirstFogBit && bits != kNoEvent)) {
        return;
    }
    const auto timers = Framework::TimerManager::Create();
    CancelTimers();
    if (bits == kFirstFogBit) {
        flogUpEventId = timers->RegisterTimerTrigger(0, 1, {this, &MapEventTrigger::FlogUp}, true);
    } else {
        flogDownEventId = timers->RegisterTimerTrigger(0, 1, {this, &MapEventTrigger::FlogDown}, true);
    }
}

void MapEventTrigger::CancelTimers() {
    // Only the trigger's own timers: the service's first timer, whoever made it, has id 0.
    if (const auto timers = Framework::TimerManager::Instance()) {
        for (const int id : {flogUpEventId, flogDownEventId}) {
            if (id != kNoTimer) {
                timers->RemoverTimer(id);
            }
        }
    }
    flogUpEventId = kNoTimer;
    flogDownEventId = kNoTimer;
}

void MapEventTrigger::FlogUp(Framework::TimerObject& to) {
    // With a default of 30, a rate of 0.5 gives -20 and a rate of 1 gives -70. With a default of
    // 0, a rate of 1 gives exactly -100, which is not written.
    const float start = defaulefogStartDistance - to.Rate() * kFogLift;
    if (start > kLowestFogStart) {
        engine::Environment::Current().fog.start = start;
    }
}

void MapEventTrigger::FlogDown(Framework::TimerObject& /*to*/) {
    // The rate is not used: the first call already restores the full distance.
    engine::Environment::Current().fog.start = defaulefogStartDistance;
}

void MapEventTrigger::ShowFootEffect(int /*footType*/) {
    const auto manager = GameEffectMgr::Instance();
    if (!IsPlayerVaild() || !manager) {
        return;
    }
    // Index 1 has its own dust; every other index, 0 included, gets the common one.
    const int ground = AStarPathFinder::GridMap::Instance().GetAstarGridEventByType(
        GetTransform().Position(), static_cast<int>(GroundEventType::RunEffect));
    const auto effect =
        manager->PlayEffect(ground == 1 ? kDustOnFirstGround : kDust, GameEffectMgr::DefaultEffectLODLevel, 0,
                            eParticleLifeEndEvent::eDestroy, {}, true, GameEffectMgr::Priority::eMid);
    if (effect) {
        effect->GetTransform().SetPosition(mOwner->FootPosition().value_or(GetTransform().Position()));
    }
}

engine::Handle<EffectObject> MapEventTrigger::PlayEffect(engine::Transform& who, int id, int lodlevel,
                                                         bool pooled,
                                                         engine::Handle<engine::Transform> hangPoint,
                                                         bool positionOnly) {
    const auto manager = GameEffectMgr::Instance();
    if (!manager) {
        return nullptr;
    }
    // Only the low eight bits remain: 257 becomes 1.
    const auto level = static_cast<std::uint8_t>(lodlevel);
    const engine::Handle<EffectObject> effect =
        pooled ? manager->PlayEffect(id, level, 0, eParticleLifeEndEvent::eDestroy, {}, true,
                                     GameEffectMgr::Priority::eMid)
               : manager->ShowEffect(id, level, 0, eParticleLifeEndEvent::eDestroy, {});
    if (!effect) {
        return nullptr;
    }
    engine::Transform& transform = effect->GetTransform();
    // Without a hang point the effect hangs on `who`; KeepLocal lets its local pose count from the
    // new parent.
    transform.SetParent(hangPoint ? hangPoint : engine::Handle<engine::Transform>(who),
                        engine::Placement::KeepLocal);
    if (positionOnly) {
        GameEffectMgr::Detaching(transform);
    }
    return effect;
}

}  // namespace GameEffects
