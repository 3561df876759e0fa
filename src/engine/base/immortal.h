#pragma once

namespace engine {

/// The process's one T, made on first use and never destroyed, so that static initialisers and
/// destructors may use it in any order.
template <class T>
T& Immortal() {
    static T* const instance = new T();
    return *instance;
}

}  // namespace engine
