#pragma once

#include <string>

#include "engine/tween/tween.h"
#include "resources/holders/asset_ref_holder.h"
#include "sound/sound_group_base.h"

namespace engine {
class AudioClip;
}

namespace GameEffects {

/// The background music: one looping track, which fades out before the next fades in. Without a node
/// "BgMusic" it does nothing.
class MusicGroup final : public SoundGroupBase {
public:
    static constexpr float musicEnterTime = 2;
    static constexpr float musicExitTime = 2;

    MusicGroup();

    /// Does nothing for the track that was last asked for.
    void PlaySound(const std::string& bundleName, const std::string& assetName);
    /// A track that is still loading fades in all the same.
    void StopSound() { FadeOut(); }
    void PauseSound();
    void ResumeSound();
    /// A track that is fading in heads for the new volume in the time that its fade has left.
    void SetVolume(float volume) override;
    void Clear() override;

private:
    void OnLoaded(const engine::Values& args, const engine::Shared<engine::AudioClip>& clip,
                  const Loaders::AssetRef& handle);
    void FadeOut();
    void OnFadedOut();
    void FadeIn();
    void DropNextClip();

    engine::Handle<engine::AudioSource> m_music;
    std::string m_bundle_name;
    std::string m_asset_name;
    int m_last_request = 0;
    engine::Tween m_fade;
    bool m_fading_in = false;
    engine::Shared<engine::AudioClip> m_next_clip;
    Loaders::AssetRefHolder m_next_holder;
    Loaders::AssetRefHolder m_current_holder;
};

}  // namespace GameEffects
