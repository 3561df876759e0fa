/*
 * Runs the tweens: in each step TweenList advances the playing states that no sequence owns, and a
 * state turns time into a position, a loop and an eased amount for its motion. Advance uses up the
 * delay and hands the rest to Seek, which jumps and timelines also use. Callbacks may kill a tween
 * in the middle of a seek, so Show and Notify check for that again.
 */
#include "engine/tween/tween_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/tween/timeline.h"

namespace engine {
namespace {

// Tweens of plain values have no subject to lose, so nothing else ends them when the game does.
[[maybe_unused]] const bool kScheduled =
    AddFrameSystem(Stage::Tweens, [] { TweenList::Instance().Step(); }) &&
    AddFrameSystem(Stage::Shutdown, [] { TweenList::Instance().Clear(); });

/// Frame times that add up to a duration on paper may fall short of it by rounding.
constexpr double kRoundingSlack = 1e-6;

}  // namespace

// SetTarget changes only `target`, so the tween still dies with the subject given here.
TweenState::TweenState(Handle<Object> subject, std::unique_ptr<Motion> motion, float seconds)
    : target(subject),
      duration(seconds > 0 ? seconds : 0),
      m_subject(subject),
      m_motion(std::move(motion)),
      m_timeline(dynamic_cast<Timeline*>(m_motion.get())) {}

double TweenState::TotalDuration() const {
    // Comes before the loops, so that an endless tween of no duration completes instead of running
    // for ever.
    if (duration == 0) {
        return 0;
    }
    return IsEndless() ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
}

void TweenState::Begin() {
    if (!std::exchange(m_begun, true)) {
        m_motion->Begin(options);
    }
}

void TweenState::Advance(float seconds) {
    if (!backwards && delay_elapsed < delay) {
        const float left = delay - delay_elapsed;
        if (seconds < left) {
            delay_elapsed += seconds;
            return;
        }
        delay_elapsed = delay;
        // The rest of the frame is played: with 0.25 of the delay left, a frame of 0.375 moves the
        // tween by 0.125.
        seconds -= left;
    }
    Seek(m_position + (backwards ? -seconds : seconds), Callbacks::Run);
    if (backwards && m_position == 0) {
        playing = false;
    }
}

void TweenState::Seek(double position, Callbacks callbacks) {
    if (HasLostSubject()) {
        Kill();
    }
    if (m_killed) {
        return;
    }
    Begin();
    // The length is known only after Begin: 10 units at a speed of 4 take 2.5 seconds. Clearing
    // the flag makes this happen once. A nested tween keeps its duration, by which Insert has
    // placed it.
    if (std::exchange(speed_based, false) && !nested) {
        const float seconds = duration > 0 ? m_motion->Length() / duration : 0;
        duration = seconds > 0 ? seconds : 0;
    }
    if (callbacks == Callbacks::Run && !std::exchange(m_started, true)) {
        Notify(on_start);
    }

    // A negative position is "before the start", which differs from 0 for a tween that takes no time.
    const double total = TotalDuration();
    // The last condition keeps position 0 from counting as the end of a tween shorter than the
    // slack.
    const bool at_end = position >= 0 && position >= total - kRoundingSlack && (position > 0 || total == 0);
    const bool completes = at_end && !m_complete;
    const double old_loop = LoopAt(m_position);
    m_complete = at_end;
    m_position = at_end ? total : std::max(0.0, position);
    if (at_end && !backwards) {
        playing = false;
    }

    const double loop = LoopAt(m_position);
    // A sequence of 2 seconds going from 1.9 to 2.1 first plays the old loop out, with its
    // remaining callbacks, then goes silently to the start of the new one before showing where it
    // is now.
    if (m_timeline && loop > old_loop) {
        Show(old_loop, 1, callbacks);
        Show(loop, 0, Callbacks::Skip);
    }
    Show(loop, at_end ? 1 : static_cast<float>(duration > 0 ? m_position / duration - loop : 0), callbacks);

    // Runs even with Skip, as does on_complete below.
    Notify(on_update);
    if (callbacks == Callbacks::Run && (completes || loop > old_loop)) {
        Notify(on_loop_complete);
    }
    if (completes) {
        Notify(on_complete);
    }
    // The completion may have restarted it.
    if (m_complete && auto_kill && !nested) {
        Kill();
    }
}

double TweenState::LoopAt(double position) const {
    const double loop = duration > 0 ? std::floor(position / duration) : 0;
    // The end belongs to the last loop: three loops of 2 seconds give 2 at position 6, not 3.
    return IsEndless() ? loop : std::min(loop, loops - 1.0);
}

void TweenState::Show(double loop, float time, Callbacks callbacks) {
    if (m_killed || HasLostSubject()) {
        return;
    }
    const bool returning = loop_kind == LoopKind::Yoyo && std::fmod(loop, 2) == 1;
    const float amount = Evaluate(ease, returning ? 1 - time : time);
    if (m_timeline) {
        m_timeline->Show(amount, callbacks);
    } else {
        // Adding the loop makes each go on from the end of the one before: amount 0.5 in loop 2
        // becomes 2.5.
        m_motion->Apply(loop_kind == LoopKind::Incremental ? amount + static_cast<float>(loop) : amount);
    }
}

void TweenState::Notify(const Action& callback) const {
    if (callback && !m_killed && !HasLostSubject()) {
        Guarded(callback);
    }
}

void TweenState::Kill() {
    // Set first, so that a Kill from within on_kill returns at once. Notify refuses killed tweens,
    // which is why on_kill is called directly.
    if (std::exchange(m_killed, true)) {
        return;
    }
    Retire();
    if (m_timeline) {
        m_timeline->KillChildren();
    }
    if (on_kill && !HasLostSubject()) {
        Guarded(on_kill);
    }
}

TweenList& TweenList::Instance() {
    return Immortal<TweenList>();
}

void TweenList::Step() {
    // By index, and only those that are there now: what a callback makes begins with the next frame.
    const std::size_t count = m_states.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Stays valid when a callback makes the list grow, since the list holds pointers.
        TweenState& state = *m_states[i];
        if (state.HasLostSubject()) {
            state.Kill();
        }
        if (!state.playing || state.nested || state.IsKilled()) {
            continue;
        }
        if (!Guarded([&] { state.Advance(state.unscaled ? Time::UnscaledDelta() : Time::Delta()); })) {
            state.Kill();
        }
    }
    // Removed only after the loop, so that the indexes stay right. A nested tween lives on in its
    // Timeline entry.
    std::erase_if(m_states, [](const auto& state) { return state->IsKilled() || state->nested; });
}

std::vector<Tween> TweenList::Select(const std::function<bool(const TweenState&)>& matches) const {
    std::vector<Tween> tweens;
    for (const auto& state : m_states) {
        if (!state->IsKilled() && !state->nested && !state->HasLostSubject() && matches(*state)) {
            tweens.push_back(Tween(*state));
        }
    }
    return tweens;
}

}  // namespace engine
