/*
 * Carries out the drawing of views with OpenGL ES 3. Begin binds and clears the target and uploads
 * the view block; each Draw then picks a shader, finds the program variant that suits the item,
 * and hands every wanted pass to DrawPass, which sets uniforms and render state and issues the
 * call. Uniform values are looked up from the draw item outwards to the global properties. Present
 * finally copies the screen target to the window.
 */
#include "engine/render/gl/gl_painter.h"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/render/gl/gl_resource.h"
#include "engine/render/gl/gl_storage.h"
#include "engine/render/view/environment.h"
#include "engine/render/view/quality_settings.h"
#include "engine/scene/transform.h"

namespace engine::gl {
namespace {

const PropertyId kModel = "u_model";
const PropertyId kTint = "u_tint";
const PropertyId kClip = "u_clip";
const PropertyId kLightmap = "u_lightmap";
const PropertyId kLightmapTiling = "u_lightmapTiling";
const PropertyId kMainTexture = "_MainTex";

// Counts up from 1, because 0 in g_context stands for no context.
int g_contexts_made = 0;

/// The block "View" of engine.glsl.
struct ViewBlock {
    // The struct is copied byte for byte into the uniform buffer, so the order and sizes of its
    // members have to match the GLSL block.
    Matrix4 world_to_view;
    Matrix4 world_to_clip;
    Vector4 camera_position;
    Vector4 to_light;
    Color light_color;
    Color ambient;
    Color fog_color;
    Vector4 fog_range;
    Vector4 bone_mask;
    Vector4 frame;
};

ViewBlock BlockOf(const View& view, const RenderTexture& target) {
    const Environment& environment = Environment::Current();
    // Without a current light, the environment's sun supplies the colour and rotation, at an
    // intensity of 1.
    const Handle<Light> light = Light::Current();
    const float intensity = light ? light->Intensity() : 1;
    const Quaternion rotation =
        light ? light->GetTransform().Rotation() : FromEuler(environment.sun_rotation);
    const Fog& fog = environment.fog;
    // The shader gets the start and the inverse length of the fog: from 10 to 60 that is 1 / 50 =
    // 0.02. A factor of 0 turns fog off, and the check on the range also keeps the division from
    // meeting zero.
    const bool foggy = fog.enabled && !view.IsOverlay() && fog.end > fog.start;
    // Becomes a mask over the four bone weights of a vertex: a setting of 2 gives 1, 1, 0, 0. The
    // first weight counts at any setting.
    const int bones = QualitySettings::Current().bone_weights;
    return {view.world_to_view,
            view.projection * view.world_to_view,
            {view.position, 1},
            {rotation * -kForward, 0},
            (light ? light->GetColor() : environment.sun_color) * Color{intensity, intensity, intensity},
            environment.ambient,
            fog.color,
            {fog.start, foggy ? 1 / (fog.end - fog.start) : 0, 0, 0},
            {1, bones > 1, bones > 2, bones > 3},
            {target.Size(), Time::Now(), Time::Unscaled()}};
}

GLuint MakeUniformBuffer(unsigned binding, GLsizeiptr size) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    // This also binds the buffer to the general GL_UNIFORM_BUFFER target, which is where
    // glBufferData allocates the storage.
    glBindBufferBase(GL_UNIFORM_BUFFER, binding, buffer);
    glBufferData(GL_UNIFORM_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    return buffer;
}

void FillUniformBuffer(GLuint buffer, const void* data, std::size_t size) {
    glBindBuffer(GL_UNIFORM_BUFFER, buffer);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(size), data);
}

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

// Sets every part of the state on each call, so a draw inherits nothing from the one before it.
void Apply(const RenderState& state) {
    // By BlendMode: the factors of the source and the destination, for colour and then for alpha.
    static constexpr GLenum kFactors[][4] = {
        {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO},
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
        {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
        {GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE},
        {GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE}};
    static constexpr GLenum kTests[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                        GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    static constexpr GLenum kOperations[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR};

    // The enum values serve as indices into the tables above, so the rows have to stay in the
    // order of the enums.
    const auto& factors = At(kFactors, static_cast<int>(state.blend));
    Switch(GL_BLEND, state.blend != BlendMode::Opaque);
    glBlendFuncSeparate(factors[0], factors[1], factors[2], factors[3]);
    Switch(GL_CULL_FACE, state.cull != CullMode::None);
    glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    glDepthFunc(At(kTests, static_cast<int>(state.depth_test)));
    glDepthMask(state.depth_write);
    Switch(GL_POLYGON_OFFSET_FILL, state.depth_bias);
    glColorMask(state.color_write, state.color_write, state.color_write, state.color_write);
    // A stencil state equal to the default one leaves the test off.
    Switch(GL_STENCIL_TEST, state.stencil != StencilState());
    glStencilFunc(At(kTests, static_cast<int>(state.stencil.test)), state.stencil.reference, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, At(kOperations, static_cast<int>(state.stencil.on_pass)));
}

/// The value from the most specific place that has one of this kind; null when none has.
template <class T>
const T* FindValue(const DrawItem& item, const Shader& shader, PropertyId id) {
    // Globals come last, so a shader's own default hides a global of the same name. A place that
    // holds the id with another type is passed over, because get_if then gives null.
    const PropertyBlock* const places[] = {item.properties, item.material, &shader.Defaults(),
                                           &Shader::Globals()};
    for (const PropertyBlock* place : places) {
        if (const T* value = place ? std::get_if<T>(place->Find(id)) : nullptr) {
            return value;
        }
    }
    return nullptr;
}

// Tint, clip rectangle and lightmap tiling come from the item itself and cannot be overridden by a
// property block. A vector that is found nowhere is zero.
Vector4 ChooseVector(const DrawItem& item, const Shader& shader, PropertyId id) {
    if (id == kTint) {
        return {item.tint.r, item.tint.g, item.tint.b, item.tint.a};
    }
    if (id == kClip && item.clip) {
        return {item.clip->Min(), item.clip->Max()};
    }
    if (id == kLightmapTiling) {
        return item.lightmap_tiling;
    }
    const auto* value = FindValue<Vector4>(item, shader, id);
    return value ? *value : Vector4();
}

void SetVector(Uniform& uniform, Vector4 value) {
    // GL keeps uniform values with the program, so a value equal to the last one need not be sent
    // again. The stored value starts out empty, which makes the first call go through.
    if (std::exchange(uniform.value, value) == value) {
        return;
    }
    switch (uniform.type) {
        case GL_FLOAT:
            return glUniform1f(uniform.location, value.x);
        case GL_FLOAT_VEC2:
            return glUniform2fv(uniform.location, 1, glm::value_ptr(value));
        case GL_FLOAT_VEC3:
            return glUniform3fv(uniform.location, 1, glm::value_ptr(value));
        case GL_FLOAT_VEC4:
            return glUniform4fv(uniform.location, 1, glm::value_ptr(value));
        default:
            return;
    }
}

}  // namespace

// The context has to be current already. The error shader is required here because Draw falls back
// on it without a check.
Painter::Painter() : m_error_shader(Shader::Find("Hidden/Error")) {
    if (!m_error_shader) {
        throw IoError("the built-in shaders are missing");
    }
    g_context = ++g_contexts_made;
    m_view_buffer = MakeUniformBuffer(kViewBlockBinding, sizeof(ViewBlock));
    m_bones_buffer = MakeUniformBuffer(kBonesBlockBinding, kMaxBones * sizeof(Matrix4));
    // The test stays on for good, since GL writes no depth while it is off; a pass that wants no
    // test uses the GL_ALWAYS function instead.
    glEnable(GL_DEPTH_TEST);
    // Pulls surfaces slightly towards the viewer, so that one drawn over another in the same plane
    // wins the depth test. It applies only to passes with depth_bias.
    glPolygonOffset(-1, -1);
}

Painter::~Painter() {
    // From here on CompileAllPasses does nothing and returns true.
    g_context = 0;
}

void Painter::Begin(const RenderTexture& target, const View& view, ClearMode clear, Color background) {
    // Only the address is kept, so the target has to outlive the draws that follow.
    m_target = &target;
    BindFramebuffer(target);
    glViewport(0, 0, target.Width(), target.Height());
    // glClear obeys the depth and colour masks that the last draw left behind, so the default
    // state has to be applied before it.
    Apply({});
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_STENCIL_BUFFER_BIT | (clear != ClearMode::Nothing ? GL_DEPTH_BUFFER_BIT : 0) |
            (clear == ClearMode::Color || clear == ClearMode::Sky ? GL_COLOR_BUFFER_BIT : 0));
    const ViewBlock block = BlockOf(view, target);
    FillUniformBuffer(m_view_buffer, &block, sizeof(block));
}

void Painter::Draw(const DrawItem& item, const Shader* replacement, int only_pass) {
    static const KeywordSet kNoKeywords;
    if (!item.mesh || item.mesh->GetSubmesh(item.submesh).count == 0) {
        return;
    }
    // Skinning needs both bones on the item and weights in the mesh; with either missing, the mesh
    // is drawn rigid.
    const Features features{.skinned = !item.bones.empty() && !item.mesh->Data().skin.empty(),
                            .lightmapped = item.lightmap != nullptr,
                            .clipped = item.clip.has_value(),
                            .masking = item.stencil && item.stencil->on_pass != StencilOperation::Keep};
    if (features.skinned) {
        // The buffer has room for kMaxBones matrices, so bones past that number are dropped. One
        // upload serves all passes of the item.
        FillUniformBuffer(m_bones_buffer, item.bones.data(),
                          std::min<std::size_t>(item.bones.size(), kMaxBones) * sizeof(Matrix4));
    }
    const Shader* own = item.material ? item.material->GetShader().get() : nullptr;
    // A replacement goes before the material's own shader, though the keywords still come from the
    // material. An item without a shader gets the error shader.
    const Shader& shader = replacement ? *replacement : own ? *own : *m_error_shader;
    const KeywordSet& keywords = item.material ? item.material->Keywords() : kNoKeywords;
    for (int pass = 0; pass < std::ssize(shader.Passes()); ++pass) {
        if (only_pass != kAllPasses && only_pass != pass) {
            continue;
        }
        if (Program* program = FindProgram(shader, pass, keywords, features)) {
            // A pass that does not compile is drawn with the first pass of the error shader, built
            // for the same features so that it still follows the bones and the clip. If that fails
            // as well, the pass is skipped.
            DrawPass(item, shader, pass, *program);
        } else if (Program* error = FindProgram(*m_error_shader, 0, kNoKeywords, features)) {
            DrawPass(item, *m_error_shader, 0, *error);
        }
    }
}

Picture Painter::Read(const RenderTexture& texture) {
    Picture picture = Picture::Filled(texture.Width(), texture.Height(), {});
    BindFramebuffer(texture);
    // GL delivers the rows from the bottom up, and they are stored in that order. The framebuffer
    // binding has changed by now, so Begin has to run before further draws.
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    return picture;
}

void Painter::Present(int window_width, int window_height) {
    const RenderTexture& screen = *ScreenTarget();
    BindFramebuffer(screen);
    // Only the draw side moves to the window, so the blit still reads from the screen target and
    // scales it when the sizes differ.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen.Width(), screen.Height(), 0, 0, window_width, window_height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void Painter::DrawPass(const DrawItem& item, const Shader& shader, int pass, Program& program) {
    // Has to come before SetUniforms, as the glUniform calls act on the program in use.
    glUseProgram(program.name);
    SetUniforms(item, shader, program);
    RenderState state = shader.Passes()[pass].state;
    // An item's stencil replaces that of the pass as a whole, whereas its color_write can only
    // switch writing off.
    state.stencil = item.stencil.value_or(state.stencil);
    state.color_write &= item.color_write;
    Apply(state);
    // A mirroring scale turns the winding round.
    glFrontFace(glm::determinant(glm::mat3(item.model)) < 0 ? GL_CCW : GL_CW);

    const Submesh submesh = item.mesh->GetSubmesh(item.submesh);
    BindMesh(*item.mesh);
    // The last argument is an offset in bytes: a submesh that starts at index 36 starts at byte
    // 144.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(submesh.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(submesh.first * sizeof(std::uint32_t)));
    CountDrawCall(item);
}

void Painter::SetUniforms(const DrawItem& item, const Shader& shader, Program& program) const {
    for (Uniform& uniform : program.uniforms) {
        if (uniform.type == GL_SAMPLER_2D) {
            const Texture& texture = ChooseTexture(item, shader, uniform.id);
            glActiveTexture(GL_TEXTURE0 + uniform.unit);
            // Sampling the texture that is being drawn to is undefined.
            BindTexture(&texture != m_target ? texture : *Texture::Clear());
        } else if (uniform.type == GL_FLOAT_MAT4) {
            // Matrices are sent on each draw without a comparison, and one that is found nowhere
            // becomes the identity.
            const Matrix4* matrix =
                uniform.id == kModel ? &item.model : FindValue<Matrix4>(item, shader, uniform.id);
            glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(matrix ? *matrix : Matrix4(1)));
        } else {
            SetVector(uniform, ChooseVector(item, shader, uniform.id));
        }
    }
}

const Texture& Painter::ChooseTexture(const DrawItem& item, const Shader& shader, PropertyId id) const {
    if (id == kMainTexture && item.texture) {
        return *item.texture;
    }
    if (id == kLightmap && item.lightmap) {
        return *item.lightmap;
    }
    if (const auto* texture = FindValue<Shared<Texture>>(item, shader, id); texture && *texture) {
        return **texture;
    }
    const ShaderProperty* property = shader.FindProperty(id);
    return property && property->stand_in ? *property->stand_in : *Texture::White();
}

}  // namespace engine::gl
