/*
 * Turns PNG and JPEG files into pixels, and pixels into PNG, by way of the stb libraries. These
 * list rows from the top while a Picture starts at the bottom, so both directions pass through
 * CopyUpsideDown. Decode checks the signature, then the size in the header, and only then decodes,
 * so that an oversized picture is refused before memory is taken for its pixels.
 */
#include "engine/render/shading/picture.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/base/error.h"

namespace engine {
namespace {

constexpr int kChannels = 4;

bool IsValidSize(int width, int height) {
    return std::min(width, height) >= 1 && std::max(width, height) <= kMaxTextureSide;
}

/// Files list their rows from the top.
void CopyUpsideDown(void* to, const void* from, int width, int height) {
    const std::size_t row_size = std::size_t{kChannels} * width;
    // Of three rows, row 0 takes source row 2, row 1 takes row 1 and row 2 takes row 0. The two
    // buffers must not overlap.
    for (int row = 0; row < height; ++row) {
        std::memcpy(static_cast<char*>(to) + row_size * row,
                    static_cast<const char*>(from) + row_size * (height - 1 - row), row_size);
    }
}

}  // namespace

Picture Picture::Filled(int width, int height, Color32 color) {
    if (!IsValidSize(width, height)) {
        throw Error("a picture cannot be {0} x {1} pixels", width, height);
    }
    return {width, height, std::vector<Color32>(static_cast<std::size_t>(width) * height, color)};
}

Picture Picture::Decode(ByteView file) {
    // The library knows more formats, whose readers are less hardened.
    const bool known = AsText(file).starts_with("\x89PNG") || AsText(file).starts_with("\xFF\xD8");
    // The library takes the length as an int; a longer file is cut to INT_MAX rather than wrapping
    // to a negative length.
    const int size = static_cast<int>(std::min<std::size_t>(file.size(), INT_MAX));
    int width = 0;
    int height = 0;
    if (!known || !stbi_info_from_memory(file.data(), size, &width, &height, nullptr)) {
        throw FormatError("not a PNG or JPEG picture");
    }
    if (!IsValidSize(width, height)) {
        throw FormatError("a picture cannot be {0} x {1} pixels", width, height);
    }
    // Asking for four channels makes the library widen grey and RGB pictures, so the rows fit
    // Color32 whatever the file holds. The pointer frees them also when a later step throws.
    const std::unique_ptr<stbi_uc, void (*)(void*)> rows(
        stbi_load_from_memory(file.data(), size, &width, &height, nullptr, kChannels), &stbi_image_free);
    if (!rows) {
        throw FormatError("the picture is damaged");
    }
    Picture picture = Filled(width, height, {});
    CopyUpsideDown(picture.pixels.data(), rows.get(), width, height);
    return picture;
}

Color32 Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw IndexError("pixel ({0}, {1}) lies outside {2} x {3}", x, y, width, height);
    }
    return pixels[static_cast<std::size_t>(y) * width + x];
}

Bytes Picture::ToPng() const {
    std::vector<Color32> rows(pixels.size());
    CopyUpsideDown(rows.data(), pixels.data(), width, height);
    // Captures nothing, so that it converts to the plain function pointer that the library takes;
    // the target comes in as the context.
    const auto append = [](void* context, void* data, int size) {
        Bytes& bytes = *static_cast<Bytes*>(context);
        const auto* first = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), first, first + size);
    };
    Bytes file;
    // The last argument, a stride of 0, means rows without gaps.
    if (!stbi_write_png_to_func(append, &file, width, height, kChannels, rows.data(), 0)) {
        throw Error("cannot encode a picture of {0} x {1} pixels", width, height);
    }
    return file;
}

}  // namespace engine
