/*
 * Builds GL programs from a shader's code and keeps them with that shader. FindProgram packs the
 * features and keywords into a variant number, looks it up together with the pass, and on a miss
 * writes the GLSL, compiles and links it and lists its uniforms. The same bit layout is used to
 * make the number and to turn it back into macros. Failures are kept as well, so a broken variant
 * is not compiled again on each draw.
 */
#include "engine/render/gl/gl_program.h"

#include <unordered_map>

#include <GLES3/gl3.h>

#include "engine/base/log.h"
#include "engine/render/gl/gl_resource.h"

namespace engine::gl {
namespace {

constexpr int kMaxTextLength = 2048;
// Listed in the order of the bits that VariantOf gives to the features.
constexpr const char* kFeatureMacros[] = {"SKINNED", "LIGHTMAPPED", "CLIPPED", "MASKING"};
constexpr std::size_t kFeatureCount = std::size(kFeatureMacros);

/// A bit for each feature, then one for each of the shader's keywords.
std::uint32_t VariantOf(const Shader& shader, const KeywordSet& keywords, Features features) {
    // A skinned, clipped item with the shader's second keyword on gives 1 + 4 + 32 = 37, from
    // which SourceOf defines SKINNED, CLIPPED and that keyword.
    std::uint32_t variant =
        features.skinned | features.lightmapped << 1 | features.clipped << 2 | features.masking << 3;
    std::uint32_t bit = 1U << kFeatureCount;
    // Only keywords that the shader lists get a bit, so setting others makes no extra variants. A
    // global keyword counts as much as one of the material.
    for (const PropertyId keyword : shader.Keywords()) {
        variant |= keywords.Has(keyword) || Shader::GlobalKeywords().Has(keyword) ? bit : 0;
        bit <<= 1;
    }
    return variant;
}

std::string SourceOf(const Shader& shader, const ShaderPass& pass, std::uint32_t variant, bool is_vertex) {
    std::string source =
        Format("#version 300 es\nprecision highp float;\nprecision highp int;\n#define {0}\n",
               is_vertex ? "VERTEX" : "FRAGMENT");
    for (std::size_t bit = 0; variant >> bit != 0; ++bit) {
        if ((variant >> bit & 1) != 0) {
            source +=
                Format("#define {0}\n", bit < kFeatureCount ? kFeatureMacros[bit]
                                                            : shader.Keywords()[bit - kFeatureCount].Name());
        }
    }
    // A pass whose vertex function is called Foo ends up with the main function
    // "FinishVertex(Foo());".
    const std::string body = is_vertex ? "FinishVertex(" + pass.vertex : "FinishFragment(" + pass.fragment;
    return source + shader.Code() + "\nvoid main() { " + body + "()); }\n";
}

void AttachStage(GLuint program, GLenum kind, const std::string& source, std::string& messages) {
    const GLuint stage = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);
    char log[kMaxTextLength] = {};
    glGetShaderInfoLog(stage, kMaxTextLength, nullptr, log);
    messages += log;
    glAttachShader(program, stage);
    // Only marks the stage for deletion; GL keeps it as long as it is attached to the program.
    glDeleteShader(stage);
}

std::vector<Uniform> ListUniforms(GLuint program) {
    for (const auto& [name, binding] :
         {std::pair{"View", kViewBlockBinding}, {"Bones", kBonesBlockBinding}}) {
        // GLSL ES 3.00 cannot state a block's binding in the source, so it is set here. A variant
        // that does not use the block has no index for it.
        if (const GLuint block = glGetUniformBlockIndex(program, name); block != GL_INVALID_INDEX) {
            glUniformBlockBinding(program, block, binding);
        }
    }
    // glUniform1i below writes to the program in use.
    glUseProgram(program);
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    std::vector<Uniform> uniforms;
    int next_unit = 0;
    for (GLint index = 0; index < count; ++index) {
        char name[kMaxTextLength] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, index, kMaxTextLength, nullptr, &size, &type, name);
        // The members of blocks have no location.
        if (const GLint location = glGetUniformLocation(program, name); location >= 0) {
            // The unit advances only after a sampler, so samplers get 0, 1, 2 and so on, and the
            // number means nothing for other types.
            uniforms.push_back({.id = name, .location = location, .type = type, .unit = next_unit});
            if (type == GL_SAMPLER_2D) {
                glUniform1i(location, next_unit++);
            }
        }
    }
    return uniforms;
}

class Programs final : public Resource {
public:
    ~Programs() override {
        // Program names belong to the context they were made in. Once it is gone they are gone
        // too, and the same numbers could stand for other programs in a new one.
        if (IsLive()) {
            for (const auto& [key, program] : m_programs) {
                glDeleteProgram(program.name);
            }
        }
    }

    Program* Find(const Shader& shader, int pass, std::uint32_t variant) {
        // The pass fills the upper 32 bits of the key and the variant the lower ones. The map
        // keeps its entries in place as it grows, so pointers handed out earlier stay valid.
        const auto [entry, is_new] = m_programs.try_emplace(static_cast<std::uint64_t>(pass) << 32 | variant);
        if (is_new) {
            entry->second = Build(shader, shader.Passes()[pass], variant);
        }
        return entry->second.name != 0 ? &entry->second : nullptr;
    }

private:
    Program Build(const Shader& shader, const ShaderPass& pass, std::uint32_t variant) {
        const GLuint program = glCreateProgram();
        std::string messages;
        AttachStage(program, GL_VERTEX_SHADER, SourceOf(shader, pass, variant, true), messages);
        AttachStage(program, GL_FRAGMENT_SHADER, SourceOf(shader, pass, variant, false), messages);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        // Compile errors are not checked for each stage: a stage that failed makes the link fail,
        // and its messages are logged then.
        if (linked) {
            return {program, ListUniforms(program)};
        }
        char log[kMaxTextLength] = {};
        glGetProgramInfoLog(program, kMaxTextLength, nullptr, log);
        glDeleteProgram(program);
        if (!std::exchange(m_has_complained, true)) {
            LogError("shader \"{0}\" does not compile:\n{1}", shader.Name(), messages + log);
        }
        return {};
    }

    std::unordered_map<std::uint64_t, Program> m_programs;
    bool m_has_complained = false;
};

}  // namespace

Program* FindProgram(const Shader& shader, int pass, const KeywordSet& keywords, Features features) {
    return Resource::In<Programs>(shader.Gpu()).Find(shader, pass, VariantOf(shader, keywords, features));
}

bool CompileAllPasses(const Shader& shader, const KeywordSet& keywords) {
    bool compiled = true;
    for (int pass = 0; g_context != 0 && pass < std::ssize(shader.Passes()); ++pass) {
        // The loop goes on after a failure, so the remaining passes are compiled too. Only the
        // variant without features is tried.
        compiled &= FindProgram(shader, pass, keywords, {}) != nullptr;
    }
    return compiled;
}

}  // namespace engine::gl
