#pragma once

#include <memory>
#include <vector>

#include "engine/tween/tween_state.h"

namespace engine {

/// The motion of a Sequence: tweens and callbacks at their times. Internal to the engine.
class Timeline final : public Motion {
public:
    float End() const { return m_end; }
    float LastAppendTime() const { return m_last_append_time; }

    /// Gives the present end, which Join then refers to.
    float BeginAppend() { return m_last_append_time = m_end; }
    void Insert(float time, Tween tween);
    void Insert(float time, Action callback);
    void ExtendTo(float time) { m_end = std::max(m_end, time); }

    void Apply(float amount) override { Show(amount, Callbacks::Run); }
    void Show(float amount, Callbacks callbacks);
    void KillChildren();

private:
    struct Entry {
        float time = 0;
        std::shared_ptr<TweenState> tween;
        Action callback;
        bool passed = false;
    };

    void Add(Entry entry);
    void GoForward(float time, bool to_end, Callbacks callbacks);
    void GoBack(float time);

    /// By time.
    std::vector<Entry> m_entries;
    float m_end = 0;
    float m_last_append_time = 0;
    float m_amount = 0;
    bool m_killed = false;
};

}  // namespace engine
