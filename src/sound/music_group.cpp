/*
 * Plays one music track at a time on a source added to the node "BgMusic". PlaySound starts the
 * fade-out and the load side by side, and whichever ends last starts the new track: OnLoaded if
 * the source is already silent, OnFadedOut if the clip is already waiting. The request number ties
 * a loaded clip to the latest call, and m_fade holds the one running fade.
 */
#include "sound/music_group.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "resources/assets/asset_loader.h"
#include "sound/sound_manager.h"

namespace GameEffects {

MusicGroup::MusicGroup() {
    if (const engine::Handle<engine::Node> node = engine::Node::Find("BgMusic")) {
        m_music = node->AddComponent<engine::AudioSource>();
        // Listing the source lets the base class reach it with the mute switch and the volume.
        m_sources = {m_music};
    }
}

void MusicGroup::PlaySound(const std::string& bundleName, const std::string& assetName) {
    if (!m_music || (bundleName == m_bundle_name && assetName == m_asset_name)) {
        return;
    }
    m_bundle_name = bundleName;
    m_asset_name = assetName;
    // Drops a clip that is still waiting from an earlier request, or the end of the fade-out would
    // start it.
    DropNextClip();
    FadeOut();
    Loaders::AssetLoader::LoadAsset<engine::AudioClip>({++m_last_request}, bundleName, assetName, false,
                                                       {this, &MusicGroup::OnLoaded});
}

void MusicGroup::OnLoaded(const engine::Values& args, const engine::Shared<engine::AudioClip>& clip,
                          const Loaders::AssetRef& handle) {
    // A newer request has raised the number in the meantime, so this clip is no longer wanted.
    if (args.front().As<int>() != m_last_request || !m_music) {
        return;
    }
    SoundManager::Instance()->AddAssetRef(handle);
    m_next_holder.SetAssetRef(handle);
    m_next_clip = clip;
    // While the old track is still fading out, the clip waits for OnFadedOut.
    if (!m_music->IsPlaying()) {
        FadeIn();
    }
}

void MusicGroup::FadeOut() {
    m_fade.Kill();
    m_fading_in = false;
    if (m_music && m_music->IsPlaying()) {
        m_fade = m_music->FadeVolume(0, musicExitTime).OnComplete({this, &MusicGroup::OnFadedOut});
    }
}

void MusicGroup::OnFadedOut() {
    if (m_next_clip) {
        FadeIn();
    } else {
        Clear();
    }
}

void MusicGroup::FadeIn() {
    m_fade.Kill();
    // The current holder takes over the reference before DropNextClip unloads the next one, so the
    // clip stays referenced while it plays.
    m_current_holder.SetAssetRef(m_next_holder.assetRef());
    m_music->SetClip(m_next_clip);
    DropNextClip();

    m_music->SetLoop(true);
    m_music->SetMute(IsMute());
    // Silent before Play, so that the track does not start with a burst at the old volume.
    m_music->SetVolume(0);
    m_music->Play();
    m_fade = m_music->FadeVolume(Volume(), musicEnterTime);
    m_fading_in = true;
}

void MusicGroup::SetVolume(float volume) {
    // m_fading_in stays true after the fade has ended, so the tween has to be alive as well.
    if (!m_fading_in || !m_fade.IsAlive()) {
        SoundGroupBase::SetVolume(volume);
        return;
    }
    // Read before the base class overwrites it. If a two-second fade has reached 0.25 after 0.5
    // seconds, the source goes back to 0.25 and moves to the new volume in the remaining 1.5.
    const float reached = m_music->Volume();
    const float left = m_fade.Duration() - m_fade.Elapsed();
    m_fade.Kill();
    SoundGroupBase::SetVolume(volume);
    m_music->SetVolume(reached);
    m_fade = m_music->FadeVolume(Volume(), left);
}

void MusicGroup::DropNextClip() {
    m_next_clip = nullptr;
    m_next_holder.Unload();
}

// The clip stays on the source, so ResumeSound can play it again.
void MusicGroup::PauseSound() {
    if (m_music) {
        m_music->Stop();
    }
}

void MusicGroup::ResumeSound() {
    if (m_music) {
        m_music->Play();
    }
}

void MusicGroup::Clear() {
    m_fade.Kill();
    m_fading_in = false;
    if (m_music) {
        m_music->Stop();
        m_music->SetClip(nullptr);
        m_music->SetLoop(true);
        m_music->SetMute(IsMute());
        m_music->SetVolume(0);
    }
    // With the names gone, PlaySound accepts the same track again.
    m_bundle_name.clear();
    m_asset_name.clear();
    m_current_holder.Unload();
    DropNextClip();
}

}  // namespace GameEffects
