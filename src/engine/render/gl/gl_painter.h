/*
 * Implements the engine's painter on GL. Begin has to come before the Draws of a view, which rely
 * on the target and the view block it sets.
 */
#pragma once

#include "engine/render/gl/gl_program.h"
#include "engine/render/view/painter.h"

namespace engine::gl {

/// Turns draw items into GL calls. It lives exactly as long as the context is current.
class Painter final : public engine::Painter {
public:
    // Raises IoError when the error shader cannot be found.
    Painter();
    ~Painter() override;

    void Begin(const RenderTexture& target, const View& view, ClearMode clear, Color background) override;
    void Draw(const DrawItem& item, const Shader* replacement, int only_pass) override;

    Picture Read(const RenderTexture& texture) override;
    void Present(int window_width, int window_height) override;

private:
    void DrawPass(const DrawItem& item, const Shader& shader, int pass, Program& program);
    void SetUniforms(const DrawItem& item, const Shader& shader, Program& program) const;
    const Texture& ChooseTexture(const DrawItem& item, const Shader& shader, PropertyId id) const;

    Shared<Shader> m_error_shader;
    // Target of the last Begin, not owned. A texture that is also the target is swapped for a
    // clear one when sampled.
    const RenderTexture* m_target = nullptr;
    unsigned m_view_buffer = 0;
    unsigned m_bones_buffer = 0;
};

}  // namespace engine::gl
