#pragma once

#include <string_view>

#include "engine/canvas/graphics/mesh_builder.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/font.h"

namespace engine {

class Texture;
class Typesetter;

/// Sizes are capped here, in markup too.
inline constexpr float kMaxFontSize = 300;

/// How a text is set.
struct TextSettings {
    /// None stands for the default font.
    Shared<Font> font;
    float size = 14;
    FontStyle style = FontStyle::Normal;
    /// In multiples of the line height.
    float line_spacing = 1;
    Alignment alignment = Alignment::UpperLeft;
    bool rich_text = true;
    /// Whether lines break at the box's width.
    bool wrap = true;
    /// Whether lines below the box are left out. The first line always shows.
    bool truncate = false;

    Color color = kWhite;
    Rect box;
    /// How finely the glyphs are drawn. It changes no measure and no line break.
    float pixels_per_unit = 1;
};

/// Measures and meshes any text, with no need for a label, a canvas or a display.
class TextGenerator {
public:
    struct Line {
        /// The index of its first 16-bit unit.
        int first = 0;
        float top = 0;
        float height = 0;
    };

    /// Where a 16-bit unit stands: the pen on the baseline before it, and how far it moves the pen.
    struct Character {
        Vector2 pen;
        float advance = 0;
    };

    /// Of the widest line, when nothing wraps.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    /// Of all lines, at the width of the box.
    static float PreferredHeight(std::string_view text, const TextSettings& settings);

    /// Finds the lines and the characters' places, and makes no mesh.
    void Arrange(std::string_view text, const TextSettings& settings);
    /// Arranges the text and adds four vertices for each of its 16-bit units: top left, top right, bottom
    /// right, bottom left. Those of tags, spaces, line ends and cut lines all lie at the pen. A quad tag's
    /// invisible placeholder is on its first character.
    void Generate(std::string_view text, const TextSettings& settings, MeshBuilder& mesh);

    /// There is always at least one.
    const std::vector<Line>& Lines() const { return m_lines; }
    /// One for each 16-bit unit, and one more for the end of the text: the places of a caret.
    const std::vector<Character>& Characters() const { return m_characters; }
    /// The glyph atlas that the last mesh refers to.
    const Shared<Texture>& GetTexture() const { return m_texture; }

private:
    void Align(const Typesetter& typeset, const TextSettings& settings);

    std::vector<Line> m_lines;
    std::vector<Character> m_characters;
    Shared<Texture> m_texture;
};

}  // namespace engine
