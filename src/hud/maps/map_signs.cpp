/*
 * Finds the image that stands for a map sign and gives it a sprite, size, scale and colour.
 */
#include "hud/maps/map_signs.h"

#include "engine/canvas/graphics/image.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"

namespace CSGUI::UIMapSystem {

engine::Handle<engine::Image> SignImage(const engine::Node& sign) {
    // Inactive nodes are included so that a hidden sign can still be painted.
    return sign.GetComponentInChildren<engine::Image>(engine::Inactive::Include);
}

void PaintSign(engine::Node& sign, const engine::Shared<engine::Sprite>& sprite, engine::Color colour) {
    const engine::Handle<engine::Image> image = SignImage(sign);
    if (!image) {
        return;
    }
    image->SetSprite(sprite);
    image->SetNativeSize();
    // Resets the scale of the image's own transform; if the image sits below the sign's node, the
    // sign's scale is untouched.
    image->GetTransform().SetLocalScale({1, 1, 1});
    image->SetColor(colour);
}

}  // namespace CSGUI::UIMapSystem
