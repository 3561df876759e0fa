#pragma once

#include <atomic>
#include <utility>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/object.h"

namespace GameCore {

namespace detail {

/// How each plain service made so far is forgotten.
inline std::vector<void (*)()>& MadeSingletons() {
    return engine::Immortal<std::vector<void (*)()>>();
}

/// Every instance made so far: none is ever destroyed.
inline std::vector<const void*>& SingletonInstances() {
    return engine::Immortal<std::vector<const void*>>();
}

}  // namespace detail

/// Makes every plain service anew at its next use, released ones too, as in a fresh process: for a program
/// that runs one game after another, such as the tests. Main thread only, while no call of a service is
/// under way. The old instances stay, so references taken earlier stay valid.
inline void RenewSingletons() {
    for (void (*forget)() : std::exchange(detail::MadeSingletons(), {})) {
        forget();
    }
}

/// The base of a plain service or model that the process has one of: `class SkillModel : public
/// Singleton<SkillModel>`. It holds no node and takes no frame step; a service that needs either is a
/// `SharedSingletonBehaviour<T>` instead. A plain service is made on first use, because models read their
/// tables lazily and their constructors may use other singletons; it lives as long as the process, so a late
/// call makes no node and leaves nothing to tear down. After `Release` it is gone for good.
template <class T>
class Singleton : public engine::Object {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    /// Raises NullError after Release.
    static T& Instance() {
        // Models are read on hot paths: once made, the instance is a load away.
        if (T* const made = s_instance.load(std::memory_order_acquire)) [[likely]] {
            return *made;
        }
        return Make();
    }

    /// For good. References taken earlier stay valid.
    static void Release() {
        s_released = true;
        s_instance = nullptr;
    }
    static bool IsReleased() { return s_released; }

protected:
    Singleton() = default;

private:
    [[gnu::noinline]] static T& Make() {
        if (s_released) {
            throw engine::NullError("{0} has been released", engine::BareClassName(typeid(T)));
        }
        T& made = *new T();
        detail::SingletonInstances().push_back(&made);
        detail::MadeSingletons().push_back(&Forget);
        s_instance = &made;
        // A release on another thread meanwhile must not find the instance given out again.
        if (s_released) {
            s_instance = nullptr;
        }
        return made;
    }

    static void Forget() {
        s_instance = nullptr;
        s_released = false;
    }

    static inline std::atomic<T*> s_instance = nullptr;
    static inline std::atomic<bool> s_released = false;
};

}  // namespace GameCore
