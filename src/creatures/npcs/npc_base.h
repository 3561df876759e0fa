#pragma once

#include <cstdint>
#include <string>

#include "entity/creature/creature.h"

namespace NetWorkUnit {
class monster_attr;
}

namespace ActorSystem {
class AttachmentSlot;
}

namespace GameLogic {

/// The server AI states that a non-player creature can enter and leave; the record keeps them as a bit set.
enum class eServerAIStateType : std::int32_t {
    asIdle = 0,
    asPratol = 1,
    asAttacked = 2,
    asChase = 3,
    asReturnHome = 4,
    asEntityAppear = 5,
    asInit = 6,
    asFlee = 7,
    asSpawn = 8,
    asTurnRound = 9,
};

/// The base of every server-driven non-player creature: its record seen as a monster record, placement and
/// speed from it, the network state bits, the server AI states, turning on server order, and the relive that
/// follows a rise of the hit points from zero.
class NPCBase : public Creature {
public:
    static constexpr int kIdleBehavior = 2001;
    static constexpr int kTurnBehavior = 2101;

    static void Describe(engine::Type<NPCBase>& type);

    /// Null when the record is of another kind.
    NetWorkUnit::monster_attr* attribute() const { return m_attribute; }

    bool IsDead() const override;
    bool IsNetworkStateKickable() const override;
    bool IsNetworkStateHitReact() const override;
    bool IsNetworkStateDead() const override;
    bool IsNetworkStateBattle() const override;
    void Relocate() override;
    /// Stops a running server turn first.
    void ChangeDir(std::int32_t dir, bool now) override;
    void SetEntityAttr(engine::Shared<NetWorkUnit::entity_attr> record) override;
    void OnHPChange(std::uint64_t new_value, std::uint64_t old_value) override;
    /// Centimetres per second.
    void OnMoveSpeedChange(std::int32_t new_value, std::int32_t old_value) override;
    void InitComponents(std::int32_t behaviorCount, bool collider2D, bool collider3D) override;
    void InitProperty() override;
    void InitVisible() override;
    std::uint64_t HP() const override;
    std::uint64_t MAXHP() const override;
    std::int32_t BodyID() const override;
    bool CommandIdle() override;
    /// `extra0` is the facing of a turn, in degrees.
    void EnterServerAIState(int AIType, std::int64_t target, int extra0) override;
    void LeaveServerAIState(int AIType) override;

    bool ServerIdle() { return CommandIdle(); }
    /// Degrees. False, and nothing stops, while the creature dies.
    bool CommandTurn(float dir);

    /// Of the title attribute: its bits 4 and up.
    std::int32_t mMonsterTitle = 0;
    /// Of the title attribute: its low 28 bits, minus one.
    std::int32_t mMonsterAttackType = 0;
    /// The configuration id, where a kind sets it.
    std::int32_t mMonsterID = 0;

protected:
    /// The record goes with it.
    void OnDestroy() override;
    /// Adds the model when the creature has none, and hears its body and part loads.
    void HookActor();

private:
    void OnBodySlotLoaded(ActorSystem::AttachmentSlot& slot, bool changeSkeleton);
    void OnPartSlotLoaded(ActorSystem::AttachmentSlot& slot, bool changeSkeleton);

    NetWorkUnit::monster_attr* m_attribute = nullptr;
};

/// A function NPC: neutral, never walked by the client, deaf to new commands while it dies.
class NPC : public NPCBase {
public:
    static void Describe(engine::Type<NPC>& type);

    void InitAIProperty() override;
    void RunCommand(engine::Shared<Command> command) override;
    /// Raises a not-implemented error: the client does not walk NPCs.
    eWalkCommandResult CommandWalk(engine::Vector3 pos, int animatorID) override;

    /// The script function that the NPC's activation calls; only the scripts use it.
    std::string mNpcActivedFunc;
};

}  // namespace GameLogic
