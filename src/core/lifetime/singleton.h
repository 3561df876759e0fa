#pragma once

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
        if (s_released) [[unlikely]] {
            ThrowReleased();
        }
        return engine::Immortal<T>();
    }

    /// For good. References taken earlier stay valid.
    static void Release() { s_released = true; }
    static bool IsReleased() { return s_released; }

protected:
    Singleton() = default;

private:
    /// Out of line, so that a call of Instance, made often, inlines to a test and a load.
    [[noreturn, gnu::noinline]] static void ThrowReleased() {
        throw engine::NullError("{0} has been released", engine::BareClassName(typeid(T)));
    }

    static inline bool s_released = false;
};

}  // namespace GameCore
