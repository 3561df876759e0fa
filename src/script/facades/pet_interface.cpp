/*
 * Carries the answer to a pet's skill request to the installed IPetSkillUser. StartupApplication
 * registers the message form of Recv_PetUseSkill, which unpacks the answer for Handle_PetUseSkill;
 * that one acts on result 0 alone. The four-argument Recv_PetUseSkill acts on result 1 alone and
 * ends the skill's use.
 */
#include "script/facades/pet_interface.h"

#include <string>

#include "config/models/skill_model.h"
#include "config/rows/combat/skill_rows.h"
#include "engine/lua/bindings.h"
#include "net/messages/message_io.h"
#include "net/messages/pet_messages.h"
#include "script/facades/floating_texts.h"

namespace GameLogic {

namespace {

/// The floating-text kind of passive-skill notices, whose text is the skill id.
constexpr int kPassiveSkillTextKind = 200;

}  // namespace

void PetInterface::StartupApplication() {
    NetWorkUnit::Register(&Recv_PetUseSkill);
}

void PetInterface::Recv_PetUseSkill(const Messages::PetUseSkill& answer) {
    Handle_PetUseSkill(answer.result, answer.skill_id, 0, answer.pet);
}

void PetInterface::Recv_PetUseSkill(std::uint8_t result, std::uint16_t skill_id, std::int32_t /*unused*/,
                                    std::int64_t handle) {
    if (result != 1) {
        return;
    }
    if (IPetSkillUser* user = IPetSkillUser::Installed()) {
        user->OnPetSkillEnded(handle, skill_id);
    }
}

void PetInterface::Handle_PetUseSkill(std::uint8_t result, std::uint16_t skill_id, std::int32_t /*unused*/,
                                      std::int64_t handle) {
    if (result != 0) {
        return;
    }
    const ConfigData::skillconfig* row = ConfigData::SkillModel::Instance().GetSkill(skill_id, true);
    // A skill without a row stops here, before both the creature and the floating text.
    if (!row) {
        return;
    }
    if (IPetSkillUser* user = IPetSkillUser::Installed()) {
        user->OnPetSkillAccepted(handle, skill_id, *row);
    }
    // Also when no creature was found.
    if (row->textFlow > 0) {
        // The notice carries the id as its text: skill 1234 spawns "1234".
        if (IFloatingTexts* texts = IFloatingTexts::Installed()) {
            texts->SpawnSpriteText(kPassiveSkillTextKind, {}, std::to_string(skill_id), {}, 0);
        }
    }
}

LUA_BINDINGS(lua) {
    using Answer = void (*)(std::uint8_t, std::uint16_t, std::int32_t, std::int64_t);
    // Recv_PetUseSkill has two overloads, so the cast picks the one with plain fields;
    // Handle_PetUseSkill has one form and needs none.
    lua.Statics("PetInterface")
        .Static("Recv_PetUseSkill", static_cast<Answer>(&PetInterface::Recv_PetUseSkill))
        .Static("Handle_PetUseSkill", &PetInterface::Handle_PetUseSkill);
}

}  // namespace GameLogic
