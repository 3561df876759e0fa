#pragma once

#include <vector>

#include "engine/base/handle.h"

namespace engine {
class AudioSource;
}

namespace GameEffects {

/// No group is made for eSoundSingle.
enum class SoundGroupType { eMusic, eSound, eSoundPreload, eSound3D, eSoundSingle };

/// Audio sources that share a mute switch and a volume.
class SoundGroupBase : public engine::Object {
public:
    bool IsMute() const { return m_is_mute; }
    float Volume() const { return m_volume; }
    void SetMute(bool mute);
    virtual void SetVolume(float volume);

    /// Lets go of the clips that the group has loaded.
    virtual void Clear() {}

protected:
    std::vector<engine::Handle<engine::AudioSource>> m_sources;

private:
    bool m_is_mute = false;
    float m_volume = 1;
};

}  // namespace GameEffects
