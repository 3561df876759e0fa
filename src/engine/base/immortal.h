#pragma once

namespace engine {

namespace detail {

/// Out of line, so that the callers of Immortal carry only the test for a T already made.
template <class T>
[[gnu::noinline]] T* MakeImmortal() {
    return new T();
}

}  // namespace detail

/// The process's one T, made on first use and never destroyed, so that static initialisers and
/// destructors may use it in any order.
template <class T>
T& Immortal() {
    static T* const instance = detail::MakeImmortal<T>();
    return *instance;
}

}  // namespace engine
