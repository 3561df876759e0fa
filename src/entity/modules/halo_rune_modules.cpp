#include <utility>

#include "actor/model/actor_model_builder.h"
#include "engine/base/log.h"
#include "entity/creature/creature.h"
#include "entity/modules/look_modules.h"

namespace EntityModule {

namespace {

constexpr int kHaloOutfitSlot = -2;
constexpr int kRuneOutfitSlot = -3;

/// Takes every buff of a look off the creature. The list is emptied first, so that a buff that a script
/// puts on while one comes off is kept.
void ClearLook(GameLogic::Creature& creature, std::vector<std::int64_t>& handles) {
    for (const std::int64_t handle : std::exchange(handles, {})) {
        creature.RemoveBuffer(handle);
    }
}

/// Puts a look's client buffs on the creature, in the row's order. The creature may be gone after any of
/// them: it is reached through its handle every time.
template <class Row>
void SetLook(const engine::Handle<GameLogic::Creature>& creature, int outfit_slot, std::int32_t id,
             const Row* (*find)(int), std::string_view table, std::vector<std::int64_t>& handles) {
    if (!creature->IsOutfitVisible(outfit_slot)) {
        return;
    }
    ClearLook(*creature, handles);
    if (id == 0) {
        return;
    }
    const Row* row = find(id);
    if (!row) {
        engine::LogError("{0} has no row {1}", table, id);
        return;
    }
    const std::vector<int> buffs = row->appearance;
    for (const int buff : buffs) {
        handles.push_back(creature->AddClientBuff(buff));
    }
}

}  // namespace

HaloModule::HaloModule(GameLogic::Creature& creature) : mCreature(&creature) {}

void HaloModule::SetHalo(std::int32_t haloId) {
    SetLook(mCreature, kHaloOutfitSlot, haloId, &ActorSystem::ActorModelBuilder::GetHaloConfig, "haloconfig",
            haloHandles);
}

void HaloModule::ClearHalo() {
    ClearLook(*mCreature, haloHandles);
}

RuneModule::RuneModule(GameLogic::Creature& creature) : mCreature(&creature) {}

void RuneModule::SetRune(std::int32_t runeId) {
    SetLook(mCreature, kRuneOutfitSlot, runeId, &ActorSystem::ActorModelBuilder::GetRuneConfig, "runeconfig",
            runeHandles);
}

void RuneModule::ClearRune() {
    ClearLook(*mCreature, runeHandles);
}

}  // namespace EntityModule
