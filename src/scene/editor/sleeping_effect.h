#pragma once

#include "engine/base/delegate.h"

namespace SceneEditor {

/// The particle controller on a scene's effect object, as the scene sees it: woken when the object shows, and
/// put to sleep, fading its particles, before the object hides.
class ISleepingEffect {
public:
    virtual ~ISleepingEffect() = default;

    virtual void Wakeup(bool isRespawn) = 0;
    /// Called once the particles have gone to sleep, in place of what the controller would do itself.
    virtual void SetSleepCallback(engine::Action callback) = 0;
    virtual void Sleep() = 0;
};

}  // namespace SceneEditor
