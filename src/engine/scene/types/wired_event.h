#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/types/field_codec.h"

namespace engine {

/// One call that a template wires to an event: {"target": reference, "method": "Name", "argument": 3}.
/// Without "argument" the method gets the event's own value if it takes one. An object is given as "object".
struct WiredCall {
    Handle<Object> target;
    std::string method;
    std::optional<Value> argument;
};

template <>
struct FieldCodec<WiredCall> {
    static void Read(WiredCall& field, const Authored& value);
    static void Copy(WiredCall& to, const WiredCall& from, const CloneMap& map);
};

/// Skips dead targets, and logs an error for a method that is not there.
void RunWiredCalls(const std::vector<WiredCall>& calls, const Value& event_value);

/// An event with no argument or one, whose first listeners are authored. Clones get those and no others.
template <class... Args>
    requires(sizeof...(Args) <= 1)
class WiredEvent : public Object {
public:
    using Listener = typename Event<Args...>::Listener;

    void Add(Listener listener) { m_listeners.Add(std::move(listener)); }
    void Remove(const Listener& listener) { m_listeners.Remove(listener); }
    /// Keeps the wired calls.
    void Clear() { m_listeners.Clear(); }

    void Raise(Args... args) const {
        const Event<Args...> listeners = m_listeners;
        if (!m_wired.empty()) {
            RunWiredCalls(m_wired, Value(args...));
        }
        listeners.Raise(args...);
    }

private:
    friend struct FieldCodec<WiredEvent>;

    std::vector<WiredCall> m_wired;
    Event<Args...> m_listeners;
};

template <class... Args>
struct FieldCodec<WiredEvent<Args...>> {
    using Calls = FieldCodec<std::vector<WiredCall>>;

    static void Read(WiredEvent<Args...>& field, const Authored& value) { Calls::Read(field.m_wired, value); }
    static void Copy(WiredEvent<Args...>& to, const WiredEvent<Args...>& from, const CloneMap& map) {
        Calls::Copy(to.m_wired, from.m_wired, map);
    }
};

}  // namespace engine
