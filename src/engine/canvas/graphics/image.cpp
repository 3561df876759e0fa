/*
 * Draws a sprite, or a plain coloured quad without one, as a simple, sliced, tiled or filled mesh.
 * The setters mark only what a change can affect, and PopulateMesh later picks the shape from the
 * image type. Layout asks MeasureLayout for a preferred size. AcceptsHit can refine hits by
 * looking up the texture's alpha through the finished mesh.
 */
#include "engine/canvas/graphics/image.h"

#include "engine/math/scalar.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

/// The texture coordinate at a local point; none where the mesh has no triangle.
std::optional<Vector2> UvAt(const MeshBuilder& mesh, Vector2 point) {
    // Lets a point on the edge between two triangles be found despite rounding.
    constexpr float kSlack = 1e-4f;
    for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
        const Vertex& a = mesh.Vertices()[mesh.Indices()[i]];
        const Vertex& b = mesh.Vertices()[mesh.Indices()[i + 1]];
        const Vertex& c = mesh.Vertices()[mesh.Indices()[i + 2]];
        const glm::mat2 sides(Vector2(b.position - a.position), Vector2(c.position - a.position));
        // A triangle without area has no inverse, and it covers no point anyway.
        if (glm::determinant(sides) == 0) {
            continue;
        }
        // The weights tell how far the point lies along each side from a. With a at (0, 0), b at
        // (10, 0) and c at (0, 10), the point (2, 3) gives 0.2 and 0.3; neither is negative and
        // their sum is at most 1, so it is inside. The same weights then blend the texture
        // coordinates.
        const Vector2 weights = glm::inverse(sides) * (point - Vector2(a.position));
        if (weights.x >= -kSlack && weights.y >= -kSlack && weights.x + weights.y <= 1 + kSlack) {
            return a.uv0 + (b.uv0 - a.uv0) * weights.x + (c.uv0 - a.uv0) * weights.y;
        }
    }
    return std::nullopt;
}

}  // namespace

REGISTER_CLASS(Image, Graphic);

// The fill is a property where the rest are fields, so that setting it goes through SetFill and
// its clamp.
void Image::Describe(Type<Image>& type) {
    type.Field("sprite", &Image::m_sprite)
        .Field("overrideSprite", &Image::m_override)
        .Field("imageType", &Image::m_image_type)
        .Field("preserveAspect", &Image::m_preserves_aspect)
        .Field("fillCenter", &Image::m_fills_center)
        .Property("fill", &Image::GetFill, &Image::SetFill)
        .Field("minimumHitAlpha", &Image::m_minimum_hit_alpha)
        .Method("SetSprite", &Image::SetSprite)
        .Method("SetOverrideSprite", &Image::SetOverrideSprite)
        .Method("SetFillAmount", &Image::SetFillAmount);
}

void ImageFill::Describe(Type<ImageFill>& type) {
    type.Field("method", &ImageFill::method)
        .Field("origin", &ImageFill::origin)
        .Field("clockwise", &ImageFill::clockwise)
        .Field("amount", &ImageFill::amount);
}

void Image::SetSprite(Shared<Sprite> sprite) {
    if (sprite != m_sprite) {
        m_sprite = std::move(sprite);
        // Another sprite can change the preferred size, the texture coordinates and the texture,
        // so layout, vertices and material are all marked.
        SetAllDirty();
    }
}

void Image::SetOverrideSprite(Shared<Sprite> sprite) {
    if (sprite != m_override) {
        m_override = std::move(sprite);
        SetAllDirty();
    }
}

void Image::SetImageType(ImageType type) {
    if (std::exchange(m_image_type, type) != type) {
        SetAllDirty();
    }
}

void Image::SetPreservesAspect(bool preserves) {
    if (std::exchange(m_preserves_aspect, preserves) != preserves) {
        // MeasureLayout does not read this flag, so the layout need not be marked.
        SetVerticesDirty();
    }
}

void Image::SetFill(const ImageFill& fill) {
    ImageFill clamped = fill;
    // Not a number, as from a bar with a maximum of 0, counts as empty.
    clamped.amount = fill.amount > 0 ? Clamp01(fill.amount) : 0;
    // Compared after clamping, so going from 1 to 1.5 rebuilds nothing. A stored NaN would differ
    // from itself and cause a rebuild on every call.
    if (std::exchange(m_fill, clamped) != clamped) {
        SetVerticesDirty();
    }
}

void Image::SetFillAmount(float amount) {
    SetFill({m_fill.method, m_fill.origin, m_fill.clockwise, amount});
}

const Shared<Texture>& Image::MainTexture() const {
    return OverrideSprite() ? OverrideSprite()->GetTexture() : Graphic::MainTexture();
}

Vector2 Image::NativeSize() const {
    const Sprite* sprite = OverrideSprite().get();
    return sprite ? sprite->GetRect().Size() * UnitsPerPixel(*sprite) : Vector2(0);
}

void Image::SetNativeSize() {
    if (OverrideSprite()) {
        TakeSize(NativeSize());
    }
}

bool Image::AcceptsHit(Vector2 screen_point, Handle<Camera> camera) const {
    // Without a positive minimum, or with a texture that is not an ImageTexture, the whole
    // rectangle takes hits.
    const Shared<ImageTexture> texture = m_minimum_hit_alpha > 0 ? MainTexture().As<ImageTexture>() : nullptr;
    if (!texture) {
        return true;
    }
    const std::optional<Vector2> point = GetRectTransform().ScreenToLocalPoint(screen_point, camera);
    const std::optional<Vector2> uv = point ? UvAt(GetMesh(), *point) : std::nullopt;
    // A point that no triangle covers is a miss, such as the empty part of a filled image. Only
    // the texture's alpha counts, not the graphic's colour: with a minimum of 0.5, a sample of 0.4
    // misses.
    return uv && ToColor(texture->Sample(*uv)).a >= m_minimum_hit_alpha;
}

LayoutSizes Image::MeasureLayout(RectAxis axis) {
    const int index = IndexOf(axis);
    const Sprite* sprite = OverrideSprite().get();
    // These types stretch or repeat their middle, so they ask only for the two opposite borders.
    // With borders 4, 6, 8 and 10 and one unit per pixel, index 0 gives 4 + 8 = 12 and index 1
    // gives 6 + 10 = 16.
    if (sprite && (m_image_type == ImageType::Sliced || m_image_type == ImageType::Tiled)) {
        return {.preferred =
                    (sprite->Border()[index] + sprite->Border()[index + 2]) * UnitsPerPixel(*sprite)};
    }
    return {.preferred = NativeSize()[index]};
}

Rect Image::DrawnArea() const {
    const RectTransform& rect = GetRectTransform();
    const Vector2 native = NativeSize();
    // A size of 0, as without a sprite, has no aspect to keep and would be divided by below.
    if (!m_preserves_aspect || native.x <= 0 || native.y <= 0) {
        return rect.GetRect();
    }
    const Vector2 room = rect.Size() / native;
    // The smaller ratio makes the whole sprite fit: 100 by 50 in a rectangle of 200 by 200 has
    // room for 2 and 4, so it is drawn at 200 by 100.
    const Vector2 size = native * std::min(room.x, room.y);
    // Local space starts at the pivot, so the pivot also decides where the spare room goes. At 0.5
    // that example spans (-100, -50) to (100, 50).
    return Rect::FromCorners(-size * rect.Pivot(), size * (1.0f - rect.Pivot()));
}

void Image::PopulateMesh(MeshBuilder& mesh) {
    const Sprite* sprite = OverrideSprite().get();
    const Color32 color = ToColor32(GetColor());
    const Rect uv = sprite ? sprite->OuterUv() : kWholeTexture;
    // Tested without asking for a sprite, so a plain coloured bar can fill too. Sliced and tiled
    // images need the sprite's borders and become a simple quad without one. They also cover the
    // full rectangle, so preserving the aspect does not affect them.
    if (m_image_type == ImageType::Filled) {
        AddFilled(mesh, DrawnArea(), color, uv, m_fill);
    } else if (sprite && m_image_type == ImageType::Sliced) {
        AddSliced(mesh, GetRectTransform().GetRect(), color, *sprite, m_fills_center);
    } else if (sprite && m_image_type == ImageType::Tiled) {
        AddTiled(mesh, GetRectTransform().GetRect(), color, *sprite, m_fills_center);
    } else {
        mesh.AddQuad(DrawnArea(), color, uv);
    }
}

}  // namespace engine
