#pragma once

#include <memory>
#include <string>

#include "engine/base/delegate.h"
#include "engine/tween/ease.h"
#include "engine/tween/motion.h"

namespace engine {

class Timeline;
class TweenState;

enum class LoopKind { Restart, Yoyo, Incremental };

/// Refers to an animation that the engine plays in the Tweens stage, beginning with the frame that made it.
/// Dropping this does not end it, and once it has ended every call is harmless. tweens.h makes them.
///
/// A tween plays at once, eases OutQuad in scaled time and is killed when it completes. It goes on while its
/// object is inactive, and dies quietly with it. Callbacks may create, kill and destroy anything.
class Tween {
public:
    Tween() = default;
    /// The tween dies with `subject`, if there is one, which is also its first target.
    static Tween Create(Handle<Object> subject, std::unique_ptr<Motion> motion, float duration);

    /// Until it is killed.
    bool IsAlive() const { return static_cast<bool>(m_state); }
    /// Alive exactly as long as the tween: what IsAlive asks, for whoever keeps only the id.
    ObjectId LifeId() const { return m_state.Id(); }
    explicit operator bool() const { return IsAlive(); }
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Of one loop.
    float Duration() const;
    /// Over all loops, without the delay.
    float Elapsed() const;

    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    /// A negative count loops for ever.
    Tween SetLoops(int count, LoopKind kind = LoopKind::Restart) const;
    /// The duration is taken as a speed, except inside a sequence.
    Tween SetSpeedBased(bool speed_based = true) const;
    Tween SetRelative(bool relative = true) const;
    /// Jumps to the end value now, and goes from there to the value it had.
    Tween From() const;
    Tween SetAutoKill(bool auto_kill) const;
    Tween SetUnscaled(bool unscaled = true) const;
    /// Target and id are what a TweenFilter selects by.
    Tween SetTarget(Handle<Object> target) const;
    Tween SetId(std::string id) const;

    // Each replaces the callback before it.

    /// The first time it moves, after the delay.
    Tween OnStart(Action callback) const;
    Tween OnUpdate(Action callback) const;
    Tween OnLoopComplete(Action callback) const;
    Tween OnComplete(Action callback) const;
    Tween OnKill(Action callback) const;

    // Each says whether it changed anything.

    bool Play() const;
    bool PlayForward() const;
    bool PlayBackwards() const;
    bool Pause() const;
    /// Turns its direction round.
    bool Flip() const;
    bool Restart(bool include_delay = true) const;
    /// Jumps to the start and pauses.
    bool Rewind(bool include_delay = true) const;
    /// Plays backwards to the start of the loop it is in, as if that were the first.
    bool SmoothRewind() const;
    bool Goto(float seconds, bool play = false) const;
    /// Jumps to the end and calls OnComplete. Callbacks inside a sequence run only `with_callbacks`.
    /// Does nothing to an endless tween.
    bool Complete(bool with_callbacks = false) const;
    /// Leaves the value where it is and skips OnComplete, unless told to complete first.
    bool Kill(bool complete = false) const;

    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    friend class Timeline;
    friend class TweenList;

    explicit Tween(Handle<TweenState> state) : m_state(state) {}

    Handle<TweenState> m_state;
};

/// A tween made of others, which from then on only it controls. It eases Linear. Fill it before it first
/// plays.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create(Handle<Object> subject = {});

    Sequence Append(Tween tween) const;
    /// At the same time as the one appended last.
    Sequence Join(Tween tween) const;
    Sequence Insert(float seconds, Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Action callback) const;
    Sequence InsertCallback(float seconds, Action callback) const;

private:
    explicit Sequence(Tween tween) : Tween(tween) {}

    /// Does nothing once the sequence has begun or died.
    template <class Change>
    Sequence Edit(Change change) const;
};

}  // namespace engine
