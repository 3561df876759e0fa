/*
 * Turns chat markup into a label with clickable links and inline animated pictures. A new text
 * goes through SetRawText, which colours it inside a chat row, protects its spaces, resolves the
 * links, assigns the pictures and hands the result to the base text. The link and picture steps
 * leave vertex indices behind, and PopulateMesh uses them to place the pictures, box the links and
 * draw the underlines. Clicks are tested against those boxes, so a link answers only once a mesh
 * has been built for its text.
 */
#include "ui/widgets/text/link_image_text.h"

#include <algorithm>
#include <cmath>

#include "engine/base/numbers.h"
#include "engine/base/text/regex.h"
#include "engine/base/text/text.h"
#include "engine/canvas/events/event_data.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text_generator.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/images/sprite_animation.h"
#include "ui/widgets/text/chat_links.h"

namespace CSGUI {

REGISTER_CLASS(LinkImageText, engine::Text);

namespace {

// Group 1 is the shown text and may be empty, group 2 the colour with at least one character,
// group 3 the value, which may be empty but holds no white space. The pattern is built on the
// first call and kept.
const engine::Regex& LinkPattern() {
    static const engine::Regex pattern(R"((?s)<a;(.*?);(.+?);(\S*);/>)");
    return pattern;
}

// Group 1 is the size, such as 24, .5 or 50%. Group 2 is the rest up to the closing slash, with
// its leading space.
const engine::Regex& ImagePattern() {
    static const engine::Regex pattern(R"((?s)<quad size=(\d*\.?\d+%?)(.+?)/>)");
    return pattern;
}

constexpr std::string_view kNoBreakSpace = "\u00a0";
constexpr std::string_view kMiddleDot = "\u00b7";
// A link whose value contains this keeps its colour but gets no boxes, hence no underline and no
// click.
constexpr std::string_view kInert = "notLink";
// A glyph that is one horizontal bar, so it can be stretched into an underline with the font's own
// texture.
constexpr std::string_view kStroke = "\u4e00";
/// The underline's band above the bottom of its box, in font sizes.
constexpr float kUnderlineHeight = 0.2f;

/// Texts that the patterns cannot match without.
constexpr std::string_view kLinkStart = "<a;";
constexpr std::string_view kImageStart = "<quad size=";

// Vertices are counted by UTF-16 units, not by UTF-8 bytes: U+4E00 takes three bytes but is one
// unit, and a character beyond U+FFFF is two.
int Units(std::string_view text) {
    return engine::Utf16Length(text);
}

/// The parts of a picture's attributes between single spaces, empty ones included.
std::vector<std::string_view> AttributesOf(std::string_view attributes) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t space = attributes.find(' ', start);
        // After the last space the length is larger than what is left, and substr cuts it to the
        // end. " ani=smile" gives an empty part and "ani=smile".
        pieces.push_back(attributes.substr(start, space - start));
        if (space == std::string_view::npos) {
            return pieces;
        }
        start = space + 1;
    }
}

engine::Rect Around(engine::Rect box, engine::Vector2 point) {
    const engine::Vector2 min = glm::min(box.Min(), point);
    const engine::Vector2 max = glm::max(box.Max(), point);
    return engine::Rect::FromCorners(min, max);
}

engine::Vector2 PositionOf(const engine::MeshBuilder& mesh, int index) {
    return engine::Vector2(mesh.GetVertex(index).position);
}

}  // namespace

void LinkImageText::Describe(engine::Type<LinkImageText>& type) {
    type.Field("PrefabType", &LinkImageText::PrefabType)
        .Field("ImagePrefab", &LinkImageText::ImagePrefab)
        .Field("ImageAlign", &LinkImageText::ImageAlign)
        .Field("bias", &LinkImageText::bias);
}

void LinkImageText::SetRawText(std::string value) {
    // The stored text is the processed one, so handing rawText back changes nothing and does not
    // wrap it in a second colour tag.
    if (value == m_rawText) {
        return;
    }
    if (engine::Node* parent = GetNode().RawParent()) {
        // The row found for an earlier text is asked for again only once the label has moved.
        bool in_row = _parentCompoment && &_parentCompoment->GetNode() == parent;
        for (auto component = parent->Components().begin();
             !in_row && component != parent->Components().end(); ++component) {
            if (dynamic_cast<const IChatBox*>(component->get())) {
                _parentCompoment = component->get();
                in_row = true;
            }
        }
        if (in_row) {
            if (m_thisName.empty()) {
                m_thisName = parent->Name();
            }
            const bool bright = PrefabType == ChatFullRight || PrefabType == ChatFullMid;
            // Wrapped before the markup is read, so the 15 units of the opening tag are already
            // part of the link and picture indices.
            value = std::string(bright ? "<color=#d7d7d7>" : "<color=#c6b4a6>") + value + "</color>";
        }
    }
    m_rawText = SpaceHand(value);
    std::string output = GetOutputText(m_rawText);
    // Pictures are indexed in the output, not in the raw text, because resolving a link changes
    // the length of what comes before them.
    UpdateQuadImage(output);
    // The base is named because this class's own SetText leads back here and would recurse.
    engine::Text::SetText(std::move(output));
}

// Works on bytes, which is sound in UTF-8: the three characters looked for do not occur inside a
// longer sequence. Spaces within tags stay plain since the picture pattern and the attribute split
// look for plain ones. After an unclosed "<" the rest is copied unchanged.
std::string LinkImageText::SpaceHand(std::string_view input) {
    std::string output;
    output.reserve(input.size() + input.size() / 4);
    bool in_tag = false;
    std::size_t copied = 0;
    for (std::size_t at = 0; at < input.size(); ++at) {
        const char c = input[at];
        if (c == '<') {
            in_tag = true;
        } else if (c == '>') {
            in_tag = false;
        } else if (c == ' ' && !in_tag) {
            output.append(input, copied, at - copied);
            output += kNoBreakSpace;
            copied = at + 1;
        }
    }
    output.append(input, copied);
    return output;
}

std::string LinkImageText::GetOutputText(std::string_view output_text) {
    std::string without_dots;
    std::string_view text = output_text;
    // The dots go before anything is counted, so the indices match the text that is rendered.
    if (engine::Contains(text, kMiddleDot)) {
        without_dots = engine::ReplaceAll(text, kMiddleDot, "");
        text = without_dots;
    }
    // Cleared ahead of the early return, so a text without links does not keep the links of the
    // one before.
    m_HrefInfos.clear();
    if (!engine::Contains(text, kLinkStart)) {
        return std::string(text);
    }
    std::string built;
    built.reserve(text.size());
    // Of what has been built so far: the links' vertex indices count from the start of the text.
    int built_units = 0;
    const auto append = [&](std::string_view part) {
        built += part;
        built_units += Units(part);
    };
    std::size_t next = 0;
    for (const engine::RegexMatch& match : LinkPattern().FindAll(text)) {
        append(text.substr(next, match.position - next));
        const std::string colour(match.groups[2]);
        IChatLinks* links = IChatLinks::Current();
        // With no chat service an alias cannot be resolved and becomes white, while a code that
        // starts with "#" is used as it is.
        const std::string code = links ? links->LinkColorCode(colour)
                                       : (colour.starts_with('#') ? colour : std::string("#ffffffff"));
        append("<color=" + code + ">");
        HrefInfo link;
        // Tag characters count as well. With "Hi " and a 15-unit colour tag in front, the link
        // text Bob starts at 18 * 4 = 72 and ends at 21 * 4 - 1 = 83, the last vertex of its last
        // glyph.
        link.startIndex = built_units * 4;
        link.endIndex = (built_units + Units(match.groups[1])) * 4 - 1;
        link.name = std::string(match.groups[1]);
        link.val = std::string(match.groups[3]);
        link.color = engine::ParseColor(code).value_or(engine::kWhite);
        m_HrefInfos.push_back(std::move(link));
        append(match.groups[1]);
        append("</color>");
        next = match.position + match.Text().size();
    }
    // The tail goes in uncounted, since no link follows that would need the total.
    built.append(text.substr(next));
    return built;
}

// Picture number n uses pool entry n. All pooled nodes are hidden first, and only a picture with
// an ani attribute shows its node again, so images left from a longer text do not linger.
void LinkImageText::UpdateQuadImage(std::string_view rendered) {
    m_ImagesVertexIndex.clear();
    for (const engine::Handle<engine::Image>& image : m_ImagesPool) {
        if (image) {
            image->GetNode().SetActive(false);
        }
    }
    // A label without pictures of its own looks for them below it once a text, not once a picture.
    bool searched = false;
    const std::vector<engine::RegexMatch> matches = engine::Contains(rendered, kImageStart)
                                                        ? ImagePattern().FindAll(rendered)
                                                        : std::vector<engine::RegexMatch>();
    // Units before the picture that was placed last, counted once.
    std::size_t counted_to = 0;
    int units_before = 0;
    for (const engine::RegexMatch& match : matches) {
        units_before += Units(rendered.substr(counted_to, match.position - counted_to));
        counted_to = match.position;
        // The fourth vertex of the tag's first unit: a picture after 5 units gets 23, and its quad
        // is 20 to 23.
        m_ImagesVertexIndex.push_back(units_before * 4 + 3);
        // Destroyed images are dropped first, so that the size compared below counts usable ones.
        std::erase_if(m_ImagesPool, [](const engine::Handle<engine::Image>& image) { return !image; });
        if (m_ImagesPool.empty() && !searched) {
            m_ImagesPool = GetNode().GetComponentsInChildren<engine::Image>(engine::Inactive::Include);
            searched = true;
        }
        // At most one copy is made for each picture. Without a prefab the pool may stay too short,
        // which is why the slot is checked before use.
        if (m_ImagesPool.size() < m_ImagesVertexIndex.size() && ImagePrefab) {
            const engine::Handle<engine::Node> copy = engine::Clone(ImagePrefab->GetNode());
            copy->SetLayer(GetNode().Layer());
            copy->SetParent(&GetNode(), engine::Placement::KeepLocal);
            // The identity pose drops any offset, turn or scale of the prefab; PlaceImages sets
            // the position once there is a mesh.
            copy->GetTransform().SetLocalPose({0, 0, 0}, engine::Quaternion(1, 0, 0, 0), {1, 1, 1});
            m_ImagesPool.push_back(copy->GetComponent<engine::Image>());
        }
        const std::size_t slot = m_ImagesVertexIndex.size() - 1;
        for (const std::string_view piece : AttributesOf(match.groups[2])) {
            const std::size_t equals = piece.find('=');
            // One "=" exactly: a name and a value.
            const bool is_pair =
                equals != std::string_view::npos && piece.find('=', equals + 1) == piece.npos;
            if (is_pair && piece.substr(0, equals) == "ani" && slot < m_ImagesPool.size()) {
                engine::Node& picture = m_ImagesPool[slot]->GetNode();
                picture.SetActive(true);
                const engine::Handle<SpriteAnimationPlayer> player =
                    picture.GetOrAddComponent<SpriteAnimationPlayer>();
                // A picture without a player of its own plays on its own image.
                if (!player->visualize) {
                    player->visualize = m_ImagesPool[slot];
                }
                player->Load(std::string(piece.substr(equals + 1)));
            }
        }
    }
    for (std::size_t i = m_ImagesVertexIndex.size(); i < m_ImagesPool.size(); ++i) {
        if (m_ImagesPool[i]) {
            m_ImagesPool[i]->SetEnabled(false);
        }
    }
}

// The order matters. The base fills the mesh, the boxes are read from its glyphs, and the
// underlines need the boxes. Underlines also add vertices, which a link index past the end of the
// text's own mesh would otherwise take for glyphs.
void LinkImageText::PopulateMesh(engine::MeshBuilder& mesh) {
    engine::Text::PopulateMesh(mesh);
    PlaceImages(mesh);
    FindBoxes(mesh);
    Underline(mesh);
}

void LinkImageText::PlaceImages(engine::MeshBuilder& mesh) {
    for (std::size_t i = 0; i < m_ImagesVertexIndex.size() && i < m_ImagesPool.size(); ++i) {
        const int v = m_ImagesVertexIndex[i];
        // The index is the last of its quad, so this one test covers all four vertices. The mesh
        // can be shorter than the text's indices suggest.
        if (v >= mesh.VertexCount() || !m_ImagesPool[i]) {
            continue;
        }
        engine::RectTransform& rect = *m_ImagesPool[i]->GetComponent<engine::RectTransform>();
        const engine::Vector2 corner = PositionOf(mesh, v);
        // ImageAlign is in picture sizes: with a corner at (50, -10), a 20 by 20 picture and the
        // default (0, 1), the position is (50, 10).
        rect.SetAnchoredPosition(corner + rect.Size() * ImageAlign);
        // The placeholder glyph is not drawn.
        const engine::Vector3 first = mesh.GetVertex(v - 3).position;
        // With all four vertices on one point the quad has no area, while the vertex count and so
        // every later index stays as it was.
        for (int k = v - 2; k <= v; ++k) {
            engine::Vertex vertex = mesh.GetVertex(k);
            vertex.position = first;
            mesh.SetVertex(k, vertex);
        }
    }
}

// Rebuilds the boxes from the current mesh, so they follow each new layout. A link that starts
// past the end of the mesh is left without boxes and cannot be clicked.
void LinkImageText::FindBoxes(const engine::MeshBuilder& mesh) {
    for (HrefInfo& link : m_HrefInfos) {
        if (engine::Contains(link.val, kInert)) {
            continue;
        }
        link.boxes.clear();
        if (link.startIndex >= mesh.VertexCount()) {
            continue;
        }
        const engine::Vector2 start = PositionOf(mesh, link.startIndex);
        engine::Rect box{start.x, start.y, 0, 0};
        // The stop before endIndex leaves out only the last glyph's fourth corner; the other three
        // already span its rectangle.
        for (int i = link.startIndex; i < link.endIndex && i < mesh.VertexCount(); ++i) {
            const engine::Vector2 point = PositionOf(mesh, i);
            // A point left of the box's left edge means that the text has wrapped. A link that
            // runs from x 80 to 100 and goes on at x 0 closes the first box and opens another at
            // 0.
            if (point.x < box.x) {
                link.boxes.push_back(box);
                box = {point.x, point.y, 0, 0};
            } else {
                box = Around(box, point);
            }
        }
        link.boxes.push_back(box);
    }
}

// Covers the bottom of each box with stroke glyphs that overlap by the share bias leaves. It takes
// texture coordinates from generated glyphs and replaces their positions and colours.
void LinkImageText::Underline(engine::MeshBuilder& mesh) const {
    engine::TextSettings settings = Settings();
    // The width is a divisor below, so zero, infinite and NaN widths must all be turned away.
    const float w = engine::TextGenerator::PreferredWidth(kStroke, settings);
    // A font without the stroke gives it no width; then there is nothing to draw with.
    if (!(w > 0) || !std::isfinite(w)) {
        return;
    }
    for (const HrefInfo& link : m_HrefInfos) {
        if (engine::Contains(link.val, kInert)) {
            continue;
        }
        for (const engine::Rect& box : link.boxes) {
            // Overlap shortens the row, and extra fills the gap. For a box of 100, a stroke of 20
            // and a bias of 0.8, whole is 5, these cover 80, and extra is 1. The sixth stroke
            // starts at 5 * 16 = 80 and ends at 100.
            const int whole = engine::RoundToInt(box.width / w);
            const int extra = engine::RoundToInt((box.width - static_cast<float>(whole) * w * bias) / w);
            const int count = std::max(whole + extra, 0);
            std::string strokes;
            for (int k = 0; k < count; ++k) {
                strokes += kStroke;
            }
            engine::MeshBuilder glyphs;
            engine::TextGenerator generator;
            generator.Generate(strokes, settings, glyphs);
            const engine::Color32 color = engine::ToColor32(link.color);
            // The generator may return fewer glyphs than were asked for, so the vertex count
            // limits the loop too.
            for (int k = 0; k < count && (k + 1) * 4 <= glyphs.VertexCount(); ++k) {
                std::array<engine::Vertex, 4> quad;
                for (int c = 0; c < 4; ++c) {
                    quad[static_cast<std::size_t>(c)] = glyphs.GetVertex(k * 4 + c);
                    quad[static_cast<std::size_t>(c)].color = color;
                }
                const engine::Vector2 bottom_left = box.Min();
                const float left = bottom_left.x + w * static_cast<float>(k) * bias;
                // At font size 20 the band reaches 4 units up from the bottom of the box.
                const float top = bottom_left.y + settings.size * kUnderlineHeight;
                quad[0].position = {left, top, 0};
                quad[1].position = {left + w, top, 0};
                quad[2].position = {left + w, bottom_left.y, 0};
                quad[3].position = {left, bottom_left.y, 0};
                mesh.AddQuad(quad);
            }
        }
    }
}

// The first link in text order wins where boxes overlap. The pointer is into m_HrefInfos and does
// not outlive the next text, so copy the link before calling anything that may set one.
const LinkImageText::HrefInfo* LinkImageText::LinkAt(engine::Vector2 local_point) const {
    for (const HrefInfo& link : m_HrefInfos) {
        for (const engine::Rect& box : link.boxes) {
            if (box.Contains(local_point)) {
                return &link;
            }
        }
    }
    return nullptr;
}

void LinkImageText::OnPointerClick(engine::EventData& event) {
    const std::optional<engine::Vector2> local =
        GetComponent<engine::RectTransform>()->ScreenToLocalPoint(event.position, event.press_hit.camera);
    IChatLinks* links = IChatLinks::Current();
    if (const HrefInfo* link = local ? LinkAt(*local) : nullptr) {
        if (links) {
            // Copied: the click may change this text.
            const HrefInfo clicked = *link;
            links->OnHRefClick(GetNode().Name(), local->x, local->y, clicked.name, clicked.val, &GetNode());
        }
        // A click on a link ends here even without a chat service, so it does not also open the
        // chat window.
        return;
    }
    if (PrefabType == ChatQuick && links) {
        links->OpenChatWindow();
    }
}

}  // namespace CSGUI
