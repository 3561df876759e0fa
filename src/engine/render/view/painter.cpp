/*
 * Registers the one living painter, keeps the texture that stands for the screen, and supplies a
 * painter that counts draw calls without issuing them. The base constructor and destructor set and
 * clear the pointer that Current returns.
 */
#include "engine/render/view/painter.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/render/meshes/mesh.h"
#include "engine/render/shading/shader.h"
#include "engine/scene/frame/screen.h"

namespace engine {
namespace {

Painter* g_painter = nullptr;

}  // namespace

Painter::Painter() {
    if (g_painter) {
        throw Error("a painter is there already");
    }
    // Set only after the check: a constructor that throws runs no destructor of its own, so the
    // painter already registered stays current.
    g_painter = this;
}

Painter::~Painter() {
    g_painter = nullptr;
}

Painter* Painter::Current() {
    return g_painter;
}

const Shared<RenderTexture>& Painter::ScreenTarget() {
    constexpr int kDepthBits = 24;
    const int width = std::min(Screen::Width(), kMaxTextureSide);
    const int height = std::min(Screen::Height(), kMaxTextureSide);
    // Compares with the clamped size, so a screen larger than kMaxTextureSide does not get a new
    // texture at every call. After a change of size the returned reference names another texture.
    if (!m_screen || m_screen->Width() != width || m_screen->Height() != height) {
        m_screen = MakeShared<RenderTexture>(width, height, kDepthBits);
    }
    return m_screen;
}

void Painter::CountDrawCall(const DrawItem& item) {
    CountDrawCalls(1, item.mesh->GetSubmesh(item.submesh).count);
}

void NullPainter::Begin(const RenderTexture& /*target*/, const View& /*view*/, ClearMode /*clear*/,
                        Color /*background*/) {}

void NullPainter::Draw(const DrawItem& item, const Shader* replacement, int only_pass) {
    if (!item.mesh) {
        return;
    }
    const std::uint32_t index_count = item.mesh->GetSubmesh(item.submesh).count;
    if (index_count == 0) {
        return;
    }
    const Shader* shader = replacement     ? replacement
                           : item.material ? item.material->GetShader().get()
                                           : nullptr;
    // A missing shader draws once, in the error colour.
    const int passes = shader ? static_cast<int>(shader->Passes().size()) : 1;
    // With two passes, kAllPasses counts 2 calls, pass 1 counts one, and pass 2, which is out of
    // range, counts none.
    const bool drawn = only_pass == kAllPasses || (only_pass >= 0 && only_pass < passes);
    CountDrawCalls(only_pass == kAllPasses ? passes : drawn ? 1 : 0, index_count);
}

Picture NullPainter::Read(const RenderTexture& texture) {
    return Picture::Filled(texture.Width(), texture.Height(), {});
}

void NullPainter::Present(int /*window_width*/, int /*window_height*/) {}

}  // namespace engine
