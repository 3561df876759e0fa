/*
 * Drains SDL's event queue and passes each event on as engine input, a screen size or a change in
 * the application's state. PumpWindowEvents reads the window size once, brings SDL's text input in
 * line with the engine's current text field, then hands every queued event to HandleEvent, which
 * sorts them by type. Pointer positions pass through ToScreen, since SDL measures from the top
 * left and the engine from the bottom left.
 */
#include "engine/render/view/window_events.h"

#include <SDL.h>

#include "engine/base/numbers.h"
#include "engine/input/input.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/frame/screen.h"

namespace engine {
namespace {

/// Keys that follow each other in both numberings.
struct KeyRun {
    SDL_Keycode code;
    Key key;
    int count = 1;
};

// A run covers `count` codes from its first: SDLK_c lies 2 past SDLK_a, so it gives the key 2 past
// Key::A. Several codes may share a key, as both Enter keys do, and codes in no run are ignored.
constexpr KeyRun kKeyRuns[] = {
    {SDLK_a, Key::A, 26},           {SDLK_0, Key::Digit0, 10},        {SDLK_F1, Key::F1, 12},
    {SDLK_SPACE, Key::Space},       {SDLK_RETURN, Key::Enter},        {SDLK_KP_ENTER, Key::Enter},
    {SDLK_TAB, Key::Tab},           {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
    {SDLK_INSERT, Key::Insert},     {SDLK_ESCAPE, Key::Escape},       {SDLK_AC_BACK, Key::Escape},
    {SDLK_LEFT, Key::Left},         {SDLK_RIGHT, Key::Right},         {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},         {SDLK_HOME, Key::Home},           {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},     {SDLK_PAGEDOWN, Key::PageDown},   {SDLK_LSHIFT, Key::LeftShift},
    {SDLK_RSHIFT, Key::RightShift}, {SDLK_LCTRL, Key::LeftControl},   {SDLK_RCTRL, Key::RightControl},
    {SDLK_LALT, Key::LeftAlt},      {SDLK_RALT, Key::RightAlt},
};

Vector2 ScreenSize() {
    return {Screen::Width(), Screen::Height()};
}

/// From parts of the window, measured from its top left.
Vector2 ToScreen(Vector2 part) {
    // On a screen of 800 by 600, the part (0.25, 0.25) becomes (200, 450).
    return Vector2(part.x, 1 - part.y) * ScreenSize();
}

void HandleKey(const SDL_KeyboardEvent& event) {
    for (const auto& [code, key, count] : kKeyRuns) {
        if (event.keysym.sym >= code && event.keysym.sym < code + count) {
            const int number = static_cast<int>(key) + (event.keysym.sym - code);
            Input::Feed(KeyEvent{static_cast<Key>(number), event.state == SDL_PRESSED});
        }
    }
}

void HandleButton(const SDL_MouseButtonEvent& event, Vector2 position) {
    constexpr MouseButton kButtons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right};
    // SDL numbers left, middle and right as 1, 2 and 3, the order of kButtons. The extra side
    // buttons lie beyond and are dropped.
    if (event.button >= SDL_BUTTON_LEFT && event.button <= SDL_BUTTON_RIGHT) {
        Input::Feed(
            MouseButtonEvent{kButtons[event.button - SDL_BUTTON_LEFT], event.state == SDL_PRESSED, position});
    }
}

void HandleFinger(const SDL_TouchFingerEvent& event, TouchPhase phase) {
    // SDL gives finger positions as parts of the window already, so they are not divided by its
    // size as mouse positions are.
    Input::Feed(TouchEvent{event.fingerId, phase, ToScreen({event.x, event.y})});
}

void HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_RESIZED:
            return Screen::SetSize(event.data1, event.data2);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return Application::SetFocused(true);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Lets go of whatever is held, since its release may happen while another window has
            // the focus.
            Input::Feed(ReleaseAllEvent{});
            return Application::SetFocused(false);
        case SDL_WINDOWEVENT_MINIMIZED:
            return Application::SetPaused(true);
        case SDL_WINDOWEVENT_RESTORED:
        // A minimized window can come back maximized, so this ends the pause too.
        case SDL_WINDOWEVENT_MAXIMIZED:
            return Application::SetPaused(false);
        default:
            return;
    }
}

void HandleEvent(const SDL_Event& event, Vector2 window_size) {
    // Half a pixel is added to aim at the pixel's centre: in a window and screen both 600 high,
    // row 0 becomes 599.5 and row 599 becomes 0.5.
    const auto position = [&](int x, int y) { return ToScreen((Vector2(x, y) + 0.5f) / window_size); };
    switch (event.type) {
        case SDL_QUIT:
            return Application::Quit();
        case SDL_APP_LOWMEMORY:
            return Application::LowMemory().Raise();
        case SDL_WINDOWEVENT:
            return HandleWindow(event.window);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event.key);
        case SDL_MOUSEMOTION:
            return Input::Feed(MouseMoveEvent{position(event.motion.x, event.motion.y)});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return HandleButton(event.button, position(event.button.x, event.button.y));
        case SDL_MOUSEWHEEL:
            return Input::Feed(WheelEvent{{event.wheel.preciseX, event.wheel.preciseY}});
        case SDL_FINGERDOWN:
            return HandleFinger(event.tfinger, TouchPhase::Began);
        case SDL_FINGERMOTION:
            return HandleFinger(event.tfinger, TouchPhase::Moved);
        case SDL_FINGERUP:
            return HandleFinger(event.tfinger, TouchPhase::Ended);
        case SDL_TEXTINPUT:
            return Input::Feed(TextEvent{event.text.text});
        case SDL_TEXTEDITING:
            return Input::Feed(CompositionEvent{event.edit.text});
        default:
            return;
    }
}

void FollowTextInput(Vector2 window_size) {
    // The field of the last call, kept so that the area is sent again only when it moves or when
    // input is about to start.
    static std::optional<Rect> shown;
    const std::optional<Rect>& field = Input::TextInputField();
    const bool active = SDL_IsTextInputActive();
    if (field && (field != shown || !active)) {
        const Vector2 scale = window_size / ScreenSize();
        // Flips y, as SDL wants the top edge measured downwards. With a window 300 high and a
        // screen 600 high, a field whose upper edge is at 140 starts at 300 - 140 * 0.5 = 230.
        const SDL_Rect area{Truncate(field->x * scale.x), Truncate(window_size.y - field->Max().y * scale.y),
                            Truncate(field->width * scale.x), Truncate(field->height * scale.y)};
        SDL_SetTextInputRect(&area);
    }
    shown = field;
    // Compared with SDL's own state, not with `shown`, so text input that was switched elsewhere
    // is put right. The area has been set by now, before input starts.
    if (field.has_value() != active) {
        field ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

}  // namespace

void PumpWindowEvents(SDL_Window* window) {
    glm::ivec2 size;
    SDL_GetWindowSize(window, &size.x, &size.y);
    // Runs before the queue is read, so a field that opens or closes during the loop below is
    // followed at the next call.
    FollowTextInput(size);
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        HandleEvent(event, size);
    }
}

}  // namespace engine
