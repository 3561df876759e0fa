#pragma once

#include <utility>

#include "engine/base/event.h"

namespace support {

/// A listener on an event that outlives the test, one of the game's lasting events, taken off again when
/// this goes: a listener that holds the test's own state must not be heard by the tests that come after it
/// in the same process.
template <class... Args>
class Listening {
public:
    Listening(engine::Event<Args...>& event, typename engine::Event<Args...>::Listener listener)
        : m_event(event), m_listener(std::move(listener)) {
        m_event.Add(m_listener);
    }
    ~Listening() { m_event.Remove(m_listener); }

    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    engine::Event<Args...>& m_event;
    typename engine::Event<Args...>::Listener m_listener;
};

}  // namespace support
