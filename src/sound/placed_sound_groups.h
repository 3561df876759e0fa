#pragma once

#include <string_view>

#include "sound/sound_group_base.h"

// The two groups whose sources are set up in scenes.

namespace GameEffects {

/// The sounds of a map, which register themselves.
class Sound3DGroup final : public SoundGroupBase {
public:
    void AddSceneSound(engine::Handle<engine::AudioSource> audio);
    void RemoveSceneSound(engine::Handle<engine::AudioSource> audio);
    /// Forgets the sources without touching them.
    void ClearScene() { m_sources.clear(); }
};

/// The sources below the node "PreloadSound", by the names of their nodes. An unknown name does nothing.
class SoundPreloadGroup final : public SoundGroupBase {
public:
    SoundPreloadGroup();

    void PlaySound(std::string_view soundName);
    void StopSound(std::string_view soundName);

private:
    engine::Handle<engine::AudioSource> Find(std::string_view name) const;
};

}  // namespace GameEffects
