#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "resources/holders/asset_ref_holder.h"
#include "sound/sound_group_base.h"

namespace GameEffects {

struct AssetData;
class ISoundDataModel;

/// Plays the game's sounds and music by id, and keeps the clips of recent ones loaded.
class SoundManager : public GameCore::SharedSingletonBehaviour<SoundManager> {
public:
    static constexpr int kNoSound = -1;

    /// The one sound that callers with the shared-sound option stop before they play the next.
    static inline int sGameSharedHandleId = 0;
    /// Whether skills of others than the main player, and of others than its pet, are silent.
    static inline bool sMaskWithoutPlayerSkillSound = true;
    static inline bool sMaskWithoutPlayerPetSkillSound = true;

    SoundManager();
    ~SoundManager() override;

    /// Until this is called no id is known.
    void SetAssetDataSource(std::unique_ptr<ISoundDataModel> source);

    /// Gives a handle for StopEffect, or kNoSound.
    int PlayEffect(int id, bool loop, int priority);
    void StopEffect(int handleId);
    void StopAllEffect();
    void PlayPreloadEffect(std::string_view soundName);

    void PlayBgMusic(int id);
    /// Gives the id of the music before it, or -1.
    int PlayBgMusicOverlay(int id);
    void StopBgMusic();

    void AddSceneSound(engine::Handle<engine::AudioSource> audio);
    void RemoveSceneSound(engine::Handle<engine::AudioSource> audio);
    void ClearSceneSound();

    // These raise KeyError for a type without a group.
    void SetMute(SoundGroupType soundType, bool mute) { Group(soundType).SetMute(mute); }
    void SetVolume(SoundGroupType soundType, float value) { Group(soundType).SetVolume(value); }
    bool IsMute(SoundGroupType soundType) const { return Group(soundType).IsMute(); }

    void MaskSkillSoundSetting(bool maskwithoutplayer, bool maskwithoutplayerpet);
    /// The source on the node "VoiceSound", for voice messages.
    engine::Handle<engine::AudioSource> GetVoiceSound();
    engine::Transform& SoundRootTransform() const { return GetTransform(); }

    /// Keeps the clips of a bundle loaded, as the most recently used.
    void AddAssetRef(const Loaders::AssetRef& handle);
    void ReleaseAll();

    /// True, with the download started, for a sound that is not on the device and is not worth waiting for.
    static bool CheckSoundIsNeedDowloadOnly(const AssetData& data);

private:
    struct Groups;

    void DidWake() override;
    void FrameStep() override;
    void WillDestroy() override {
        SharedSingletonBehaviour::WillDestroy();
        ReleaseAll();
    }

    Groups& GetGroups() const;
    SoundGroupBase& Group(SoundGroupType type) const;
    const AssetData* FindAssetData(int id) const;

    std::unique_ptr<Groups> m_groups;
    std::unique_ptr<ISoundDataModel> m_data_model;
    /// The least recently used first.
    std::vector<Loaders::AssetRefHolder> m_recent_clips;
    engine::Handle<engine::AudioSource> m_voice_sound;
    float m_time_since_release = 0;
    int m_last_music_id = -1;
};

}  // namespace GameEffects
