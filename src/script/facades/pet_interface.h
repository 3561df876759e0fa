#pragma once

#include <cstdint>

namespace Messages {
struct PetUseSkill;
}

namespace ConfigData {
struct skillconfig;
}

namespace GameLogic {

/// What the pet facade asks of the world's creatures; entity/ installs it. Without it an accepted skill
/// reaches no creature.
class IPetSkillUser {
public:
    virtual ~IPetSkillUser() = default;

    static IPetSkillUser* Installed() { return s_installed; }
    static void Install(IPetSkillUser* user) { s_installed = user; }

    /// The creature of the handle ends the skill's use, or plays the skill when its row triggers a
    /// behaviour. Nothing when no creature has the handle.
    virtual void OnPetSkillAccepted(std::int64_t handle, std::uint16_t skill_id,
                                    const ConfigData::skillconfig& row) = 0;
    /// The creature of the handle ends the skill's use at once, without the common cool-down, which also
    /// resets its normal-attack queue for that skill. Nothing when no creature has the handle.
    virtual void OnPetSkillEnded(std::int64_t handle, std::uint16_t skill_id) = 0;

private:
    static inline IPetSkillUser* s_installed = nullptr;
};

/// The pet facade: the server's answer to a player pet's skill request.
class PetInterface {
public:
    /// Registers the answer's handler. Run once by the game facade's start-up.
    static void StartupApplication();

    static void Recv_PetUseSkill(const Messages::PetUseSkill& answer);
    /// The scripts' form, with the answer's fields: a result of 1 ends the skill's use on the creature of the
    /// handle at once.
    static void Recv_PetUseSkill(std::uint8_t result, std::uint16_t skill_id, std::int32_t unused,
                                 std::int64_t handle);
    /// Only an accepted answer (result 0) of a skill with a row does anything.
    static void Handle_PetUseSkill(std::uint8_t result, std::uint16_t skill_id, std::int32_t unused,
                                   std::int64_t handle);

    // The battle pets hold PlayerPet creatures, so creatures/ keeps them (BattlePets) and binds them as
    // members of the global "PetInterface".
};

}  // namespace GameLogic
