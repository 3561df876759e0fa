/*
 * Keeps the list of active ground warnings and passes the playback speed on to their animators. A
 * warning takes its number and joins the list on waking, gets its template later through
 * SpawnAssetFinish, and leaves through RemoveActiveAlarm. WillDestroy does that for a warning
 * whose number is not yet 0.
 */
#include "effects/alarms/effect_alarm_region.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/base/immortal.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "resources/pools/pooled_asset.h"

namespace GameEffects {

REGISTER_CLASS(EffectAlarmRegion, EffectObjectBase);

std::vector<engine::Handle<EffectAlarmRegion>>& EffectAlarmRegion::ActiveList() {
    return engine::Immortal<std::vector<engine::Handle<EffectAlarmRegion>>>();
}

engine::Handle<EffectAlarmRegion> EffectAlarmRegion::FindActiveAlarm(std::uint32_t id) {
    for (const auto& alarm : ActiveList()) {
        if (alarm && alarm->m_alarmID == id) {
            return alarm;
        }
    }
    return nullptr;
}

void EffectAlarmRegion::RemoveActiveAlarm(EffectAlarmRegion& o) {
    auto& active = ActiveList();
    const auto found = std::ranges::find(active, engine::Handle<EffectAlarmRegion>(o));
    if (found != active.end()) {
        o.m_alarmID = 0;
        active.erase(found);
    }
}

void EffectAlarmRegion::DidWake() {
    EffectObjectBase::DidWake();
    m_alarmID = ++sAlarmID;
    ActiveList().emplace_back(this);
}

void EffectAlarmRegion::WillDestroy() {
    if (m_alarmID != 0) {
        RemoveActiveAlarm(*this);
    }
    EffectObjectBase::WillDestroy();
}

void EffectAlarmRegion::SpawnAssetFinish(int /*key*/, engine::Handle<PoolSystem::PooledAsset> asset) {
    // The template may arrive after the warning has been destroyed; there is nothing left to
    // attach it to then.
    if (IsDestroyed()) {
        return;
    }
    engine::Transform& tr = asset->GetTransform();
    tr.SetParent(GetTransform(), engine::Placement::KeepLocal);
    _pooledAsset = asset;
    // The warning itself carries the shape's scale.
    tr.SetLocalScale({1, 1, 1});
    mAnimators = asset->GetNode().GetComponentsInChildren<engine::Animator>();
    // A speed set before the template arrived found no animators. If 0.5 was set then, it was only
    // stored and takes effect here.
    ApplySpeed();
}

void EffectAlarmRegion::SetSpeedValue(float value) {
    mSpeedValue = value;
    ApplySpeed();
}

void EffectAlarmRegion::ApplySpeed() {
    for (const auto& animator : mAnimators) {
        if (animator) {
            animator->SetSpeed(mSpeedValue);
        }
    }
}

void EffectAlarmRegion::RequestSleep(bool /*detaching*/) {
    // Off the list first, so that lookups no longer find a warning that is being destroyed.
    RemoveActiveAlarm(*this);
    DestroyEffect();
}

}  // namespace GameEffects
