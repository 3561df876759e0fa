#pragma once

#include <optional>
#include <vector>

#include "engine/render/shading/shader.h"

namespace engine::gl {

inline constexpr unsigned kViewBlockBinding = 0;
inline constexpr unsigned kBonesBlockBinding = 1;

/// What a draw item needs of any shader. Each is a macro in the GLSL.
struct Features {
    bool skinned = false;
    bool lightmapped = false;
    bool clipped = false;
    bool masking = false;
};

struct Uniform {
    PropertyId id;
    int location = -1;
    unsigned type = 0;
    /// For a sampler.
    int unit = 0;
    /// What a float or a vector was last set to.
    std::optional<Vector4> value;
};

/// One variant of one pass.
struct Program {
    /// 0 when it did not compile.
    unsigned name = 0;
    std::vector<Uniform> uniforms;
};

/// Compiled on first use. Null when that fails, which is logged once for each shader.
Program* FindProgram(const Shader& shader, int pass, const KeywordSet& keywords, Features features);
/// False when a pass fails. True, and does nothing, without a context.
bool CompileAllPasses(const Shader& shader, const KeywordSet& keywords);

}  // namespace engine::gl
