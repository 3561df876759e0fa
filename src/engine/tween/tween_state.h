#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

/// Whether a jump in time is heard by the callbacks that lie along the way.
enum class Callbacks { Run, Skip };

/// The clockwork behind a Tween. Internal to the engine. A killed one is freed at the end of the next
/// Tweens stage, so a callback may kill the tween that calls it.
class TweenState : public Object {
public:
    TweenState(Handle<Object> subject, std::unique_ptr<Motion> motion, float seconds);

    bool IsKilled() const { return m_killed; }
    bool HasLostSubject() const { return m_subject != Handle<Object>() && !m_subject; }
    bool HasBegun() const { return m_begun; }
    bool IsComplete() const { return m_complete; }
    bool IsEndless() const { return loops < 0; }
    double Position() const { return m_position; }
    /// Infinity for an endless one.
    double TotalDuration() const;
    Motion& GetMotion() const { return *m_motion; }

    /// Reads the start value, once.
    void Begin();
    void Advance(float seconds);
    void Seek(double position, Callbacks callbacks);
    void Kill();

    Handle<Object> target;
    std::string id;
    float duration;
    float delay = 0;
    float delay_elapsed = 0;
    int loops = 1;
    LoopKind loop_kind = LoopKind::Restart;
    Ease ease = Ease::OutQuad;
    MotionOptions options;
    bool speed_based = false;
    bool auto_kill = true;
    bool unscaled = false;
    bool playing = true;
    bool backwards = false;
    /// A sequence has taken it over.
    bool nested = false;
    Action on_start;
    Action on_update;
    Action on_loop_complete;
    Action on_complete;
    Action on_kill;

private:
    double LoopAt(double position) const;
    void Show(double loop, float time, Callbacks callbacks);
    void Notify(const Action& callback) const;

    Handle<Object> m_subject;
    std::unique_ptr<Motion> m_motion;
    Timeline* m_timeline;
    double m_position = 0;
    bool m_begun = false;
    bool m_started = false;
    bool m_complete = false;
    bool m_killed = false;
};

/// Owns the tweens that no sequence does, in the order of their creation.
class TweenList {
public:
    static TweenList& Instance();

    void Add(std::shared_ptr<TweenState> state) { m_states.push_back(std::move(state)); }
    void Step();
    /// Drops every tween without calling back.
    void Clear() { m_states.clear(); }
    /// Those that `matches` accepts.
    std::vector<Tween> Select(const std::function<bool(const TweenState&)>& matches) const;

private:
    std::vector<std::shared_ptr<TweenState>> m_states;
};

}  // namespace engine
