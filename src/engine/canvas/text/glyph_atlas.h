#pragma once

#include <map>

#include "engine/base/event.h"
#include "engine/canvas/text/font.h"
#include "engine/math/shapes.h"
#include "engine/render/shading/texture.h"

namespace engine {

/// The one texture into which the glyphs of all fonts and sizes are drawn on demand, so that any labels can
/// share a draw call. Its texture is made on first use, and the engine's shut-down lets it go with the
/// glyphs, so that the engine starts again on an empty atlas of the first size. Internal to the canvas.
class GlyphAtlas {
public:
    /// Larger glyphs are drawn at this size and magnified.
    static constexpr int kLargestPixelSize = 192;

    struct Entry {
        /// In pixels from the pen. Empty for a glyph that draws nothing.
        Rect area;
        Rect uv;
    };

    static GlyphAtlas& Instance();

    const Shared<ImageTexture>& GetTexture();
    /// Null when there is no room left.
    const Entry* Find(const Font::Glyph& glyph, int pixel_size, FontStyle style);

    /// Starts afresh on a new texture, which may be larger. Meshes that hold the old one stay right. It
    /// refuses while more glyphs are in use than the largest texture holds, which would never end.
    bool Renew();
    Event<>& Renewed() { return m_renewed; }

    /// Lets the texture and the glyphs go, and forgets how soon it last filled up.
    void Release();

private:
    struct Key {
        int font = 0;
        unsigned index = 0;
        int pixel_size = 0;
        FontStyle style = FontStyle::Normal;

        friend auto operator<=>(const Key&, const Key&) = default;
    };

    /// A row of glyphs of about one height, filled from the left.
    struct Shelf {
        int y = 0;
        int height = 0;
        int used_width = 0;
    };

    void Reset(int side);
    std::optional<glm::ivec2> Reserve(glm::ivec2 size);
    std::optional<Entry> Store(const GlyphBitmap& bitmap);

    Shared<ImageTexture> m_texture;
    std::map<Key, Entry> m_entries;
    std::vector<Shelf> m_shelves;
    std::optional<int> m_renewal_frame;
    Event<> m_renewed;
};

}  // namespace engine
