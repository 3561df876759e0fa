/*
 * Keeps the shared lists of pets in battle and passes orders on to the whole group. Registering
 * puts a pet on the battle list and on one position list, and unregistering takes it off both when
 * it is given the same position. StartAI and FormationChanged go through the battle list alone. A
 * pet that disappears is not taken off by itself, so loops over the handles have to test each one.
 */
#include "creatures/pets/battle_pets.h"

#include <algorithm>

#include "creatures/pets/pet.h"
#include "creatures/players/actor_formation.h"
#include "creatures/players/player_avatar.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/lua/bindings.h"

namespace GameLogic {
namespace {

// Must hold before a type is used as an index: 0, 1 and 2 pass, 3 and -1 do not.
bool IsPositionType(int type) {
    return type >= 0 && type < BattlePets::kPositionTypes;
}

// Takes out the first match only, and a pet that is not listed changes nothing.
void Erase(std::vector<engine::Handle<PlayerPet>>& list, const engine::Handle<PlayerPet>& pet) {
    if (const auto found = std::ranges::find(list, pet); found != list.end()) {
        list.erase(found);
    }
}

}  // namespace

// Duplicates are not checked: a pet registered twice is listed twice, and StartAI would then reach
// it twice.
void BattlePets::RegisterBattlePlayerPet(engine::Handle<PlayerPet> pet, int petPosType, bool setupformation) {
    s_battle.push_back(pet);
    // A pet registered with type 7 is filed under 0, so only an unregister with type 0 takes it
    // off that list again.
    s_byPosition[static_cast<std::size_t>(IsPositionType(petPosType) ? petPosType : 0)].push_back(pet);
    if (setupformation) {
        engine::Require(pet).FormationID = petPosType;
        SetupFormation(pet);
    }
}

void BattlePets::UnRegisterBattlePlayerPet(const engine::Handle<PlayerPet>& pet, int petPosType) {
    Erase(s_battle, pet);
    if (IsPositionType(petPosType)) {
        Erase(s_byPosition[static_cast<std::size_t>(petPosType)], pet);
    }
}

void BattlePets::ClearBattlePlayerPets() {
    s_battle.clear();
}

void BattlePets::ForgetAllPets() {
    s_battle.clear();
    for (std::vector<engine::Handle<PlayerPet>>& pets : s_byPosition) {
        pets.clear();
    }
}

// Captures the formation for the player as a whole; without a main player nothing happens.
void BattlePets::SetupFormation(const engine::Handle<PlayerPet>& /*pet*/) {
    if (const engine::Handle<PlayerAvatar> player = PlayerAvatar::Current()) {
        player->CapturePosition(player->GetPosition3D());
    }
}

void BattlePets::FormationChanged(const std::vector<ActorSystem::FormationUnit>& /*positions*/) {
    for (const engine::Handle<PlayerPet>& pet : s_battle) {
        if (pet) {
            pet->FormationID = 0;
        }
    }
}

void BattlePets::StartAI(const engine::OptionalText& name, int index) {
    IsStartAIAsGroup = true;
    // A pet's new state may reach a script that registers or removes pets.
    const std::vector<engine::Handle<PlayerPet>> pets = s_battle;
    // Going through the copy means that a pet unregistered on the way is still started, while one
    // registered on the way is not.
    for (std::size_t i = 0; i < pets.size(); ++i) {
        if (!pets[i]) {
            engine::LogWarning("PlayerPet = null StartAI {0}", i);
            continue;
        }
        pets[i]->StartAI(name, index);
    }
}

// The result is the live list, which registering and unregistering change; copy it before calling
// code that may do either. Unlike registration, an unknown type does not fall back to 0 here.
const std::vector<engine::Handle<PlayerPet>>& BattlePets::mBattlePetOfAttackType(int type) {
    return engine::At(s_byPosition, type);
}

LUA_BINDINGS(lua) {
    // UpdateFormation and SetupFormationPos are bound to empty functions, so scripts can call them
    // without any effect. ForgetAllPets and FormationChanged are not offered to scripts here.
    lua.Statics("PetInterface")
        .Static("RegisterBattlePlayerPet", &BattlePets::RegisterBattlePlayerPet)
        .Static("UnRegisterBattlePlayerPet", &BattlePets::UnRegisterBattlePlayerPet)
        .Static("ClearBattlePlayerPets", &BattlePets::ClearBattlePlayerPets)
        .Static("SetupFormation", &BattlePets::SetupFormation)
        .Static("StartAI", &BattlePets::StartAI)
        .StaticField("IsStartAIAsGroup", &BattlePets::IsStartAIAsGroup)
        .Static("UpdateFormation",
                [](const engine::Handle<PlayerPet>& /*pet*/, engine::Values /*positions*/) {})
        .Static("SetupFormationPos", [](engine::Values /*pets*/, engine::Values /*list0*/,
                                        engine::Values /*list1*/, engine::Values /*list2*/) {});
}

}  // namespace GameLogic
