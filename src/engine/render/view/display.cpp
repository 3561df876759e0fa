#include "engine/render/view/display.h"

#include <SDL.h>

#include "engine/base/error.h"
#include "engine/input/input.h"
#include "engine/render/gl/gl_painter.h"
#include "engine/render/view/frame_drawing.h"
#include "engine/render/view/quality_settings.h"
#include "engine/render/view/window_events.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/frame/screen.h"

#ifdef TOLVANE_SANITIZED
// The graphics driver leaves memory behind when it is unloaded, which the leak checker would report.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

// The one list of the process. SDL does not shut the desktop bus's library down. The JSON module keeps its
// encoding buffer in a script value, out of the checker's sight until the script state closes, so a check
// while the state is open (each input of a fuzz target) would report it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:strbuf_init\n";
}
#endif

namespace engine {
namespace {

/// Ahead of Input's own step.
constexpr int kEventOrder = -1000;

Display* g_display = nullptr;
/// Null unless a window is shown.
SDL_Window* g_window = nullptr;

void Check(bool succeeded, std::string_view what) {
    if (!succeeded) {
        throw Error("cannot {0}: {1}", what, SDL_GetError());
    }
}

/// SDL's video system, started for as long as this lives.
struct Video {
    explicit Video(DisplayMode mode) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        if (mode == DisplayMode::Offscreen) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        } else {
            // Left alone, SDL falls back to a driver that shows nothing. The environment can still name one.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,KMSDRM");
        }
        Check(SDL_Init(SDL_INIT_VIDEO) == 0, "find a display (--headless runs without one)");
    }
    ~Video() { SDL_Quit(); }
};

std::string ReadClipboard() {
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void WriteClipboard(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

void PumpEvents() {
    if (g_window) {
        PumpWindowEvents(g_window);
    }
}

/// A display that draws nowhere draws every frame, as a window does.
bool g_draws_nowhere = false;

void ShowFrame() {
    if (g_draws_nowhere) {
        DrawFrame();
        return;
    }
    if (!g_window || (SDL_GetWindowFlags(g_window) & SDL_WINDOW_MINIMIZED) != 0) {
        return;
    }
    DrawFrame();
    if (const int wanted = std::max(0, QualitySettings::Current().vertical_sync);
        wanted != SDL_GL_GetSwapInterval()) {
        SDL_GL_SetSwapInterval(wanted);
    }
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(g_window, &size.x, &size.y);
    Painter::Current()->Present(size.x, size.y);
    SDL_GL_SwapWindow(g_window);
}

const bool kScheduled =
    AddFrameSystem(Stage::Platform, &PumpEvents, kEventOrder) && AddFrameSystem(Stage::Drawing, &ShowFrame);

}  // namespace

class Display::Implementation {
public:
    explicit Implementation(const DisplayOptions& options) {
        if (options.mode == DisplayMode::Nowhere) {
            m_painter = std::make_unique<NullPainter>();
            return;
        }
        m_video.emplace(options.mode);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        m_window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        Screen::Width(), Screen::Height(),
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE));
        Check(m_window != nullptr, "open a window");
        m_context.reset(SDL_GL_CreateContext(m_window.get()));
        Check(m_context != nullptr, "start OpenGL ES 3");
        m_painter = std::make_unique<gl::Painter>();
    }

    SDL_Window* Window() const { return m_window.get(); }
    Painter& GetPainter() { return *m_painter; }

private:
    std::optional<Video> m_video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_window{nullptr, &SDL_DestroyWindow};
    std::unique_ptr<void, void (*)(void*)> m_context{nullptr, &SDL_GL_DeleteContext};
    /// Goes before the context that it draws with.
    std::unique_ptr<Painter> m_painter;
};

Display::Display(const DisplayOptions& options) {
    if (g_display) {
        throw Error("a display is open already");
    }
    m_implementation = std::make_unique<Implementation>(options);
    g_display = this;
    g_draws_nowhere = options.mode == DisplayMode::Nowhere;
    if (options.mode == DisplayMode::Window) {
        g_window = m_implementation->Window();
        Input::UseClipboard({&ReadClipboard, &WriteClipboard});
    }
}

Display::~Display() {
    Input::UseClipboard({});
    g_window = nullptr;
    g_draws_nowhere = false;
    g_display = nullptr;
}

Display* Display::Current() {
    return g_display;
}

void Display::SetResolution(int width, int height) {
    Screen::SetSize(std::min(width, kMaxTextureSide), std::min(height, kMaxTextureSide));
}

Picture Display::Capture() {
    DrawFrame();
    Picture picture = ReadPixels(*m_implementation->GetPainter().ScreenTarget());
    for (Color32& pixel : picture.pixels) {
        pixel.a = 255;
    }
    return picture;
}

Picture Display::ReadPixels(const RenderTexture& texture) {
    return m_implementation->GetPainter().Read(texture);
}

DrawCounts LastDrawCounts() {
    return Painter::Current() ? Painter::Current()->Counts() : DrawCounts();
}

}  // namespace engine
