/*
 * Plays sounds for a node through Voice objects that it owns, so destroying a voice is how a sound
 * is stopped. The clip has one voice, which Play replaces, and each one-shot has its own beside
 * it. Volume and mute combine into one gain, which a voice receives when it is made and again
 * through ApplyGain at each change. Disabling the component stops everything, and enabling it
 * calls Play if m_plays_when_enabled is set.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice.h"
#include "engine/lua/bindings.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"

namespace engine {

REGISTER_CLASS(AudioSource, Component);

void AudioSource::Describe(Type<AudioSource>& type) {
    type.Property("clip", &AudioSource::Clip, &AudioSource::SetClip, Scripted("Clip"))
        .Property("loop", &AudioSource::Loop, &AudioSource::SetLoop, Scripted("Loop"))
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume, Scripted("Volume"))
        .Property("mute", &AudioSource::Mute, &AudioSource::SetMute, Scripted("Mute"))
        .Field("playsWhenEnabled", &AudioSource::m_plays_when_enabled)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

// Defined here, as is the destructor, because the header only declares Voice and a unique_ptr
// needs the whole class to delete it.
AudioSource::AudioSource() = default;

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(Shared<AudioClip> clip) {
    // Setting the same clip again lets it play on. A different one is not started until Play is
    // called.
    if (clip != m_clip) {
        m_voice.reset();
        m_clip = std::move(clip);
    }
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    if (m_voice) {
        m_voice->SetLoop(loop);
    }
}

void AudioSource::SetVolume(float volume) {
    // 1.5 becomes 1 and -2 becomes 0. The comparison is false for a NaN, so that gives 0 too.
    m_volume = volume > 0 ? std::min(volume, 1.0f) : 0;
    ApplyGain();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyGain();
}

void AudioSource::ApplyGain() {
    if (m_voice) {
        m_voice->SetGain(Gain());
    }
    for (const auto& voice : m_one_shots) {
        voice->SetGain(Gain());
    }
}

void AudioSource::Play() {
    // Dropped before the test, so a call without a clip or while disabled still ends the old
    // sound.
    m_voice.reset();
    if (m_clip && IsActiveAndEnabled()) {
        m_voice = std::make_unique<Voice>(m_clip, Gain(), m_loop);
    }
}

void AudioSource::PlayOneShot(Shared<AudioClip> clip) {
    // Finished one-shots are kept until the next call comes through here or Stop clears them.
    std::erase_if(m_one_shots, [](const auto& voice) { return !voice->IsPlaying(); });
    if (clip && IsActiveAndEnabled()) {
        m_one_shots.push_back(std::make_unique<Voice>(std::move(clip), Gain(), false));
    }
}

void AudioSource::Stop() {
    m_voice.reset();
    m_one_shots.clear();
}

bool AudioSource::IsPlaying() const {
    return (m_voice && m_voice->IsPlaying()) || std::ranges::any_of(m_one_shots, &Voice::IsPlaying);
}

Tween AudioSource::FadeVolume(float volume, float duration) {
    // The tween's functions hold a handle rather than a bare `this`, as they run after this call
    // has returned. Each step goes through SetVolume and is clamped there.
    const Handle<AudioSource> self = this;
    return Tweens::To(
        self, [self] { return self->Volume(); }, [self](float now) { self->SetVolume(now); }, volume,
        duration);
}

void AudioSource::DidEnable() {
    if (m_plays_when_enabled) {
        Play();
    }
}

LUA_BINDINGS(lua) {
    lua.Class<AudioClip>("AudioClip").Property("Length", &AudioClip::Length);
    lua.Class<AudioSource>("AudioSource")
        .DescribedFields()
        .Property("IsPlaying", &AudioSource::IsPlaying)
        .Method("Play", &AudioSource::Play)
        .Method("PlayOneShot", &AudioSource::PlayOneShot)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
