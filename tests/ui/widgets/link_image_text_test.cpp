/*
 * Checks how a label turns link and picture markup into coloured text, vertex ranges, hit boxes,
 * underlines and pooled images. Show sets a text and runs a frame, after which the tests read the
 * label's text, mesh and records. Indices count four vertices for each UTF-16 unit of the
 * converted text, colour tags included, so the expected numbers can be worked out by counting
 * characters.
 */
#include "ui/widgets/text/link_image_text.h"

#include <gmock/gmock.h>

#include "engine/base/text/text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "support/engine/frames.h"
#include "ui/images/sprite_animation.h"
#include "ui/widgets/text/chat_links.h"

namespace CSGUI {
namespace {

using testing::ElementsAre;

class LinkText : public testing::Test {
protected:
    LinkText() {
        const engine::Handle<engine::Node> node = engine::Node::Create("Label", &m_canvas->GetNode());
        node->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 200});
        m_label = node->AddComponent<LinkImageText>();
        m_label->SetFontSize(20);
    }

    // The frame gives the canvas a chance to rebuild, so what is read afterwards belongs to the
    // new text.
    void Show(const std::string& text) {
        m_label->SetText(text);
        support::RunFrames(1);
    }

    engine::Handle<engine::Canvas> m_canvas = engine::Node::Create("Canvas")->AddComponent<engine::Canvas>();
    engine::Handle<LinkImageText> m_label;
};

TEST_F(LinkText, LinkBecomesAColouredRunWithItsVertexRangeAndBox) {
    Show("<a;Boss;#ff0000;npc_12;/>");
    EXPECT_EQ(m_label->GetText(), "<color=#ff0000>Boss</color>");
    ASSERT_EQ(m_label->HrefInfos().size(), 1u);
    const LinkImageText::HrefInfo& link = m_label->HrefInfos()[0];
    // The opening colour tag has 15 characters, so Boss starts at 15 * 4 = 60 and its four letters
    // end at 19 * 4 - 1 = 75, the last vertex included.
    EXPECT_EQ(link.startIndex, 60);
    EXPECT_EQ(link.endIndex, 75);
    EXPECT_EQ(link.name, "Boss");
    EXPECT_EQ(link.val, "npc_12");
    ASSERT_EQ(link.boxes.size(), 1u);
    EXPECT_GT(link.boxes[0].width, 20);
    EXPECT_EQ(m_label->LinkAt(link.boxes[0].Center()), &link);
    EXPECT_EQ(m_label->LinkAt(link.boxes[0].Max() + engine::Vector2(5, 5)), nullptr);
}

TEST_F(LinkText, IndicesCountUtf16UnitsAndSpacesDoNotBreakWords) {
    Show("\U0001F600 a <a;Boss;#ff0000;npc_12;/>");
    ASSERT_EQ(m_label->HrefInfos().size(), 1u);
    // The emoji is two units, each space one no-break space.
    EXPECT_EQ(m_label->HrefInfos()[0].startIndex, 60 + 5 * 4);
    EXPECT_EQ(m_label->rawText(), "\U0001F600\u00a0a\u00a0<a;Boss;#ff0000;npc_12;/>");
    EXPECT_EQ(m_label->HrefInfos()[0].boxes.size(), 1u);
}

TEST_F(LinkText, WrappedLinkGetsABoxALineAndAnUnderlineEach) {
    // About six full-width characters of size 20 fit in 120 units, so two plain ones leave room
    // for four of the link and the other six wrap.
    m_label->GetComponent<engine::RectTransform>()->SetSizeDelta({120, 200});
    // A new line shows as a vertex left of the box, so the link must not begin a line.
    Show("甲乙<a;一二三四五六七八九十;#00ff00;far;/>");
    ASSERT_EQ(m_label->HrefInfos().size(), 1u);
    const auto& boxes = m_label->HrefInfos()[0].boxes;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_GT(boxes[0].y, boxes[1].y);
    // Forty glyph vertices of the text, and underline quads after them.
    EXPECT_GT(m_label->GetMesh().VertexCount(), m_label->HrefInfos()[0].endIndex + 1 + 2 * 4);
}

TEST_F(LinkText, InertLinksAndDotsAndRepeatedTexts) {
    Show("a·b <a;Quest;#ffffff;notLink_3;/>");
    const int plain_vertices = m_label->GetMesh().VertexCount();
    EXPECT_EQ(m_label->GetText().find("\u00b7"), std::string::npos);
    // A value of notLink_3 keeps the link's record but gives it no box to hit.
    EXPECT_TRUE(m_label->HrefInfos()[0].boxes.empty());
    EXPECT_EQ(plain_vertices, engine::Utf16Length(m_label->GetText()) * 4) << "no underline";

    const std::string before = m_label->GetText();
    Show("a·b <a;Quest;#ffffff;notLink_3;/>");
    EXPECT_EQ(m_label->GetText(), before);
}

/// A chat row, to the label.
class Row final : public engine::Component, public IChatBox {};

REGISTER_CLASS(Row, engine::Component);

TEST_F(LinkText, InsideAChatRowTheLabelColoursItsTextUntilItLeavesTheRow) {
    const engine::Handle<engine::Node> row = engine::Node::Create("Row", &m_canvas->GetNode());
    row->AddComponent<Row>();
    m_label->GetNode().SetParent(row);
    Show("hi");
    EXPECT_EQ(m_label->GetText(), "<color=#c6b4a6>hi</color>");
    m_label->PrefabType = LinkImageText::ChatFullRight;
    Show("again");
    EXPECT_EQ(m_label->GetText(), "<color=#d7d7d7>again</color>");
    // PrefabType still says ChatFullRight after the move, so the colour must depend on having a
    // chat row as parent, not on the type alone.
    m_label->GetNode().SetParent(&m_canvas->GetNode());
    Show("out");
    EXPECT_EQ(m_label->GetText(), "out");
}

TEST_F(LinkText, LinksSeparatedByASpaceStayApart) {
    Show("<a;A;#ff0000;x;/> <a;B;#00ff00;y;/>");
    ASSERT_EQ(m_label->HrefInfos().size(), 2u);
    EXPECT_EQ(m_label->HrefInfos()[0].val, "x");
    EXPECT_EQ(m_label->HrefInfos()[1].val, "y");
    // After the first link's colour run and the no-break space, and before its own colour tag.
    EXPECT_EQ(m_label->HrefInfos()[1].startIndex, (15 + 1 + 8 + 1 + 15) * 4);
    // The sum above is 40 units, so the single letter B spans vertices 160 to 163.
    EXPECT_EQ(m_label->HrefInfos()[1].endIndex, (15 + 1 + 8 + 1 + 15 + 1) * 4 - 1);
}

TEST_F(LinkText, InlinePicturesTakeImagesFromThePrefabAndHideTheirPlaceholder) {
    const engine::Handle<engine::Node> prefab = engine::Node::Create("Picture");
    prefab->AddComponent<engine::RectTransform>()->SetSizeDelta({20, 20});
    m_label->ImagePrefab = prefab->AddComponent<engine::Image>();
    prefab->SetActive(false);

    Show("x<quad size=20 name=a/>y<quad size=20 ani=fire/>");
    // x is unit 0 and the first tag fills units 1 to 22, so y is unit 23 and the second tag starts
    // at 24. The index is that of the last of the four vertices of a tag's first unit: 7 and 99.
    EXPECT_THAT(m_label->ImagesVertexIndex(), ElementsAre(1 * 4 + 3, 24 * 4 + 3));
    ASSERT_EQ(m_label->ImagesPool().size(), 2u);
    EXPECT_FALSE(m_label->ImagesPool()[0]->GetNode().ActiveSelf());
    // The prefab itself is inactive, so the label has to switch this copy on.
    EXPECT_TRUE(m_label->ImagesPool()[1]->GetNode().ActiveSelf());
    const auto player = m_label->ImagesPool()[1]->GetComponent<SpriteAnimationPlayer>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->visualize.Get(), m_label->ImagesPool()[1].Get());
    const engine::MeshBuilder& mesh = m_label->GetMesh();
    // Vertices 4 and 7 are the first and last corners of the placeholder's first quad; putting
    // them at one position collapses it.
    EXPECT_EQ(mesh.GetVertex(7).position, mesh.GetVertex(4).position);
}

}  // namespace
}  // namespace CSGUI
