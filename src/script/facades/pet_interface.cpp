#include "script/facades/pet_interface.h"

#include "config/models/skill_model.h"
#include "net/messages/message_io.h"
#include "net/messages/pet_messages.h"

namespace GameLogic {

void PetInterface::StartupApplication() {
    NetWorkUnit::Register(&Recv_PetUseSkill);
}

void PetInterface::Recv_PetUseSkill(const Messages::PetUseSkill& answer) {
    Handle_PetUseSkill(answer.result, answer.skill_id, 0, answer.pet);
}

void PetInterface::Handle_PetUseSkill(std::uint8_t result, std::uint16_t skill_id, std::int32_t /*unused*/,
                                      std::int64_t handle) {
    if (result != 0) {
        return;
    }
    const ConfigData::skillconfig* row = ConfigData::SkillModel::Instance().GetSkill(skill_id, true);
    if (!row) {
        return;
    }
    if (IPetSkillUser* user = IPetSkillUser::Installed()) {
        user->OnPetSkillAccepted(handle, skill_id, *row);
    }
    // TODO(hud): when the row's textFlow is above 0 and the floating-text canvas exists, SpawnSpriteText of
    // kind 200 with the skill id as text, also when no creature was found, through the IHudCanvas that hud/
    // fills in
}

}  // namespace GameLogic
