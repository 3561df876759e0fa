#pragma once

#include <cstdint>
#include <vector>

#include "creatures/effect_body.h"
#include "entity/creature/creature.h"

namespace ConfigData {
struct dropobject_outfit_config;
struct itemlookup;
}  // namespace ConfigData

namespace GameLogic {

/// Loot on the ground, a server entity: its look comes from the drop-looks table, items glow by quality and
/// show a coloured name, it stays reserved for its owner for a while, and a monster with a drop delay throws
/// it out with its other drops. Picked up, it sends a tracer to the player and fades.
class DropObject : public Creature {
public:
    /// The live drop objects. Scripts read and write it.
    static inline std::int32_t sDropObjectCount = 0;
    /// Seconds that the glow and the name wait for the body.
    static constexpr float kDelayedSetup = 0.1f;

    static void Describe(engine::Type<DropObject>& type);

    /// Its DetectGround grounds it by a raycast, not by the grid.
    DropObject() { m_groundsOnGrid = false; }

    /// The looks row's id: negative for money.
    std::int32_t DropType() const;
    /// Negative: seconds still reserved for the owner; 0: refused for a full bag; 1: may be looted.
    std::int32_t IsCanLoot() const;
    /// Seconds still reserved for the owner, at least 0.
    std::int32_t GetRemainingTime() const;
    /// Lets a tracer fly to the player, then fades.
    void Project(const CreaturePtr& player, const std::vector<std::int32_t>& EffectMovement);
    /// The body, and the glow and the name a moment later; placed on the ground unless `IsDelayed`.
    void DOInitVisible(bool IsDelayed);
    /// Thrown out of a monster's drop group: from `position` to `position + offset`.
    void DOMonsterDrop(engine::Vector3 position, engine::Vector3 offset);

    const ConfigData::dropobject_outfit_config* config() const { return mConfig; }
    /// Seconds of game time.
    float DropTime() const { return _mDropTime; }
    engine::Handle<GameEffects::EffectObject> Body() const { return mSOBody.Get(); }
    engine::Handle<GameEffects::EffectObject> QualityBody() const { return mQualityBody.Get(); }

    void OnRespawn() override;
    void OnRecycle() override;
    void SetHUDName(const engine::OptionalText& name, bool fadeout) override;
    void Relocate() override;
    void DespawnSelf(float delay) override;
    void DespawnSelfImmediate() override;
    bool DetectGround() override;
    void InitProperty() override;
    void InitVisible() override;
    void InitAIProperty() override;
    void InitFinish() override;
    void OnRemoveEvent() override;
    /// Fades the body and the glow out; always true.
    bool CommandDead(float kick, bool dispear, std::int64_t killer) override;

    /// Seconds that the drop stays unselectable once shown.
    float InteractableDelay = 2;

protected:
    void DidWake() override;

private:
    bool IsMoney() const;
    const ConfigData::itemlookup* Item() const;
    void DestroyBodies();
    engine::Routine DelayQuality(int quality_effect_id, float sec);
    engine::Routine DelayShowName(float sec);
    static void StopRoutine(engine::RoutineHandle& routine);

    EffectBody mSOBody;
    EffectBody mQualityBody;
    const ConfigData::dropobject_outfit_config* mConfig = nullptr;
    std::uint32_t _mInteractableDelayFlag = 0;
    engine::RoutineHandle _DelayQualityCoroutine;
    engine::RoutineHandle _DelayShowNameCoroutine;
    float _mDropTime = 0;
};

}  // namespace GameLogic
