/*
 * Makes the plain one-pixel textures and manages the pixels of image textures in main memory. A
 * decoded texture keeps its file's bytes, so DidUpload can drop the pixels and PixelsToUpload can
 * decode them again on demand. Calling Pixels, directly or through Sample or Write, ends that
 * dropping for good. Write also widens the range of changed rows, which DidUpload resets.
 */
#include "engine/render/shading/texture.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/numbers.h"
#include "engine/math/scalar.h"

namespace engine {
namespace {

Shared<Texture> MakePlain(std::string name, Color color) {
    const auto texture = MakeShared<ImageTexture>(Picture::Filled(1, 1, ToColor32(color)));
    texture->SetName(std::move(name));
    return texture;
}

struct PlainTextures {
    Shared<Texture> white = MakePlain("white", kWhite);
    Shared<Texture> black = MakePlain("black", kBlack);
    Shared<Texture> clear = MakePlain("clear", kClear);
};

}  // namespace

const Shared<Texture>& Texture::White() {
    return Immortal<PlainTextures>().white;
}

const Shared<Texture>& Texture::Black() {
    return Immortal<PlainTextures>().black;
}

const Shared<Texture>& Texture::Clear() {
    return Immortal<PlainTextures>().clear;
}

Shared<ImageTexture> ImageTexture::Decode(ByteView file) {
    const auto texture = MakeShared<ImageTexture>(Picture::Decode(file));
    texture->m_file.assign(file.begin(), file.end());
    texture->m_keeps_pixels = false;
    texture->SetWrap(TextureWrap::Repeat);
    texture->SetMipmaps(true);
    return texture;
}

// The base class reads the size before the picture is moved into the member, as bases are
// initialized first.
ImageTexture::ImageTexture(Picture picture)
    : Texture(picture.width, picture.height), m_picture(std::move(picture)) {
    // The product is taken in 64 bits, since width times height can overflow an int.
    if (Width() < 1 || Height() < 1 || std::ssize(m_picture.pixels) != std::int64_t{Width()} * Height()) {
        throw Error("{0} pixels do not make a texture of {1} x {2}", m_picture.pixels.size(), Width(),
                    Height());
    }
}

const Picture& ImageTexture::Pixels() const {
    m_keeps_pixels = true;
    return PixelsToUpload();
}

Color32 ImageTexture::Sample(Vector2 uv) const {
    if (GetSampling().wrap == TextureWrap::Repeat) {
        // Wraps 1.25 and -0.75 alike to 0.25. The clamp below serves the other mode, where 1.0 on
        // a texture 4 wide gives 4 and is pulled back to 3.
        uv = glm::fract(uv);
    }
    return Pixels().At(Clamp(FloorToInt(uv.x * Size().x), 0, Width() - 1),
                       Clamp(FloorToInt(uv.y * Size().y), 0, Height() - 1));
}

void ImageTexture::Write(int x, int y, int width, int height, std::span<const Color32> pixels) {
    // Subtracting from the texture's size avoids the overflow that x + width could run into.
    if (std::min({x, y, width, height}) < 0 || width > Width() - x || height > Height() - y ||
        std::ssize(pixels) != std::ptrdiff_t{width} * height) {
        throw IndexError("a block of {0} x {1} at ({2}, {3}) does not fit the texture", width, height, x, y);
    }
    // Brings dropped pixels back and keeps them from now on, because decoding the file again would
    // lose what is written here.
    Pixels();
    for (int row = 0; row < height; ++row) {
        std::copy_n(pixels.begin() + std::ptrdiff_t{row} * width, width,
                    m_picture.pixels.begin() + std::ptrdiff_t{y + row} * Width() + x);
    }
    // An empty range must not take part in the minimum, or its 0 would drag in every row below.
    // Writing rows 5 to 7 first gives 5 up to 8; row 2 after that gives 2 up to 8.
    const bool was_clean = m_changed.first == m_changed.end;
    m_changed = {was_clean ? y : std::min(m_changed.first, y), std::max(m_changed.end, y + height)};
}

const Picture& ImageTexture::PixelsToUpload() const {
    if (m_picture.pixels.empty()) {
        m_picture = Picture::Decode(m_file);
    }
    return m_picture;
}

void ImageTexture::DidUpload() const {
    m_changed = {};
    if (!m_keeps_pixels) {
        m_picture = {};
    }
}

}  // namespace engine
