#pragma once

#include <atomic>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/object.h"

namespace GameCore {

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
        T& made = engine::Immortal<T>();
        s_instance = &made;
        // A release on another thread meanwhile must not find the instance given out again.
        if (s_released) {
            s_instance = nullptr;
        }
        return made;
    }

    static inline std::atomic<T*> s_instance = nullptr;
    static inline std::atomic<bool> s_released = false;
};

}  // namespace GameCore
