/*
 * Carries the server's answers about pet skills to the creature that has the given handle. One
 * shared object implements the pet interface and is installed while static objects are
 * initialised. Each answer looks its creature up anew and is dropped if the creature or the world
 * is gone.
 */
#include "config/rows/combat/skill_rows.h"
#include "engine/base/time.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "script/facades/pet_interface.h"

// How a pet's skill that the server accepted reaches the pet.

namespace GameLogic {
namespace {

class PetSkillUser final : public IPetSkillUser {
public:
    void OnPetSkillAccepted(std::int64_t handle, std::uint16_t skill_id,
                            const ConfigData::skillconfig& row) override {
        Creature* creature = Find(handle);
        if (!creature) {
            return;
        }
        // Below 1 no command is issued: the use is ended on the spot, stamped with the current
        // unscaled time. From 1 up the creature gets the skill as a server command.
        if (row.triggeredSkillBehavior < 1) {
            creature->SetCommonCDOffset(0);
            creature->OnSkillUse_END(skill_id, engine::Time::Unscaled(), true);
        } else {
            creature->CommandServerSkill(skill_id, 0, 0, 0, 0, 0, 0);
        }
    }

    void OnPetSkillEnded(std::int64_t handle, std::uint16_t skill_id) override {
        if (Creature* creature = Find(handle)) {
            creature->OnSkillUse_END(skill_id, 0, false);
        }
    }

private:
    static Creature* Find(std::int64_t handle) {
        const engine::Handle<EntityManager> manager = EntityManager::Instance();
        return manager ? manager->Entities().Find(handle) : nullptr;
    }
};

[[maybe_unused]] const bool kInstalled = [] {
    // Static, so the installed pointer stays valid after the lambda returns.
    static PetSkillUser user;
    IPetSkillUser::Install(&user);
    return true;
}();

}  // namespace
}  // namespace GameLogic
