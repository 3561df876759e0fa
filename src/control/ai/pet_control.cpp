#include "control/ai/pet_control.h"

#include "engine/base/log.h"
#include "entity/creature/creature.h"

namespace GameState {

namespace {

/// Attack types 0, 1 and 2.
constexpr int kAttackTypeCount = 3;

}  // namespace

void PetControl::StartupApplication() {
    for (int i = 0; i < kAttackTypeCount; ++i) {
        mBattlePetOfAttackType.emplace_back();
    }
}

void PetControl::StartAI(const std::string& state) {
    IsStartAIAsGroup = true;
    // A copy: a pet's start may reach a script that changes the list.
    const std::vector<engine::Handle<GameLogic::Creature>> pets = mBattlePlayerPet;
    for (std::size_t i = 0; i < pets.size(); ++i) {
        if (!pets[i]) {
            engine::LogWarning("PlayerPet = null StartAI {0}", i);
            continue;
        }
        pets[i]->StartAI(state, -1);
    }
}

}  // namespace GameState
