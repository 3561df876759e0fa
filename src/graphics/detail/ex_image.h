#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class Image;
}  // namespace engine

namespace Common {

/// Records which sprite an image should show; it loads nothing.
class ExImage final : public engine::Component {
public:
    static void Describe(engine::Type<ExImage>& type);

    void SetSprite(const std::string& imagePath, const std::string& spriteName);
    void LoadSprite() {}
    const std::string& ImagePath() const { return m_imagePath; }
    const std::string& SpriteName() const { return m_spriteName; }

private:
    std::string m_imagePath;
    std::string m_spriteName;
    engine::Handle<engine::Image> image;
    int imageType = 0;
};

}  // namespace Common
