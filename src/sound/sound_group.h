#pragma once

#include <string>
#include <vector>

#include "engine/scene/frame/routine.h"
#include "resources/holders/asset_ref_holder.h"
#include "sound/sound_group_base.h"

namespace engine {
class AudioClip;
class Node;
}  // namespace engine

namespace GameEffects {

/// One voice of the effects group. It is busy from Play until it is stopped, stolen or has played its
/// one-shot.
class SoundEffectInfo final : public engine::Object {
public:
    /// A handle is a running number plus the voice's number times this.
    static constexpr int s_soundIndex_offset = 100'000'000;

    SoundEffectInfo(int sound_index, engine::Handle<engine::AudioSource> source)
        : m_sound_index(sound_index), m_source(source) {}

    /// Numbers the next sound 1 again, as at start-up, for when no voice is playing: a handle given before
    /// may be given again.
    static void RestartHandleCount() { s_handle_counter = 1; }

    /// 0 while it is free.
    int HandleId() const { return m_handle_id; }
    bool IsAvail() const { return m_handle_id == 0; }
    /// Lower priority goes first, and then the earlier start, counted in whole seconds.
    bool IsStolenBefore(const SoundEffectInfo& other) const;

    int Play(const std::string& bundleName, const std::string& assetName, bool loop, int priority);
    void Stop();
    /// Frees the voice. A one-shot rings out.
    void Reset();

private:
    void OnLoaded(const engine::Values& args, const engine::Shared<engine::AudioClip>& clip,
                  const Loaders::AssetRef& handle);

    static inline int s_handle_counter = 1;

    int m_sound_index;
    engine::Handle<engine::AudioSource> m_source;
    int m_handle_id = 0;
    int m_priority = 0;
    float m_stamp = 0;
    bool m_is_loop = false;
    Loaders::AssetRefHolder m_holder;
    engine::RoutineHandle m_finish;
};

/// Short sounds on a fixed number of voices. With none free, a new sound takes one over.
class SoundGroup final : public SoundGroupBase {
public:
    static constexpr int SOUND_EFFECT_NUM = 10;

    /// Makes the voices' nodes below `root`.
    explicit SoundGroup(engine::Node& root);

    int PlaySound(const std::string& bundleName, const std::string& assetName, bool loop, int priority);
    void StopSound(int handleId);
    void StopAllSound();
    void Clear() override;

private:
    SoundEffectInfo& ChooseVoice();

    std::vector<std::unique_ptr<SoundEffectInfo>> m_voices;
};

}  // namespace GameEffects
