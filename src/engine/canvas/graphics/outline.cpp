#include "engine/canvas/graphics/outline.h"

#include <array>
#include <optional>

#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

/// In the order in which the copies are laid over each other; the default canvas shader keeps it.
constexpr std::array kSides{Vector2(1, 1), Vector2(1, -1), Vector2(-1, 1), Vector2(-1, -1)};
/// In uv3.x: the default canvas shader draws the vertex's quad as the copies of one glyph around it.
constexpr float kOutlineMark = 1;

/// A quad that lies upright in the graphic's space with its texture upright on it, as a glyph's does.
struct GlyphQuad {
    std::uint32_t first = 0;
    Vector2 min;
    Vector2 max;
    /// The texture's coordinates at `min` and at `max`.
    Vector2 uv_at_min;
    Vector2 uv_at_max;
};

/// The quad of the six indices from `first`, when they are the two triangles that MeshBuilder::AddQuad makes,
/// over four corners that are upright and carry one alpha and an upright texture that is not flat.
std::optional<GlyphQuad> GlyphQuadAt(const MeshBuilder& mesh, std::size_t first) {
    const std::span<const std::uint32_t> indices = mesh.Indices().subspan(first, 6);
    const std::uint32_t corner = indices[0];
    const std::array expected{corner, corner + 1, corner + 2, corner + 2, corner + 3, corner};
    if (!std::ranges::equal(indices, expected)) {
        return std::nullopt;
    }
    const std::span<const Vertex> corners = mesh.Vertices().subspan(corner, 4);
    GlyphQuad quad{.first = corner, .min = corners[0].position, .max = corners[0].position};
    for (const Vertex& vertex : corners) {
        quad.min = glm::min(quad.min, Vector2(vertex.position));
        quad.max = glm::max(quad.max, Vector2(vertex.position));
    }
    // Each corner on one side of each axis, one corner for each pair of sides, and the texture's coordinate
    // along an axis set by the side alone.
    std::array<bool, 4> seen{};
    std::array<std::optional<float>, 4> uv_at;
    const auto agrees = [](std::optional<float>& known, float value) {
        known = known.value_or(value);
        return *known == value;
    };
    for (const Vertex& vertex : corners) {
        const bool is_left = vertex.position.x == quad.min.x;
        const bool is_low = vertex.position.y == quad.min.y;
        const bool on_edges =
            (is_left || vertex.position.x == quad.max.x) && (is_low || vertex.position.y == quad.max.y);
        const int side = (is_left ? 0 : 1) + (is_low ? 0 : 2);
        if (!on_edges || std::exchange(seen[side], true) || vertex.position.z != corners[0].position.z ||
            vertex.color.a != corners[0].color.a || !agrees(uv_at[is_left ? 0 : 1], vertex.uv0.x) ||
            !agrees(uv_at[is_low ? 2 : 3], vertex.uv0.y)) {
            return std::nullopt;
        }
    }
    quad.uv_at_min = {*uv_at[0], *uv_at[2]};
    quad.uv_at_max = {*uv_at[1], *uv_at[3]};
    // The shader tells the copies' places apart by the texture's coordinates alone.
    if (glm::any(glm::equal(quad.uv_at_min, quad.uv_at_max))) {
        return std::nullopt;
    }
    return quad;
}

}  // namespace

REGISTER_CLASS(Outline, MeshEffect);

void Outline::Describe(Type<Outline>& type) {
    type.Field("color", &Outline::m_color).Field("distance", &Outline::m_distance);
}

void Outline::SetColor(Color color) {
    m_color = color;
    SetVerticesDirty();
}

void Outline::SetDistance(Vector2 distance) {
    m_distance = distance;
    SetVerticesDirty();
}

void Outline::ModifyMesh(MeshBuilder& mesh) {
    if (!IsDrawnByShader() || !AddGlyphOutlines(mesh)) {
        AddCopies(mesh);
    }
}

bool Outline::IsDrawnByShader() const {
    // The glyphs' texture is white, so all copies have one colour, and it does not matter that the shader
    // lays the copies of each glyph over each other rather than those of all glyphs side by side.
    const Handle<Graphic> graphic = GetGraphic();
    if (!graphic || !dynamic_cast<const TextGraphic*>(graphic.Get()) ||
        graphic->MaterialForRendering() != Graphic::DefaultMaterial()) {
        return false;
    }
    // An effect after this one would find vertices that mean something else.
    const auto& components = GetNode().Components();
    const auto self = std::ranges::find(components, this, [](const auto& held) { return held.get(); });
    return std::none_of(self + 1, components.end(), [](const auto& held) {
        const auto* effect = dynamic_cast<const MeshEffect*>(held.get());
        return effect && effect->IsActiveAndEnabled();
    });
}

bool Outline::AddGlyphOutlines(MeshBuilder& mesh) const {
    if (mesh.Indices().size() % 6 != 0) {
        return false;
    }
    std::vector<GlyphQuad> quads;
    for (std::size_t i = 0; i < mesh.Indices().size(); i += 6) {
        const std::optional<GlyphQuad> quad = GlyphQuadAt(mesh, i);
        if (!quad) {
            return false;
        }
        quads.push_back(*quad);
    }
    const MeshBuilder original = mesh;
    mesh.Clear();
    const Vector2 reach = glm::abs(m_distance);
    for (const GlyphQuad& quad : quads) {
        // Not 0: the four corners lie apart.
        const Vector2 uv_per_unit = (quad.uv_at_max - quad.uv_at_min) / (quad.max - quad.min);
        std::array<Vertex, 4> grown{};
        for (int i = 0; i < 4; ++i) {
            const Vertex& corner = original.Vertices()[quad.first + i];
            const Vector2 at = corner.position;
            const Vector2 towards = glm::mix(Vector2(-1), Vector2(1), glm::equal(at, quad.max));
            const Vector2 position = at + towards * reach;
            grown[i] = corner;
            grown[i].position = Vector3(position, corner.position.z);
            grown[i].uv0 = quad.uv_at_min + (position - quad.min) * uv_per_unit;
            grown[i].color = ToColor32(m_color * Color{1, 1, 1, ToColor(corner.color).a});
            grown[i].uv2 = m_distance * uv_per_unit;
            grown[i].uv3 = {kOutlineMark, 0};
            grown[i].tangent =
                Vector4(glm::min(quad.uv_at_min, quad.uv_at_max), glm::max(quad.uv_at_min, quad.uv_at_max));
        }
        mesh.AddQuad(grown);
    }
    mesh.Append(original);
    return true;
}

void Outline::AddCopies(MeshBuilder& mesh) const {
    const MeshBuilder original = mesh;
    mesh.Clear();
    for (const Vector2& side : kSides) {
        mesh.Append(original);
        for (Vertex& vertex : mesh.Vertices().last(original.Vertices().size())) {
            vertex.position += Vector3(m_distance * side, 0);
            vertex.color = ToColor32(m_color * Color{1, 1, 1, ToColor(vertex.color).a});
        }
    }
    mesh.Append(original);
}

}  // namespace engine
