/*
 * Blends fog colour and distances over `duration` seconds when the ground index changes. Poll
 * copies the values of both rows and calls Begin; EveryFrame then drives Advance while Running,
 * and Complete one frame after Finished is set. Since the values are copied, a blend outlives the
 * list that ResetEffectConfig drops. Idle leaves the scene fog untouched.
 */
#include "effects/mapevents/ground_fog_control.h"

#include "engine/base/time.h"
#include "engine/render/view/environment.h"
#include "engine/scene/types/type.h"

namespace GameEffects {
namespace {

engine::Color ColorOf(const SceneMap::Ground_FogEffectConfig& row) {
    return {row.fogColor_r, row.fogColor_g, row.fogColor_b, row.fogColor_a};
}

/// Unclamped, so that an ease that overshoots shows.
float Mix(float from, float to, float a) {
    return from * (1 - a) + to * a;
}

engine::Color Mix(engine::Color from, engine::Color to, float a) {
    return {Mix(from.r, to.r, a), Mix(from.g, to.g, a), Mix(from.b, to.b, a), Mix(from.a, to.a, a)};
}

}  // namespace

REGISTER_CLASS(MapEvent_Ground_FogEffectControler, MapEventControlerBase);

bool MapEvent_Ground_FogEffectControler::IsEffectVaild(int _id) const {
    return effectList.At(_id) != nullptr;
}

void MapEvent_Ground_FogEffectControler::ResetEffectConfig() {
    effectList.Drop();
    effectList.Take();
}

void MapEvent_Ground_FogEffectControler::EveryFrame() {
    if (executionStatus == Status::Idle || !IsPlayerVaild()) {
        return;
    }
    if (executionStatus == Status::Finished) {
        Complete();
    } else {
        Advance();
    }
}

void MapEvent_Ground_FogEffectControler::WhileOff() {
    // Switched off in mid-blend, the fog jumps to its end values instead of staying half-way.
    if (executionStatus == Status::Running) {
        Complete();
    }
}

void MapEvent_Ground_FogEffectControler::Poll() {
    // Row 0 is the test rather than the list itself, so an empty list is taken again too.
    if (!effectList.At(0)) {
        effectList.Take();
    }
    if (!IsPlayerVaild()) {
        return;
    }
    const int index = EventIndex(GroundEventType::Fog);
    // oldEventID starts at 0, so the first blend starts from row 0.
    const SceneMap::Ground_FogEffectConfig* from = effectList.At(oldEventID);
    const SceneMap::Ground_FogEffectConfig* to = effectList.At(index);
    if (index != oldEventID && from && to) {
        startFogColor = ColorOf(*from);
        startNearDistance = from->startDistance;
        startFarDistance = from->endDistance;
        endFogColor = ColorOf(*to);
        endNearDistance = to->startDistance;
        endFarDistance = to->endDistance;
        Begin();
    }
    oldEventID = index;
}

// Turning back after 0.3 of 1 second gives a passTime of 0.7 on the reversed pair. With a linear
// ease that mixes 0.3 of the old end with 0.7 of the old start, which is the fog already on
// screen.
void MapEvent_Ground_FogEffectControler::Begin() {
    engine::Environment::Current().fog.enabled = true;
    if (executionStatus == Status::Running) {
        // The new blend starts at the mirrored progress, from where the fog is now.
        passTime = duration - passTime;
    } else {
        passTime = 0;
        curColor = startFogColor;
        curNear = startNearDistance;
        curFar = startFarDistance;
    }
    Apply();
    executionStatus = duration <= passTime ? Status::Finished : Status::Running;
}

void MapEvent_Ground_FogEffectControler::Advance() {
    engine::Environment::Current().fog.enabled = true;
    passTime += engine::Time::Delta();
    // The last step may pass the end, as 1.1 of 1 second; Complete writes the exact end values in
    // the next frame.
    if (passTime >= duration) {
        executionStatus = Status::Finished;
    }
    // A duration of 0 counts as arrived and avoids the division.
    const float a = engine::EaseBetween(0, 1, duration > 0 ? passTime / duration : 1, ease);
    curColor = Mix(startFogColor, endFogColor, a);
    curNear = Mix(startNearDistance, endNearDistance, a);
    curFar = Mix(startFarDistance, endFarDistance, a);
    Apply();
}

void MapEvent_Ground_FogEffectControler::Complete() {
    curColor = endFogColor;
    curNear = endNearDistance;
    curFar = endFarDistance;
    Apply();
    if (endWithCloseFog) {
        engine::Environment::Current().fog.enabled = false;
    }
    executionStatus = Status::Idle;
}

void MapEvent_Ground_FogEffectControler::Apply() const {
    engine::Fog& fog = engine::Environment::Current().fog;
    fog.color = curColor;
    fog.start = curNear;
    fog.end = curFar;
}

}  // namespace GameEffects
