#pragma once

#include "engine/render/shading/texture.h"

namespace engine {

enum class PixelFormat { Rgba8, Rgb565 };

/// A texture that cameras and Blit draw into. It starts out as transparent black.
class RenderTexture final : public Texture {
public:
    /// The sides are clamped to between 1 and kMaxTextureSide. Any `depth_bits` above 0 gives a depth buffer
    /// of 24 bits and a stencil buffer.
    RenderTexture(int width, int height, int depth_bits = 0, PixelFormat format = PixelFormat::Rgba8);

    /// A texture of undefined content from a pool, to which it returns when its last holder lets go.
    static Shared<RenderTexture> Temporary(int width, int height, int depth_bits = 0,
                                           PixelFormat format = PixelFormat::Rgba8);

    bool HasDepth() const { return m_has_depth; }
    PixelFormat GetFormat() const { return m_format; }

    /// Frees the graphics memory. The texture stays usable, and is blank when next used.
    void Release() { Gpu().reset(); }

private:
    void WillDiscard() override { Release(); }

    bool m_has_depth;
    PixelFormat m_format;
};

}  // namespace engine
