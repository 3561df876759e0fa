#pragma once

#include <vector>

#include "engine/base/bytes.h"
#include "engine/math/color.h"

namespace engine {

inline constexpr int kMaxTextureSide = 8192;

/// Pixels in memory. Row 0 is the bottom one, as on the screen and in texture coordinates.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    /// Raises for a side outside 1 to kMaxTextureSide.
    static Picture Filled(int width, int height, Color32 color);
    /// From PNG or JPEG; raises FormatError.
    static Picture Decode(ByteView file);

    /// Raises IndexError outside the picture.
    Color32 At(int x, int y) const;
    Bytes ToPng() const;
};

}  // namespace engine
