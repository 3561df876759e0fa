#pragma once

#include "engine/render/effects/image_effect.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/render_texture.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/display.h"
#include "engine/render/view/drawable.h"

namespace engine {

/// Turns the frame's draw items into pictures: the back end of the display. There is at most one, and it
/// lives exactly as long as the display's graphics context, or the display that has none.
class Painter {
public:
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    virtual ~Painter();

    /// Null without a display.
    static Painter* Current();

    /// What stands for the screen: it has Screen's size, and Present shows it.
    const Shared<RenderTexture>& ScreenTarget();

    /// Also clears the stencil. `Sky` clears as `Color`: drawing the sky is the caller's part. The target
    /// must last until the last Draw.
    virtual void Begin(const RenderTexture& target, const View& view, ClearMode clear,
                       Color background = kBlack) = 0;
    virtual void Draw(const DrawItem& item, const Shader* replacement = nullptr,
                      int only_pass = kAllPasses) = 0;

    virtual Picture Read(const RenderTexture& texture) = 0;
    virtual void Present(int window_width, int window_height) = 0;

    DrawCounts& Counts() { return m_counts; }

protected:
    /// Becomes the current one; raises when there is one already.
    Painter();

    /// Counts one draw call of `item`'s submesh.
    void CountDrawCall(const DrawItem& item);
    /// Counts `calls` draw calls of a submesh of `index_count` indices.
    void CountDrawCalls(int calls, std::uint32_t index_count) {
        m_counts.draw_calls += calls;
        m_counts.triangles += static_cast<long>(calls) * (index_count / 3);
    }

private:
    Shared<RenderTexture> m_screen;
    DrawCounts m_counts;
};

/// Does all that comes before submitting: it takes every item of the frame's views and submits none, and
/// reads blank pictures.
class NullPainter final : public Painter {
public:
    void Begin(const RenderTexture& target, const View& view, ClearMode clear, Color background) override;
    void Draw(const DrawItem& item, const Shader* replacement, int only_pass) override;
    Picture Read(const RenderTexture& texture) override;
    void Present(int window_width, int window_height) override;
};

}  // namespace engine
