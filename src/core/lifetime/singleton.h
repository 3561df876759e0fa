#pragma once

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/object.h"

namespace GameCore {

/// The base of a plain service that the process has one of: `class SkillModel : public
/// Singleton<SkillModel>`.
template <class T>
class Singleton : public engine::Object {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    /// Made on first use; its constructor may use other singletons. Raises NullError after Release.
    static T& Instance() {
        if (s_released) [[unlikely]] {
            throw engine::NullError("{0} has been released", engine::BareClassName(typeid(T)));
        }
        return engine::Immortal<T>();
    }

    /// For good. References taken earlier stay valid.
    static void Release() { s_released = true; }
    static bool IsReleased() { return s_released; }

protected:
    Singleton() = default;

private:
    static inline bool s_released = false;
};

}  // namespace GameCore
