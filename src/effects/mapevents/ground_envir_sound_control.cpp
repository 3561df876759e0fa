/*
 * Turns a footstep into a sound through two lookups. PlayGroundSound takes the ground index under
 * the player and reads effectID from that row of envirSoundList; GetSoundIndex uses it as the key
 * of a scenesoundindexConfig row that pairs models with sounds. Poll plays nothing; it only
 * fetches the list while there is none.
 */
#include "effects/mapevents/ground_envir_sound_control.h"

#include "engine/scene/types/type.h"
#include "sound/sound_manager.h"

namespace GameEffects {
namespace {

constexpr int kNoSound = -1;
constexpr std::size_t kPair = 2;

}  // namespace

REGISTER_CLASS(MapEvent_Ground_EnvirSoundControler, MapEventControlerBase);

void MapEvent_Ground_EnvirSoundControler::DidWake() {
    MapEventControlerBase::DidWake();
    scenesoundindexConfig.emplace();
}

bool MapEvent_Ground_EnvirSoundControler::IsEffectVaild(int _id) const {
    const SceneMap::Ground_EnvirSoundEffectConfig* row = envirSoundList.At(_id);
    return row && row->effectID > 0;
}

void MapEvent_Ground_EnvirSoundControler::ResetEffectConfig() {
    envirSoundList.Drop();
    envirSoundList.Take();
}

void MapEvent_Ground_EnvirSoundControler::Poll() {
    if (!envirSoundList.Rows()) {
        envirSoundList.Take();
    }
}

int MapEvent_Ground_EnvirSoundControler::GetOwnerModelId() const {
    return mOwner ? mOwner->FootstepModelId() : 0;
}

int MapEvent_Ground_EnvirSoundControler::GetSoundIndex(int index, int modelId) const {
    const ConfigData::scenesoundindexconfig* row =
        scenesoundindexConfig ? scenesoundindexConfig->Get(index) : nullptr;
    if (!row) {
        return kNoSound;
    }
    // The first pair that names the model wins: with pairs {10, 501} and {20, 502}, model 20 gives
    // 502 and model 30 gives -1. Entries shorter than two are passed over.
    for (const std::vector<int>& pair : row->model_sound_map) {
        if (pair.size() >= kPair && pair[0] == modelId) {
            return pair[1];
        }
    }
    return kNoSound;
}

void MapEvent_Ground_EnvirSoundControler::PlayGroundSound() {
    if (!isOn || !IsPlayerVaild()) {
        return;
    }
    const int ground = EventIndex(GroundEventType::EnvirSound);
    if (!IsEffectVaild(ground)) {
        return;
    }
    // IsEffectVaild has shown that the row exists, so At cannot give none here.
    const int sound = GetSoundIndex(envirSoundList.At(ground)->effectID, GetOwnerModelId());
    const auto sounds = SoundManager::Instance();
    if (sound != kNoSound && sounds) {
        sounds->PlayEffect(sound, false, 0);
    }
}

}  // namespace GameEffects
