/*
 * Carries out the calls made on tween handles. A Tween holds only a handle to a TweenState, which
 * TweenList or a sequence keeps alive, so a call on a dead one finds nothing to act on. Settings
 * are written straight into the state, while the playing calls go through Controllable and jumps
 * end in TweenState::Seek. A Sequence is a tween whose motion is a Timeline, filled through Edit
 * until it begins.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/tween/timeline.h"
#include "engine/tween/tween_state.h"

namespace engine {
namespace {

constexpr double kBeforeStart = -1;

template <class V>
void Set(Handle<TweenState> state, V TweenState::* setting, std::type_identity_t<V> value) {
    if (state) {
        *state.*setting = std::move(value);
    }
}

/// Null for a tween that is dead or belongs to a sequence.
TweenState* Controllable(Handle<TweenState> state) {
    return state && !state->nested ? state.Get() : nullptr;
}

}  // namespace

Tween Tween::Create(Handle<Object> subject, std::unique_ptr<Motion> motion, float duration) {
    const auto state = std::make_shared<TweenState>(subject, std::move(motion), duration);
    TweenList::Instance().Add(state);
    return Tween(*state);
}

bool Tween::IsPlaying() const {
    return m_state && m_state->playing;
}

bool Tween::IsComplete() const {
    return m_state && m_state->IsComplete();
}

float Tween::Duration() const {
    return m_state ? m_state->duration : 0;
}

float Tween::Elapsed() const {
    return m_state ? static_cast<float>(m_state->Position()) : 0;
}

Tween Tween::SetEase(Ease ease) const {
    Set(m_state, &TweenState::ease, ease);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    Set(m_state, &TweenState::delay, seconds > 0 ? seconds : 0);
    return *this;
}

Tween Tween::SetLoops(int count, LoopKind kind) const {
    Set(m_state, &TweenState::loops, count == 0 ? 1 : count);
    Set(m_state, &TweenState::loop_kind, kind);
    return *this;
}

Tween Tween::SetSpeedBased(bool speed_based) const {
    Set(m_state, &TweenState::speed_based, speed_based);
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (m_state) {
        // The motion reads this in Begin, so it must be set before that, and also before From,
        // which begins at once.
        m_state->options.relative = relative;
    }
    return *this;
}

Tween Tween::From() const {
    // Begins now instead of after the delay, so that Apply can show the new start at once.
    // TweenState::Begin works only once, so the end of the delay does not read the values again.
    if (TweenState* state = m_state.Get(); state && !state->HasBegun() && !state->HasLostSubject()) {
        state->options.from = true;
        state->Begin();
        state->GetMotion().Apply(0);
    }
    return *this;
}

Tween Tween::SetAutoKill(bool auto_kill) const {
    Set(m_state, &TweenState::auto_kill, auto_kill);
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    Set(m_state, &TweenState::unscaled, unscaled);
    return *this;
}

Tween Tween::SetTarget(Handle<Object> target) const {
    Set(m_state, &TweenState::target, target);
    return *this;
}

Tween Tween::SetId(std::string id) const {
    Set(m_state, &TweenState::id, std::move(id));
    return *this;
}

Tween Tween::OnStart(Action callback) const {
    Set(m_state, &TweenState::on_start, std::move(callback));
    return *this;
}

Tween Tween::OnUpdate(Action callback) const {
    Set(m_state, &TweenState::on_update, std::move(callback));
    return *this;
}

Tween Tween::OnLoopComplete(Action callback) const {
    Set(m_state, &TweenState::on_loop_complete, std::move(callback));
    return *this;
}

Tween Tween::OnComplete(Action callback) const {
    Set(m_state, &TweenState::on_complete, std::move(callback));
    return *this;
}

Tween Tween::OnKill(Action callback) const {
    Set(m_state, &TweenState::on_kill, std::move(callback));
    return *this;
}

bool Tween::Play() const {
    TweenState* state = Controllable(m_state);
    // Going backwards there is nothing left to play at 0, and going forward nothing after
    // completion.
    if (!state || state->playing || (state->backwards ? state->Position() == 0 : state->IsComplete())) {
        return false;
    }
    state->playing = true;
    return true;
}

bool Tween::PlayForward() const {
    const bool turned = m_state && m_state->backwards && Flip();
    // Play comes first, because a true `turned` would otherwise keep a paused tween from starting.
    return Play() || turned;
}

bool Tween::PlayBackwards() const {
    const bool turned = m_state && !m_state->backwards && Flip();
    return Play() || turned;
}

bool Tween::Pause() const {
    TweenState* state = Controllable(m_state);
    return state && std::exchange(state->playing, false);
}

bool Tween::Flip() const {
    TweenState* state = Controllable(m_state);
    if (state) {
        state->backwards = !state->backwards;
    }
    return state != nullptr;
}

bool Tween::Restart(bool include_delay) const {
    Rewind(include_delay);
    PlayForward();
    // Asked afresh, since OnUpdate runs during the rewind and may have killed the tween.
    return Controllable(m_state) != nullptr;
}

bool Tween::Rewind(bool include_delay) const {
    TweenState* state = Controllable(m_state);
    if (!state) {
        return false;
    }
    // Read before the seek changes it. A tween of no duration is complete at position 0, so the
    // position alone does not tell.
    const bool had_moved = state->Position() > 0 || state->IsComplete() || state->delay_elapsed > 0;
    state->playing = false;
    // A delay that counts as elapsed is not waited for again.
    state->delay_elapsed = include_delay ? 0 : state->delay;
    // One that has not begun must still read its start value when its delay ends.
    if (state->HasBegun()) {
        state->Seek(kBeforeStart, Callbacks::Skip);
    }
    return had_moved;
}

bool Tween::SmoothRewind() const {
    TweenState* state = Controllable(m_state);
    if (!state || state->Position() == 0) {
        return Rewind();
    }
    // Folds a later loop onto the first. Incremental loops each stand further on than the last, so
    // folding them would make the value jump.
    if (state->loop_kind != LoopKind::Incremental && state->Position() > state->duration) {
        const double period = state->duration * (state->loop_kind == LoopKind::Yoyo ? 2 : 1);
        // A finished tween stands at the end of a period, not at the start of the next: three
        // Restart loops of 2 seconds end at 6, which gives 2 here instead of 0.
        const double in_period = state->IsComplete() && std::fmod(state->Position(), period) == 0
                                     ? period
                                     : std::fmod(state->Position(), period);
        // The second half of a yoyo period mirrors the first. With a duration of 2, position 7 is
        // 3 in a period of 4 and becomes 1, where the value is the same.
        state->Seek(in_period > state->duration ? period - in_period : in_period, Callbacks::Skip);
    }
    PlayBackwards();
    return true;
}

bool Tween::Goto(float seconds, bool play) const {
    TweenState* state = Controllable(m_state);
    if (!state) {
        return false;
    }
    // Set before the seek, which clears it again when a forward tween lands on its end.
    state->playing = play;
    state->delay_elapsed = state->delay;
    // An endless tween has an infinite total, so infinity would count as its end.
    state->Seek(std::isfinite(seconds) ? seconds : 0, Callbacks::Skip);
    return true;
}

bool Tween::Complete(bool with_callbacks) const {
    TweenState* state = Controllable(m_state);
    if (!state || state->IsComplete() || state->IsEndless()) {
        return false;
    }
    // Seek stops a tween at its end only if it is going forward.
    state->backwards = false;
    state->delay_elapsed = state->delay;
    state->Seek(INFINITY, with_callbacks ? Callbacks::Run : Callbacks::Skip);
    return true;
}

bool Tween::Kill(bool complete) const {
    TweenState* state = Controllable(m_state);
    if (!state) {
        return false;
    }
    if (complete) {
        Complete();
    }
    // Returns at once if completing has already killed it.
    state->Kill();
    return true;
}

Sequence Sequence::Create(Handle<Object> subject) {
    // Linear lets the children run at their own speed. The duration of 0 grows with each Edit.
    return Sequence(Tween::Create(subject, std::make_unique<Timeline>(), 0).SetEase(Ease::Linear));
}

template <class Change>
Sequence Sequence::Edit(Change change) const {
    if (TweenState* state = Controllable(m_state); state && !state->HasBegun()) {
        // A living Sequence can only come from Create, so its motion is a Timeline.
        auto& timeline = static_cast<Timeline&>(state->GetMotion());
        change(timeline);
        state->duration = timeline.End();
    }
    return *this;
}

// If 2 seconds are appended to an empty sequence and 3 joined, both start at 0, and the next
// Append starts at 3.
Sequence Sequence::Append(Tween tween) const {
    return Edit([&](Timeline& timeline) { timeline.Insert(timeline.BeginAppend(), tween); });
}

Sequence Sequence::Join(Tween tween) const {
    return Edit([&](Timeline& timeline) { timeline.Insert(timeline.LastAppendTime(), tween); });
}

Sequence Sequence::Insert(float seconds, Tween tween) const {
    return Edit([&](Timeline& timeline) { timeline.Insert(seconds, tween); });
}

Sequence Sequence::AppendInterval(float seconds) const {
    return Edit([&](Timeline& timeline) { timeline.ExtendTo(timeline.BeginAppend() + seconds); });
}

Sequence Sequence::AppendCallback(Action callback) const {
    // Uses End and not BeginAppend, so a later Join still refers to the tween or interval appended
    // last.
    return Edit([&](Timeline& timeline) { timeline.Insert(timeline.End(), std::move(callback)); });
}

Sequence Sequence::InsertCallback(float seconds, Action callback) const {
    return Edit([&](Timeline& timeline) { timeline.Insert(seconds, std::move(callback)); });
}

}  // namespace engine
