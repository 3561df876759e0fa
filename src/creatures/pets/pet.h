#pragma once

#include <cstdint>

#include "creatures/npcs/npc_base.h"

namespace GameLogic {

class AnyCommand;

/// A non-player creature that belongs to a player: its weapon and name colour come from its record, it
/// relives by command and never counts as dead on the client.
class Pet : public NPCBase {
public:
    static constexpr int kReliveBehavior = 2;

    static void Describe(engine::Type<Pet>& type);

    bool IsDead() const override { return false; }
    /// Then the name takes the colour that the record's name colour names.
    void SetHUDName(const engine::OptionalText& name, bool fadeout) override;
    void InitProperty() override;
    /// Then the weapon.
    void InitVisible() override;
    /// Its own id from the record, and the player's default move speed.
    void InitAIProperty() override;
    /// A new monster weapon (key 54), 0 included, is worn.
    bool IntAttrChangeHandler(int key, std::int32_t old_value) override;
    void AddIntReactionSlots(IntSlotSet& slots) const override;
    /// A new pet colour (key 52) colours the name.
    bool UIntAttrChangeHandler(int key, std::uint32_t old_value) override;
    bool CommandRelive() override;
    void OnRecycle() override;

    /// A relive: behaviour 2 at priority 0.
    engine::Shared<AnyCommand> DoneSetupCommandRelive();
    /// The record's monster weapon, when it has one and the pet has a model.
    void LoadPetWeapon();

    /// The place in the battle formation; the pet facade sets it.
    std::int32_t FormationID = 0;
    /// The pet's own id, from the record's NPC function.
    std::int32_t mPetGUID = 0;

private:
    /// The colour alias named by the value written in decimal.
    void ApplyNameColor(std::uint32_t value);
};

/// The main player's pet: it runs its own AI from the pet AI table, relives itself and follows its owner's
/// teleports.
class PlayerPet : public Pet {
public:
    static void Describe(engine::Type<PlayerPet>& type);

    /// The record's attack speed in attacks a second.
    float AttackSpeed() const override;
    /// Friendly and the player's own, whatever the value: no area query that tests collision flags hits it.
    void SetCampValue(std::uint32_t value) override;
    void InitAIProperty() override;
    /// The follow machine, then the battle machine, which is selected.
    void InitAIState() override;
    /// With the AI paused until the teleport completes.
    bool CommandTeleport(float x, float y, int extraid, int bid, int dir, bool isTeleportPoint) override;
    void OnCommandTeleportComplete() override;
    /// Decided here, not by the server.
    bool CommandSkill(int skillID, int skillLevel, bool isChainSkill, std::int64_t targetHandle,
                      float targetX, float targetZ) override;
    /// The AI starts again once the relive completes.
    bool CommandRelive() override;

    /// The AI row of the record's NPC function, or row 0, as the creature's AI module.
    void SetupAIParams();
    /// Starts the AI in "idle" on the current machine.
    void DoneRelive();

    /// The pet AI row id.
    std::int32_t AIConfigID = 0;

protected:
    void DidWake() override;
};

/// Anybody else's pet: neutral, never hit by area queries, it only mirrors what the server reports.
class OtherPet : public Pet {
public:
    static void Describe(engine::Type<OtherPet>& type);

    void InitAIProperty() override;
    /// Neutral whatever the value, without collision flags.
    void SetCampValue(std::uint32_t value) override;
};

}  // namespace GameLogic
