/*
 * Plays one clip at a time on the nodes below its own and sends the clip's events as time passes
 * them. Start sets the clip, its time and the bindings; Advance then samples the pose and sends
 * the events. Both Start and Stop change m_run, by which Advance notices that an event handler has
 * interfered.
 */
#include "engine/anim/clip_player.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(ClipPlayer, AnimationDriver);

void ClipPlayer::Describe(Type<ClipPlayer>& type) {
    type.Field("clip", &ClipPlayer::m_clip)
        .Field("clips", &ClipPlayer::m_clips)
        .Field("plays_when_enabled", &ClipPlayer::m_plays_when_enabled);
}

bool ClipPlayer::Play() {
    return Start(m_clip);
}

bool ClipPlayer::Play(std::string_view name) {
    if (m_clip && m_clip->Name() == name) {
        return Start(m_clip);
    }
    for (const Shared<AnimationClip>& clip : m_clips) {
        if (clip && clip->Name() == name) {
            return Start(clip);
        }
    }
    LogWarning("{0} has no clip {1}", GetNode().Name(), name);
    return false;
}

void ClipPlayer::Stop() {
    m_playing = nullptr;
    ++m_run;
}

// The bound list holds all the player's clips, not just this one; Advance finds the playing clip
// in it again by identity.
bool ClipPlayer::Start(const Shared<AnimationClip>& clip) {
    if (!clip) {
        return false;
    }
    m_playing = clip;
    m_time = 0;
    ++m_run;
    AnimationClips clips{m_clip};
    clips.insert(clips.end(), m_clips.begin(), m_clips.end());
    if (std::ranges::find(clips, clip) == clips.end()) {
        clips.push_back(clip);
    }
    Bound().Bind(GetNode(), clips);
    return true;
}

// Enabling the component again does not restart the clip; only a deactivated node makes the player
// fresh again.
void ClipPlayer::DidEnable() {
    AnimationDriver::DidEnable();
    if (m_fresh && m_plays_when_enabled) {
        m_fresh = false;
        Play();
    }
}

void ClipPlayer::DidDisable() {
    AnimationDriver::DidDisable();
    if (!GetNode().ActiveInHierarchy()) {
        Stop();
        m_fresh = true;
    }
}

void ClipPlayer::Advance(double seconds, bool write_pose) {
    if (!m_playing) {
        return;
    }
    const Shared<AnimationClip> clip = m_playing;
    std::size_t index = 0;
    while (index < Bound().ClipCount() && Bound().Clip(index) != clip) {
        ++index;
    }
    const double length = clip->Length();
    const double before = m_time;
    // Time is not wrapped here, so CrossedEvents gets an increasing interval. For a looping clip
    // of length 2, 1.9 plus 0.3 gives 2.2 and is sampled at 0.2; without looping it is held at 2
    // and ends.
    m_time += seconds;
    // A length of 0 cannot loop, as fmod would give NaN.
    const bool loops = clip->Loops() && length > 0;
    const bool ended = !loops && m_time >= length;
    if (write_pose) {
        m_pose = Bound().Rest();
        const double at = loops ? std::fmod(m_time, length) : std::min(m_time, length);
        Bound().Sample(index, static_cast<float>(at), m_pose);
        Bound().Apply(m_pose);
    }
    const unsigned run = m_run;
    const Handle<ClipPlayer> self(this);
    // Swapped out, so that an event which steps the player again does not disturb this list.
    std::vector<std::size_t> crossed;
    std::swap(crossed, m_crossed);
    crossed.clear();
    clip->CrossedEvents(before, m_time, loops, crossed);
    for (const std::size_t event : crossed) {
        Send(clip->Events()[event]);
        // A handler may have destroyed the player, so the handle is tested before any member is
        // read.
        if (!self || run != m_run) {
            return;
        }
    }
    std::swap(crossed, m_crossed);
    // Cleared after the events, so that those at the very end are still sent.
    if (ended) {
        m_playing = nullptr;
    }
}

}  // namespace engine
