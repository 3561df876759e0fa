#include <gmock/gmock.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/outline.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "ui/widgets/bars/progressbars.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/radio_groups.h"

namespace CSGUI {
namespace {

constexpr const char* kEnergy = R"({
    "name": "Energy", "components": [{"type": "CSGUIEnergyBar", "progressMask": "#mask", "pointer": "#pointer",
                                      "overlayer": "#flash"}],
    "children": [
        {"name": "Mask", "id": "mask", "transform": {"type": "RectTransform", "sizeDelta": [200, 10]}},
        {"name": "Pointer", "id": "pointer", "transform": {"type": "RectTransform", "anchoredPosition": [5, 3]}},
        {"name": "Flash", "id": "flash", "transform": {"type": "RectTransform"}}
    ]})";

TEST(EnergyBar, FlashesInsteadOfReportingItsEnd) {
    const engine::Handle<engine::Node> node = support::Instantiate(kEnergy);
    const auto bar = node->GetComponent<CSGUIEnergyBar>();
    int finished = 0;
    bar->OnAnimateFinish.Add([&] { ++finished; });
    bar->AnimateDuation(80, 20, 1);
    EXPECT_FALSE(bar->pointer->GetNode().ActiveSelf());
    EXPECT_FALSE(bar->overlayer->GetNode().ActiveSelf());
    support::RunFor(1.5);
    EXPECT_EQ(bar->Value(), 20);
    EXPECT_TRUE(bar->overlayer->GetNode().ActiveSelf());
    EXPECT_EQ(finished, 0);
    EXPECT_FLOAT_EQ(bar->progressMask->Size().x, 40);
    EXPECT_FLOAT_EQ(bar->pointer->AnchoredPosition().x, 45);
}

constexpr const char* kTiled = R"({
    "name": "Bars", "children": [
        {"name": "Tiled", "components": [{"type": "CSGUIProgressbarTiled", "progressMask": "#mask"}],
         "children": [{"name": "Mask", "id": "mask", "transform": {"type": "RectTransform", "sizeDelta": [300, 8]}}]},
        {"name": "Plain", "id": "plain", "components": [{"type": "Image"}, {"type": "CSGUIProgressbar"}]},
        {"name": "Marker", "transform": {"type": "RectTransform", "anchoredPosition": [0, 4]},
         "components": [{"type": "CSGUIProgressbarPointer", "Progressbar": "#plain", "StartPositionX": 10,
                         "EndPositionX": 210}]}
    ]})";

TEST(TiledBar, SizesItsMaskAndAPointerFollowsABar) {
    const engine::Handle<engine::Node> root = support::Instantiate(kTiled);
    const auto tiled = root->GetComponentInChildren<CSGUIProgressbarTiled>();
    tiled->SetValue(25);
    EXPECT_FLOAT_EQ(tiled->progressMask->Size().x, 75);
    EXPECT_FLOAT_EQ(tiled->progressMask->Size().y, 8);

    const auto plain = root->FindChild("Plain")->GetComponent<CSGUIProgressbar>();
    const auto marker = engine::RectTransform::Of(*root->FindChild("Marker"));
    plain->SetValue(25);
    support::RunFrames(1);
    EXPECT_EQ(marker->AnchoredPosition(), engine::Vector2(60, 4));
    plain->AnimateDuation(0, 150, 0);
    support::RunFrames(2);
    EXPECT_EQ(marker->AnchoredPosition().x, 210) << "past Max the pointer stays at the end";
}

constexpr const char* kControlled = R"({
    "name": "Loading", "children": [
        {"name": "Bar", "id": "bar", "components": [{"type": "Image"}, {"type": "CSGUIProgressbar", "progressImage": "#bar"}]},
        {"name": "Go", "id": "go", "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Controller", "components": [{"type": "CSGUIButtonProgressbarController", "m_target": "#bar",
            "m_button_target": "#go", "m_button_click_goes_first": true, "m_start": 0, "m_end": 100,
            "m_duration": 0.5, "m_autostart": true}]}
    ]})";

TEST(ProgressbarController, PlaysWhenWokenAndPressesItsButtonFirst) {
    const engine::Handle<engine::Node> root = support::Instantiate(kControlled);
    const auto controller = root->GetComponentInChildren<CSGUIButtonProgressbarController>();
    std::string heard;
    controller->m_button_target->Clicked().Add([&] { heard += "button "; });
    controller->OnAnimateFinish.Add([&] { heard += "finished "; });
    support::RunFor(1);
    EXPECT_EQ(heard, "button finished ");
    EXPECT_EQ(controller->m_target->Value(), 100);

    controller->SetEnabled(false);
    controller->SetEnabled(true);
    support::RunFor(1);
    EXPECT_EQ(heard, "button finished button finished ");
}

class Radios : public testing::Test {
protected:
    Radios() {
        const engine::Handle<engine::Node> node = engine::Node::Create("Radios");
        m_group = node->AddComponent<CSGUIRadioGroup>();
        m_group->selecteSprite = engine::MakeShared<engine::Sprite>(
            engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(2, 2, {255, 255, 255, 255})));
        m_group->textMode = CSGUIRadioGroupBase::eText;
        m_group->SelectedTextColor = {1, 0, 0, 1};
        m_group->SelectedTextOutlineColor = {0, 0, 1, 1};
        for (int i = 0; i < 3; ++i) {
            const engine::Handle<engine::Node> item = engine::Node::Create("Item", node);
            item->AddComponent<engine::Image>();
            const engine::Handle<engine::Node> label = engine::Node::Create("Label", item);
            label->AddComponent<engine::Text>();
            label->AddComponent<engine::Outline>();
            m_group->RadioItemList.push_back(&item->GetTransform());
        }
    }

    engine::Image& ImageOf(int index) const {
        return *m_group->RadioItemList[static_cast<std::size_t>(index)]->GetComponent<engine::Image>();
    }

    engine::Text& LabelOf(int index) const {
        return *m_group->RadioItemList[static_cast<std::size_t>(index)]
                    ->GetNode()
                    .GetComponentInChildren<engine::Text>();
    }

    engine::Handle<CSGUIRadioGroup> m_group;
};

TEST_F(Radios, SelectionMovesTheLookAndMinusOneClearsIt) {
    m_group->SetRadio(2);
    EXPECT_EQ(ImageOf(2).OverrideSprite(), m_group->selecteSprite);
    EXPECT_EQ(LabelOf(2).GetColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(LabelOf(2).GetComponent<engine::Outline>()->GetColor(), engine::Color(0, 0, 1, 1));
    LabelOf(2).SetColor({0, 1, 0, 1});
    m_group->SetRadio(2);
    EXPECT_EQ(LabelOf(2).GetColor(), engine::Color(0, 1, 0, 1)) << "the same index changes nothing";

    m_group->SetRadio(-1);
    EXPECT_EQ(ImageOf(2).OverrideSprite(), nullptr);
    EXPECT_EQ(LabelOf(2).GetColor(), engine::kWhite);
    EXPECT_EQ(m_group->Selected(), -1);
}

TEST(RadioOverLayer, MovesItsMarkerUnderTheChosenItem) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Radios");
    const auto group = node->AddComponent<CSGUIRadioGroupOverLayer>();
    for (int i = 0; i < 3; ++i) {
        const engine::Handle<engine::Node> item = engine::Node::Create("Item", node);
        engine::Node::Create("Label", item);
        group->RadioItemList.push_back(&item->GetTransform());
    }
    const engine::Handle<engine::Node> marker = engine::Node::Create("Marker", node);
    marker->GetTransform().SetLocalPosition({5, 6, 0});
    group->SelectTransfrom = &marker->GetTransform();
    group->SelectTransfromSiblingIndex = 0;

    group->SetRadio(1);
    EXPECT_EQ(marker->Parent(), &group->RadioItemList[1]->GetNode());
    EXPECT_EQ(marker->SiblingIndex(), 0);
    EXPECT_EQ(marker->GetTransform().LocalPosition(), engine::Vector3(5, 6, 0));
    EXPECT_TRUE(marker->ActiveSelf());
    group->SetRadio(-1);
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_EQ(group->Selected(), -1);
}

TEST(FlipCard, SwapsItsFacesAt90And270Degrees) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Card");
    const auto card = node->AddComponent<CSGUIFlipCard>();
    card->positive = engine::Node::Create("Front", node);
    card->reverse = engine::Node::Create("Back", node);
    for (const auto& [angle, front] :
         {std::pair{100.0f, true}, {300.0f, false}, {45.0f, false}, {269.0f, true}}) {
        node->GetTransform().SetEulerAngles({0, angle, 0});
        support::RunFrames(1);
        EXPECT_EQ(card->positive->ActiveSelf(), front) << angle;
        EXPECT_EQ(card->reverse->ActiveSelf(), !front) << angle;
    }
}

TEST(TabView, SelectsTheFirstTabBeforeItsFirstFrame) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Tabs");
    const auto tabs = node->AddComponent<CSGUITabView>();
    for (int i = 0; i < 2; ++i) {
        const engine::Handle<engine::Node> button = engine::Node::Create("Tab", node);
        button->AddComponent<engine::Image>();
        tabs->tabBtnList.push_back(button->AddComponent<engine::Button>());
        tabs->tabBtnPageList.push_back(engine::Node::Create("Page", node));
    }
    std::vector<int> clicked;
    tabs->SetOnClickEvent([&](int index) { clicked.push_back(index); });
    support::RunFrames(1);
    EXPECT_THAT(clicked, testing::ElementsAre(0));
    EXPECT_TRUE(tabs->tabBtnPageList[0]->ActiveSelf());
    tabs->OnTabBtnClick(1);
    EXPECT_FALSE(tabs->tabBtnPageList[0]->ActiveSelf());
    EXPECT_TRUE(tabs->tabBtnPageList[1]->ActiveSelf());
    EXPECT_EQ(tabs->Selected(), 1);
}

class ScriptedTabView : public support::LuaFixture {};

// A script hears the tab that it picks and the tab's page shows in place of the one before.
TEST_F(ScriptedTabView, AScriptPicksATabAndHearsIt) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Tabs");
    const auto tabs = node->AddComponent<CSGUITabView>();
    for (int i = 0; i < 3; ++i) {
        const engine::Handle<engine::Node> button = engine::Node::Create("Tab", node);
        button->AddComponent<engine::Image>();
        tabs->tabBtnList.push_back(button->AddComponent<engine::Button>());
        tabs->tabBtnPageList.push_back(engine::Node::Create("Page", node));
    }
    SetGlobal("tabs", tabs);
    RunLua(R"(
        heard = ""
        tabs:SetOnClickEvent(function(index) heard = heard .. index .. " " end))");
    support::RunFrames(1);
    RunLua("tabs:OnTabBtnClick(2)");
    EXPECT_EQ(Eval<std::string>("heard"), "0 2 ");
    EXPECT_EQ(tabs->Selected(), 2);
    EXPECT_FALSE(tabs->tabBtnPageList[0]->ActiveSelf());
    EXPECT_TRUE(tabs->tabBtnPageList[2]->ActiveSelf());
}

}  // namespace
}  // namespace CSGUI
