/*
 * Turns the text of a shader file into a Shader and keeps the list by which shaders are found by
 * name. Parse splits the file at the separator, and ShaderParser then reads the JSON header before
 * it appends any GLSL, so that the uniforms declared by the header stand ahead of the code that
 * uses them. AppendCode and Include call each other to fill in nested includes, and `#line`
 * directives keep line numbers true to each source. A shader enters the list only once it has
 * parsed completely, and Find relies on the order of that list.
 */
#include <algorithm>

#include "engine/assets/built_in.h"
#include "engine/assets/json.h"
#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/text/text.h"
#include "engine/render/shading/shader.h"
#include "engine/render/shading/texture.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

// Starts with the line break that ends the header, so dashes on the very first line of a file do
// not count as a separator.
constexpr std::string_view kSeparator = "\n---";
constexpr std::string_view kInclude = "#include";
constexpr std::string_view kIncludeFolder = "shaders/include/";
constexpr std::size_t kMaxKeywords = 16;
constexpr int kMaxQueue = 5000;

// Handles do not keep a shader alive, so an entry can go empty and has to be tested before use.
std::vector<Handle<Shader>>& LoadedShaders() {
    return Immortal<std::vector<Handle<Shader>>>();
}

// The built-in shaders are loaded when this is first constructed, and the shared references then
// keep them alive.
struct BuiltInShaders {
    std::vector<Shared<Shader>> all = BuiltIn::GetBundle().LoadAll<Shader>();
};

int ReadQueue(const Authored& value) {
    static const Enumerator kQueues[] = {{"Background", RenderQueue::kBackground},
                                         {"Opaque", RenderQueue::kOpaque},
                                         {"Cutout", RenderQueue::kCutout},
                                         {"Transparent", RenderQueue::kTransparent},
                                         {"Overlay", RenderQueue::kOverlay}};
    // Takes either one of the names above or a plain integer from 0 to kMaxQueue.
    return value.IsText() ? value.AsEnumerator(kQueues) : static_cast<int>(value.AsInteger(0, kMaxQueue));
}

Shared<Texture> ReadStandIn(const Authored& value) {
    // Compares with the names that the plain textures were given when they were made, so renaming
    // one of those changes what a header may say.
    for (const Shared<Texture>& texture : {Texture::White(), Texture::Black(), Texture::Clear()}) {
        if (texture->Name() == value.AsText()) {
            return texture;
        }
    }
    value.Fail(R"(expected "white", "black" or "clear")");
}

}  // namespace

class ShaderParser {
public:
    ShaderParser(Shader& shader, const Authored& header) : m_shader(shader), m_header(header) {}

    void ReadHeader() {
        m_shader.SetName(m_header["name"].AsText());
        for (const std::string& key : m_header.Keys()) {
            const Authored value = m_header[key];
            if (key == "properties") {
                for (const std::string& name : value.Keys()) {
                    ReadProperty(name, value[name]);
                }
            } else if (key == "keywords") {
                ReadKeywords(value);
            } else if (key == "queue") {
                m_shader.m_queue = ReadQueue(value);
            } else if (key == "passes") {
                m_shader.m_passes = ReadAs<std::vector<ShaderPass>>(value);
            } else if (key != "name") {
                // Rejecting unknown keys makes a misspelt field an error instead of a setting that
                // is silently ignored.
                value.Fail("a shader has no such field");
            }
        }
        // A header without passes still gets one, with the default function names and render
        // state, so a parsed shader has at least one pass.
        if (m_shader.m_passes.empty()) {
            m_shader.m_passes.emplace_back();
        }
    }

    void AppendCode(std::string_view code) {
        int line_number = 0;
        for (const std::string& line : Split(code, "\n")) {
            ++line_number;
            if (const std::string_view text = Trim(line); text.starts_with(kInclude)) {
                // What follows the directive loses its blanks and quotes: `#include "light.glsl"`
                // asks for light.glsl in the include folder.
                Include(ReplaceAll(Trim(text.substr(kInclude.size())), "\"", ""));
                m_shader.m_code += Format("#line {0}\n", line_number + 1);
            } else {
                m_shader.m_code += line + '\n';
            }
        }
    }

    /// Each file counts once, which also ends circles.
    void Include(const std::string& name) {
        if (std::ranges::find(m_included, name) != m_included.end()) {
            return;
        }
        // The name is noted before the file is read, because AppendCode may come back here for the
        // same file while it is still being filled in.
        m_included.push_back(name);
        const std::optional<Bytes> file = BuiltIn::GetBundle().ReadEntry(std::string(kIncludeFolder) + name);
        if (!file) {
            m_header.Fail(Format("there is no include file \"{0}\"", name));
        }
        m_shader.m_code += "#line 1\n";
        AppendCode(AsText(*file));
    }

private:
    void ReadKeywords(const Authored& value) {
        for (const Authored& keyword : value.Items()) {
            m_shader.m_keywords.emplace_back(keyword.AsText());
        }
        // Checked once all are added: 16 keywords pass, 17 fail.
        if (m_shader.m_keywords.size() > kMaxKeywords) {
            value.Fail(Format("a shader can have {0} keywords", kMaxKeywords));
        }
    }

    void ReadProperty(const std::string& name, const Authored& value) {
        PropertyBlock& defaults = m_shader.m_defaults;
        // The first match decides, so a record with both "color" and "vector" becomes a color.
        if (value.IsNumber()) {
            Declare({.id = name, .kind = PropertyKind::Float}, "float");
            defaults.SetFloat(name, ReadAs<float>(value));
        } else if (const auto color = value.Find("color")) {
            Declare({.id = name, .kind = PropertyKind::Color}, "vec4");
            defaults.SetColor(name, ReadAs<Color>(*color));
        } else if (const auto vector = value.Find("vector")) {
            Declare({.id = name, .kind = PropertyKind::Vector}, "vec4");
            defaults.SetVector(name, ReadAs<Vector4>(*vector));
        } else if (const auto texture = value.Find("texture")) {
            Declare({.id = name, .kind = PropertyKind::Texture, .stand_in = ReadStandIn(*texture)},
                    "sampler2D");
            // One texture entry declares two properties: "_Main" also yields a vec4 "_Main_ST"
            // that starts as (1, 1, 0, 0).
            Declare({.id = name + "_ST", .kind = PropertyKind::Vector}, "vec4");
            defaults.SetVector(name + "_ST", {1, 1, 0, 0});
        } else {
            value.Fail(R"(expected a number, or a record with "color", "vector" or "texture")");
        }
    }

    void Declare(ShaderProperty property, std::string_view glsl_type) {
        // The uniform is written first because the next line moves the property away.
        m_shader.m_code += Format("uniform {0} {1};\n", glsl_type, property.id.Name());
        m_shader.m_properties.push_back(std::move(property));
    }

    Shader& m_shader;
    // Only a reference, so the header must outlive the parser.
    const Authored& m_header;
    std::vector<std::string> m_included;
};

void StencilState::Describe(Type<StencilState>& type) {
    type.Field("test", &StencilState::test)
        .Field("reference", &StencilState::reference)
        .Field("onPass", &StencilState::on_pass);
}

void ShaderPass::Describe(Type<ShaderPass>& type) {
    // Exposes a member of the nested RenderState as if it were a field of the pass itself, so the
    // header needs no "state" record around it.
    const auto state = [&type]<class V>(std::string_view name, V RenderState::* member) {
        type.Property(
            name, [member](ShaderPass& pass) { return pass.state.*member; },
            [member](ShaderPass& pass, V value) { pass.state.*member = value; });
    };
    type.Field("vertex", &ShaderPass::vertex).Field("fragment", &ShaderPass::fragment);
    state("blend", &RenderState::blend);
    state("cull", &RenderState::cull);
    state("depthTest", &RenderState::depth_test);
    state("depthWrite", &RenderState::depth_write);
    state("depthBias", &RenderState::depth_bias);
    state("colorWrite", &RenderState::color_write);
    state("stencil", &RenderState::stencil);
}

Shared<Shader> Shader::Parse(std::string_view file, const std::string& location) {
    const std::size_t separator = file.find(kSeparator);
    if (separator == std::string_view::npos) {
        throw FormatError("{0}: a line \"---\" must stand between the header and the code", location);
    }
    const JsonDocument document(file.substr(0, separator), location);
    const Authored header = document.Root();
    const auto shader = MakeShared<Shader>();
    ShaderParser parser(*shader, header);
    parser.ReadHeader();
    parser.Include("engine.glsl");
    // Blank lines in place of the header make the compiler's line numbers those of the file.
    const auto header_lines = std::ranges::count(file.substr(0, separator + 1), '\n');
    shader->m_code += "#line 1\n";
    parser.AppendCode(std::string(header_lines, '\n').append(file.substr(separator + kSeparator.size())));

    // Dropping dead entries here keeps the list from growing when shaders are loaded again and
    // again.
    std::erase_if(LoadedShaders(), [](const Handle<Shader>& loaded) { return !loaded; });
    LoadedShaders().emplace_back(shader.get());
    return shader;
}

Shared<Shader> Shader::Find(std::string_view name) {
    // Comes before the search so that the built-in shaders are loaded by then.
    const auto& built_in = Immortal<BuiltInShaders>().all;
    Shared<Shader> found;
    for (const Handle<Shader>& loaded : LoadedShaders()) {
        if (loaded && loaded->Name() == name) {
            const Shared<Shader> shader = ShareOf(*loaded);
            // A later match replaces an earlier one unless it is built in; a built-in shader
            // counts only while nothing else is found. With a custom shader listed before a
            // built-in one of the same name, the custom one stays.
            if (!found || std::ranges::find(built_in, shader) == built_in.end()) {
                found = shader;
            }
        }
    }
    return found;
}

}  // namespace engine
