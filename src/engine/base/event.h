#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/delegate.h"

namespace engine {

/// An ordered list of listeners. One added twice is called twice. Raising walks the list as it was when
/// the raise began, so a listener may change the list or destroy its owner. Copies are independent.
///
/// An event and its copies belong to one thread: the list that they and their raises share is counted
/// without atomic operations, which a raise, made for every attribute change, would pay for twice.
template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;
    using Listeners = std::vector<Listener>;

    Event() = default;
    Event(const Event& other) : m_list(other.m_list) {
        if (m_list) {
            ++m_list->holders;
        }
    }
    Event(Event&& other) noexcept : m_list(std::exchange(other.m_list, nullptr)) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            Event copy(other);
            std::swap(m_list, copy.m_list);
        }
        return *this;
    }
    Event& operator=(Event&& other) noexcept {
        Event taken(std::move(other));
        std::swap(m_list, taken.m_list);
        return *this;
    }
    ~Event() { Release(m_list); }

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
        return m_list && std::find(m_list->listeners.begin(), m_list->listeners.end(), listener) !=
                             m_list->listeners.end();
    }

    void Clear() { Release(std::exchange(m_list, nullptr)); }
    std::size_t Size() const { return m_list ? m_list->listeners.size() : 0; }
    bool IsEmpty() const { return Size() == 0; }

    /// A listener's error reaches the caller, and the listeners after it are not called.
    void Raise(Args... args) const {
        // The snapshot keeps every listener, and so its target, through the call.
        ForEach([&](const Listener& listener) { listener.CallInPlace(args...); });
    }

    template <class Visit>
    void ForEach(Visit visit) const {
        if (!m_list) {
            return;
        }
        const Snapshot snapshot(*m_list);
        for (const Listener& listener : snapshot.Listeners()) {
            visit(listener);
        }
    }

private:
    /// The listeners, shared by the copies of an event and by the raises that walk them. Whoever holds it
    /// when it is shared changes a copy of its own.
    struct List {
        Listeners listeners;
        std::size_t holders = 1;
    };

    /// A hold on the list for the length of a walk, which outlives the event if a listener destroys it.
    class Snapshot {
    public:
        explicit Snapshot(List& list) : m_list(list) { ++m_list.holders; }
        ~Snapshot() { Release(&m_list); }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

        const Event::Listeners& Listeners() const { return m_list.listeners; }

    private:
        List& m_list;
    };

    static void Release(List* list) {
        if (list && --list->holders == 0) {
            delete list;
        }
    }

    Listeners& Edit() {
        if (!m_list) {
            m_list = new List;
        } else if (m_list->holders != 1) {
            List* const own = new List{m_list->listeners};
            Release(std::exchange(m_list, own));
        }
        return m_list->listeners;
    }

    List* m_list = nullptr;
};

}  // namespace engine
