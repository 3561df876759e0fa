/*
 * Opens font files with FreeType and turns characters into glyphs, metrics and coverage bitmaps.
 * The constructor opens a face over the file's bytes, Find maps a code point to a glyph index and
 * caches it, and Rasterize draws such an index at a pixel size. An index has meaning only in its
 * own font, so Rasterize must be called on the font that the Glyph names, which may be the default
 * one.
 */
#include "engine/canvas/text/font.h"

#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "engine/assets/kinds/asset_kind.h"
#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/io/files.h"

namespace engine {
namespace {

/// FreeType counts in 64ths of a pixel, and its matrices in 65,536ths.
constexpr float kSubpixels = 64;
// Shifts x by 0x3600 / 0x10000, about 0.21, of the height: a point 100 above the baseline moves 21
// to the right, and the baseline stays put.
constexpr FT_Matrix kSlant{0x10000, 0x3600, 0, 0x10000};
/// A font file can claim any size for a glyph.
constexpr int kLargestGlyphInSizes = 4;

struct FreeType {
    FreeType() {
        if (FT_Init_FreeType(&library) != 0) {
            throw Error("the font library could not start");
        }
    }

    FT_Library library = nullptr;
};

struct SystemFont {
    SystemFont() { font->SetName("Default"); }

    Shared<Font> font = MakeShared<Font>(ReadFile(TOLVANE_DEFAULT_FONT));
};

Assets LoadFont(LoadContext& context) {
    try {
        return {MakeShared<Font>(context.TakeContent())};
    } catch (const FormatError& error) {
        // FormatError alone becomes a failure of this load; other exceptions pass through.
        context.Fail(error.what());
    }
}

[[maybe_unused]] const bool kRegistered =
    RegisterAssetKind<Font>(".ttf", &LoadFont) && RegisterAssetKind<Font>(".otf", &LoadFont);

bool IsReasonable(const FT_Outline& outline, int pixel_size) {
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    // At 20 pixels the limit is 64 * 20 * 4 = 5120 units, or 80 pixels, for each side of the box.
    const auto limit = static_cast<FT_Pos>(kSubpixels) * pixel_size * kLargestGlyphInSizes;
    return box.xMax - box.xMin <= limit && box.yMax - box.yMin <= limit;
}

GlyphBitmap CopyBitmap(const FT_GlyphSlotRec& slot) {
    GlyphBitmap bitmap{.left = slot.bitmap_left,
                       .bottom = slot.bitmap_top - static_cast<int>(slot.bitmap.rows),
                       .width = static_cast<int>(slot.bitmap.width),
                       .height = static_cast<int>(slot.bitmap.rows)};
    // The rendered rows run from the top down, so they are copied last to first. Rows lie a pitch
    // apart, which may exceed the width.
    for (int row = bitmap.height - 1; row >= 0; --row) {
        const std::uint8_t* pixels = slot.bitmap.buffer + std::ptrdiff_t{row} * slot.bitmap.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), pixels, pixels + bitmap.width);
    }
    return bitmap;
}

}  // namespace

struct Font::Face {
    // This runs before the members are destroyed, so the file's bytes are still there while the
    // face closes.
    ~Face() { FT_Done_Face(face); }

    float InSizes(FT_Long font_units) const { return static_cast<float>(font_units) / face->units_per_EM; }

    /// FreeType reads from it for as long as the face is open.
    Bytes file;
    FT_Face face = nullptr;
    std::unordered_map<char32_t, Glyph> glyphs;
};

const Shared<Font>& Font::Default() {
    return Immortal<SystemFont>().font;
}

Font::Font(Bytes file) : m_face(std::make_unique<Face>()) {
    m_face->file = std::move(file);
    const FT_Error failure = FT_New_Memory_Face(Immortal<FreeType>().library, m_face->file.data(),
                                                static_cast<FT_Long>(m_face->file.size()), 0, &m_face->face);
    // The failure is tested first, since there is no face to ask after one. A zero units_per_EM
    // would have InSizes divide by zero. When this throws, m_face already exists and its
    // destructor closes the face.
    if (failure != 0 || !FT_IS_SCALABLE(m_face->face) || m_face->face->units_per_EM == 0) {
        throw FormatError("this is not a scalable font");
    }
}

Font::~Font() = default;

float Font::Ascent() const {
    return m_face->InSizes(m_face->face->ascender);
}

float Font::LineHeight() const {
    return m_face->InSizes(m_face->face->height);
}

Font::Glyph Font::Find(char32_t code_point) const {
    if (const auto known = m_face->glyphs.find(code_point); known != m_face->glyphs.end()) {
        return known->second;
    }
    const unsigned index = FT_Get_Char_Index(m_face->face, code_point);
    // Index 0 is the missing glyph. The default font does not ask itself again, which ends the
    // recursion.
    if (index == 0 && this != Default().get()) {
        return Default()->Find(code_point);
    }
    FT_Fixed advance = 0;
    // Unscaled advances are in font units, so they do not depend on the pixel size that Rasterize
    // last set.
    FT_Get_Advance(m_face->face, index, FT_LOAD_NO_SCALE, &advance);
    return m_face->glyphs[code_point] = {this, index, m_face->InSizes(advance)};
}

GlyphBitmap Font::Rasterize(unsigned index, int pixel_size, FontStyle style) const {
    FT_Face face = m_face->face;
    // Light hinting only moves outlines up and down, so the unhinted advances still fit.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0 ||
        FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return {};
    }
    FT_Outline& outline = face->glyph->outline;
    if (IsBold(style)) {
        FT_Outline_EmboldenXY(&outline,
                              std::lround(static_cast<float>(pixel_size) * kBoldGrowth * kSubpixels), 0);
    }
    if (IsItalic(style)) {
        FT_Outline_Transform(&outline, &kSlant);
    }
    // Checked after the styling, which can enlarge the outline, and before rendering, which needs
    // a bitmap of that size.
    if (!IsReasonable(outline, pixel_size) || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return {};
    }
    return CopyBitmap(*face->glyph);
}

}  // namespace engine
