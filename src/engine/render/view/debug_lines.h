#pragma once

#include <span>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/view/drawable.h"

/// Coloured lines in the world for developers, drawn over the scene by every camera that draws to the
/// screen, two pixels wide. Off at start; while off every call returns at once and keeps nothing.
///
/// A line lasts `seconds` of scaled time, or, with 0, the frame in which it was drawn.
namespace engine::DebugLines {

struct Line {
    Vector3 from;
    Vector3 to;
    Color color;
    /// Scaled time after which it goes at the end of a frame.
    float until = 0;
};

bool Enabled();
/// Switching off forgets every line.
void SetEnabled(bool enabled);

void DrawLine(Vector3 from, Vector3 to, Color color, float seconds = 0);
/// Of 48 segments around `normal`.
void DrawCircle(Vector3 center, Vector3 normal, float radius, Color color, float seconds = 0);
/// Of `degrees` around `normal`, centred on `forward` (which need not be of unit length), one segment for
/// every 7.5 degrees or less.
void DrawArc(Vector3 center, Vector3 normal, Vector3 forward, float radius, float degrees, Color color,
             float seconds = 0);

/// The lines that are kept, in the order drawn.
std::span<const Line> Lines();

/// The renderer's side: the lines as items of a camera's view.
void AddDrawItems(const View& view, DrawList& items);
/// At the end of each frame's drawing: lets the lines that are over go.
void EndFrame();

}  // namespace engine::DebugLines
