#pragma once

namespace GameCore {

/// A service that is no component but needs the frame's calls, which the Looper passes on to it.
class ILoopAble {
public:
    virtual ~ILoopAble() = default;
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDestroy() {}
};

}  // namespace GameCore
