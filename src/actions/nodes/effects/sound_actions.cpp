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

bool IsOfType(const CreatureHandle& creature, ConfigData::eEntityType type) {
    return creature.IsVaild() && creature.EntityType() == type;
}

void StopSound(std::int32_t handle) {
    if (handle > 0) {
        if (const engine::Handle<SoundManager> sounds = SoundManager::Instance()) {
            sounds->StopEffect(handle);
        }
    }
}

}  // namespace

void PlaySoundEffectAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    Loop = record.ReadBool();
    Priority = record.ReadInt32();
    UseGameSharedSound = record.ReadBool();
}

void PlaySoundEffectAction::OnAwake() {
    mPriority = IsOfType(Creature(), ConfigData::eEntityType::TYPE_MAIN_PLAYER)
                    ? std::min(Priority + kMainPlayerPriorityBonus, kMaxPriority)
                    : Priority;
}

void PlaySoundEffectAction::OnStart() {
    if (MaskWithoutPlayer() && !IsOfType(Creature(), ConfigData::eEntityType::TYPE_MAIN_PLAYER) &&
        !IsOfType(Creature(), ConfigData::eEntityType::TYPE_PLAYER_PET)) {
        return;
    }
    if (UseGameSharedSound) {
        StopSound(SoundManager::sGameSharedHandleId);
    }
    const std::int32_t sound_id = SoundID();
    const engine::Handle<SoundManager> sounds = SoundManager::Instance();
    if (sound_id < 1 || !sounds) {
        return;
    }
    const int handle = sounds->PlayEffect(sound_id, Loop, mPriority);
    if (UseGameSharedSound) {
        SoundManager::sGameSharedHandleId = handle;
    }
}

void StopSoundEffectAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    UseGameSharedSound = record.ReadBool();
}

void StopSoundEffectAction::OnStart() {
    std::int32_t handle = 0;
    if (UseGameSharedSound) {
        handle = SoundManager::sGameSharedHandleId;
        SoundManager::sGameSharedHandleId = 0;
    } else {
        handle = GetSharedVariable<std::int32_t>(0);
    }
    StopSound(handle);
}

}  // namespace ActionSystem
