#pragma once

#include "engine/base/delegate.h"

namespace engine {

/// The stages of a frame that the engine's facilities fill. The whole frame is:
///
///     Platform, fixed steps, Pointer, frame steps, routines and delayed calls, Tweens, Animation,
///     late steps, Canvas, Drawing, end-of-frame routines, deferred destruction and freeing.
enum class Stage { Platform, Pointer, Tweens, Animation, Canvas, Drawing, Shutdown };

/// Runs the system in that stage of every frame, by `order` and then in the order added; Stage::Shutdown
/// runs once, after the last node is gone. An error is logged. Safe in a static initialiser:
///
///     const bool kScheduled = AddFrameSystem(Stage::Tweens, &StepTweens);
bool AddFrameSystem(Stage stage, Action system, int order = 0);

/// Runs one frame. Nothing that a hook, a routine or a system throws gets out of it.
void RunFrame();

/// Tells every component of the quit, destroys all scenes and runs Stage::Shutdown.
void ShutDown();

}  // namespace engine
