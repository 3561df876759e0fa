#include "ui/widgets/attr_fields.h"

#include <gmock/gmock.h>

#include "engine/base/text/format.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"

namespace CSGUI {
namespace {

engine::Shared<engine::Sprite> Arrow() {
    return engine::MakeShared<engine::Sprite>(
        engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(2, 2, {255, 255, 255, 255})));
}

class AttrFields : public testing::Test {
protected:
    AttrFields() {
        const engine::Handle<engine::Node> node = engine::Node::Create("Attack");
        node->SetActive(false);
        m_field = node->AddComponent<CSGUIAttrField>();
        m_field->label = engine::Node::Create("Label", node)->AddComponent<engine::Text>();
        m_field->value = engine::Node::Create("Value", node)->AddComponent<engine::Text>();
        const engine::Handle<engine::Node> badge = engine::Node::Create("Badge", node);
        m_field->difTransform = badge->AddComponent<engine::RectTransform>();
        badge->AddComponent<engine::CanvasGroup>();
        m_field->difValue = engine::Node::Create("Text", badge)->AddComponent<engine::Text>();
        m_field->difImg = engine::Node::Create("Arrow", badge)->AddComponent<engine::Image>();
        m_field->upSprite = Arrow();
        m_field->downSprite = Arrow();
        m_field->eqSprite = Arrow();
        node->SetActive(true);
    }

    std::string Value() const { return m_field->value->GetText(); }
    std::string Badge() const { return m_field->difValue->GetText(); }
    bool BadgeShown() const { return m_field->difTransform->GetNode().ActiveSelf(); }
    float BadgeAlpha() const { return m_field->difTransform->GetComponent<engine::CanvasGroup>()->Alpha(); }

    engine::Handle<CSGUIAttrField> m_field;
};

TEST_F(AttrFields, DifferenceStyleShowsTheRiseAndFadesIt) {
    m_field->SetFloatValue(100, false);
    EXPECT_FALSE(BadgeShown());
    m_field->SetFloatValue(120, true);
    EXPECT_EQ(Value(), "120");
    EXPECT_EQ(Badge(), "20");
    EXPECT_EQ(m_field->difImg->OverrideSprite(), m_field->upSprite);
    EXPECT_EQ(m_field->difTransform->LocalScale(), engine::Vector3(1, 0, 1));
    support::RunFor(0.5);
    EXPECT_EQ(m_field->difTransform->LocalScale(), engine::Vector3(1));
    EXPECT_FLOAT_EQ(BadgeAlpha(), 1);
    support::RunFor(1);
    EXPECT_FLOAT_EQ(BadgeAlpha(), 0);

    m_field->eqSprite = nullptr;
    m_field->SetFloatValue(120, true);
    EXPECT_FALSE(BadgeShown());
}

TEST_F(AttrFields, ChangeStyleShowsTheNewValueInTheBadgeFirst) {
    m_field->AnimationStyle = 1;
    m_field->DifFormatLS = "-> {0}";
    m_field->SetFloatValue(100, false);
    m_field->SetFloatValue(80, true);
    EXPECT_EQ(Value(), "100");
    EXPECT_EQ(Badge(), "-> 80");
    EXPECT_EQ(m_field->difImg->OverrideSprite(), m_field->eqSprite);
    support::RunFor(1.2);
    EXPECT_EQ(Value(), "80");
}

TEST_F(AttrFields, PercentagesAndComparisons) {
    m_field->ValueFormat = m_field->DifFormatGT = "{0}%";
    m_field->SetFloatValue(10, false);
    m_field->SetFloatValue(12.5f, true);
    EXPECT_EQ(Value(), "12.5%");
    EXPECT_EQ(Badge(), "2.5%");

    m_field->InitCompareFloatValue(50, 50);
    EXPECT_FALSE(BadgeShown());
    m_field->DifFormatLS = "{0}";
    m_field->InitCompareFloatValue(50, 45);
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(Badge(), "5");
    EXPECT_EQ(m_field->difImg->OverrideSprite(), m_field->downSprite);
    EXPECT_FLOAT_EQ(BadgeAlpha(), 1);
}

}  // namespace
}  // namespace CSGUI

namespace CSGUI {
namespace {

TEST_F(AttrFields, NoIconNameHidesTheIconAndAnEmptyOneClearsIt) {
    m_field->AttrIcon = engine::Node::Create("Icon", &m_field->GetNode())->AddComponent<engine::Image>();
    m_field->AttrIcon->SetOverrideSprite(Arrow());
    m_field->SetAttrIcon(std::nullopt);
    EXPECT_FALSE(m_field->AttrIcon->GetNode().ActiveSelf());
    m_field->SetAttrIcon("");
    EXPECT_TRUE(m_field->AttrIcon->GetNode().ActiveSelf());
    EXPECT_FALSE(m_field->AttrIcon->OverrideSprite());
}

class ScriptedAttrFields : public AttrFields, public support::LuaSandbox {
protected:
    ScriptedAttrFields() { SetGlobal("field", m_field); }
};

// A script starts the field from its own value and words each kind of difference in its own way; its delay
// holds the badge that long before it fades.
TEST_F(ScriptedAttrFields, AScriptWordsTheDifferencesAndTimesTheBadge) {
    RunLua(R"(
        field.CurrentValue = 100
        field.DifFormatGT = "+{0}"
        field.DifFormatLS = "-{0}"
        field.DifFormatEQ = "={0}"
        field.DifShowDelay = 0.25
        assert(field.CurrentValue == 100 and field.DifFormatGT == "+{0}" and field.DifShowDelay == 0.25)
        assert(field.DifFormatLS == "-{0}" and field.DifFormatEQ == "={0}"))");
    const struct {
        float to;
        const char* badge;
    } steps[] = {{120, "+20"}, {90, "-30"}, {90, "=0"}};
    for (const auto& step : steps) {
        RunLua(engine::Format("field:SetFloatValue({0}, true)", step.to));
        EXPECT_EQ(Badge(), step.badge) << step.to;
        EXPECT_FLOAT_EQ(Eval<float>("field.CurrentValue"), step.to);
    }
    support::RunFor(0.4);
    EXPECT_LT(BadgeAlpha(), 1);
    support::RunFor(0.2);
    EXPECT_FLOAT_EQ(BadgeAlpha(), 0);
}

}  // namespace
}  // namespace CSGUI
