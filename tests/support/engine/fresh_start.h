#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/base/event.h"

// Many tests run one after another in one process. After each of them, once its fixture is gone, the
// process is put back as it stood before the first: the scenes are shut down, the lasting events get back
// the listeners that they had then, whatever was added here is undone, and the clock starts over.

namespace support {

namespace detail {

/// Runs `note` once, just before the first test.
bool AtFirstTest(std::function<void()> note);
/// Runs `restore` after every test, before the undoing.
bool RestoreAfterEachTest(std::function<void()> restore);

}  // namespace detail

/// Runs `undo` after every test, after the scenes are shut down and the lasting events restored, and
/// before the clock starts over; in the order added. Safe in a static initialiser:
///
///     const bool kUndone = support::AfterEachTest([] { Model::s_cache.clear(); });
bool AfterEachTest(std::function<void()> undo);

/// Gives the event that `event` returns, after every test, the listeners that it had when the first
/// test began. Safe in a static initialiser:
///
///     const bool kKept = support::KeepListeners(&engine::Scene::Loaded);
template <class... Args>
bool KeepListeners(engine::Event<Args...>& (*event)()) {
    // Copied just before the first test, once every static initialiser has added its listeners.
    const auto at_start = std::make_shared<engine::Event<Args...>>();
    return detail::AtFirstTest([event, at_start] { *at_start = event(); }) &&
           detail::RestoreAfterEachTest([event, at_start] { event() = *at_start; });
}

/// Gives the variable, after every test, the value that it had when the first test began: for the
/// settings and switches that tests set by hand. Safe in a static initialiser.
template <class T>
bool KeepValue(T& variable) {
    const auto at_start = std::make_shared<std::optional<T>>();
    return detail::AtFirstTest([&variable, at_start] { at_start->emplace(variable); }) &&
           AfterEachTest([&variable, at_start] { variable = **at_start; });
}

/// Gives back, after every test, what `get()` read when the first test began, through `set(value)`: for state
/// that is reached through functions. Safe in a static initialiser:
///
///     const bool kKept = support::KeepThrough(&Model::Reader, &Model::SetReader);
template <class Get, class Set>
bool KeepThrough(Get get, Set set) {
    using Value = std::decay_t<std::invoke_result_t<Get&>>;
    const auto at_start = std::make_shared<std::optional<Value>>();
    return detail::AtFirstTest([get, at_start] { at_start->emplace(get()); }) &&
           AfterEachTest([set, at_start] { set(**at_start); });
}

template <class T>
bool KeepValue(std::atomic<T>& variable) {
    const auto at_start = std::make_shared<T>();
    return detail::AtFirstTest([&variable, at_start] { *at_start = variable.load(); }) &&
           AfterEachTest([&variable, at_start] { variable.store(*at_start); });
}

}  // namespace support
