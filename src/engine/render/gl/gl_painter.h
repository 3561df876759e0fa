#pragma once

#include "engine/render/effects/image_effect.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/display.h"
#include "engine/render/view/drawable.h"

namespace engine::gl {

/// Turns draw items into GL calls. It lives exactly as long as the context is current.
class Painter {
public:
    Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter();

    /// Null without a display.
    static Painter* Current();

    /// What stands for the screen: it has Screen's size, and Present shows it.
    const Shared<RenderTexture>& ScreenTarget();

    /// Also clears the stencil. `Sky` clears as `Color`: drawing the sky is the caller's part. The target
    /// must last until the last Draw.
    void Begin(const RenderTexture& target, const View& view, ClearMode clear, Color background = kBlack);
    void Draw(const DrawItem& item, const Shader* replacement = nullptr, int only_pass = kAllPasses);

    Picture Read(const RenderTexture& texture);
    void Present(int window_width, int window_height);

    DrawCounts& Counts() { return m_counts; }

private:
    void DrawPass(const DrawItem& item, const Shader& shader, int pass, Program& program);
    void SetUniforms(const DrawItem& item, const Shader& shader, Program& program) const;
    const Texture& ChooseTexture(const DrawItem& item, const Shader& shader, PropertyId id) const;

    Shared<Shader> m_error_shader;
    Shared<RenderTexture> m_screen;
    const RenderTexture* m_target = nullptr;
    unsigned m_view_buffer = 0;
    unsigned m_bones_buffer = 0;
    DrawCounts m_counts;
};

}  // namespace engine::gl
