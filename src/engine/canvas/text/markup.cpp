/*
 * Turns a text with tags into one StyledUnit for each 16-bit unit, so that an index into the
 * result is also an index into the UTF-16 text. FindTags collects what ParseTag accepts, and
 * DropUnpaired keeps the quads and the matched pairs. ReadMarkup then walks the tags in order,
 * styles the text between them by what StyleTracker holds open, and hides the tags themselves.
 * Brackets that form no accepted tag stay visible as characters.
 */
#include "engine/canvas/text/markup.h"

#include <algorithm>
#include <array>

#include "engine/base/numbers.h"
#include "engine/base/text/text.h"

namespace engine {
namespace {

// The first four must stay in the order of kPairedNames, because ParseTag casts a position there
// to a kind and the stacks of open tags are indexed by it. Quad has no closing form and so no
// stack.
enum class TagKind { Bold, Italic, Color, Size, Quad };
constexpr std::size_t kPairedKindCount = 4;
constexpr std::array<std::string_view, kPairedKindCount> kPairedNames{"b", "i", "color", "size"};

struct Tag {
    TagKind kind = TagKind::Bold;
    bool closes = false;
    Color color;
    float size = 0;
    /// In 16-bit units, with both brackets.
    std::size_t start = 0;
    std::size_t length = 0;
    bool is_valid = false;
};

/// For each kind of tag, those that are open, innermost last.
template <class T>
using OpenTags = std::array<std::vector<T*>, kPairedKindCount>;

float CapSize(float size) {
    // A negative size or NaN also fails the comparison and becomes 0.
    return size > 0 ? std::min(size, kMaxFontSize) : 0;
}

std::string_view Unquoted(std::string_view value) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    const bool is_quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return is_quoted ? value.substr(1, value.size() - 2) : value;
}

/// A number, or a percentage of the text's own size.
std::optional<float> ParseSize(std::string_view value, float own_size) {
    const bool is_relative = value.ends_with('%');
    const std::optional<float> number =
        TryParse<float>(value.substr(0, value.size() - (is_relative ? 1 : 0)));
    // With an own size of 20, "150%" gives 30. The cap applies after the percentage is worked out.
    return number ? std::optional(CapSize(is_relative ? *number * own_size / 100 : *number)) : std::nullopt;
}

std::optional<Tag> ParseQuad(std::string_view attributes, float own_size) {
    constexpr std::string_view kSize = "size=";
    // A quad without a size takes the text's own. Other attributes are ignored, the last size
    // given decides, and one that cannot be parsed rejects the whole tag.
    std::optional<float> size = own_size;
    for (const std::string& attribute : SplitAtAny(attributes, " /", EmptyParts::Drop)) {
        if (attribute.starts_with(kSize)) {
            size = ParseSize(Unquoted(std::string_view(attribute).substr(kSize.size())), own_size);
        }
    }
    return size ? std::optional(Tag{.kind = TagKind::Quad, .size = *size}) : std::nullopt;
}

/// From what stands between the brackets, in lower case.
std::optional<Tag> ParseTag(std::string_view body, float own_size) {
    if (constexpr std::string_view kQuad = "quad "; body.starts_with(kQuad)) {
        return ParseQuad(body.substr(kQuad.size()), own_size);
    }
    const bool closes = body.starts_with('/');
    body.remove_prefix(closes ? 1 : 0);
    const std::size_t equals = body.find('=');
    const auto name = std::ranges::find(kPairedNames, body.substr(0, equals));
    if (name == kPairedNames.end()) {
        return std::nullopt;
    }

    const auto kind = static_cast<TagKind>(name - kPairedNames.begin());
    const bool needs_value = !closes && (kind == TagKind::Color || kind == TagKind::Size);
    // A value must be there exactly when the tag needs one, so "<color>", "<b=1>" and "</size=3>"
    // are all rejected.
    if (needs_value != (equals != std::string_view::npos)) {
        return std::nullopt;
    }
    if (!needs_value) {
        return Tag{.kind = kind, .closes = closes};
    }
    const std::string_view value = Unquoted(body.substr(equals + 1));
    if (kind == TagKind::Color) {
        const std::optional<Color> color = ParseColor(value);
        return color ? std::optional(Tag{.kind = kind, .color = *color}) : std::nullopt;
    }
    const std::optional<float> size = ParseSize(value, own_size);
    return size ? std::optional(Tag{.kind = kind, .size = *size}) : std::nullopt;
}

void DropUnpaired(std::vector<Tag>& tags) {
    // Holds pointers into the vector of tags, which must not grow or shrink until the loop is
    // done.
    OpenTags<Tag> open;
    for (Tag& tag : tags) {
        if (tag.kind == TagKind::Quad) {
            tag.is_valid = true;
            continue;
        }
        // Each kind is matched by itself, so "<b><i></b></i>" keeps all four tags. In
        // "<b>x<b>y</b>" the closing tag takes the inner opening one, and the outer is dropped.
        std::vector<Tag*>& same_kind = open[static_cast<std::size_t>(tag.kind)];
        if (!tag.closes) {
            same_kind.push_back(&tag);
        } else if (!same_kind.empty()) {
            tag.is_valid = true;
            same_kind.back()->is_valid = true;
            same_kind.pop_back();
        }
    }
    std::erase_if(tags, [](const Tag& tag) { return !tag.is_valid; });
}

std::vector<Tag> FindTags(std::u16string_view text, float own_size) {
    std::vector<Tag> tags;
    for (std::size_t start = text.find(u'<'); start != text.npos; start = text.find(u'<', start + 1)) {
        const std::size_t end = text.find_first_of(u"<>", start + 1);
        // When another '<' comes first, this one opens no tag, and the loop goes on to the next.
        // Accepted tags therefore never overlap and stand in text order.
        if (end == text.npos || text[end] != u'>') {
            continue;
        }
        if (std::optional<Tag> tag =
                ParseTag(ToLower(ToUtf8(text.substr(start + 1, end - start - 1))), own_size)) {
            tag->start = start;
            // Measured in the UTF-16 text, since the converted body can differ in length.
            tag->length = end + 1 - start;
            tags.push_back(*tag);
        }
    }
    DropUnpaired(tags);
    return tags;
}

/// Follows the tags of a text from left to right.
class StyleTracker {
public:
    explicit StyleTracker(const TextSettings& settings) : m_settings(settings) {}

    void Pass(const Tag& tag) {
        if (tag.kind == TagKind::Quad) {
            return;
        }
        std::vector<const Tag*>& same_kind = m_open[static_cast<std::size_t>(tag.kind)];
        if (tag.closes) {
            // Needs an open tag of the same kind, which DropUnpaired guarantees. The stacks point
            // into the caller's tags, which must outlive the tracker.
            same_kind.pop_back();
        } else {
            same_kind.push_back(&tag);
        }
    }

    StyledUnit Current() const {
        const Tag* size = Innermost(TagKind::Size);
        const Tag* color = Innermost(TagKind::Color);
        const bool bold = IsBold(m_settings.style) || Innermost(TagKind::Bold);
        const bool italic = IsItalic(m_settings.style) || Innermost(TagKind::Italic);
        const FontStyle upright = bold ? FontStyle::Bold : FontStyle::Normal;
        const FontStyle slanted = bold ? FontStyle::BoldItalic : FontStyle::Italic;
        // A coloured run fades with its label.
        const Color fade{1, 1, 1, m_settings.color.a};
        return {.size = size ? size->size : CapSize(m_settings.size),
                .style = italic ? slanted : upright,
                .color = ToColor32(color ? color->color * fade : m_settings.color)};
    }

private:
    const Tag* Innermost(TagKind kind) const {
        const std::vector<const Tag*>& same_kind = m_open[static_cast<std::size_t>(kind)];
        return same_kind.empty() ? nullptr : same_kind.back();
    }

    const TextSettings& m_settings;
    OpenTags<const Tag> m_open;
};

void AddCharacters(std::u16string_view text, StyledUnit style, std::vector<StyledUnit>& units) {
    constexpr char32_t kSurrogateMask = 0xFC00;
    constexpr char32_t kHighSurrogate = 0xD800;
    constexpr char32_t kLowSurrogate = 0xDC00;
    for (const char32_t unit : text) {
        StyledUnit* previous = units.empty() ? nullptr : &units.back();
        const bool completes_pair = (unit & kSurrogateMask) == kLowSurrogate && previous &&
                                    (previous->code_point & ~char32_t{0x3FF}) == kHighSurrogate;
        if (completes_pair) {
            // The first half already stands in the result and now takes the whole character, while
            // the second is hidden to keep the count. D83D and DE00 give 0x10000 + 0xF400 + 0x200
            // = 0x1F600. A half without its partner stays a character of its own.
            previous->code_point =
                0x10000 + ((previous->code_point - kHighSurrogate) << 10) + (unit - kLowSurrogate);
        }
        style.kind = completes_pair ? StyledUnit::Kind::Hidden : StyledUnit::Kind::Character;
        style.code_point = unit;
        units.push_back(style);
    }
}

}  // namespace

std::vector<StyledUnit> ReadMarkup(std::string_view text, const TextSettings& settings) {
    const std::u16string converted = ToUtf16(text);
    const std::u16string_view whole = converted;
    const std::vector<Tag> tags =
        settings.rich_text ? FindTags(whole, CapSize(settings.size)) : std::vector<Tag>();

    std::vector<StyledUnit> units;
    units.reserve(whole.size());
    StyleTracker tracker(settings);
    for (const Tag& tag : tags) {
        // The number of units made so far doubles as the reading position, which holds because
        // each step adds as many units as it consumes.
        AddCharacters(whole.substr(units.size(), tag.start - units.size()), tracker.Current(), units);
        units.insert(units.end(), tag.length, {.kind = StyledUnit::Kind::Hidden});
        if (tag.kind == TagKind::Quad) {
            // The first unit of the quad stands for the whole tag, and its remaining units stay
            // hidden.
            units[tag.start] = {.kind = StyledUnit::Kind::Placeholder, .size = tag.size};
        }
        // Only now, so that the text before the tag was still added in the old style.
        tracker.Pass(tag);
    }
    AddCharacters(whole.substr(units.size()), tracker.Current(), units);
    return units;
}

}  // namespace engine
