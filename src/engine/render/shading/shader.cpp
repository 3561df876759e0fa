/*
 * Gives access to the shared shader state and compiles shaders ahead of drawing. Shader::WarmUp
 * and Shader::IsSupported take the same path through gl::CompileAllPasses, and
 * ShaderVariants::WarmUp feeds it one keyword set for each listed variant that has a shader.
 */
#include "engine/render/shading/shader.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/render/gl/gl_program.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(ShaderVariants, Asset);

PropertyBlock& Shader::Globals() {
    return Immortal<PropertyBlock>();
}

KeywordSet& Shader::GlobalKeywords() {
    return Immortal<KeywordSet>();
}

const ShaderProperty* Shader::FindProperty(PropertyId id) const {
    const auto property = std::ranges::find(m_properties, id, &ShaderProperty::id);
    return property != m_properties.end() ? &*property : nullptr;
}

void Shader::WarmUp(const KeywordSet& keywords) const {
    gl::CompileAllPasses(*this, keywords);
}

bool Shader::IsSupported() const {
    return gl::CompileAllPasses(*this, {});
}

void ShaderVariants::Describe(Type<ShaderVariants>& type) {
    type.Field("variants", &ShaderVariants::m_variants);
}

void ShaderVariants::Variant::Describe(Type<Variant>& type) {
    type.Field("shader", &Variant::shader).Field("keywords", &Variant::keywords);
}

void ShaderVariants::WarmUp() const {
    for (const Variant& variant : m_variants) {
        // A fresh set for each variant keeps the keywords of one from leaking into the next.
        KeywordSet keywords;
        for (const std::string& keyword : variant.keywords) {
            keywords.Set(keyword, true);
        }
        // An entry without a shader is passed over, and the variants after it still warm up.
        if (variant.shader) {
            variant.shader->WarmUp(keywords);
        }
    }
}

}  // namespace engine
