#pragma once

#include "engine/scene/frame/routine.h"

namespace GameLogic {

/// Runs a step of start-up, after which nothing can go on without it: its error makes the application fail,
/// with the error's text as the reason.
engine::Routine FailOnError(engine::Routine step);

}  // namespace GameLogic
