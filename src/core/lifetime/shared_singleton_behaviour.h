#pragma once

#include "engine/scene/component.h"

namespace GameCore {

/// The base of a service that is a component on a node, because it needs the frame's steps, routines or a
/// place in the scene: `class SoundManager : public SharedSingletonBehaviour<SoundManager>`. A plain object
/// that needs none of that is a `Singleton<T>` instead. `Instance()` never creates: it is none until a T has
/// woken, and none again once one is destroyed, so a callback that comes late, in teardown, finds nothing and
/// adds no node. The service is created by whoever owns its node, at start-up: the entry sequence adds it to
/// the manager root, or the class offers a static `Create()` when it needs a node of its own. The one that
/// woke last is the instance, and destroying any T clears it. A service whose rule differs (the first one
/// stays, or it becomes the instance later than on waking) overrides both hooks, calls its own base's in
/// place of these, and keeps its rule with `SetInstance`. A service that derives from another component names
/// that base second: `SharedSingletonBehaviour<ARPGMode, GameMode>`. T registers with `REGISTER_CLASS(T,
/// Base)`, and its own hooks call these first.
template <class T, class Base = engine::Component>
class SharedSingletonBehaviour : public Base {
public:
    static engine::Handle<T> Instance() { return s_instance; }
    static bool hasInstance() { return static_cast<bool>(s_instance); }

protected:
    using Base::Base;

    void DidWake() override {
        Base::DidWake();
        SetInstance(static_cast<T*>(this));
    }
    /// Any T clears the instance, also one that has been replaced.
    void WillDestroy() override {
        s_instance = nullptr;
        Base::WillDestroy();
    }

    static void SetInstance(engine::Handle<T> instance) { s_instance = std::move(instance); }

private:
    static inline engine::Handle<T> s_instance;
};

}  // namespace GameCore
