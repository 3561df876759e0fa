/*
 * Looks after audio sources that already exist in a scene: one group is handed them one by one,
 * the other collects them once when it is constructed and finds them by node name. Both inherit
 * mute and volume.
 */
#include "sound/placed_sound_groups.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"

namespace GameEffects {

using engine::AudioSource;
using engine::Handle;

// The source takes on the group's current settings, since earlier SetMute and SetVolume calls did
// not reach it.
void Sound3DGroup::AddSceneSound(Handle<AudioSource> audio) {
    audio->SetMute(IsMute());
    audio->SetVolume(Volume());
    m_sources.push_back(audio);
}

void Sound3DGroup::RemoveSceneSound(Handle<AudioSource> audio) {
    // A source that is not listed is ignored; of one added twice, the first entry goes.
    if (const auto listed = std::ranges::find(m_sources, audio); listed != m_sources.end()) {
        m_sources.erase(listed);
    }
}

SoundPreloadGroup::SoundPreloadGroup() {
    if (const Handle<engine::Node> root = engine::Node::Find("PreloadSound")) {
        m_sources = root->GetComponentsInChildren<AudioSource>();
    }
}

void SoundPreloadGroup::PlaySound(std::string_view soundName) {
    if (const Handle<AudioSource> source = Find(soundName)) {
        source->Play();
    }
}

void SoundPreloadGroup::StopSound(std::string_view soundName) {
    if (const Handle<AudioSource> source = Find(soundName)) {
        source->Stop();
    }
}

// Skips sources that no longer exist before asking for their node. Of several with the same name,
// the first listed wins.
Handle<AudioSource> SoundPreloadGroup::Find(std::string_view name) const {
    const auto found = std::ranges::find_if(
        m_sources, [&](const auto& source) { return source && source->GetNode().Name() == name; });
    return found == m_sources.end() ? nullptr : *found;
}

}  // namespace GameEffects
