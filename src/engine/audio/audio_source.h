#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {

class AudioClip;
class Voice;

/// Plays its clip, and any number of one-shots over it, alike from every direction. It plays only while it is
/// active and enabled, and does not follow the time scale.
class AudioSource : public Component {
public:
    static void Describe(Type<AudioSource>& type);

    AudioSource();
    ~AudioSource() override;

    const Shared<AudioClip>& Clip() const { return m_clip; }
    /// Another clip, or none, stops the one that plays but leaves the one-shots.
    void SetClip(Shared<AudioClip> clip);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    float Volume() const { return m_volume; }
    /// Clamped to 0 to 1.
    void SetVolume(float volume);
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);

    /// From the beginning.
    void Play();
    void PlayOneShot(Shared<AudioClip> clip);
    /// The one-shots too.
    void Stop();
    /// The clip or a one-shot.
    bool IsPlaying() const;

    Tween FadeVolume(float volume, float duration);

private:
    void DidEnable() override;
    void DidDisable() override { Stop(); }

    float Gain() const { return m_mute ? 0 : m_volume; }
    void ApplyGain();

    Shared<AudioClip> m_clip;
    std::unique_ptr<Voice> m_voice;
    std::vector<std::unique_ptr<Voice>> m_one_shots;
    float m_volume = 1;
    bool m_loop = false;
    bool m_mute = false;
    bool m_plays_when_enabled = true;
};

}  // namespace engine
