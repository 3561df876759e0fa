#pragma once

#include "engine/scene/component.h"

namespace GameCore {

/// The base of a service that is a component. Its owner adds it to a node, and the one that woke last is the
/// instance. T registers with `REGISTER_CLASS(T, engine::Component)`; its hooks call these two first.
template <class T>
class SharedSingletonBehaviour : public engine::Component {
public:
    static engine::Handle<T> Instance() { return s_instance; }
    static bool hasInstance() { return static_cast<bool>(s_instance); }

protected:
    void DidWake() override { s_instance = static_cast<T*>(this); }
    /// Any T clears the instance, also one that has been replaced.
    void WillDestroy() override { s_instance = nullptr; }

private:
    static inline engine::Handle<T> s_instance;
};

}  // namespace GameCore
