#pragma once

#include <string_view>

#include "engine/base/handle.h"
#include "engine/math/color.h"
#include "engine/math/shapes.h"

namespace engine {
class Texture;

/// Boxes and labels over everything else, for debug displays. What is added shows in this frame only, so call
/// these from a frame step or a late step. Areas are in pixels from the **top** left, with y down.
namespace DebugOverlay {

/// The texture, if any, is stretched over the area.
void Fill(const Rect& area, Color color, const Shared<Texture>& texture = {});
/// Plain text, wrapped at the area's width.
void Label(const Rect& area, std::string_view text, Color color = kWhite);
/// A label on a dark ground.
void Box(const Rect& area, std::string_view text);
/// The smallest box for the text that is no wider than the screen.
Vector2 BoxSize(std::string_view text);

}  // namespace DebugOverlay

}  // namespace engine
