#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>

#include "engine/assets/asset.h"
#include "engine/math/vector.h"
#include "engine/render/shading/gpu_slot.h"
#include "engine/render/shading/picture.h"

namespace engine {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };

struct Sampling {
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = false;

    friend bool operator==(const Sampling&, const Sampling&) = default;
};

/// Whatever a shader can sample. (0, 0) is the bottom left corner.
class Texture : public Asset {
public:
    /// One pixel each.
    static const Shared<Texture>& White();
    static const Shared<Texture>& Black();
    static const Shared<Texture>& Clear();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Vector2 Size() const { return {m_width, m_height}; }

    const Sampling& GetSampling() const { return m_sampling; }
    void SetFilter(TextureFilter filter) { m_sampling.filter = filter; }
    void SetWrap(TextureWrap wrap) { m_sampling.wrap = wrap; }
    void SetMipmaps(bool mipmaps) { m_sampling.mipmaps = mipmaps; }

    GpuSlot& Gpu() const { return m_gpu; }

    /// Four bytes a pixel.
    std::size_t RuntimeMemorySize() const override {
        return sizeof(Texture) + std::size_t(std::max(m_width, 0)) * std::size_t(std::max(m_height, 0)) * 4;
    }

protected:
    Texture(int width, int height) : m_width(width), m_height(height) {}

private:
    int m_width;
    int m_height;
    Sampling m_sampling;
    mutable GpuSlot m_gpu;
};

/// A texture whose pixels come from a file or from code.
class ImageTexture final : public Texture {
public:
    /// Rows `first` up to but not including `end`.
    struct Rows {
        int first = 0;
        int end = 0;
    };

    /// From PNG or JPEG, repeating and with mipmaps; raises FormatError. The pixels leave main memory once
    /// the texture has been drawn, unless somebody reads or writes them.
    static Shared<ImageTexture> Decode(ByteView file);

    explicit ImageTexture(Picture picture);

    const Picture& Pixels() const;
    /// The pixel nearest to a texture coordinate, under the texture's wrap mode.
    Color32 Sample(Vector2 uv) const;
    /// Replaces a block, given bottom row first. Raises IndexError when it does not fit.
    void Write(int x, int y, int width, int height, std::span<const Color32> pixels);

    // The drawing back end's side.
    Rows ChangedRows() const { return m_changed; }
    const Picture& PixelsToUpload() const;
    void DidUpload() const;

private:
    Bytes m_file;
    mutable Picture m_picture;
    mutable bool m_keeps_pixels = true;
    mutable Rows m_changed;
};

}  // namespace engine
