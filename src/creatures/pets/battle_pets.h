#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/text/text.h"

namespace ActorSystem {
struct FormationUnit;
}

namespace GameLogic {

class PlayerPet;

/// The pet facade's register of the main player's pets in battle, with one list per pet position type, as
/// scripts see it on "PetInterface". The pets live elsewhere: the lists hold them by handle.
class BattlePets {
public:
    static constexpr int kPositionTypes = 3;

    /// A position type outside 0 to 2 files the pet under 0. With `setupformation` the pet takes the type
    /// as its place and the player captures its formation.
    static void RegisterBattlePlayerPet(engine::Handle<PlayerPet> pet, int petPosType, bool setupformation);
    /// A position type outside 0 to 2 only takes it off the battle list.
    static void UnRegisterBattlePlayerPet(const engine::Handle<PlayerPet>& pet, int petPosType);
    /// The position lists keep theirs.
    static void ClearBattlePlayerPets();
    /// Empties the battle list and every position list, as before the first pet was registered.
    static void ForgetAllPets();
    /// With a main player: it captures its formation where it stands. The pet is not used.
    static void SetupFormation(const engine::Handle<PlayerPet>& pet);
    /// After the player captured a new formation: every battle pet's place goes back to 0.
    static void FormationChanged(const std::vector<ActorSystem::FormationUnit>& positions);
    /// Every battle pet starts the state; a pet that is gone is skipped with a warning.
    static void StartAI(const engine::OptionalText& name, int index);

    static const std::vector<engine::Handle<PlayerPet>>& mBattlePlayerPet() { return s_battle; }
    static const std::vector<engine::Handle<PlayerPet>>& mBattlePetOfAttackType(int type);
    /// Set once the facade started the AI of all battle pets; nothing resets it.
    static inline bool IsStartAIAsGroup = false;

private:
    static inline std::vector<engine::Handle<PlayerPet>> s_battle;
    static inline std::array<std::vector<engine::Handle<PlayerPet>>, kPositionTypes> s_byPosition;
};

}  // namespace GameLogic
