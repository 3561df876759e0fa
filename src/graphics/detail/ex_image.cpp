/*
 * Registers a component that remembers an image path and a sprite name, and describes its fields
 * by name to the engine's type system; setting a sprite stores the two strings and nothing more.
 */
#include "graphics/detail/ex_image.h"

#include "engine/canvas/graphics/image.h"
#include "engine/scene/types/type.h"

namespace Common {

REGISTER_CLASS(ExImage, engine::Component);

void ExImage::Describe(engine::Type<ExImage>& type) {
    type.Field("imagePath", &ExImage::m_imagePath)
        .Field("spriteName", &ExImage::m_spriteName)
        .Field("image", &ExImage::image)
        .Field("imageType", &ExImage::imageType);
}

void ExImage::SetSprite(const std::string& imagePath, const std::string& spriteName) {
    if (imagePath != m_imagePath || spriteName != m_spriteName) {
        m_imagePath = imagePath;
        m_spriteName = spriteName;
    }
}

}  // namespace Common
