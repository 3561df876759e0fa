/*
 * Checks the seal tip, which shrinks into place and rests, and the fight tip, which counts from an
 * old value to a new one. Seals queue and follow each other as frames run, whereas a fight change
 * starts playing within the call. The tests of the count use frames of 1/32 s, which floating
 * point adds without error, so each event falls on a known frame. Values at the limits of int are
 * checked at the end.
 */
#include <climits>
#include <string>
#include <tuple>

#include <gmock/gmock.h>

#include "engine/canvas/text/text.h"
#include "hud/notices/fight_change_tip.h"
#include "hud/notices/seal_tip.h"
#include "notices_fixture.h"
#include "support/engine/bundle_builder.h"

namespace CSGUI {
namespace {

class SealAndFight : public Notices {
protected:
    // Paths start at the node of the hub, as in "FightTip/Panel/Up". Inactive nodes are found too,
    // which the checks for hidden parts need.
    engine::Node& Node(std::string_view path) const {
        return engine::Require(m_hub->GetNode().FindChild(path));
    }
    std::string TextOf(std::string_view path) const {
        return engine::Require(Node(path).GetComponent<engine::Text>()).GetText();
    }
};

TEST_F(SealAndFight, TwoSealsShrinkRestShorterWhileOneWaitsAndFollowEachOther) {
    auto& seal = View<SealTip>("SealTip");
    const engine::Node& box = Node("SealTip/Box");
    m_hub->AddSealTip("first");
    m_hub->AddSealTip("second");
    support::RunFrames(1, 0.01);
    EXPECT_TRUE(box.ActiveSelf());
    EXPECT_EQ(TextOf("SealTip/Box/Text"), "first");
    EXPECT_NEAR(box.GetTransform().LocalScale().x, 2, 0.05);
    // 1 s of shrinking, then 0.5 s of rest because another waits.
    support::RunFor(1.45, 0.01);
    // At 1.46 s the first seal still has a moment to rest, and at 1.53 s the second has taken over
    // at nearly double size.
    EXPECT_TRUE(box.ActiveSelf());
    EXPECT_FLOAT_EQ(box.GetTransform().LocalScale().x, 1);
    support::RunFor(0.07, 0.01);
    EXPECT_EQ(TextOf("SealTip/Box/Text"), "second");
    EXPECT_GT(box.GetTransform().LocalScale().x, 1.5f);
    // The last one rests the full second.
    support::RunFor(1.9, 0.01);
    // The second seal began at about 1.5 s and lasts 1 + 1 s. It is still there at 3.43 s and gone
    // at 3.58 s.
    EXPECT_TRUE(box.ActiveSelf());
    support::RunFor(0.15, 0.01);
    EXPECT_FALSE(box.ActiveSelf());
    EXPECT_TRUE(seal.IsReady());
}

TEST_F(SealAndFight, AGainCountsUpShowsTheDifferenceAndHides) {
    // The new value comes first in the call, so this is a rise from 1000 to 1234.
    m_hub->AddFightTip(1234, 1000);
    const engine::Node& panel = Node("FightTip/Panel");
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(TextOf("FightTip/Panel/Value"), "1000");
    // Frames of 1/32 s add up exactly: a step every fourth frame, the count over after 17 frames.
    constexpr double kFrame = 1.0 / 32;
    support::RunFrames(4, kFrame);
    EXPECT_EQ(TextOf("FightTip/Panel/Value"), "1000");
    // A step is floor(234 / 5) = 46 and is due every 0.1 s. Four frames make 0.125 s, and the step
    // shows in the frame after them, so the fifth frame gives 1000 + 46.
    support::RunFrames(1, kFrame);
    EXPECT_EQ(TextOf("FightTip/Panel/Value"), "1046");
    EXPECT_FALSE(Node("FightTip/Panel/Up").ActiveSelf());
    // That makes 17 frames, or 0.53 s. The gain appears now, one frame before the number reaches
    // its end.
    support::RunFrames(12, kFrame);
    EXPECT_NE(TextOf("FightTip/Panel/Value"), "1234");
    EXPECT_TRUE(Node("FightTip/Panel/Up").ActiveSelf()) << "the gain shows at half a second";
    EXPECT_FALSE(Node("FightTip/Panel/Down").ActiveSelf());
    EXPECT_EQ(TextOf("FightTip/Panel/Up"), "234");
    // Five steps of 46 add up to 230, so stepping alone would stop short of 1234. The frame that
    // ends the count sets the exact value.
    support::RunFrames(1, kFrame);
    EXPECT_EQ(TextOf("FightTip/Panel/Value"), "1234");
    support::RunFrames(30, kFrame);
    EXPECT_TRUE(panel.ActiveSelf());
    // This is frame 49. From frame 17, where the count was over, that is 32 frames, so the result
    // stays for one second.
    support::RunFrames(1, kFrame);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FALSE(View<FightChangeTip>("FightTip").IsPlaying());
}

TEST_F(SealAndFight, ChangesThatAreNoneOrLossesOrComeWhileTheTipIsAwayAreIgnored) {
    auto& tip = View<FightChangeTip>("FightTip");
    m_hub->AddFightTip(500, 500);
    EXPECT_FALSE(tip.IsPlaying());
    m_hub->AddFightTip(400, 500);
    EXPECT_FALSE(tip.IsPlaying()) << "losses do not show by default";
    tip.GetNode().SetActive(false);
    // 600 after 500 is a gain, so the inactive node is the one reason left for the tip to refuse
    // it.
    m_hub->AddFightTip(600, 500);
    EXPECT_FALSE(tip.IsPlaying());
}

TEST_F(SealAndFight, WhereLossesShowALossCountsDownAndAnAbsenceOnlyPausesIt) {
    // The tip of the hub ignores losses, so this test builds its own with isShowDown set. The
    // panel and both difference texts start inactive, as the tip has to switch them on itself.
    const engine::Handle<engine::Node> node = support::Instantiate(
        R"({"name": "Fight", "transform": {"type": "RectTransform"},
            "components": [{"type": "FightChangeTip", "fight": "#value@Text", "DisplayFightPanel": "#panel",
                            "Up": "#up@Text", "Down": "#down@Text", "isShowDown": true}],
            "children": [{"name": "Panel", "id": "panel", "active": false, "children": [
                {"name": "Value", "id": "value", "components": [{"type": "Text"}]},
                {"name": "Up", "id": "up", "active": false, "components": [{"type": "Text"}]},
                {"name": "Down", "id": "down", "active": false, "components": [{"type": "Text"}]}]}]})",
        &m_manager->UICanvas.at(10)->GetNode());
    FightChangeTip& tip = engine::Require(node->GetComponent<FightChangeTip>());
    const auto text = [&](std::string_view path) {
        return engine::Require(engine::Require(node->FindChild(path)).GetComponent<engine::Text>()).GetText();
    };
    const engine::Node& panel = engine::Require(node->FindChild("Panel"));
    tip.ShowFightChange(1000, 1234);
    ASSERT_TRUE(tip.IsPlaying());
    constexpr double kFrame = 1.0 / 32;
    support::RunFrames(5, kFrame);
    // -234 / 5 is -46.8, which floors to -47, and 1234 - 47 = 1187. Cutting off the fraction would
    // give 1188.
    EXPECT_EQ(text("Panel/Value"), "1187") << "the step of a loss is floored, to -47";

    // Switching the node off hides the panel as well, and the 20 frames that follow must not move
    // the count.
    node->SetActive(false);
    EXPECT_FALSE(panel.ActiveSelf());
    support::RunFrames(20, kFrame);
    node->SetActive(true);
    EXPECT_TRUE(tip.IsPlaying());
    EXPECT_TRUE(panel.ActiveSelf()) << "the change goes on where it stopped";
    EXPECT_EQ(text("Panel/Value"), "1187");

    // Five frames before the break and twelve after it make the same 17 as for a gain, so the time
    // away was not counted.
    support::RunFrames(12, kFrame);
    EXPECT_TRUE(engine::Require(node->FindChild("Panel/Down")).ActiveSelf());
    EXPECT_FALSE(engine::Require(node->FindChild("Panel/Up")).ActiveSelf());
    // A loss is written with its sign, while the gain in the test above has none.
    EXPECT_EQ(text("Panel/Down"), "-234");
    support::RunFrames(1, kFrame);
    EXPECT_EQ(text("Panel/Value"), "1000");
    ASSERT_TRUE(support::RunUntil([&] { return !tip.IsPlaying(); }));
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(SealAndFight, TheDifferenceOfExtremeValuesNeitherWrapsNorTruncates) {
    // The difference is 2147483647 + 2147483648 = 4294967295, which no 32-bit int can hold.
    m_hub->AddFightTip(INT_MAX, INT_MIN);
    // 0.6 s is past the half second of counting, so both the difference and the final value are in
    // place.
    support::RunFor(0.6, 0.01);
    EXPECT_EQ(TextOf("FightTip/Panel/Up"), "4294967295");
    EXPECT_EQ(TextOf("FightTip/Panel/Value"), std::to_string(INT_MAX));

    // The step is the floor of the difference over five steps.
    const std::tuple<std::int64_t, std::int32_t> rows[] = {
        {234, 46}, {4, 0}, {-3, -1}, {-234, -47}, {4294967295LL, 858993459}, {-4294967295LL, -858993459}};
    for (const auto& [difference, step] : rows) {
        // Counting 0.5 s with a step every 0.1 s makes five steps: 4 / 5 floors to 0 and -3 / 5 to
        // -1. The large rows divide to exactly 858993459, which a float would round, so the
        // division must keep all its digits.
        EXPECT_EQ(FightChangeTip::CountStep(difference, 0.5f, 0.1f), step) << difference;
    }
}

}  // namespace
}  // namespace CSGUI
