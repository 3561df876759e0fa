#pragma once

#include <cstdint>

namespace Messages {
struct PetUseSkill;
}

namespace GameLogic {

/// The pet facade: the server's answer to a player pet's skill request.
class PetInterface {
public:
    /// Registers the answer's handler. Run once by the game facade's start-up.
    static void StartupApplication();

    static void Recv_PetUseSkill(const Messages::PetUseSkill& answer);
    /// Only an accepted answer (result 0) of a skill with a row does anything.
    static void Handle_PetUseSkill(std::uint8_t result, std::uint16_t skill_id, std::int32_t unused,
                                   std::int64_t handle);

    // TODO(creatures): the battle pets, mBattlePlayerPet and the three position lists of
    // mBattlePetOfAttackType, with RegisterBattlePlayerPet, UnRegisterBattlePlayerPet, ClearBattlePlayerPets,
    // SetupFormation, FormationChanged, StartAI and the idle UpdateFormation and SetupFormationPos; they hold
    // PlayerPet creatures, so creatures/ keeps them and binds them as members of the global "PetInterface"
};

}  // namespace GameLogic
