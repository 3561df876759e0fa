#pragma once

#include <memory>
#include <string>

#include "engine/render/shading/picture.h"

namespace engine {

class RenderTexture;

enum class DisplayMode {
    /// Every frame is drawn and shown, and the window's events reach Input, Application and Screen.
    Window,
    /// Needs no desktop. Frames are only drawn by Capture.
    Offscreen,
    /// Needs no desktop and no OpenGL. Every frame goes through all of drawing as in a window, culling,
    /// draw lists, skin palettes and the canvas's batches, and the items reach a painter that submits none;
    /// particles simulate. Captured pictures are blank.
    Nowhere,
};

struct DisplayOptions {
    DisplayMode mode = DisplayMode::Window;
    std::string title = "tolvane";
};

/// The window or its stand-in, with the graphics context and the painter. There is at most one, and
/// everything but drawing works without it. It opens at the size of Screen.
class Display {
public:
    /// Raises, with the system's reason, when there is no desktop or no OpenGL ES 3 for a mode that needs
    /// one.
    explicit Display(const DisplayOptions& options = {});
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    /// Null when none is open.
    static Display* Current();

    /// Draws at this size from now on, with or without a display. The picture is stretched over the window,
    /// until the user resizes that.
    static void SetResolution(int width, int height);

    /// Draws all cameras and the overlay as things stand, and returns the screen's pixels, all opaque.
    Picture Capture();
    Picture ReadPixels(const RenderTexture& texture);

private:
    class Implementation;

    std::unique_ptr<Implementation> m_implementation;
};

struct DrawCounts {
    int draw_calls = 0;
    long triangles = 0;
};

/// Since the last drawn frame began.
DrawCounts LastDrawCounts();

}  // namespace engine
