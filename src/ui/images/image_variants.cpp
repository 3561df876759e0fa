/*
 * Provides canvas images and helpers with special click handling or geometry: a mask that passes
 * clicks to what lies beneath it, hit testing by alpha, and effects that rebuild an image's mesh.
 * The mesh effects share one pattern: they accept a simple image with a sprite and exactly four
 * vertices, compute new vertices and swap them in, and otherwise leave the mesh as it came. The
 * two mirroring effects take the quad's edges from common helpers and differ in how many copies of
 * the texture they lay out.
 */
#include "ui/images/image_variants.h"

#include <algorithm>
#include <array>

#include "engine/base/log.h"
#include "engine/canvas/events/event_data.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/math/scalar.h"
#include "engine/render/shading/material.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/slots/slot_prefab_collection.h"
#include "ui/widgets/pointer/pass_through.h"

namespace CSGUI {

REGISTER_CLASS(ImageEx, engine::Image);
REGISTER_CLASS(ImageEmpty, engine::Image);
REGISTER_CLASS(MaskableGraphicWithRayCast, engine::Graphic);
REGISTER_CLASS(ImageMask, engine::Image);
REGISTER_CLASS(UnregularImageHit, engine::Component);
REGISTER_CLASS(ImageCenter, engine::Component);
REGISTER_CLASS(PolygonImage, engine::MeshEffect);
REGISTER_CLASS(MirrorUVImage, engine::MeshEffect);
REGISTER_CLASS(QuadUVImage, engine::MeshEffect);

void ImageEx::Describe(engine::Type<ImageEx>& type) {
    type.Field("_gray", &ImageEx::_gray, engine::Scripted())
        .Field("_grayMat", &ImageEx::_grayMat, engine::Scripted());
}

void ImageEx::SetTextureOffset(const std::string& name, engine::Vector2 offset) {
    const engine::Shared<engine::Material>& material = GetMaterial();
    // A material that lacks the property is left unchanged, without an error.
    if (material && material->HasProperty(name)) {
        material->SetTextureOffset(name, offset);
    }
}

void ImageMask::Describe(engine::Type<ImageMask>& type) {
    type.Field("filterPanel", &ImageMask::filterPanel);
}

void ImageMask::OnPointerClick(engine::EventData& event) {
    // A click handed on may land on another mask. Ignoring it there keeps two overlapping masks
    // from forwarding the same click to each other without end.
    if (PassingEvent::IsActive()) {
        return;
    }
    const engine::Handle<engine::EventSystem> events = engine::EventSystem::Current();
    if (!events) {
        return;
    }
    // This object lives until the method returns, so the loop and the final callback both run
    // under it.
    const PassingEvent passing;
    bool filtered = false;
    // One node can occur in several hits; remembering those already reached gives each a single
    // click.
    std::vector<engine::Handle<engine::Node>> reached;
    // For the hits mask, A, B, A, nodes A and B get one click each and the callback runs. For
    // mask, A, filter panel, B, node A is clicked, the panel ends the loop, B gets nothing and the
    // callback is withheld.
    for (const engine::UiHit& hit : events->RaycastAll(event.position)) {
        if (!hit.node) {
            continue;
        }
        if (filterPanel && hit.node == &filterPanel->GetNode()) {
            filtered = true;
            break;
        }
        if (hit.node == &GetNode() || std::find(reached.begin(), reached.end(), hit.node) != reached.end()) {
            continue;
        }
        reached.push_back(hit.node);
        engine::ExecuteEvent(hit.node, event, engine::EventKind::PointerClick);
    }
    if (!filtered) {
        OnClickMaskCall.CallIfSet();
    }
}

void UnregularImageHit::Describe(engine::Type<UnregularImageHit>& type) {
    type.Field("AlphaThreshold", &UnregularImageHit::AlphaThreshold);
}

void UnregularImageHit::DidWake() {
    if (const engine::Handle<engine::Image> image = GetComponent<engine::Image>()) {
        // The threshold is handed over once, on waking, so a later change to the field does not
        // reach the image by itself.
        image->SetMinimumHitAlpha(AlphaThreshold);
    }
}

void ImageCenter::DidStart() {
    cachRtf = GetComponent<engine::RectTransform>();
}

void ImageCenter::OnPointerUp(engine::EventData&) {
    const engine::Vector3 position = GetTransform().Position();
    engine::Log("==ImageCenter>>>>>({0}, {1}, {2})", position.x, position.y, position.z);
}

namespace {

/// The four vertices of a simple image with a sprite, or none.
std::optional<std::array<engine::Vertex, 4>> SimpleQuad(const engine::MeshEffect& effect,
                                                        const engine::MeshBuilder& mesh) {
    const engine::Handle<engine::Image> image = effect.GetComponent<engine::Image>();
    // Other image types, or a mesh already altered by another effect, need not have one vertex per
    // corner, and the callers read the four as corners.
    if (!image || image->GetImageType() != engine::ImageType::Simple || !image->OverrideSprite() ||
        mesh.VertexCount() != 4) {
        return std::nullopt;
    }
    // The order is bottom left, top left, top right, bottom right, and callers unpack it that way.
    return std::array<engine::Vertex, 4>{mesh.GetVertex(0), mesh.GetVertex(1), mesh.GetVertex(2),
                                         mesh.GetVertex(3)};
}

/// The edges and middles of a simple quad, and the edges of its texture.
struct QuadBounds {
    // The last four are texture coordinates: u at the left and right edges, v at the bottom and
    // top.
    float left, right, bottom, top, mid_x, mid_y, ul, ur, vb, vt;
};

QuadBounds BoundsOf(const std::array<engine::Vertex, 4>& quad) {
    // Two opposite corners are enough because the quad is parallel to the axes. With left 0 and
    // right 100, mid_x is 50.
    const auto& [bl, tl, tr, br] = quad;
    QuadBounds b{};
    b.left = bl.position.x;
    b.right = tr.position.x;
    b.bottom = bl.position.y;
    b.top = tr.position.y;
    b.mid_x = b.right - (b.right - b.left) / 2;
    b.mid_y = b.bottom + (b.top - b.bottom) / 2;
    b.ul = bl.uv0.x;
    b.ur = tr.uv0.x;
    b.vb = bl.uv0.y;
    b.vt = tr.uv0.y;
    return b;
}

engine::Vertex At(const engine::Vertex& from, float x, float y, float u, float v) {
    // Copying the source vertex carries over its colour, depth and other attributes; just the
    // place and the first texture coordinate change.
    engine::Vertex vertex = from;
    vertex.position = {x, y, from.position.z};
    vertex.uv0 = {u, v};
    return vertex;
}

void Replace(engine::MeshBuilder& mesh, std::span<const engine::Vertex> vertices,
             std::span<const int> indices) {
    // The indices count from 0, so the old vertices must be gone before the new ones are added.
    mesh.Clear();
    mesh.AddIndexed(vertices, indices);
}

// Each table lists two triangles per cell, all wound the same way. Neighbouring cells share the
// vertices on their seam: 2 and 3 in the horizontal table, 0 and 3 in the vertical one. In the
// last table, vertex 3 is the centre and belongs to all four cells.
constexpr std::array<int, 12> kHorizontalTriangles{0, 1, 2, 2, 3, 0, 3, 2, 4, 4, 5, 3};
constexpr std::array<int, 12> kVerticalTriangles{0, 1, 2, 2, 3, 0, 4, 0, 3, 3, 5, 4};
constexpr std::array<int, 24> kQuadTriangles{0, 1, 2, 2, 3, 0, 3, 2, 4, 4, 5, 3,
                                             6, 0, 3, 3, 7, 6, 7, 3, 5, 5, 8, 7};

}  // namespace

// Swaps the image's quad for the sprite's own outline mesh, stretched so that the outermost points
// of the outline touch the edges of the rectangle.
void PolygonImage::ModifyMesh(engine::MeshBuilder& mesh) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (!rectTransform) {
        rectTransform = engine::RectTransform::Of(GetNode());
    }
    if (!image) {
        image = GetComponent<engine::Image>();
    }
    constexpr std::size_t kQuadIndices = 6;
    if (!rectTransform || !image || image->GetImageType() != engine::ImageType::Simple ||
        !image->OverrideSprite() || mesh.VertexCount() != 4) {
        return;
    }
    const engine::Sprite& sprite = *image->OverrideSprite();
    // Six indices make two triangles, which is already a plain quad, so a rebuild would gain
    // nothing.
    if (sprite.MeshTriangles().size() == kQuadIndices) {
        return;
    }
    const std::vector<engine::Vector2>& outline = sprite.MeshVertices();
    // The bounds start from a real point, not from zero, so an outline lying wholly to one side of
    // the origin is still measured correctly.
    engine::Vector2 low = outline.front();
    engine::Vector2 high = outline.front();
    for (const engine::Vector2& point : outline) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    const engine::Vector2 centre = (low + high) * 0.5f;
    const engine::Vector2 size = high - low;
    const engine::RectTransform::Corners corners = rectTransform->LocalCorners();
    const engine::Vector3& bottom_left = corners[0];
    const engine::Vector3& top_right = corners[2];
    std::vector<engine::Vertex> vertices;
    vertices.reserve(outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The share runs from 0 to 1 across the outline. If x spans -2 to 6, the centre is 2 and
        // the size 8, so x = 0 gives 0.25, which in a rectangle from -50 to 50 lands at -25.
        const engine::Vector2 share = (outline[i] - centre) / size + 0.5f;
        engine::Vertex vertex;
        vertex.position = {engine::Lerp(bottom_left.x, top_right.x, share.x),
                           engine::Lerp(bottom_left.y, top_right.y, share.y), 0};
        vertex.normal = {};
        // These vertices are built from scratch, so the image's tint has to be written into each.
        vertex.color = engine::ToColor32(image->GetColor());
        vertex.uv0 = sprite.MeshUv()[i];
        vertex.tangent = {};
        vertices.push_back(vertex);
    }
    // The sprite's triangles index its outline points, which is why the loop makes one vertex per
    // point, in the same order.
    Replace(mesh, vertices, sprite.MeshTriangles());
}

void MirrorUVImage::Describe(engine::Type<MirrorUVImage>& type) {
    type.Field("horizontal", &MirrorUVImage::horizontal)
        .Field("reverse", &MirrorUVImage::reverse)
        .Field("uvOffset", &MirrorUVImage::uvOffset);
}

void MirrorUVImage::ModifyMesh(engine::MeshBuilder& mesh) {
    const auto quad = SimpleQuad(*this, mesh);
    if (!quad) {
        return;
    }
    const auto& [bl, tl, tr, br] = *quad;
    const auto [left, right, bottom, top, mid_x, mid_y, ul, ur, vb, vt] = BoundsOf(*quad);
    const float d = uvOffset;
    if (horizontal) {
        // Each half shows the whole texture, meeting at the seam. With u from 0 to 1 and no
        // offset, u runs 0, 1, 0 from left to right, or 1, 0, 1 when reversed.
        const float outer = reverse ? ur : ul;
        const float seam = reverse ? ul - d : ur - d;
        const std::array<engine::Vertex, 6> vertices{
            At(bl, left, bottom, outer, vb), At(tl, left, top, outer, vt),  At(tr, mid_x, top, seam, vt),
            At(br, mid_x, bottom, seam, vb), At(tr, right, top, outer, vt), At(br, right, bottom, outer, vb)};
        Replace(mesh, vertices, kHorizontalTriangles);
    } else {
        // The upper half shows the texture upright and the lower half upside down. With v from 0
        // to 1 and an offset of 0.01, v is 1 at the top, 0.01 in the middle and 1 at the bottom.
        // The reverse flag plays no part in this branch.
        const std::array<engine::Vertex, 6> vertices{
            At(bl, left, mid_y, ul, vb + d), At(tl, left, top, ul, vt),
            At(tr, right, top, ur - d, vt),  At(br, right, mid_y, ur - d, vb + d),
            At(bl, left, bottom, ul, vt),    At(br, right, bottom, ur - d, vt)};
        Replace(mesh, vertices, kVerticalTriangles);
    }
}

void QuadUVImage::Describe(engine::Type<QuadUVImage>& type) {
    type.Field("generated", &QuadUVImage::generated)
        .Field("uvOffsetX", &QuadUVImage::uvOffsetX)
        .Field("uvOffsetY", &QuadUVImage::uvOffsetY);
}

void QuadUVImage::ModifyMesh(engine::MeshBuilder& mesh) {
    // With generated off, the mesh passes through unchanged.
    const auto quad = generated ? SimpleQuad(*this, mesh) : std::nullopt;
    if (!quad) {
        return;
    }
    const auto& [bl, tl, tr, br] = *quad;
    const auto [left, right, bottom, top, mid_x, mid_y, ul, ur, vb, vt] = BoundsOf(*quad);
    const float dx = uvOffsetX;
    const float dy = uvOffsetY;
    // A grid of three by three points mirrors the texture both ways, for a sprite that holds the
    // top left quarter of a symmetrical picture. With coordinates from 0 to 1 and no offsets, all
    // four outer corners get (0, 1) and the centre gets (1, 0). The offsets move the two middle
    // lines inward from the texture's edge.
    const std::array<engine::Vertex, 9> vertices{
        At(bl, left, mid_y, ul, vb + dy), At(tl, left, top, ul, vt),
        At(tl, mid_x, top, ur - dx, vt),  At(tr, mid_x, mid_y, ur - dx, vb + dy),
        At(tr, right, top, ul, vt),       At(br, right, mid_y, ul, vb + dy),
        At(bl, left, bottom, ul, vt),     At(bl, mid_x, bottom, ur - dx, vt),
        At(br, right, bottom, ul, vt)};
    Replace(mesh, vertices, kQuadTriangles);
}

}  // namespace CSGUI
