#pragma once

#include "engine/base/event.h"

/// The size of the picture in pixels, with or without a window. 1280 x 720 until it is set.
namespace engine::Screen {

int Width();
int Height();
/// Each side is at least 1. Raises Resized when that changes the size.
void SetSize(int width, int height);
Event<>& Resized();

}  // namespace engine::Screen
