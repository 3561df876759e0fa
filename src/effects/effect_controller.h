#pragma once

#include <string>

#include "engine/base/delegate.h"

namespace GameEffects {

/// What an effect object asks of the controller on the root of its template, which runs the particle systems
/// and animator states that fade, loop and end the effect. The controller is a component of that node.
class IEffectController {
public:
    virtual ~IEffectController() = default;

    /// Seconds from waking until the particles start.
    virtual float StartDelay() const = 0;
    /// Seconds that the particles take to fade once asked to sleep.
    virtual float SleepDelay() const = 0;

    /// Called once the particles have gone to sleep. With none set, a completed sleep destroys the effect
    /// object above the controller.
    virtual void SetSleepCallback(engine::Action callback) = 0;
    virtual void ResetSortInfo(const std::string& sort_layer_name, int sort_order) = 0;
    /// Switches the particle systems on or off without waking or sleeping them.
    virtual void SetSystemActive(bool active) = 0;
    virtual void Wakeup(bool restart) = 0;
    /// Fades the particles out, then calls the sleep callback.
    virtual void Sleep() = 0;
    /// In seconds; the controller goes to sleep by itself when it is over. 0 switches that off.
    virtual void SetCurrentLifeTime(float seconds) = 0;
    /// The template goes back to its pool or is destroyed.
    virtual void OnRecycle() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

}  // namespace GameEffects
