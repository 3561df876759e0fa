#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <utility>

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
        if (!listener) {
            return;
        }
        // Listeners whose object is gone go first, so that a list that objects come and go on stays short.
        const std::size_t alive =
            m_list ? static_cast<std::size_t>(std::ranges::count_if(
                         m_list->Items(), [](const Entry& each) { return each.listener.IsAlive(); }))
                   : 0;
        Entry added = Entry::Of(std::move(listener));
        if (m_list && alive == m_list->size && m_list->holders == 1 && alive < m_list->capacity) {
            m_list->Append(std::move(added));
            return;
        }
        List* const fresh = List::Make(std::max(kFirstCapacity, 2 * alive + 1));
        if (m_list) {
            for (const Entry& each : m_list->Items()) {
                if (each.listener.IsAlive()) {
                    fresh->Append(each);
                }
            }
        }
        fresh->Append(std::move(added));
        Release(std::exchange(m_list, fresh));
    }

    /// Removes the last listener that is equal to this one. False when there is none.
    bool Remove(const Listener& listener) {
        if (!m_list) {
            return false;
        }
        const std::span<const Entry> items = m_list->Items();
        const auto last = std::find_if(items.rbegin(), items.rend(),
                                       [&](const Entry& each) { return each.listener == listener; });
        if (last == items.rend()) {
            return false;
        }
        const auto gone = static_cast<std::size_t>(items.rend() - last - 1);
        if (m_list->holders == 1) {
            m_list->Erase(gone);
            return true;
        }
        List* const fresh = List::Make(std::max<std::size_t>(kFirstCapacity, m_list->size));
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i != gone) {
                fresh->Append(items[i]);
            }
        }
        Release(std::exchange(m_list, fresh));
        return true;
    }

    bool Contains(const Listener& listener) const {
        return m_list &&
               std::ranges::find(m_list->Items(), listener, &Entry::listener) != m_list->Items().end();
    }

    void Clear() { Release(std::exchange(m_list, nullptr)); }
    std::size_t Size() const { return m_list ? m_list->size : 0; }
    bool IsEmpty() const { return Size() == 0; }

    /// A listener's error reaches the caller, and the listeners after it are not called.
    void Raise(Args... args) const {
        if (!m_list) [[likely]] {
            return;
        }
        // The snapshot keeps every listener, and so its target, through the call. Walked here rather than
        // through ForEach, so that a raise with one listener comes to little more than the listener's call.
        // A list holds no empty listener.
        const Snapshot snapshot(*m_list);
        for (const Entry& entry : snapshot.Items()) {
            if (entry.direct) [[likely]] {
                if (entry.direct.id.IsAlive()) {
                    entry.direct.call(entry.direct.object, args...);
                }
            } else {
                entry.listener.GetTarget()->Call(args...);
            }
        }
    }

    /// An event without listeners costs a load and a branch.
    template <class Visit>
    void ForEach(Visit visit) const {
        if (!m_list) [[likely]] {
            return;
        }
        const Snapshot snapshot(*m_list);
        for (const Entry& entry : snapshot.Items()) {
            visit(entry.listener);
        }
    }

private:
    static constexpr std::size_t kFirstCapacity = 2;

    /// A listener, with the call that reaches its object without its target when it has one: a raise then
    /// reads the list's line and the object, and not the target as well.
    struct Entry {
        Listener listener;
        typename Listener::Target::DirectCall direct;

        static Entry Of(Listener listener) {
            const auto direct = listener.GetTarget()->Direct();
            return {std::move(listener), direct};
        }
    };

    /// The listeners, shared by the copies of an event and by the raises that walk them, in one block with
    /// its counts: a raise reads the counts and the first listeners from one cache line. Whoever changes
    /// it while it is shared makes a copy of their own; only its one holder changes it in place.
    struct List {
        std::size_t holders = 1;
        std::uint32_t size = 0;
        std::uint32_t capacity = 0;

        static List* Make(std::size_t capacity) {
            void* const block = ::operator new(sizeof(List) + capacity * sizeof(Entry));
            List* const list = new (block) List;
            list->capacity = static_cast<std::uint32_t>(capacity);
            return list;
        }

        /// Out of line: a raise or a copy that lets go of a list that others still hold need not carry it.
        [[gnu::noinline]] static void Free(List* list) {
            for (Entry& each : list->Items()) {
                each.~Entry();
            }
            list->~List();
            ::operator delete(list);
        }

        Entry* Data() { return std::launder(reinterpret_cast<Entry*>(this + 1)); }
        const Entry* Data() const { return std::launder(reinterpret_cast<const Entry*>(this + 1)); }
        std::span<Entry> Items() { return {Data(), size}; }
        std::span<const Entry> Items() const { return {Data(), size}; }

        /// Within the capacity.
        void Append(Entry entry) {
            new (Data() + size) Entry(std::move(entry));
            ++size;
        }

        void Erase(std::size_t index) {
            const std::span<Entry> items = Items();
            std::move(items.begin() + static_cast<std::ptrdiff_t>(index) + 1, items.end(),
                      items.begin() + static_cast<std::ptrdiff_t>(index));
            items.back().~Entry();
            --size;
        }
    };
    static_assert(sizeof(List) % alignof(Entry) == 0);

    /// A hold on the list for the length of a walk, which outlives the event if a listener destroys it.
    class Snapshot {
    public:
        // Inline, so that a raise takes and lets go of its hold in a few instructions of its own.
        [[gnu::always_inline]] explicit Snapshot(List& list) : m_list(list) { ++m_list.holders; }
        [[gnu::always_inline]] ~Snapshot() { Release(&m_list); }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

        std::span<const Entry> Items() const { return m_list.Items(); }

    private:
        List& m_list;
    };

    [[gnu::always_inline]] static void Release(List* list) {
        if (list && --list->holders == 0) [[unlikely]] {
            List::Free(list);
        }
    }

    List* m_list = nullptr;
};

}  // namespace engine
