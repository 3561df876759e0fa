#pragma once

#include "engine/base/handle.h"
#include "engine/math/color.h"

namespace engine {
class Image;
class Node;
class Sprite;
}  // namespace engine

namespace CSGUI::UIMapSystem {

/// The look of a sign, or an item's icon, whose NPC has a task under way.
inline constexpr engine::Color kSignGrey{0.5f, 0.5f, 0.5f, 1};

/// The sign's image takes the sprite at its native size, scale one and the colour. Nothing without an image.
void PaintSign(engine::Node& sign, const engine::Shared<engine::Sprite>& sprite, engine::Color colour);
/// The image on the node or below it, self first, active or not.
engine::Handle<engine::Image> SignImage(const engine::Node& sign);

}  // namespace CSGUI::UIMapSystem
