/*
 * Plays the children of a sequence by seeking each to the sequence's time less its own start. Show
 * compares the new amount with the last one and goes forward or back over the entries, which stay
 * sorted by time. The `passed` flag lets a callback run once on the way forward, and going back
 * before the entry clears it.
 */
#include "engine/tween/timeline.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {

void Timeline::Insert(float time, Tween tween) {
    TweenState* state = tween.m_state.Get();
    if (!state || state->nested || &state->GetMotion() == this) {
        return;
    }
    // Takes the tween out of its handles' control and out of TweenList. The share in the entry
    // keeps it alive.
    state->nested = true;
    if (state->IsEndless()) {
        state->loops = 1;
    }
    const float start = time + state->delay;
    ExtendTo(start + static_cast<float>(state->TotalDuration()));
    Add({.time = start, .tween = ShareOf(*state)});
}

void Timeline::Insert(float time, Action callback) {
    if (callback) {
        ExtendTo(time);
        Add({.time = time, .callback = std::move(callback)});
    }
}

void Timeline::Add(Entry entry) {
    // Entries of equal time keep the order in which they were inserted.
    const auto place = std::ranges::upper_bound(m_entries, entry.time, {}, &Entry::time);
    m_entries.insert(place, std::move(entry));
}

void Timeline::Show(float amount, Callbacks callbacks) {
    // An amount of 0 with Skip goes back even from 0, which resets the children for a new loop.
    const bool forward =
        amount >= std::exchange(m_amount, amount) && (amount > 0 || callbacks == Callbacks::Run);
    if (forward) {
        GoForward(amount * m_end, amount == 1, callbacks);
    } else {
        GoBack(amount * m_end);
    }
}

void Timeline::GoForward(float time, bool to_end, Callbacks callbacks) {
    const float amount = m_amount;
    for (Entry& entry : m_entries) {
        // A callback may have killed the sequence, or sent it elsewhere.
        if (entry.time > time || m_killed || m_amount != amount) {
            return;
        }
        const bool is_new = !std::exchange(entry.passed, true);
        // A finished child is left alone, so it does not overwrite a later one on the same value.
        if (entry.tween && !entry.tween->IsComplete()) {
            entry.tween->Seek(to_end ? entry.tween->TotalDuration() : time - entry.time, callbacks);
        } else if (entry.callback && is_new && callbacks == Callbacks::Run) {
            Guarded(entry.callback);
        }
    }
}

void Timeline::GoBack(float time) {
    // The last first, so that of two tweens on one value the earlier has the final say.
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        const bool before_entry = time < entry->time || time <= 0;
        if (entry->passed && entry->tween &&
            (before_entry || time - entry->time < entry->tween->TotalDuration())) {
            // -1 is before the start, and undoes even a child of no duration, which 0 would
            // complete.
            entry->tween->Seek(before_entry ? -1 : time - entry->time, Callbacks::Skip);
        }
        entry->passed = entry->passed && !before_entry;
    }
}

void Timeline::KillChildren() {
    m_killed = true;
    for (const Entry& entry : m_entries) {
        if (entry.tween) {
            entry.tween->Kill();
        }
    }
}

}  // namespace engine
