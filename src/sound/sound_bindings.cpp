/*
 * Exposes SoundManager to the scripts as a class whose object they get from the static property
 * "Instance". Most methods are bound directly, while small lambdas adapt those whose parameters a
 * script cannot supply, such as an enumerator or a native data model.
 */
#include "engine/audio/audio_source.h"
#include "engine/lua/bindings.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "sound/sound_data_model.h"
#include "sound/sound_manager.h"

// The scripts name sound groups by their numbers.

namespace GameEffects {

// Group numbers follow the order of SoundGroupType: 0 is the music, 1 the effects, 2 the preloaded
// sounds and 3 the sounds of a map. Moving an enumerator would silently redirect scripts that pass
// these numbers.
LUA_BINDINGS(lua) {
    // "SetAssetDataSource" takes no argument from the script: it makes a new SoundDataModel, with
    // an empty cache, and gives its ownership to the manager. Pointers that the previous model
    // handed out must not outlive it.
    lua.Class<SoundManager, engine::Component>("SoundManager")
        .StaticProperty("Instance", &SoundManager::Instance)
        .Method("PlayEffect", &SoundManager::PlayEffect)
        .Method("StopEffect", &SoundManager::StopEffect)
        .Method("StopAllEffect", &SoundManager::StopAllEffect)
        .Method("PlayPreloadEffect", &SoundManager::PlayPreloadEffect)
        .Method("PlayBgMusic", &SoundManager::PlayBgMusic)
        .Method("PlayBgMusicOverlay", &SoundManager::PlayBgMusicOverlay)
        .Method("StopBgMusic", &SoundManager::StopBgMusic)
        .Method("AddSceneSound", &SoundManager::AddSceneSound)
        .Method("RemoveSceneSound", &SoundManager::RemoveSceneSound)
        .Method("ClearSceneSound", &SoundManager::ClearSceneSound)
        .Method("SetMute", [](SoundManager& self, int type,
                              bool mute) { self.SetMute(static_cast<SoundGroupType>(type), mute); })
        .Method("SetVolume", [](SoundManager& self, int type,
                                float volume) { self.SetVolume(static_cast<SoundGroupType>(type), volume); })
        .Method("IsMute",
                [](SoundManager& self, int type) { return self.IsMute(static_cast<SoundGroupType>(type)); })
        .Method("ReleaseAll", &SoundManager::ReleaseAll)
        .Method("SetAssetDataSource",
                [](SoundManager& self) { self.SetAssetDataSource(std::make_unique<SoundDataModel>()); })
        .Method("GetVoiceSound", &SoundManager::GetVoiceSound)
        .Method("MaskSkillSoundSetting", &SoundManager::MaskSkillSoundSetting)
        .StaticField("sGameSharedHandleId", &SoundManager::sGameSharedHandleId)
        .StaticField("sMaskWithoutPlayerSkillSound", &SoundManager::sMaskWithoutPlayerSkillSound)
        .StaticField("sMaskWithoutPlayerPetSkillSound", &SoundManager::sMaskWithoutPlayerPetSkillSound);
}

}  // namespace GameEffects
