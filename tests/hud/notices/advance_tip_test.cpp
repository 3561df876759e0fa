/*
 * Steps the advance tips frame by frame and checks how requests queue, how a tip animates, and how
 * finished or cleared tips are reused. A request waits until a frame lets it in at the back of
 * ShowingTips, and finished tips leave from the front. The tests keep a Handle where they must
 * recognise a tip after it has left the list. The times checked all follow from an animation of
 * about 1.1 s.
 */
#include "hud/notices/advance_tip.h"

#include <string>

#include <gmock/gmock.h>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/text/text.h"
#include "notices_fixture.h"
#include "support/engine/bundle_builder.h"

namespace CSGUI {
namespace {

class AdvanceTips : public Notices {
protected:
    // This View hides the base class template of the same name, so the call must be qualified with
    // Notices.
    AdvanceTip& View() const { return Notices::View<AdvanceTip>("AdvanceTipXY"); }
};

TEST_F(AdvanceTips, SixRequestsEnterOneAFrameFiveShowAndTheSixthWaitsForTheOldest) {
    for (int i = 0; i < 6; ++i) {
        m_hub->AddAdvanceTipXY("tip " + std::to_string(i), {10.0f * i, 0, 0}, 0);
    }
    AdvanceTip& view = View();
    for (std::size_t frame = 1; frame <= 5; ++frame) {
        // One request enters per frame, so after frame n exactly n tips show, up to the limit of
        // five.
        support::RunFrames(1, 0.01);
        EXPECT_EQ(view.ShowingTips().size(), frame);
    }
    // The oldest tip is now about 1.05 s into its 1.1 s, so no place has come free for the sixth.
    support::RunFor(1.0, 0.01);
    EXPECT_EQ(view.ShowingTips().size(), 5u) << "the sixth waits";
    const engine::Handle<AdvanceText> first = view.ShowingTips().front();
    ASSERT_TRUE(support::RunUntil([&] { return first->IsSeqCompelte(); }, 0.01));
    // The view acts on a finished tip in the frame after it ends. The oldest leaves and the sixth
    // enters in that same frame, so the size stays 5 and the identities below have to show the
    // change.
    support::RunFrames(1, 0.01);
    ASSERT_EQ(view.ShowingTips().size(), 5u);
    EXPECT_NE(view.ShowingTips().front().Get(), first.Get());
    EXPECT_EQ(view.ShowingTips().back().Get(), first.Get()) << "the sixth reuses the tip that left";
}

TEST_F(AdvanceTips, ATipPlaysItsThreeStagesFromItsStartPosition) {
    m_hub->AddAdvanceTipXY("gain", {100, 50, 0}, 1);
    // A frame of zero length lets the request in without moving the animation, so the starting
    // scale of 2 can be compared exactly.
    support::RunFrames(1, 0);
    AdvanceTip& view = View();
    ASSERT_EQ(view.ShowingTips().size(), 1u);
    const AdvanceText& tip = *view.ShowingTips().front();
    const engine::Node& style0 = *tip.GetNode().FindChild("Style0");
    const engine::Node& style1 = *tip.GetNode().FindChild("Style1");
    EXPECT_FALSE(style0.ActiveSelf());
    EXPECT_TRUE(style1.ActiveSelf());
    EXPECT_EQ(engine::Require(style1.GetComponent<engine::Text>()).GetText(), "gain");
    EXPECT_FLOAT_EQ(tip.GetTransform().LocalScale().x, 2);

    const engine::CanvasGroup& group = engine::Require(tip.GetComponent<engine::CanvasGroup>());
    // The first stage lifts the tip by 20, from y 50 to 70, while it shrinks from scale 2 to 1.
    support::RunFor(0.3, 0.01);
    EXPECT_NEAR(tip.GetTransform().LocalPosition().y, 70, 0.5);
    EXPECT_NEAR(tip.GetTransform().LocalScale().x, 1, 0.05);
    // At 0.7 s the tip is 10 to the right of its start and 80 above it, with half its opacity
    // gone.
    support::RunFor(0.4, 0.01);
    EXPECT_NEAR(tip.GetTransform().LocalPosition().x, 110, 0.5);
    EXPECT_NEAR(tip.GetTransform().LocalPosition().y, 130, 0.5);
    EXPECT_NEAR(group.Alpha(), 0.5, 0.03);
    EXPECT_FALSE(tip.IsSeqCompelte());
    // 0.3 + 0.4 + 0.41 = 1.11 s, a little more than the whole animation, so rounding in the steps
    // cannot leave it unfinished.
    support::RunFor(0.41, 0.01);
    EXPECT_TRUE(tip.IsSeqCompelte());
    EXPECT_NEAR(tip.GetTransform().LocalPosition().x, 140, 0.01);
    EXPECT_NEAR(tip.GetTransform().LocalScale().x, 0.6, 0.01);
    EXPECT_EQ(group.Alpha(), 0);
}

TEST_F(AdvanceTips, TipsLeaveInTheOrderTheyCameEvenWhenALaterOneEndsFirst) {
    m_hub->AddAdvanceTipXY("first", {}, 0);
    m_hub->AddAdvanceTipXY("second", {}, 0);
    // Two frames are needed because one tip enters in each.
    support::RunFrames(2, 0.01);
    AdvanceTip& view = View();
    ASSERT_EQ(view.ShowingTips().size(), 2u);
    // The later tip loses its canvas group and so ends at once.
    AdvanceText& later = *view.ShowingTips().back();
    later.StopTween();
    engine::DestroyNow(later.GetComponent<engine::CanvasGroup>());
    // DestroyNow has already removed the group, so this start finds none. The back of the list is
    // now finished while the front still runs.
    later.StartTween(1);
    ASSERT_TRUE(later.IsSeqCompelte());
    support::RunFrames(3, 0.01);
    EXPECT_EQ(view.ShowingTips().size(), 2u) << "the oldest has not ended yet";
    const engine::Handle<AdvanceText> first = view.ShowingTips().front();
    ASSERT_TRUE(support::RunUntil([&] { return first->IsSeqCompelte(); }, 0.01));
    // Both tips are finished by now, yet the list shrinks from 2 to 1 to 0 over two frames.
    support::RunFrames(1, 0.01);
    EXPECT_EQ(view.ShowingTips().size(), 1u) << "one tip leaves a frame";
    support::RunFrames(1, 0.01);
    EXPECT_TRUE(view.ShowingTips().empty());
}

TEST_F(AdvanceTips, ATipWithoutACanvasGroupCompletesAtOnceAndAnUnknownStyleShowsNothing) {
    const engine::Handle<engine::Node> node = support::Instantiate(
        R"({"name": "Advance", "transform": {"type": "RectTransform"},
            "components": [{"type": "AdvanceTip", "_tipTextPrefab": "#proto"}],
            "children": [{"name": "Proto", "id": "proto", "active": false, "transform": {"type": "RectTransform"},
                          "components": [{"type": "AdvanceText", "_meshTextList": ["#style@Text"]}],
                          "children": [{"name": "Style", "id": "style", "components": [{"type": "Text"}]}]}]})",
        &m_manager->UICanvas.at(10)->GetNode());
    AdvanceTip& view = engine::Require(node->GetComponent<AdvanceTip>());
    // The list of styles in this tree has one entry, so style 4 is out of its range.
    view.AddTip("unseen", {}, 4, false);
    support::RunFrames();
    ASSERT_EQ(view.ShowingTips().size(), 1u);
    const engine::Handle<AdvanceText> tip = view.ShowingTips().front();
    EXPECT_TRUE(tip->IsSeqCompelte());
    // The JSON does not mark this node inactive, so it is the unknown style that switched it off.
    EXPECT_FALSE(tip->GetNode().FindChild("Style")->ActiveSelf());
    support::RunFrames();
    EXPECT_TRUE(view.ShowingTips().empty());
}

TEST_F(AdvanceTips, AClearDropsTheWaitingAndTheNextReusesTheNewestWithoutItsOldAnimation) {
    for (int i = 0; i < 7; ++i) {
        m_hub->AddAdvanceTipXY("tip " + std::to_string(i), {}, 0);
    }
    // Three of the seven enter, and four still wait when the clear comes.
    support::RunFrames(3, 0.01);
    AdvanceTip& view = View();
    ASSERT_EQ(view.ShowingTips().size(), 3u);
    const engine::Handle<AdvanceText> newest = view.ShowingTips().back();
    m_hub->ClearAdvanceTipXY();
    EXPECT_TRUE(view.ShowingTips().empty());
    // If the queue had survived, this frame would have let a tip in.
    support::RunFrames(1, 0.01);
    EXPECT_TRUE(view.ShowingTips().empty()) << "the waiting requests went with the clear";

    support::RunFor(0.5, 0.01);
    m_hub->AddAdvanceTipXY("after", {}, 0);
    support::RunFrames(1, 0.01);
    ASSERT_EQ(view.ShowingTips().size(), 1u);
    // Three tips are spare after the clear. The one that was at the back is handed out first, and
    // its earlier animation was cut off part way.
    EXPECT_EQ(view.ShowingTips().front().Get(), newest.Get());
    // The animation from before the clear would have ended 0.6 s from now.
    support::RunFor(0.7, 0.01);
    EXPECT_FALSE(newest->IsSeqCompelte());
    ASSERT_TRUE(support::RunUntil([&] { return newest->IsSeqCompelte(); }, 0.01));
}

}  // namespace
}  // namespace CSGUI
