/*
 * Packs glyph bitmaps into shelves of one square texture and remembers where each went. On a miss,
 * Find has the font rasterize the glyph, and Store reserves room and writes the pixels. When Find
 * returns null, Renew can make room by starting over, after which glyphs must be looked up again.
 */
#include "engine/canvas/text/glyph_atlas.h"

#include "engine/base/immortal.h"
#include "engine/base/time.h"
#include "engine/scene/frame/frame_loop.h"

namespace engine {
namespace {

constexpr int kFirstSide = 1024;
/// Up to here a full atlas grows. From here on it is first emptied of the glyphs that are no longer shown.
constexpr int kUsualSide = 2048;
constexpr int kLargestSide = 4096;
/// An atlas that is full again within this many frames is too small.
constexpr int kShortLife = 120;

/// Around each glyph, so that filtering neither cuts its edge nor picks up a neighbour.
constexpr int kMargin = 1;
constexpr int kShelfStep = 4;
// White even where nothing is drawn, so that filtering at a glyph's edge blends the alpha and
// leaves the colour white.
constexpr Color32 kBlank{255, 255, 255, 0};

[[maybe_unused]] const bool kReleased =
    AddFrameSystem(Stage::Shutdown, [] { GlyphAtlas::Instance().Release(); });

}  // namespace

GlyphAtlas& GlyphAtlas::Instance() {
    return Immortal<GlyphAtlas>();
}

const Shared<ImageTexture>& GlyphAtlas::GetTexture() {
    if (!m_texture) {
        Reset(kFirstSide);
    }
    return m_texture;
}

void GlyphAtlas::Release() {
    m_texture = nullptr;
    m_entries.clear();
    m_shelves.clear();
    m_renewal_frame.reset();
}

const GlyphAtlas::Entry* GlyphAtlas::Find(const Font::Glyph& glyph, int pixel_size, FontStyle style) {
    const Key key{glyph.font->InstanceId(), glyph.index, pixel_size, style};
    if (const auto known = m_entries.find(key); known != m_entries.end()) {
        // Map entries do not move, so the pointer holds while glyphs are added, until Reset or
        // Release clears the map.
        return &known->second;
    }
    const std::optional<Entry> entry = Store(glyph.font->Rasterize(glyph.index, pixel_size, style));
    return entry ? &(m_entries[key] = *entry) : nullptr;
}

bool GlyphAtlas::Renew() {
    const int side = GetTexture()->Width();
    const bool is_too_small = m_renewal_frame && Time::FrameCount() - *m_renewal_frame < kShortLife;
    if (is_too_small && side == kLargestSide) {
        return false;
    }
    m_renewal_frame = Time::FrameCount();
    // 1024 grows to 2048 at once. 2048 is first emptied at the same size, and grows to 4096 if it
    // fills again within kShortLife frames. Doubling cannot pass 4096, as that case has returned
    // above.
    Reset(is_too_small || side < kUsualSide ? side * 2 : side);
    m_renewed.Raise();
    return true;
}

void GlyphAtlas::Reset(int side) {
    m_texture = MakeShared<ImageTexture>(Picture::Filled(side, side, kBlank));
    m_texture->SetName("Glyphs");
    m_entries.clear();
    m_shelves.clear();
}

std::optional<glm::ivec2> GlyphAtlas::Reserve(glm::ivec2 size) {
    const int side = GetTexture()->Width();
    // Rounding up lets glyphs of nearly equal height share a shelf: heights 17 to 20 all take 20.
    const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : m_shelves) {
        if (shelf.height == height && shelf.used_width + size.x <= side) {
            return glm::ivec2(std::exchange(shelf.used_width, shelf.used_width + size.x), shelf.y);
        }
    }
    const int y = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height;
    if (y + height > side || size.x > side) {
        return std::nullopt;
    }
    m_shelves.push_back({y, height, size.x});
    return glm::ivec2(0, y);
}

std::optional<GlyphAtlas::Entry> GlyphAtlas::Store(const GlyphBitmap& bitmap) {
    // A glyph without pixels gets an empty entry, which Find caches like any other, so it is not
    // rasterized again.
    if (bitmap.coverage.empty()) {
        return Entry();
    }
    const glm::ivec2 size = glm::ivec2(bitmap.width, bitmap.height) + 2 * kMargin;
    const std::optional<glm::ivec2> corner = Reserve(size);
    if (!corner) {
        return std::nullopt;
    }

    std::vector<Color32> pixels(bitmap.coverage.size(), kBlank);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i].a = bitmap.coverage[i];
    }
    m_texture->Write(corner->x + kMargin, corner->y + kMargin, bitmap.width, bitmap.height, pixels);

    // The area includes the margin just as the uv does, so pixels map one to one. With left 2 and
    // width 10 it runs from 1 to 13.
    const glm::ivec2 offset = glm::ivec2(bitmap.left, bitmap.bottom) - kMargin;
    return Entry{
        Rect::FromCorners(offset, offset + size),
        Rect::FromCorners(Vector2(*corner) / m_texture->Size(), Vector2(*corner + size) / m_texture->Size())};
}

}  // namespace engine
