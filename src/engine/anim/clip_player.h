#pragma once

#include <string_view>

#include "engine/anim/animation_driver.h"

namespace engine {

/// Plays one clip at a time, without a controller. Disabling it pauses the clip, and deactivating its node
/// while it is enabled stops it.
class ClipPlayer final : public AnimationDriver {
public:
    static void Describe(Type<ClipPlayer>& type);

    /// The default clip.
    const Shared<AnimationClip>& Clip() const { return m_clip; }
    void SetClip(Shared<AnimationClip> clip) { m_clip = std::move(clip); }
    void AddClip(Shared<AnimationClip> clip) { m_clips.push_back(std::move(clip)); }

    /// Plays the default clip from its start. False when there is none.
    bool Play();
    /// The same for a clip by its name. False, with a warning, when there is none.
    bool Play(std::string_view name);
    /// The nodes stay as they are.
    void Stop();
    /// False again once a clip that does not loop has reached its end.
    bool IsPlaying() const { return m_playing != nullptr; }

private:
    void DidEnable() override;
    void DidDisable() override;
    void Advance(double seconds, bool write_pose) override;
    bool Start(const Shared<AnimationClip>& clip);

    Shared<AnimationClip> m_clip;
    AnimationClips m_clips;
    bool m_plays_when_enabled = true;

    Shared<AnimationClip> m_playing;
    /// In seconds since the start.
    double m_time = 0;
    bool m_fresh = true;
    /// Counts starts and stops, so that an event which causes one ends the events of the old clip.
    unsigned m_run = 0;
    Pose m_pose;
    std::vector<std::size_t> m_crossed;
};

}  // namespace engine
