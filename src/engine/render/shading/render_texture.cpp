/*
 * Creates render textures and pools the temporary ones. Temporary hands out a matching texture
 * that only the pool still holds, or adds a new one, and a system in the drawing stage drops those
 * left unused. Nothing is handed back by a call: letting go of the last handle is enough.
 */
#include "engine/render/shading/render_texture.h"

#include <vector>

#include "engine/base/immortal.h"
#include "engine/base/time.h"
#include "engine/math/scalar.h"
#include "engine/scene/frame/frame_loop.h"

namespace engine {
namespace {

constexpr int kFramesKeptUnused = 60;

struct Pooled {
    Shared<RenderTexture> texture;
    int last_used = 0;

    // The one count is the pool's own handle.
    bool IsFree() const { return texture.use_count() == 1; }
};

std::vector<Pooled>& Pool() {
    return Immortal<std::vector<Pooled>>();
}

void TrimPool() {
    std::erase_if(Pool(), [](const Pooled& pooled) {
        // Counts from the frame it was last handed out, not let go: one handed out in frame 100
        // stays until 160 and may go from 161.
        return pooled.IsFree() && Time::FrameCount() - pooled.last_used > kFramesKeptUnused;
    });
}

const bool kScheduled = AddFrameSystem(Stage::Drawing, &TrimPool);

int ValidSide(int side) {
    return Clamp(side, 1, kMaxTextureSide);
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth_bits, PixelFormat format)
    : Texture(ValidSide(width), ValidSide(height)), m_has_depth(depth_bits > 0), m_format(format) {}

Shared<RenderTexture> RenderTexture::Temporary(int width, int height, int depth_bits, PixelFormat format) {
    for (Pooled& pooled : Pool()) {
        RenderTexture& texture = *pooled.texture;
        // Compares with the clamped sides, as the texture stores them; otherwise a request for 0 x
        // 0 would never match its 1 x 1 texture.
        if (pooled.IsFree() && !texture.IsDiscarded() && texture.Width() == ValidSide(width) &&
            texture.Height() == ValidSide(height) && texture.HasDepth() == (depth_bits > 0) &&
            texture.GetFormat() == format) {
            pooled.last_used = Time::FrameCount();
            texture.SetFilter(TextureFilter::Linear);
            texture.SetWrap(TextureWrap::Clamp);
            return pooled.texture;
        }
    }
    Pool().push_back({MakeShared<RenderTexture>(width, height, depth_bits, format), Time::FrameCount()});
    return Pool().back().texture;
}

}  // namespace engine
