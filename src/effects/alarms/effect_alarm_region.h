#pragma once

#include <cstdint>
#include <vector>

#include "effects/effect_object_base.h"

namespace engine {
class Animator;
}

namespace GameLogic {
class Creature;
}

namespace GameEffects {

/// A ground warning: a fan, rectangle or circle laid on the ground where a skill is about to strike, played
/// by handle like an effect. Besides its handle it carries an alarm number, by which the active warnings are
/// found. It is only a picture: its hit tests find nothing. Asked to sleep, it ends at once.
class EffectAlarmRegion : public EffectObjectBase {
public:
    /// In creation order.
    static const std::vector<engine::Handle<EffectAlarmRegion>>& GetActiveAlarms() { return ActiveList(); }
    /// The first active warning with the number, or none.
    static engine::Handle<EffectAlarmRegion> FindActiveAlarm(std::uint32_t id);
    /// Its number becomes 0.
    static void RemoveActiveAlarm(EffectAlarmRegion& o);

    /// 0 once it has left the active list.
    std::uint32_t AlarmID() const { return m_alarmID; }
    float SpeedValue() const { return mSpeedValue; }
    /// The playback speed of the template's animators, now or when the template arrives.
    void SetSpeedValue(float value);

    void SetCollideFan(int /*camp*/, float /*radius*/, int /*angle*/) {}
    void SetCollideRect(int /*camp*/, float /*width*/, float /*height*/) {}
    void SetCollideCircle(int /*camp*/, float /*radius*/) {}
    bool TestCollide(const GameLogic::Creature& /*obj*/) const { return false; }
    /// Offers no escape point.
    bool GetOutOfCollide(const GameLogic::Creature& /*obj*/, engine::Vector3& /*escapePoint*/) const {
        return false;
    }

    void SpawnAssetFinish(int key, engine::Handle<PoolSystem::PooledAsset> asset) override;
    /// Leaves the active list and dies, with no fade.
    void RequestSleep(bool detaching) override;

protected:
    void DidWake() override;
    void WillDestroy() override;

private:
    static std::vector<engine::Handle<EffectAlarmRegion>>& ActiveList();
    /// The last number given out; numbers start at 1.
    static inline std::uint32_t sAlarmID = 0;

    void ApplySpeed();

    std::uint32_t m_alarmID = 0;
    float mSpeedValue = 1;
    std::vector<engine::Handle<engine::Animator>> mAnimators;
};

}  // namespace GameEffects
