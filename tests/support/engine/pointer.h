#pragma once

#include <string>

#include "engine/input/input_event.h"
#include "engine/scene/node.h"

// A user's hand. Each function feeds input where the window's enters, and runs the frames that it takes.
// The scene needs an EventSystem, and each canvas a Raycaster.

namespace support {

/// A pixel from the bottom left, or the middle of a node's rectangle on the screen.
struct Spot {
    Spot(float x, float y) : pixel(x, y) {}
    Spot(engine::Vector2 point) : pixel(point) {}
    Spot(const engine::Node& node);
    Spot(const engine::Component& component) : Spot(component.GetNode()) {}
    template <class T>
    Spot(const engine::Handle<T>& target) : Spot(*target) {}

    engine::Vector2 pixel;
};

// The mouse and its left button.
void MoveMouse(Spot to);
void Press(Spot at);
void Release(Spot at);
/// Where the mouse is.
void Release();
void Click(Spot at);
/// Moves in several steps, of which the first just passes the drag threshold; the drag begins there.
void DragTo(Spot to);
/// Presses, drags and lets go in motion.
void Drag(Spot from, Spot to);
void TurnWheel(Spot at, float notches);

void Touch(int contact, engine::TouchPhase phase, Spot at);
void Tap(Spot at);

void TypeText(const std::string& text);
void PressKey(engine::Key key, engine::Key modifier = engine::Key::None);

}  // namespace support
