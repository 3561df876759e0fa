#pragma once

#include <cstdint>
#include <string>

#include "creatures/npcs/npc_base.h"

namespace ConfigData {
struct monsterconfig;
struct monstertype;
}  // namespace ConfigData

namespace GameLogic {

/// The default non-player kind. Its monster row and monster-type row give its speed, turning, size, death and
/// disappear behaviours, selectability, shader, camp and name plate; it plays its birth once its body has
/// loaded, keeps a foot effect under it while alive, reacts to hits, and dies with a knock-back or plainly.
class Monster : public NPCBase {
public:
    /// The animator state of a hit reaction.
    static constexpr int kHitReactAnimation = 1040;
    static constexpr int kBornPriority = static_cast<int>(eCommandPriority::eBorn);
    static constexpr int kDeadPriority = static_cast<int>(eCommandPriority::eDead);
    /// The dust under a player-like monster's feet, and its state-effect slot.
    static constexpr int kDustEffect = 10;
    static constexpr int kDustSlot = 1005;

    /// The entity pool that monsters come from; summons come from their own.
    static inline std::int32_t Monster_PoolID = 1;
    /// The name, then the level in brackets.
    static inline const std::string NAME_FORMAT = "{0}[{1}级]";

    static void Describe(engine::Type<Monster>& type);

    /// Null when the monster has no row.
    const ConfigData::monsterconfig* config() const { return mMonsterConfig; }
    const ConfigData::monstertype* typeconfig() const { return mMonsterTypeConfig; }

    void OnRecycle() override;
    /// A type row that forbids selection keeps the monster unselectable.
    void SetIsSelectable(bool value) override;
    void SetHUDName(const engine::OptionalText& name, bool fadeout) override;
    engine::Vector3 GetHitMassCenter() const override;
    /// A delay of 0 for a dead monster waits for its despawn time.
    void DespawnSelf(float delay) override;
    void OnStateChange(std::uint32_t new_value, std::uint32_t old_value) override;
    void OnRecvDamage(std::int32_t damage) override;
    void SetupHUDFlags() override;
    void InitProperty() override;
    void InitVisible() override;
    void InitAIProperty() override;
    void InitShadow(std::int32_t shadowType) override;
    bool IntAttrChangeHandler(int key, std::int32_t old_value) override;
    void AddIntReactionSlots(IntSlotSet& slots) const override;
    void OnBodyPartChanged(int slot, bool changeSkeleton) override;
    void RunCommand(engine::Shared<Command> command) override;
    /// Raises a not-implemented error: the client does not walk monsters.
    eWalkCommandResult CommandWalk(engine::Vector3 pos, int animatorID) override;
    void DoNormalCommandDead(float kick, bool dispear, bool isBaiShi, float delayRemove,
                             std::int64_t killer) override;
    void OnCommandDeadComplete() override {}
    void OnCommanBornComplete() override { ShowFootEffect(false); }
    /// At most once a spawn, once the body has loaded.
    bool CommandBorn() override;
    int GetSwitchPriority() const override;

    void ShowFootEffect(bool ispooded);
    void StopFootEffect();
    bool GetIsFriendMonster() const;
    /// The camp that the monster type gives.
    virtual std::uint32_t GetCampValueByMonsterType() const;
    /// The stand-point rule toward the main player when either has a stand point, else the type's camp.
    std::uint32_t StandPointCamp() const;
    /// The camp of a monster whose stand point changed: neutral toward a main player of the same non-zero
    /// stand point, hostile otherwise.
    static std::uint32_t GetCampType(const Creature& target);

    bool HasBodyLoaded() const { return mHasBodyLoaded; }
    bool IsSpawnBehaviorCalled() const { return mIsSpawnBehaviorCalled; }
    int FootEffectHandle() const { return mFootEffectHandle; }
    /// Seconds.
    float DespawnTime() const { return mDespawnTime; }

protected:
    /// The stand-point rule toward the main player, when it applies.
    static bool CampByStandPoint(const Creature& monster, std::uint32_t& camp);
    static std::uint32_t CampBit(int camp);

private:
    bool IsSpawning() const;

    bool mHasBodyLoaded = false;
    bool mIsSpawnBehaviorCalled = false;
    int mFootEffectHandle = 0;
    const ConfigData::monsterconfig* mMonsterConfig = nullptr;
    const ConfigData::monstertype* mMonsterTypeConfig = nullptr;
    engine::Handle<engine::Transform> _mHitMass;
    float mDespawnTime = 0;
};

/// A monster with a player's look: hair, wing and weapon from its record.
class HumanMonster : public Monster {
public:
    static void Describe(engine::Type<HumanMonster>& type);

    void InitVisible() override;
    void InitAIProperty() override;
    std::uint32_t GetCampValueByMonsterType() const override;
};

/// A monster that the main player owns.
class Summon : public Monster {
public:
    static void Describe(engine::Type<Summon>& type);

    void InitAIProperty() override;
};

}  // namespace GameLogic
