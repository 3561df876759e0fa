#include "ui/core/widget_base.h"

#include <gmock/gmock.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/shading/picture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/tween/tweens.h"
#include "resources/holders/asset_multi_sprite_ref_loader.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/log_capture.h"
#include "support/game/resource_fixture.h"

namespace CSGUI {
namespace {

using support::Arrival;

constexpr const char* kPanel = R"({
    "name": "Panel", "transform": {"type": "RectTransform", "anchor": "BottomLeft", "pivot": [0, 0],
                                   "sizeDelta": [20, 10]},
    "components": [{"type": "CSGUIWidgetBase", "ChildTransformArray": ["#title", null, "#sub"]}],
    "children": [
        {"name": "Title", "id": "title", "components": [{"type": "Text"}, {"type": "Button"}]},
        {"name": "Box", "children": [{"name": "Icon", "id": "sub", "components": [{"type": "Image"}]}]}
    ]})";

class WidgetBase : public support::ResourceFixture {
protected:
    WidgetBase()
        : m_panel(support::Instantiate(kPanel)), m_widget(m_panel->GetComponent<CSGUIWidgetBase>()) {}

    void AddAtlas(const std::string& name, Arrival arrival) {
        const std::string png(engine::AsText(engine::Picture::Filled(2, 2, {}).ToPng()));
        AddBundle(name, {{"sheet.sprite", R"({"sprites": {"a": {}, "b": {}}})"}, {"sheet.png", png}},
                  arrival);
    }

    engine::Handle<engine::Node> m_panel;
    engine::Handle<CSGUIWidgetBase> m_widget;
    support::LogCapture m_log;
};

TEST_F(WidgetBase, LookupAndDirectAddressingDifferOnlyBelowZero) {
    EXPECT_EQ(&m_widget->GetChildTransform(-1)->GetNode(), &*m_panel);
    EXPECT_EQ(m_widget->GetChildTransform(0)->GetNode().Name(), "Title");
    EXPECT_THROW(m_widget->GetChildTransform(3), engine::IndexError);
    EXPECT_THROW(m_widget->SetSibling(-1, 0), engine::IndexError);
    EXPECT_THROW(m_widget->SetSibling(1, 0), engine::NullError);

    m_panel->AddComponent<engine::Canvas>();
    m_widget->SetCanvasLayerOrder(-1, 7);
    EXPECT_EQ(m_panel->GetComponent<engine::Canvas>()->SortingOrder(), 7);
    EXPECT_THROW(m_widget->SetCanvasLayerOrder(0, 1), engine::NullError);

    m_widget->SetAsFirstSibling(2);
    m_widget->SetAsLastSibling(0);
    EXPECT_EQ(m_panel->Child(1)->Name(), "Title");
}

TEST_F(WidgetBase, CommonComponentIsEmptyWhereItCannotBeFound) {
    EXPECT_EQ(m_widget->GetCommonComponent(2, "Image").Get(),
              m_panel->FindChild("Box/Icon")->GetComponent<engine::Image>().Get());
    EXPECT_FALSE(m_widget->GetCommonComponent(1, "Image"));
    EXPECT_FALSE(m_widget->GetCommonComponent(9, "Image"));
    EXPECT_FALSE(m_widget->GetCommonComponent(0, ""));
    EXPECT_FALSE(m_widget->GetCommonComponent<engine::Image>(0));
    EXPECT_THROW(m_widget->GetCommonComponent(-1, "Image"), engine::IndexError);
}

TEST_F(WidgetBase, CornersComeFromTheRectangle) {
    const auto root = engine::Node::Create("root")->AddComponent<engine::Canvas>();
    m_panel->SetParent(&root->GetNode(), engine::Placement::KeepLocal);
    m_panel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 0});
    EXPECT_EQ(m_widget->GetWorldPosCC(), engine::Vector3(20, 10, 0));
    EXPECT_EQ(m_widget->GetWorldPosLB(), engine::Vector3(0, 0, 0));

    const auto plain = engine::Node::Create("plain")->AddComponent<CSGUIWidgetBase>();
    plain->SetWorldPos(1, 2, 3);
    EXPECT_EQ(plain->GetWorldPos(), engine::Vector3(1, 2, 3));
    EXPECT_THROW(plain->GetWorldPosCC(), engine::NullError);
    EXPECT_THROW(plain->GetWorldPosLB(), engine::NullError);
}

TEST_F(WidgetBase, NamedMembersFindDescendantsByPath) {
    m_widget->SetText("Title", "hello");
    EXPECT_EQ(m_widget->GetText("Title")->GetText(), "hello");
    EXPECT_TRUE(m_widget->GetImage("Box/Icon"));
    EXPECT_FALSE(m_widget->GetImage("Title"));
    EXPECT_THROW(m_widget->SetText("Box", "x"), engine::NullError);
    EXPECT_THROW(m_widget->GetButton("Nowhere"), engine::NullError);

    int clicks = 0;
    m_widget->SetButtonClick("Title", [&] { clicks += 1; });
    m_widget->SetButtonClick("Title", [&] { clicks += 10; });
    m_widget->GetButton("Title")->Clicked().Raise();
    EXPECT_EQ(clicks, 10);
}

TEST_F(WidgetBase, MovingComponentsAreReportedThroughTheTree) {
    const engine::Handle<engine::Node> icon = m_panel->FindChild("Box/Icon");
    engine::Tweens::Scale(icon->GetTransform(), engine::Vector3(2), 1);
    CSGUIWidgetBase::LogTween(*m_panel);
    EXPECT_EQ(m_log.Count("Tweening error RectTransform"), 1);
    EXPECT_EQ(m_log.Warnings().size(), 1u);
}

TEST_F(WidgetBase, SpritesAreHeldUntilTheWidgetGoes) {
    AddAtlas("late.ab", Arrival::Late);
    AddAtlas("cold.ab", Arrival::Cold);
    const auto icon = m_panel->FindChild("Box/Icon");
    m_widget->SetSprite(icon, "late.ab", "a", false);
    m_widget->SetSpriteWithName("Box/Icon", "cold.ab", "b", true);
    Deliver("late.ab");
    Settle();
    EXPECT_EQ(icon->GetComponent<engine::Image>()->OverrideSprite()->Name(), "b");
    EXPECT_EQ(CountOf("cold.ab"), 2);

    m_widget->SetSpriteWithName("Missing", "cold.ab", "a", false);
    EXPECT_EQ(m_log.Count("SetSpriteWithName unable to find Missing from Panel"), 1);
    EXPECT_THROW(m_widget->SetSprite(m_panel->FindChild("Title"), "cold.ab", "a", false), engine::NullError);

    engine::Destroy(m_panel);
    Drain();
    EXPECT_EQ(CountOf("cold.ab"), 0);
}

}  // namespace
}  // namespace CSGUI
