/*
 * Keeps a canvas label's text and settings, and turns them into measures and a mesh through
 * TextGenerator. Every setter here goes through Change, which drops the cached measures and marks
 * vertices and layout dirty. The mesh is made later in PopulateMesh, which records the atlas
 * texture and the scale it used. A renewed atlas or a different drawing scale marks the vertices
 * dirty again, while a resize drops the cached height.
 */
#include "engine/canvas/text/text.h"

#include "engine/base/numbers.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text/glyph_atlas.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

/// Brings all labels onto the new texture, so that they batch again and the old one is freed.
void DirtyAllLabels() {
    for (const Handle<TextGraphic>& label : Node::FindAllComponents<TextGraphic>()) {
        label->SetVerticesDirty();
    }
}

// The static initialiser runs once, so all labels share a single subscription, made when the first
// of them is meshed.
void FollowAtlas() {
    [[maybe_unused]] static const bool following = [] {
        GlyphAtlas::Instance().Renewed().Add(&DirtyAllLabels);
        return true;
    }();
}

}  // namespace

REGISTER_CLASS(TextGraphic, Graphic);
REGISTER_CLASS(Text, TextGraphic);

void TextGraphic::Describe(Type<TextGraphic>& type) {
    // Reads the member and not GetFont, which would put the default font in place of an unset one.
    const auto own_font = [](TextGraphic& label) { return label.m_settings.font; };
    type.Field("text", &TextGraphic::m_text)
        .Property("font", own_font, &TextGraphic::SetFont)
        .Property("fontSize", &TextGraphic::FontSize, &TextGraphic::SetFontSize, Scripted("FontSize"))
        .Property("fontStyle", &TextGraphic::GetFontStyle, &TextGraphic::SetFontStyle, Scripted("FontStyle"))
        .Property("lineSpacing", &TextGraphic::LineSpacing, &TextGraphic::SetLineSpacing,
                  Scripted("LineSpacing"))
        .Property("alignment", &TextGraphic::GetAlignment, &TextGraphic::SetAlignment, Scripted("Alignment"))
        .Property("richText", &TextGraphic::IsRichText, &TextGraphic::SetRichText, Scripted("IsRichText"))
        .Property("wrap", &TextGraphic::Wraps, &TextGraphic::SetWraps, Scripted("Wraps"))
        .Property("truncate", &TextGraphic::Truncates, &TextGraphic::SetTruncates, Scripted("Truncates"))
        .Method("SetText", &TextGraphic::SetText)
        .Method("SetFontSize", &TextGraphic::SetFontSize)
        .Method("SetAlignment", &TextGraphic::SetAlignment);
}

// Both arguments must have the same type V, hence the cast in SetFontSize. An equal value changes
// nothing and so costs no new mesh or layout.
template <class V>
void TextGraphic::Change(V& field, V value) {
    if (field != value) {
        field = std::move(value);
        m_preferred_width.reset();
        m_preferred_height.reset();
        SetVerticesDirty();
        SetLayoutDirty();
    }
}

void TextGraphic::SetText(std::string text) {
    Change(m_text, std::move(text));
}

const Shared<Font>& TextGraphic::GetFont() const {
    return m_settings.font ? m_settings.font : Font::Default();
}

void TextGraphic::SetFont(Shared<Font> font) {
    Change(m_settings.font, std::move(font));
}

int TextGraphic::FontSize() const {
    return Truncate(m_settings.size);
}

void TextGraphic::SetFontSize(int size) {
    Change(m_settings.size, static_cast<float>(size));
}

void TextGraphic::SetFontStyle(FontStyle style) {
    Change(m_settings.style, style);
}

void TextGraphic::SetLineSpacing(float spacing) {
    Change(m_settings.line_spacing, spacing);
}

void TextGraphic::SetAlignment(Alignment alignment) {
    Change(m_settings.alignment, alignment);
}

void TextGraphic::SetRichText(bool rich) {
    Change(m_settings.rich_text, rich);
}

void TextGraphic::SetWraps(bool wraps) {
    Change(m_settings.wrap, wraps);
}

void TextGraphic::SetTruncates(bool truncates) {
    Change(m_settings.truncate, truncates);
}

// The colour, box and scale held in m_settings are replaced in this copy, so generators must be
// given the copy and not the member. Without a canvas, one unit counts as one pixel.
TextSettings TextGraphic::Settings() const {
    const Handle<Canvas> canvas = GetCanvas();
    TextSettings settings = m_settings;
    settings.color = GetColor();
    settings.box = GetRectTransform().GetRect();
    settings.pixels_per_unit = canvas ? canvas->ScaleFactor() : 1;
    return settings;
}

float TextGraphic::PreferredWidth() const {
    if (!m_preferred_width) {
        m_preferred_width = TextGenerator::PreferredWidth(m_text, Settings());
    }
    return *m_preferred_width;
}

float TextGraphic::PreferredHeight() const {
    if (!m_preferred_height) {
        m_preferred_height = TextGenerator::PreferredHeight(m_text, Settings());
    }
    return *m_preferred_height;
}

LayoutSizes TextGraphic::MeasureLayout(RectAxis axis) {
    return {.preferred = axis == RectAxis::Horizontal ? PreferredWidth() : PreferredHeight()};
}

void TextGraphic::PopulateMesh(MeshBuilder& mesh) {
    // Comes before Generate, which may itself renew the atlas while it looks for glyphs.
    FollowAtlas();
    const TextSettings settings = Settings();
    TextGenerator generator;
    generator.Generate(m_text, settings, mesh);
    m_atlas = generator.GetTexture();
    m_meshed_at_scale = settings.pixels_per_unit;
}

void TextGraphic::WillDrawAtScale(float scale) {
    // Glyphs are fetched for one scale: going from 1 to 2 takes a size of 14 from 14 pixels to 28.
    if (scale != m_meshed_at_scale) {
        SetVerticesDirty();
    }
}

void TextGraphic::DidResize() {
    Graphic::DidResize();
    // Only the height depends on the box, because a narrower one may wrap more lines. The width is
    // measured without wrapping and stays valid.
    m_preferred_height.reset();
}

}  // namespace engine
