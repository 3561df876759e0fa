/*
 * Checks the stacked warning tips, the variant with a given position, and the fixed panel that
 * ages one warning at a time. In the stack a message waits until the newest tip is old enough and
 * fewer than five show. It then enters at -60, glides to its slot, is pushed up by those that
 * follow, fades and leaves. ShowingTips runs from the oldest to the newest, which the checks on
 * its front and back rely on.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/canvas/canvas_group.h"
#include "hud/notices/system_warn_tip.h"
#include "hud/notices/tip_text.h"
#include "notices_fixture.h"
#include "support/engine/bundle_builder.h"

namespace CSGUI {
namespace {

class WarnTips : public Notices {
protected:
    SystemWarnTip& Player() const { return View<SystemWarnTip>("PlayerNotify"); }

    // Takes the base type, so it reads the fixed panel as well as the plain view. The messages
    // come oldest first.
    static std::vector<std::string> Messages(const SystemWarnTip& view) {
        std::vector<std::string> messages;
        for (const engine::Handle<TipText>& tip : view.ShowingTips()) {
            messages.push_back(tip->Message());
        }
        return messages;
    }
};

TEST_F(WarnTips, ElevenTipsStackOneSlotApartAndEnterFasterWhileManyWait) {
    for (int i = 0; i < 11; ++i) {
        m_hub->AddPlayerNotify("tip " + std::to_string(i), false);
    }
    SystemWarnTip& view = Player();
    constexpr double kFrame = 0.01;
    support::RunFrames(1, kFrame);
    ASSERT_EQ(Messages(view), std::vector<std::string>{"tip 0"});
    // Ten wait, so every tip ages at twice the frame time: the next may enter after half a second, and
    // each lives a second and a half.
    double entered_second = 0;
    double elapsed = 0;
    bool checked_slots = false;
    while (view.WaitingCount() > 0 || !view.ShowingTips().empty()) {
        support::RunFrames(1, kFrame);
        elapsed += kFrame;
        // The 0 means that no second tip has been seen yet, so the first frame with two tips is
        // recorded and later ones are not.
        if (entered_second == 0 && view.ShowingTips().size() == 2) {
            entered_second = elapsed;
        }
        // The 40 frames below take 0.4 s. That is less than the half second after which a fourth
        // tip enters, and the oldest is then about 1.4 s into its second and a half, so the stack
        // keeps exactly three tips meanwhile.
        if (!checked_slots && view.ShowingTips().size() == 3) {
            // Every frame a tip closes part of the gap to its slot, so it comes to rest near it.
            support::RunFrames(40, kFrame);
            elapsed += 40 * kFrame;
            const auto& tips = view.ShowingTips();
            ASSERT_EQ(tips.size(), 3u);
            // The oldest tip sits highest, so the three rest near 130, 65 and 0.
            for (std::size_t i = 0; i + 1 < tips.size(); ++i) {
                EXPECT_NEAR(tips[i]->GetYPosition() - tips[i + 1]->GetYPosition(), 65, 1) << i;
            }
            EXPECT_NEAR(tips.back()->GetYPosition(), 0, 5);
            checked_slots = true;
        }
        // Ends the test if the tips never drain, since the loop has no other limit.
        ASSERT_LT(elapsed, 30);
    }
    EXPECT_NEAR(entered_second, 0.5, 0.02);
    EXPECT_TRUE(checked_slots);
}

TEST_F(WarnTips, WhileFiveShowAFurtherTipWaitsEvenWhenTheNewestIsOldEnough) {
    // Tips that may follow each other after a tenth of a second, so that five can show at once.
    const engine::Handle<engine::Node> node = support::Instantiate(
        R"({"name": "Quick", "transform": {"type": "RectTransform"},
            "components": [{"type": "SystemWarnTip", "_tipTextPrefab": "#proto"}],
            "children": [{"name": "Holder", "active": false, "children": [
                {"name": "Tip", "id": "proto", "transform": {"type": "RectTransform"},
                 "components": [{"type": "CanvasGroup"},
                                {"type": "TipText", "_tipText": "#label@Text", "_canvasGroup": "#proto@CanvasGroup",
                                 "_bornFloatUpTime": 0.1}],
                 "children": [{"name": "Label", "id": "label", "components": [{"type": "Text"}]}]}]}]})",
        &m_manager->UICanvas.at(10)->GetNode());
    SystemWarnTip& view = engine::Require(node->GetComponent<SystemWarnTip>());
    for (int i = 0; i < 6; ++i) {
        view.AddTip("tip " + std::to_string(i), false);
    }
    std::size_t most = 0;
    // At a tenth of a second between tips, five are in after about 0.4 s, so 100 frames of 0.01 s
    // leave plenty of room. If five never show, most stays lower and the check after the loop
    // fails.
    for (int frame = 0; frame < 100; ++frame) {
        support::RunFrames(1, 0.01);
        most = std::max(most, view.ShowingTips().size());
        if (view.ShowingTips().size() == 5) {
            break;
        }
    }
    ASSERT_EQ(most, 5u);
    // Half a second is five times the 0.1 s the newest tip needs, but far less than a tip lives.
    // The limit of five is then the sole reason for the sixth to wait.
    support::RunFor(0.5, 0.01);
    ASSERT_TRUE(view.ShowingTips().back()->IsBornOK());
    EXPECT_EQ(view.ShowingTips().size(), 5u);
    EXPECT_EQ(view.WaitingCount(), 1u);
    const engine::Handle<TipText> oldest = view.ShowingTips().front();
    ASSERT_TRUE(support::RunUntil([&] { return view.WaitingCount() == 0; }, 0.01));
    // The queue can empty only once a place is free, so the tip that was at the front must have
    // gone by then.
    EXPECT_NE(view.ShowingTips().front().Get(), oldest.Get());
    EXPECT_EQ(view.ShowingTips().back()->Message(), "tip 5");
}

TEST_F(WarnTips, OneTipEntersFadesInReachesSlotZeroAndLeavesAfterThreeSeconds) {
    m_hub->AddPlayerNotify("hello", false);
    SystemWarnTip& view = Player();
    support::RunFrames(1, 0.05);
    ASSERT_EQ(view.ShowingTips().size(), 1u);
    const engine::Handle<TipText> tip = view.ShowingTips().front();
    // The frame that lets a tip in places it 60 below slot zero, fully transparent; the movement
    // and the fade start with the next frame.
    EXPECT_FLOAT_EQ(tip->GetYPosition(), -60);
    const engine::CanvasGroup& group = engine::Require(tip->GetComponent<engine::CanvasGroup>());
    EXPECT_EQ(group.Alpha(), 0);
    support::RunFrames(5, 0.05);
    EXPECT_FLOAT_EQ(group.Alpha(), 1) << "fully shown once the fade-in is over";
    // 5 + 15 frames of 0.05 s make 1 s of age, enough for the tip to settle close to its slot.
    support::RunFrames(15, 0.05);
    EXPECT_NEAR(tip->GetYPosition(), 0, 1);
    support::RunFrames(38, 0.05);  // 2.9 s of age
    EXPECT_EQ(view.ShowingTips().size(), 1u);
    EXPECT_GT(group.Alpha(), 0);
    EXPECT_LT(group.Alpha(), 1) << "fading out in the last quarter second";
    // 61 frames make 3.05 s, one frame more than the three seconds a tip lives.
    support::RunFrames(3, 0.05);
    EXPECT_TRUE(view.ShowingTips().empty());
    // The Handle still reaches the tip after it has left the list, so its node can be seen to be
    // off.
    EXPECT_FALSE(tip->GetNode().ActiveSelf());
}

TEST_F(WarnTips, AClearDropsEverythingAndTheNextTipEntersAfresh) {
    SystemWarnTip& view = Player();
    for (int i = 0; i < 3; ++i) {
        m_hub->AddPlayerNotify("old " + std::to_string(i), false);
    }
    // Two waiting messages do not speed the tips up, so the second enters after about a second,
    // and the third is still queued when the clear comes.
    support::RunFor(1.2);
    ASSERT_EQ(view.ShowingTips().size(), 2u);
    view.ClearMsg();
    EXPECT_TRUE(view.ShowingTips().empty());
    EXPECT_EQ(view.WaitingCount(), 0u);
    m_hub->AddPlayerNotify("new", true);
    // With no tip showing, nothing holds the new one back, and it enters in the very next frame.
    support::RunFrames();
    ASSERT_EQ(Messages(view), std::vector<std::string>{"new"});
    // The cleared tips had already moved up from -60, so the new tip must not start where one of
    // them stopped.
    EXPECT_FLOAT_EQ(view.ShowingTips().front()->GetYPosition(), -60);
    EXPECT_TRUE(view.ShowingTips().front()->GetNode().ActiveSelf());
}

TEST_F(WarnTips, PositionedWarningsTakeThePositionGivenLastWhenTheyEnter) {
    auto& view = View<SystemWarnTipEx>("WarnTipXY");
    m_hub->AddPlayerWarnNotifyXY("first", {100, 0, 0});
    // No frame runs between the two calls, so the second position replaces the first before either
    // tip has entered. The view holds one position and not one for each message, and both tips end
    // up at -200.
    m_hub->AddPlayerWarnNotifyXY("second", {-200, 0, 0});
    ASSERT_TRUE(support::RunUntil([&] { return view.ShowingTips().size() == 2; }));
    for (const engine::Handle<TipText>& tip : view.ShowingTips()) {
        EXPECT_FLOAT_EQ(tip->GetTransform().LocalPosition().x, -200) << tip->Message();
    }
}

TEST_F(WarnTips, TheFixedPanelShowsOneWarningAtATimeAndTheSixthPushesOutTheFirst) {
    auto& panel = View<FixedNoticePanel>("PlayerWarnNotify");
    for (int i = 0; i < 5; ++i) {
        m_hub->AddPlayerWarnNotify("warning " + std::to_string(i));
    }
    // The fixed panel does not space its warnings a second apart, so all five are in the list
    // after half a second.
    support::RunFor(0.5);
    ASSERT_EQ(Messages(panel).size(), 5u);
    const engine::Handle<TipText> first = panel.ShowingTips()[0];
    const engine::Handle<TipText> second = panel.ShowingTips()[1];
    EXPECT_FLOAT_EQ(first->GetYPosition(), 0);
    EXPECT_GT(first->LifeTimePass(), 0.4f);
    EXPECT_EQ(second->LifeTimePass(), 0) << "the ones behind the first do not age";

    m_hub->AddPlayerWarnNotify("warning 5");
    // The panel holds five, and the sixth takes effect inside the call: the first is dropped and
    // switched off before another frame runs.
    EXPECT_EQ(Messages(panel).front(), "warning 1");
    EXPECT_FALSE(first->GetNode().ActiveSelf());
    support::RunFrames();
    // The second warning has moved to the front, so now its time starts to run.
    EXPECT_GT(second->LifeTimePass(), 0);
}

TEST_F(WarnTips, AChatSystemMessageIsAPlainTip) {
    // The view is used through the interface the chat calls. Of the four arguments, only the last
    // appears in the message.
    Framework::ChatSystemMessageReceiver& receiver = Player();
    receiver.OnRecvSystemMessage(3, "icon", "sender", "from the chat");
    support::RunFrames();
    EXPECT_EQ(Messages(Player()), std::vector<std::string>{"from the chat"});
}

}  // namespace
}  // namespace CSGUI
