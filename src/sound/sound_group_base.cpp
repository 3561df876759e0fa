/*
 * Stores a group's mute switch and volume and passes them on to its sources.
 */
#include "sound/sound_group_base.h"

#include "engine/audio/audio_source.h"

namespace GameEffects {

void SoundGroupBase::SetMute(bool mute) {
    // Kept even with no sources, so that sources added later can start with it.
    m_is_mute = mute;
    for (const auto& source : m_sources) {
        if (source) {
            source->SetMute(mute);
        }
    }
}

void SoundGroupBase::SetVolume(float volume) {
    m_volume = volume;
    for (const auto& source : m_sources) {
        // Handles whose source has gone may remain in the list.
        if (source) {
            source->SetVolume(volume);
        }
    }
}

}  // namespace GameEffects
