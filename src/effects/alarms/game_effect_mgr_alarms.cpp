#include <cstdint>
#include <limits>

#include "effects/alarms/effect_alarm_region.h"
#include "effects/game_effect_mgr.h"
#include "engine/base/log.h"
#include "engine/scene/transform.h"
#include "resources/spawning/asset_pool_loader.h"

namespace GameEffects {
namespace {

// Alarm ids: a base for the shape, plus the colour, and for a fan its angle in tens.
constexpr int kRectAlarmBase = 20000000;
constexpr int kFanAlarmBase = 30000000;
constexpr int kCircleAlarmBase = 40000000;
constexpr int kFanAngleFactor = 10;
/// A rectangle's template is authored this deep.
constexpr float kRectTemplateDepth = 3.5f;

}  // namespace

engine::Handle<EffectAlarmRegion> GameEffectMgr::PlayAlarm(int id) {
    const ConfigData::alarmconfig* row = GetAlarmInfo(id);
    if (!row) {
        engine::LogWarning("Not exit id:{0}", id);
        return nullptr;
    }
    const auto alarm = CreateEffect<EffectAlarmRegion>(id);
    alarm->GetTransform().SetParent(GetTransform(), engine::Placement::KeepLocal);
    const int handle = alarm->Handle();
    Loaders::AssetPoolLoader::SpawnGameObject({handle}, poolname, row->assetbundleName, "", SyncLoad,
                                              {this, &GameEffectMgr::OnSpawnAssetFinish}, {}, Priority::eMid,
                                              SpawnFailed(handle, poolname, row->assetbundleName));
    // A template that arrives inside the call cannot end it, but a warning is checked like any effect.
    return alarm && alarm->Handle() == handle ? alarm : nullptr;
}

namespace {

/// Computed wide: an absurd angle or colour names no row rather than overflowing.
int AlarmId(std::int64_t id) {
    return id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()
               ? 0
               : static_cast<int>(id);
}

engine::Handle<EffectAlarmRegion> Place(engine::Handle<EffectAlarmRegion> alarm, engine::Vector3 basePos,
                                        engine::Vector3 scale) {
    if (!alarm) {
        return nullptr;
    }
    alarm->GetTransform().SetLocalScale(scale);
    alarm->GetTransform().SetPosition({basePos.x, basePos.y + GameEffectMgr::AlarmYOffset, basePos.z});
    return alarm;
}

}  // namespace

engine::Handle<EffectAlarmRegion> GameEffectMgr::CreateAlarmFan(engine::Vector3 basePos, float radius,
                                                                int angle, int color) {
    const int id = AlarmId(std::int64_t{kFanAlarmBase} + std::int64_t{angle} * kFanAngleFactor + color);
    return Place(PlayAlarm(id), basePos, {radius, 1, radius});
}

engine::Handle<EffectAlarmRegion> GameEffectMgr::CreateAlarmRect(engine::Vector3 basePos, float width,
                                                                 float height, int color) {
    return Place(PlayAlarm(AlarmId(std::int64_t{kRectAlarmBase} + color)), basePos,
                 {width, 1, height / kRectTemplateDepth});
}

engine::Handle<EffectAlarmRegion> GameEffectMgr::CreateAlarmCircle(engine::Vector3 basePos, float radius,
                                                                   int color) {
    return Place(PlayAlarm(AlarmId(std::int64_t{kCircleAlarmBase} + color)), basePos, {radius, 1, radius});
}

}  // namespace GameEffects
