/*
 * Exercises rows of stars, a text that rolls towards its value, and numbers built from digit
 * sprites. Time is advanced in amounts chosen to land between or after animation steps, and the
 * widths, texts and effect state are read in between. The sprite digits share a static pool and
 * sprite list, so digits given up by one instance are used by the next.
 */
#include <gmock/gmock.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "ui/widgets/bars/roll_num_text.h"
#include "ui/widgets/bars/sprite_digits.h"
#include "ui/widgets/star_labels.h"

namespace CSGUI {
namespace {

// Builds a new sprite of 20 by 10 at each call. The size gives the star row its scale, and
// separate objects let the digit tests tell one digit's sprite from another although the pixels
// are alike.
engine::Shared<engine::Sprite> StarSprite() {
    return engine::MakeShared<engine::Sprite>(
        engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(20, 10, {255, 255, 255, 255})));
}

engine::Handle<engine::Image> Row(engine::Node& parent, const char* name) {
    const engine::Handle<engine::Node> node = engine::Node::Create(name, &parent);
    node->AddComponent<engine::RectTransform>();
    const engine::Handle<engine::Image> image = node->AddComponent<engine::Image>();
    image->SetOverrideSprite(StarSprite());
    image->SetImageType(engine::ImageType::Tiled);
    return image;
}

class StarLabels : public testing::Test {
protected:
    StarLabels() {
        const engine::Handle<engine::Node> node = engine::Node::Create("Stars");
        node->SetActive(false);
        node->AddComponent<engine::RectTransform>();
        m_label = node->AddComponent<CSGUIStarLabel>();
        m_label->_starFrame = Row(*node, "Frame");
        m_label->_starSolid = Row(*node, "Solid");
        m_label->_EffectStar = Row(*node, "Effect")->GetComponent<engine::RectTransform>();
        m_label->_unitWidth = 40;
        m_label->_unitHeight = 40;
        m_label->_starTotalNum = 5;
        m_label->_starSolidNum = 1;
        node->SetActive(true);
    }

    float SolidWidth() const { return m_label->_starSolid->GetComponent<engine::RectTransform>()->Size().x; }
    bool EffectShown() const { return m_label->_EffectStar->GetNode().ActiveSelf(); }

    engine::Handle<CSGUIStarLabel> m_label;
};

TEST_F(StarLabels, GainTakesAStepAStarAndEndsWithTheEffectHidden) {
    EXPECT_FLOAT_EQ(SolidWidth(), 20);
    // The 40 by 40 unit over the 20 by 10 sprite gives a scale of 2 and 4, while the width stays
    // unscaled at 20 a star.
    EXPECT_EQ(m_label->_starSolid->GetTransform().LocalScale(), engine::Vector3(2, 4, 1));
    m_label->SetStarNum(3);
    // A star takes half a second: from 1, the row reaches 2 by 0.55 s and 3 by 1.05 s, and the
    // effect is hidden once the target is met.
    support::RunFor(0.55);
    EXPECT_FLOAT_EQ(SolidWidth(), 40);
    EXPECT_TRUE(EffectShown());
    support::RunFor(0.5);
    EXPECT_FLOAT_EQ(SolidWidth(), 60);
    EXPECT_FALSE(EffectShown());
}

TEST_F(StarLabels, LossShrinksTheRowAtOnce) {
    m_label->InitStar(5, 3);
    m_label->SetStarNum(1);
    // Already two stars wide before any time has passed. The effect sits at the middle of the star
    // just lost, the third: 2.5 * 40 = 100 across and 40 / 2 = 20 up.
    EXPECT_FLOAT_EQ(SolidWidth(), 40);
    EXPECT_EQ(m_label->_EffectStar->AnchoredPosition(), engine::Vector2(100, 20));
    support::RunFor(1.1);
    EXPECT_FLOAT_EQ(SolidWidth(), 20);
    EXPECT_FALSE(EffectShown());
}

TEST_F(StarLabels, NewTargetsDuringAnAnimationAreKept) {
    m_label->SetStarNum(4);
    support::RunFor(0.2);
    // The row is on its way to 2; asking for 2 must end there, not at 4.
    m_label->SetStarNum(2);
    support::RunFor(2);
    EXPECT_EQ(m_label->SolidNum(), 2);
    EXPECT_FLOAT_EQ(SolidWidth(), 40);
    EXPECT_FALSE(EffectShown());

    m_label->SetStarNum(5);
    support::RunFor(0.2);
    // InitStar has to end the running animation as well as set the count; otherwise the two
    // seconds below would carry the row on towards 5.
    m_label->InitStar(5, 1);
    EXPECT_FALSE(EffectShown());
    support::RunFor(2);
    EXPECT_EQ(m_label->SolidNum(), 1);
    EXPECT_FLOAT_EQ(SolidWidth(), 20);
}

TEST(StarBase, CountsBeyondTheRowAreLoggedAndChangeNothing) {
    support::LogCapture log;
    const engine::Handle<engine::Node> node = engine::Node::Create("Stars");
    const engine::Handle<CSGUIStarBase> stars = node->AddComponent<CSGUIStarBase>();
    for (int i = 0; i < 4; ++i) {
        stars->GroundStar.push_back(engine::Node::Create("Ground", node));
        stars->Star.push_back(engine::Node::Create("Star", node));
    }
    stars->SetStarLabel(4, 3);
    EXPECT_TRUE(stars->Star[2]->ActiveSelf());
    EXPECT_FALSE(stars->Star[3]->ActiveSelf());
    stars->SetGroundStarNum(5);
    EXPECT_THAT(log.Errors(), testing::ElementsAre("Set GroundStar Out Index "));
    EXPECT_TRUE(stars->GroundStar[3]->ActiveSelf());

    // Single stars are numbered from one, so 2 means index 1. With true the first one is switched
    // off; with false, as in the later call, the fourth is shown and the first stays on.
    stars->SetSingleGroundStar(2, true);
    EXPECT_FALSE(stars->GroundStar[0]->ActiveSelf());
    EXPECT_TRUE(stars->GroundStar[1]->ActiveSelf());
    stars->SetSingleStar(4, false);
    EXPECT_TRUE(stars->Star[0]->ActiveSelf());
    EXPECT_TRUE(stars->Star[3]->ActiveSelf());
}

class RollingNumbers : public testing::Test {
protected:
    RollingNumbers() {
        const engine::Handle<engine::Node> node = engine::Node::Create("Number");
        m_label = node->AddComponent<engine::Text>();
        m_roll = node->AddComponent<RollNumText>();
        support::RunFrames(1);
    }

    std::string Shown() const { return m_label->GetText(); }

    engine::Handle<engine::Text> m_label;
    engine::Handle<RollNumText> m_roll;
};

TEST_F(RollingNumbers, RollsUpInStepsAndDownAtOnce) {
    m_roll->SetValue(10);
    EXPECT_EQ(Shown(), "10");
    m_roll->SetValue(17);
    EXPECT_EQ(Shown(), "10");
    support::RunFor(0.25, 0.02);
    EXPECT_THAT(Shown(), testing::AnyOf("11", "12", "13"));
    support::RunFor(0.5, 0.02);
    EXPECT_EQ(Shown(), "17");

    m_roll->SetValue(12);
    EXPECT_EQ(Shown(), "12");
}

TEST_F(RollingNumbers, ValueShownAtOnceEndsARunningRoll) {
    m_roll->SetValue(10);
    m_roll->SetValue(100);
    support::RunFor(0.2);
    // 50 is below the target of 100, so it is shown at once, and the roll must not write over it
    // during the next second.
    m_roll->SetValue(50);
    support::RunFor(1);
    EXPECT_EQ(Shown(), "50");
}

TEST_F(RollingNumbers, HugeRangeDoesNotOverflow) {
    // Written as a subtraction because 2147483648 does not fit a 32-bit int. The distance between
    // the two values is 4294967295, which does not fit one either.
    m_roll->SetValue(-2147483647 - 1);
    m_roll->SetValue(2147483647);
    support::RunFor(1);
    EXPECT_EQ(Shown(), "2147483647");
}

class SpriteDigits : public testing::Test {
protected:
    static engine::Handle<CSGUSpriteText> Make() {
        const engine::Handle<engine::Node> node = engine::Node::Create("Digits");
        node->SetActive(false);
        const engine::Handle<CSGUSpriteText> digits = node->AddComponent<CSGUSpriteText>();
        for (auto& sprite : digits->_Srites) {
            sprite = StarSprite();
        }
        digits->o = engine::Node::Create("Digit");
        digits->o->AddComponent<engine::Image>();
        node->SetActive(true);
        return digits;
    }

    static std::vector<engine::Shared<engine::Sprite>> Shown(const CSGUSpriteText& digits) {
        std::vector<engine::Shared<engine::Sprite>> shown;
        for (const auto& record : digits._spriteTexts) {
            shown.push_back(record->Object()->GetComponent<engine::Image>()->OverrideSprite());
        }
        return shown;
    }
};

TEST_F(SpriteDigits, DigitsComeFromOnePoolForAll) {
    const engine::Handle<CSGUSpriteText> first = Make();
    first->SetText(0);
    // Zero produces no digits at all.
    EXPECT_TRUE(first->_spriteTexts.empty());
    first->SetText(305);
    const auto& sprites = CSGUSpriteText::SharedSprites();
    EXPECT_THAT(Shown(*first), testing::ElementsAre(sprites[3], sprites[0], sprites[5]));
    first->SetText(7);
    EXPECT_THAT(Shown(*first), testing::ElementsAre(sprites[7]));
    // Going from three digits to one leaves two in the pool; the second instance takes both for 42
    // and makes them its own children.
    EXPECT_EQ(CSGUSpriteText::PooledCount(), 2u);

    const engine::Handle<CSGUSpriteText> second = Make();
    second->SetText(42);
    EXPECT_EQ(CSGUSpriteText::PooledCount(), 0u);
    EXPECT_EQ(second->_spriteTexts[0]->Object()->Parent(), &second->GetNode());
    EXPECT_THAT(Shown(*second), testing::ElementsAre(sprites[4], sprites[2]));
}

TEST_F(SpriteDigits, PooledDigitWhoseObjectDiedIsMadeAgain) {
    const engine::Handle<CSGUSpriteText> digits = Make();
    digits->SetText(12);
    const engine::Handle<engine::Node> lost = digits->_spriteTexts[1]->Object();
    digits->SetText(3);
    // Going from 12 to 3 put the second digit's record in the pool. Its object dies at once here,
    // so the next two-digit number has to notice the dead handle and build a new object instead of
    // reusing it.
    engine::DestroyNow(lost);
    digits->SetText(32);
    ASSERT_EQ(digits->_spriteTexts.size(), 2u);
    EXPECT_TRUE(digits->_spriteTexts[1]->Object());
    EXPECT_EQ(digits->_spriteTexts[1]->Value(), 2);
    EXPECT_EQ(digits->_spriteTexts[1]->Object()->GetComponent<engine::Image>()->OverrideSprite(),
              CSGUSpriteText::SharedSprites()[2]);
}

}  // namespace
}  // namespace CSGUI
