#pragma once

struct SDL_Window;

namespace engine {

/// Hands the window's pending events to Input, Application and Screen.
void PumpWindowEvents(SDL_Window* window);

}  // namespace engine
