/*
 * Checks the lamp whose messages scroll through a lane from right to left: their timing, the gap
 * between them, and the way a system notice hides the lamp for a while. Tests of exact timing
 * build a lamp with fixed widths, while those about notices use the lamp of the hub. Texts move
 * 120 a second, so a frame of 0.05 s moves them by 6. LeftOffset is 0 at the right edge of the
 * lane and falls from there.
 */
#include <string>

#include <gmock/gmock.h>

#include "engine/canvas/rect_transform.h"
#include "hud/notices/horse_race_lamp.h"
#include "hud/notices/system_warn_tip.h"
#include "notices_fixture.h"
#include "support/engine/bundle_builder.h"

namespace CSGUI {
namespace {

class Lamp : public Notices {
protected:
    /// A lamp on a lane 600 wide whose texts are 300 wide, whatever they say.
    HorseRaceLamp& FixedWidthLamp() const {
        // The text is anchored to the right edge of the lane with its pivot on its own left side,
        // so at offset 0 it lies just outside. The lamp starts inactive, which lets the tests see
        // that a message switches it on.
        const engine::Handle<engine::Node> node = support::Instantiate(
            R"({"name": "Lamp", "active": false, "transform": {"type": "RectTransform"},
                "components": [{"type": "HorseRaceLamp", "_MsgRoot": "#lane@RectTransform", "_MsgText": "#proto"}],
                "children": [{"name": "Lane", "id": "lane", "transform": {"type": "RectTransform",
                                                                         "sizeDelta": [600, 40]}},
                             {"name": "Text", "id": "proto", "transform": {"type": "RectTransform",
                                 "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [0, 0.5],
                                 "sizeDelta": [300, 40]},
                              "components": [{"type": "Text"}, {"type": "LampText"}]}]})",
            &m_manager->UICanvas.at(10)->GetNode());
        return engine::Require(node->GetComponent<HorseRaceLamp>());
    }
};

TEST_F(Lamp, AText300WideCrossesA600LaneIn7AndAHalfSecondsAndTheLampSwitchesOff) {
    HorseRaceLamp& lamp = FixedWidthLamp();
    lamp.AddMsg("news");
    EXPECT_TRUE(lamp.IsShow());
    EXPECT_TRUE(lamp.GetNode().ActiveSelf());
    support::RunFrames(1, 0.05);
    ASSERT_EQ(lamp.LaneTexts().size(), 1u);
    const engine::Handle<LampText> text = lamp.LaneTexts().front();
    // The lamp adds two spaces to the end of each message.
    EXPECT_EQ(text->Message(), "news  ");
    EXPECT_FLOAT_EQ(text->LeftOffset(), 0);
    // The first frame placed the text without moving it, so time is counted from here.
    double elapsed = 0;
    while (!lamp.LaneTexts().empty()) {
        support::RunFrames(1, 0.05);
        elapsed += 0.05;
        // Without this bound a text that never left the lane would keep the loop running for ever.
        ASSERT_LT(elapsed, 20);
    }
    // The text travels the lane and its own width, (600 + 300) / 120 = 7.5 s, give or take one
    // frame.
    EXPECT_NEAR(elapsed, 7.5, 0.051);
    EXPECT_FALSE(lamp.IsShow()) << "it switched itself off in the frame the text left";
    EXPECT_FALSE(lamp.GetNode().ActiveSelf());
}

TEST_F(Lamp, TheNextMessageStartsOnceTheTailOfTheOneBeforeIsInsideTheLane) {
    HorseRaceLamp& lamp = FixedWidthLamp();
    lamp.AddMsg("one");
    lamp.AddMsg("two");
    support::RunFrames(1, 0.05);
    ASSERT_EQ(lamp.LaneTexts().size(), 1u);
    // The tail enters after 300 / 120 = 2.5 s.
    support::RunFor(2.45, 0.05);
    // In 2.45 s the text has moved 294 of its 300, so its tail is still 6 outside the lane.
    EXPECT_EQ(lamp.LaneTexts().size(), 1u);
    support::RunFrames(2, 0.05);
    ASSERT_EQ(lamp.LaneTexts().size(), 2u);
    EXPECT_EQ(lamp.LaneTexts()[1]->Message(), "two  ");
    // The second text starts behind the tail of the first. The tail may have gone up to one frame,
    // or 6, past the edge by then.
    EXPECT_NEAR(lamp.LaneTexts()[1]->LeftOffset() - lamp.LaneTexts()[0]->GetTailOffset(), 0, 6.01);
}

TEST_F(Lamp, ASystemNoticeFreezesTheLampAboutThreeSecondsAndItResumesInPlace) {
    auto& lamp = View<HorseRaceLamp>("HorseRaceLamp");
    auto& system = View<SystemWarnTip>("SystemNotify");
    m_hub->PushMsgToLamp("a long announcement that scrolls for a while");
    // Scrolling for a second first gives the text an offset other than 0, so resuming in place can
    // be told from starting again.
    support::RunFor(1, 0.05);
    ASSERT_EQ(lamp.LaneTexts().size(), 1u);
    const engine::Handle<LampText> text = lamp.LaneTexts().front();
    const float before = text->LeftOffset();

    m_hub->AddSystemNotify("server restarts soon", false);
    EXPECT_TRUE(lamp.IsHide());
    EXPECT_FALSE(lamp.GetNode().ActiveSelf());
    m_hub->PushMsgToLamp("queued meanwhile");
    double hidden = 0;
    while (lamp.IsHide()) {
        support::RunFrames(1, 0.05);
        hidden += 0.05;
        ASSERT_LT(hidden, 10);
        if (lamp.IsHide()) {
            EXPECT_FLOAT_EQ(text->LeftOffset(), before);
        }
    }
    // The notice enters in the first frame and lives three seconds, and the lamp returns as it
    // leaves: 3 s and one frame.
    EXPECT_NEAR(hidden, 3.05, 0.06);
    EXPECT_TRUE(system.ShowingTips().empty());
    EXPECT_TRUE(lamp.IsShow());
    support::RunFrames(1, 0.05);
    // One frame moves the text by 120 * 0.05 = 6, so the time spent hidden is not made up for.
    EXPECT_FLOAT_EQ(text->LeftOffset(), before - 6);
    // Whether the second message has entered yet depends on the width of the first, so the queue
    // and the lane are counted together.
    EXPECT_EQ(lamp.WaitingCount() + lamp.LaneTexts().size(), 2u) << "the queued message follows";
}

TEST_F(Lamp, ASystemNoticeLeavesAnIdleLampAloneAndAClearWhileHiddenKeepsItHidden) {
    auto& lamp = View<HorseRaceLamp>("HorseRaceLamp");
    m_hub->AddSystemNotify("first", false);
    EXPECT_FALSE(lamp.IsHide());
    // The first notice is still showing, but it found the lamp idle and did not hide it, so this
    // message is free to start.
    m_hub->PushMsgToLamp("shows at once");
    EXPECT_TRUE(lamp.IsShow());

    m_hub->AddSystemNotify("second", false);
    ASSERT_TRUE(lamp.IsHide());
    m_hub->ClearAllMsg();
    // Four seconds is longer than a notice lives. The lamp is released when a notice runs out, and
    // the cleared ones never do.
    support::RunFor(4);
    EXPECT_TRUE(lamp.IsHide()) << "the cleared tips never told the hub";
    m_hub->PushMsgToLamp("waits");
    EXPECT_EQ(lamp.WaitingCount(), 1u);
    // A later notice that runs its full time releases the lamp, which then shows because a message
    // waits.
    m_hub->AddSystemNotify("third", false);
    ASSERT_TRUE(support::RunUntil([&] { return !lamp.IsHide(); }));
    EXPECT_TRUE(lamp.IsShow());
}

TEST_F(Lamp, AClearWhileScrollingEmptiesTheLaneAndTheLampGoesOffNextFrame) {
    HorseRaceLamp& lamp = FixedWidthLamp();
    lamp.AddMsg("one");
    lamp.AddMsg("two");
    support::RunFrames(3);
    lamp.ClearMsg();
    EXPECT_TRUE(lamp.LaneTexts().empty());
    // The clear empties the lamp, but the lamp switches itself off in its next frame. If "two"
    // were still queued, that frame would keep it on.
    EXPECT_TRUE(lamp.IsShow());
    support::RunFrames();
    EXPECT_FALSE(lamp.IsShow());
}

}  // namespace
}  // namespace CSGUI
