#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/delegate.h"

namespace engine {

/// An ordered list of listeners. One added twice is called twice. Raising walks the list as it was when
/// the raise began, so a listener may change the list or destroy its owner. Copies are independent.
template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;
    using Listeners = std::vector<Listener>;

    /// Ignores an empty listener.
    void Add(Listener listener) {
        if (listener) {
            Listeners& listeners = Edit();
            std::erase_if(listeners, [](const Listener& each) { return !each.IsAlive(); });
            listeners.push_back(std::move(listener));
        }
    }

    /// Removes the last listener that is equal to this one. False when there is none.
    bool Remove(const Listener& listener) {
        if (!Contains(listener)) {
            return false;
        }
        Listeners& listeners = Edit();
        listeners.erase(std::find(listeners.rbegin(), listeners.rend(), listener).base() - 1);
        return true;
    }

    bool Contains(const Listener& listener) const {
        return m_listeners &&
               std::find(m_listeners->begin(), m_listeners->end(), listener) != m_listeners->end();
    }

    void Clear() { m_listeners.reset(); }
    std::size_t Size() const { return m_listeners ? m_listeners->size() : 0; }
    bool IsEmpty() const { return Size() == 0; }

    /// A listener's error reaches the caller, and the listeners after it are not called.
    void Raise(Args... args) const {
        // The snapshot keeps every listener, and so its target, through the call.
        ForEach([&](const Listener& listener) { listener.CallInPlace(args...); });
    }

    template <class Visit>
    void ForEach(Visit visit) const {
        if (const std::shared_ptr<const Listeners> snapshot = m_listeners) {
            for (const Listener& listener : *snapshot) {
                visit(listener);
            }
        }
    }

private:
    Listeners& Edit() {
        if (m_listeners.use_count() != 1) {
            m_listeners = std::make_shared<Listeners>(m_listeners ? *m_listeners : Listeners());
        }
        return *m_listeners;
    }

    std::shared_ptr<Listeners> m_listeners;
};

}  // namespace engine
