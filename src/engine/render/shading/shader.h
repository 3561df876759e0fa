#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/shading/gpu_slot.h"
#include "engine/render/shading/property_block.h"
#include "engine/render/shading/render_state.h"

namespace engine {

enum class PropertyKind { Float, Color, Vector, Texture };

struct ShaderProperty {
    PropertyId id;
    PropertyKind kind = PropertyKind::Float;
    /// What is sampled while a texture property has no texture.
    Shared<Texture> stand_in;
};

struct ShaderPass {
    static void Describe(Type<ShaderPass>& type);

    /// The names of the two GLSL functions.
    std::string vertex = "Vertex";
    std::string fragment = "Fragment";
    RenderState state;
};

/// A `.shader` file (docs/rendering.md). Its name is the one that it declares, such as "Custom/Common/Color".
class Shader final : public Asset {
public:
    /// Raises FormatError, naming `location`. The GLSL is only compiled when it is first drawn with.
    static Shared<Shader> Parse(std::string_view file, const std::string& location);

    /// The shader of that name that was loaded last and is still alive, else the built-in one, else none.
    static Shared<Shader> Find(std::string_view name);

    /// Values for every uniform that a material leaves open, and keywords that are on for all materials.
    static PropertyBlock& Globals();
    static KeywordSet& GlobalKeywords();

    /// Null for a property that the shader does not declare.
    const ShaderProperty* FindProperty(PropertyId id) const;
    const std::vector<ShaderProperty>& Properties() const { return m_properties; }
    const PropertyBlock& Defaults() const { return m_defaults; }
    const std::vector<PropertyId>& Keywords() const { return m_keywords; }
    const std::vector<ShaderPass>& Passes() const { return m_passes; }
    int Queue() const { return m_queue; }
    /// The GLSL with its includes filled in.
    const std::string& Code() const { return m_code; }

    /// Compiles every pass ahead of its first use, if there is a display.
    void WarmUp(const KeywordSet& keywords = {}) const;
    /// Warms the shader up; false when it does not compile. True without a display.
    bool IsSupported() const;

    GpuSlot& Gpu() const { return m_gpu; }

private:
    friend class ShaderParser;

    std::vector<ShaderProperty> m_properties;
    PropertyBlock m_defaults;
    std::vector<PropertyId> m_keywords;
    std::vector<ShaderPass> m_passes;
    int m_queue = RenderQueue::kOpaque;
    std::string m_code;
    mutable GpuSlot m_gpu;
};

/// A data asset that lists shader variants which are worth compiling while the game loads.
class ShaderVariants final : public Asset {
public:
    static void Describe(Type<ShaderVariants>& type);

    void WarmUp() const;

private:
    struct Variant {
        static void Describe(Type<Variant>& type);

        Shared<Shader> shader;
        std::vector<std::string> keywords;
    };

    std::vector<Variant> m_variants;
};

}  // namespace engine
