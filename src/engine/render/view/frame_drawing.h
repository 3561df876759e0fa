#pragma once

#include "engine/render/view/camera.h"

namespace engine {

// Both do nothing without a display.

/// Every enabled camera, then the overlay.
void DrawFrame();
/// Ignores a camera that is being drawn already.
void DrawCamera(Camera& camera);

Handle<Camera> RenderingCamera();

}  // namespace engine
