/*
 * Builds the meshes of sliced, tiled and filled images, and adds them to the caller's MeshBuilder
 * without keeping anything between calls. Sliced and tiled images share one path: the area is cut
 * into strips along each axis separately, and each pair of a row and a column then becomes a quad.
 * A fill shows a part of one quad instead, either as a smaller quad or as a fan of triangles
 * around the middle.
 */
#include "engine/canvas/graphics/image_shapes.h"

#include "engine/math/scalar.h"
#include "engine/render/sprites/sprite.h"

namespace engine {
namespace {

constexpr float kReferencePixelsPerUnit = 100;
/// Along one axis. Beyond it the tiles grow instead.
constexpr float kMostTiles = 128;
// In canvas units. A strip shorter than this is left out.
constexpr float kSliver = 0.001f;

/// A column or a row of a sliced or tiled image.
struct Strip {
    float start = 0;
    float length = 0;
    float uv_start = 0;
    float uv_length = 0;
    bool is_inner = false;
};

// Returns the low border, the inner tiles and the high border, in that order. With borders of 10,
// a natural inner length of 10 and an area 45 long, the inner 25 is tiled as 10, 10 and 5.
std::vector<Strip> CutStrips(const Rect& area, const Sprite& sprite, int axis, bool tiled) {
    const float length = area.Size()[axis];
    // Components `axis` and `axis + 2` are the borders at the low and the high end of this axis.
    Vector2 border = Vector2(sprite.Border()[axis], sprite.Border()[axis + 2]) * UnitsPerPixel(sprite);
    // Taken before the borders shrink, so a small area does not change the size of a tile.
    const float natural_inner = sprite.GetRect().Size()[axis] * UnitsPerPixel(sprite) - border.x - border.y;
    if (border.x + border.y > length) {
        // Keeps the ratio: borders of 30 and 10 in a length of 20 become 15 and 5, which leaves no
        // inner part.
        border *= length / (border.x + border.y);
    }
    const float inner_start = area.Min()[axis] + border.x;
    const float inner_length = length - border.x - border.y;
    // Without tiling, or when the borders use up the whole sprite, a single tile stretches over
    // the inner part. An inner length of 1280 with natural tiles of 5 gets 128 tiles of 10.
    const float tile =
        tiled && natural_inner > 0 ? std::max(natural_inner, inner_length / kMostTiles) : inner_length;

    const Rect outer_uv = sprite.OuterUv();
    const Rect inner_uv = sprite.InnerUv();
    std::vector<Strip> strips;
    strips.push_back(
        {area.Min()[axis], border.x, outer_uv.Min()[axis], inner_uv.Min()[axis] - outer_uv.Min()[axis]});
    for (float done = 0; done < inner_length - kSliver; done += tile) {
        const float part = std::min(tile, inner_length - done);
        // The last tile is cut off, not squeezed: its share of the texture shrinks with its
        // length.
        strips.push_back(
            {inner_start + done, part, inner_uv.Min()[axis], inner_uv.Size()[axis] * part / tile, true});
    }
    strips.push_back({inner_start + inner_length, border.y, inner_uv.Max()[axis],
                      outer_uv.Max()[axis] - inner_uv.Max()[axis]});
    // Drops the strips of borders that the sprite does not have, which would only add empty quads.
    std::erase_if(strips, [](const Strip& strip) { return strip.length < kSliver; });
    return strips;
}

void AddStrips(MeshBuilder& mesh, const Rect& area, Color32 color, const Sprite& sprite, bool fill_center,
               bool tiled) {
    const std::vector<Strip> columns = CutStrips(area, sprite, 0, tiled);
    for (const Strip& row : CutStrips(area, sprite, 1, tiled)) {
        for (const Strip& column : columns) {
            // Only where an inner row meets an inner column is a quad part of the centre; the rest
            // is the frame.
            if (fill_center || !row.is_inner || !column.is_inner) {
                mesh.AddQuad({column.start, row.start, column.length, row.length}, color,
                             {column.uv_start, row.uv_start, column.uv_length, row.uv_length});
            }
        }
    }
}

// Cuts the area and the texture by the same shares, so the picture is uncovered rather than
// squeezed. An amount of 0.25 from the right gives a size of (0.25, 1) and a start of (0.75, 0).
void AddLinearFill(MeshBuilder& mesh, const Rect& area, Color32 color, const Rect& uv,
                   const ImageFill& fill) {
    const bool horizontal = fill.method == FillMethod::Horizontal;
    const bool reversed = fill.origin == (horizontal ? FillOrigin::Right : FillOrigin::Top);
    const Vector2 size = horizontal ? Vector2(fill.amount, 1) : Vector2(1, fill.amount);
    const Vector2 start = reversed ? Vector2(1) - size : Vector2(0);
    const auto part_of = [&](const Rect& whole) {
        return Rect::FromCorners(whole.Min() + whole.Size() * start,
                                 whole.Min() + whole.Size() * (start + size));
    };
    mesh.AddQuad(part_of(area), color, part_of(uv));
}

/// A fan from the middle, with a spoke at every eighth of a turn so that it reaches into the corners.
void AddRadialFill(MeshBuilder& mesh, const Rect& area, Color32 color, const Rect& uv,
                   const ImageFill& fill) {
    constexpr float kEighth = 0.125f;
    // Relies on the order of FillOrigin: Left is half a turn, Bottom three quarters, which points
    // straight down, and Right and Top follow.
    const float first_turn = 0.5f + static_cast<float>(fill.origin) * 0.25f;
    const auto add_spoke = [&](float turn) {
        const float angle = 2 * kPi * (first_turn + (fill.clockwise ? -turn : turn));
        const Vector2 direction(std::cos(angle), std::sin(angle));
        // Moves the point from the circle out to the square from -1 to 1, so an eighth of a turn
        // lands on the corner (1, 1).
        const Vector2 on_edge = direction / std::max(std::abs(direction.x), std::abs(direction.y));
        mesh.AddVertex(VertexAt(area, color, uv, (on_edge + 1.0f) * 0.5f));
    };

    // The mesh may already hold vertices, so the fan counts from here.
    const int middle = mesh.VertexCount();
    mesh.AddVertex(VertexAt(area, color, uv, Vector2(0.5f)));
    add_spoke(0);
    for (float turn = 0; turn < fill.amount; turn += kEighth) {
        // An amount of 0.3 puts spokes at 0, 0.125, 0.25 and 0.3, which makes three triangles.
        add_spoke(std::min(turn + kEighth, fill.amount));
        mesh.AddTriangle(middle, mesh.VertexCount() - 2, mesh.VertexCount() - 1);
    }
}

}  // namespace

float UnitsPerPixel(const Sprite& sprite) {
    return sprite.PixelsPerUnit() > 0 ? kReferencePixelsPerUnit / sprite.PixelsPerUnit() : 1;
}

void AddSliced(MeshBuilder& mesh, const Rect& area, Color32 color, const Sprite& sprite, bool fill_center) {
    AddStrips(mesh, area, color, sprite, fill_center, false);
}

void AddTiled(MeshBuilder& mesh, const Rect& area, Color32 color, const Sprite& sprite, bool fill_center) {
    AddStrips(mesh, area, color, sprite, fill_center, true);
}

void AddFilled(MeshBuilder& mesh, const Rect& area, Color32 color, const Rect& uv, const ImageFill& fill) {
    // A full image needs no fan, and an amount of 0 or less adds nothing.
    if (fill.amount >= 1) {
        mesh.AddQuad(area, color, uv);
    } else if (fill.amount > 0 && fill.method == FillMethod::Radial) {
        AddRadialFill(mesh, area, color, uv, fill);
    } else if (fill.amount > 0) {
        AddLinearFill(mesh, area, color, uv, fill);
    }
}

}  // namespace engine
