#pragma once

namespace GameLogic {

/// What the streaming of scene objects shows, hides and destroys. Implemented by components.
class ISceneObj {
public:
    virtual ~ISceneObj() = default;

    virtual void SetObjActive(bool active) = 0;
    virtual bool IsObjActive() = 0;
    virtual void DestroyObj() = 0;
};

}  // namespace GameLogic
