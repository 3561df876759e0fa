#pragma once

#include <cstddef>
#include <functional>

namespace engine {

bool IsMainThread();

/// From any thread: runs the action on the main thread at the start of a frame, never inside this call.
/// Actions run in the order posted, and an error is logged.
void PostToMainThread(std::function<void()> action);

/// The frame loop calls this once a frame. What the actions post waits for the next call.
void RunPostedActions();

/// The actions that wait for the next frame. Any thread may ask.
std::size_t PostedActionCount();

}  // namespace engine
