/*
 * Checks that a text area fits its background to its text, that a container then takes its size
 * from that background, and that rich text input replaces typed angle brackets. Areas are
 * instantiated from a bundle under a fresh canvas and measured right after SetText, without
 * running frames. Sizes are compared with what the label itself prefers, so the results do not
 * depend on the font.
 */
#include "ui/widgets/text/text_area.h"

#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "support/engine/bundle_builder.h"
#include "ui/widgets/text/rich_text_input.h"

namespace CSGUI {
namespace {

/// A text area, or a container that keeps 4 by 6 units around its background, whose label is 300 units
/// wide, on a canvas.
class TextAreas : public testing::Test {
protected:
    engine::Handle<engine::Node> Make(const std::string& kind) {
        // Only the container is given a SizeOffset, so the same bundle text serves both kinds.
        const std::string offset = kind == "CSGUITextAreaContainer" ? R"(, "SizeOffset": [4, 6])" : "";
        return support::Instantiate(R"({"name": "Area", "transform": {"type": "RectTransform"},
            "components": [{"type": ")" +
                                        kind + R"(", "mTextComp": "#label@Text", "mBackgroundRect": "#bg")" +
                                        offset + R"(}],
            "children": [{"name": "Background", "id": "bg", "transform": {"type": "RectTransform"}},
                         {"name": "Label", "id": "label",
                          "transform": {"type": "RectTransform", "sizeDelta": [300, 40]},
                          "components": [{"type": "Text"}]}]})",
                                    &m_canvas->GetNode());
    }

    static engine::Vector2 SizeOf(const engine::Node& node) {
        return engine::RectTransform::Of(node)->Size();
    }

    static engine::Handle<engine::Node> Part(const char* name, engine::Node& parent) {
        const engine::Handle<engine::Node> node = engine::Node::Create(name, &parent);
        node->AddComponent<engine::RectTransform>();
        return node;
    }

    engine::Handle<engine::Canvas> m_canvas = engine::Node::Create("Canvas")->AddComponent<engine::Canvas>();
};

TEST_F(TextAreas, TheBackgroundFitsTheTextOrTheLabelItWrapsIn) {
    const engine::Handle<engine::Node> node = Make("CSGUITextArea");
    CSGUITextArea& area = *node->GetComponent<CSGUITextArea>();
    const engine::Text& label = *node->FindChild("Label")->GetComponent<engine::Text>();
    engine::Node& background = *node->FindChild("Background");
    area.SetText("Hi");
    ASSERT_LT(label.PreferredWidth(), 300);
    // Text that fits in the label gets a background one unit larger each way than the label
    // prefers.
    EXPECT_EQ(area.GetContentSize(),
              engine::Vector2(label.PreferredWidth() + 1, label.PreferredHeight() + 1));

    const std::string long_text(200, 'w');
    area.SetText(long_text);
    ASSERT_GT(label.PreferredWidth(), 300);
    // Text wider than the label wraps, so the background takes the label's width of 300 plus 25
    // instead of the full width of the text.
    EXPECT_EQ(area.GetContentSize().x, 300 + 25);

    // The same text again does nothing, but a container still sizes itself by its background.
    engine::RectTransform::Of(background)->SetSizeDelta({1, 1});
    area.SetText(long_text);
    EXPECT_EQ(area.GetContentSize(), engine::Vector2(1, 1));

    const engine::Handle<engine::Node> boxed = Make("CSGUITextAreaContainer");
    CSGUITextAreaContainer& container = *boxed->GetComponent<CSGUITextAreaContainer>();
    container.SetText("Hi");
    EXPECT_EQ(SizeOf(*boxed), container.GetContentSize() + engine::Vector2(4, 6));
    engine::RectTransform::Of(*boxed->FindChild("Background"))->SetSizeDelta({10, 10});
    container.SetText("Hi");
    // The container reads the background as it now stands, although the text is unchanged: 10 plus
    // 4 by 10 plus 6.
    EXPECT_EQ(SizeOf(*boxed), engine::Vector2(14, 16));
}

TEST_F(TextAreas, TypedAngleBracketsShowAsFullWidthOnes) {
    const engine::Handle<engine::Node> node = Part("Input", m_canvas->GetNode());
    const engine::Handle<CSGUIRichTextInput> input = node->AddComponent<CSGUIRichTextInput>();
    input->InputField = node->AddComponent<engine::InputField>();
    input->InputField->SetText("a <b>bold</b> move");
    // DisplayContent is filled by sending, so the field's text has to be set before this call.
    input->DOSend();
    // The bytes EF BC 9C and EF BC 9E are the full-width signs U+FF1C and U+FF1E in UTF-8. The
    // literal is split because a hex escape takes in every hex digit that follows, and the letter
    // b is one.
    EXPECT_EQ(input->DisplayContent,
              "a \xEF\xBC\x9C"
              "b\xEF\xBC\x9E"
              "bold\xEF\xBC\x9C/b\xEF\xBC\x9E move");
}

}  // namespace
}  // namespace CSGUI
