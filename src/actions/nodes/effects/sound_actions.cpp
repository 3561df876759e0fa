/*
 * Plays and stops sound effects for action trees: the nodes pass their options from OnStart to
 * free functions that hold the rules. A play's priority is settled in OnAwake, so awakening must
 * come before the start. A play with the shared option leaves its handle in
 * SoundManager::sGameSharedHandleId, where the next shared play or stop finds it.
 */
#include "actions/nodes/effects/sound_actions.h"

#include <algorithm>

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "entity/creature/creature.h"
#include "sound/sound_manager.h"

namespace ActionSystem {

using GameEffects::SoundManager;

REGISTER_ACTION(PlaySoundEffectAction);
REGISTER_ACTION(StopSoundEffectAction);

namespace {

bool IsOfType(const GameLogic::Creature* creature, ConfigData::eEntityType type) {
    return creature && creature->EntityType() == type;
}

void StopSound(std::int32_t handle) {
    if (handle > 0) {
        if (const engine::Handle<SoundManager> sounds = SoundManager::Instance()) {
            sounds->StopEffect(handle);
        }
    }
}

}  // namespace

// The bonus of 100 is capped at 999: the main player's 200 becomes 300, and 950 becomes 999. For
// another creature, or null, the number is returned as given, without the cap.
std::int32_t SoundPriorityFor(const GameLogic::Creature* creature, std::int32_t priority) {
    return IsOfType(creature, ConfigData::eEntityType::TYPE_MAIN_PLAYER)
               ? std::min(priority + PlaySoundEffectAction::kMainPlayerPriorityBonus,
                          PlaySoundEffectAction::kMaxPriority)
               : priority;
}

void PlayCreatureSound(const GameLogic::Creature* creature, std::int32_t soundID, bool maskWithoutPlayer,
                       bool loop, std::int32_t priority, bool useGameSharedSound) {
    // This comes before the shared sound is touched, so a masked call leaves that sound playing. A
    // null creature is of neither type and is masked too.
    if (maskWithoutPlayer && !IsOfType(creature, ConfigData::eEntityType::TYPE_MAIN_PLAYER) &&
        !IsOfType(creature, ConfigData::eEntityType::TYPE_PLAYER_PET)) {
        return;
    }
    // The old shared sound stops before the id is checked, so a shared call with an id below 1
    // still silences it.
    if (useGameSharedSound) {
        StopSound(SoundManager::sGameSharedHandleId);
    }
    const engine::Handle<SoundManager> sounds = SoundManager::Instance();
    if (soundID < 1 || !sounds) {
        return;
    }
    const int handle = sounds->PlayEffect(soundID, loop, priority);
    if (useGameSharedSound) {
        SoundManager::sGameSharedHandleId = handle;
    }
}

void StopCreatureSound(bool useGameSharedSound, std::int32_t handle) {
    if (useGameSharedSound) {
        handle = SoundManager::sGameSharedHandleId;
        SoundManager::sGameSharedHandleId = 0;
    }
    StopSound(handle);
}

void PlaySoundEffectAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    Loop = record.ReadBool();
    Priority = record.ReadInt32();
    UseGameSharedSound = record.ReadBool();
}

void PlaySoundEffectAction::OnAwake() {
    // Computed from the unchanged Priority, so awakening again does not add the bonus twice.
    mPriority = SoundPriorityFor(Creature().Object().Get(), Priority);
}

void PlaySoundEffectAction::OnStart() {
    PlayCreatureSound(Creature().Object().Get(), SoundID(), MaskWithoutPlayer(), Loop, mPriority,
                      UseGameSharedSound);
}

void StopSoundEffectAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    UseGameSharedSound = record.ReadBool();
}

void StopSoundEffectAction::OnStart() {
    StopCreatureSound(UseGameSharedSound, UseGameSharedSound ? 0 : GetSharedVariable<std::int32_t>(0));
}

}  // namespace ActionSystem
