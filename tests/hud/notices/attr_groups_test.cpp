#include <string>

#include <gmock/gmock.h>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/text/text.h"
#include "hud/notices/system_msg_tip_mult.h"
#include "notices_fixture.h"

namespace CSGUI {
namespace {

class AttrGroups : public Notices {
protected:
    SystemMsgTipMult& View() const { return BottomView<SystemMsgTipMult>(); }

    void Send(int count, std::string_view prefix = "line") const {
        for (int i = 0; i < count; ++i) {
            m_bottom->AddAttrChangeNotify(std::string(prefix) + " " + std::to_string(i));
        }
    }
};

TEST_F(AttrGroups, TwentyOneLinesMakeAGroupOfTwentyThenOneOfOne) {
    Send(21);
    SystemMsgTipMult& view = View();
    support::RunFrames(1, 0.01);
    ASSERT_EQ(view.ShowingGroups().size(), 1u);
    const engine::Handle<TipMult> first = view.ShowingGroups().front();
    EXPECT_EQ(first->Count(), 20);
    // A group takes at most 20 lines, so 21 - 20 = 1 stays queued until the first group has
    // stopped rising.
    EXPECT_EQ(view.WaitingCount(), 1u);
    // 20 lines of 35 rise at 100 a second.
    ASSERT_TRUE(support::RunUntil([&] { return first->IsFlowEnd(); }, 0.01));
    EXPECT_FLOAT_EQ(first->Y(), 700);
    support::RunFrames(1, 0.01);
    ASSERT_EQ(view.ShowingGroups().size(), 2u);
    const engine::Handle<TipMult> second = view.ShowingGroups().back();
    EXPECT_EQ(second->Count(), 1);
    EXPECT_EQ(engine::Require(second->Lines().front()).GetText(), "line 20");
    support::RunFrames(1, 0.01);
    EXPECT_FLOAT_EQ(first->DestinationY(), 735) << "the older group climbs over the new one";
    ASSERT_TRUE(support::RunUntil([&] { return first->Y() == 735; }, 0.01));
}

TEST_F(AttrGroups, ALineWhileTheNewestRisesJoinsItAndALaterOneStartsAGroupBelow) {
    Send(1, "a");
    SystemMsgTipMult& view = View();
    support::RunFrames(1, 0.1);
    // After 0.1 s the group has risen at most 10 of its 35, so it still accepts lines.
    Send(1, "b");
    support::RunFrames(1, 0.1);
    ASSERT_EQ(view.ShowingGroups().size(), 1u);
    const engine::Handle<TipMult> group = view.ShowingGroups().front();
    EXPECT_EQ(group->Count(), 2);
    ASSERT_TRUE(support::RunUntil([&] { return group->IsFlowEnd(); }, 0.01));
    // Two lines make the height 2 * 35 = 70; the later group of one line lifts this one to 70 + 35
    // = 105.
    EXPECT_FLOAT_EQ(group->Y(), 70);
    Send(1, "c");
    support::RunFrames(1, 0.01);
    ASSERT_EQ(view.ShowingGroups().size(), 2u);
    EXPECT_EQ(group->Count(), 2);
    // The exact comparison relies on Y landing on its destination and not stepping past it.
    ASSERT_TRUE(support::RunUntil([&] { return group->Y() == 105; }, 0.01));
}

TEST_F(AttrGroups, AGroupRestsAFadesForASecondAndBecomesSpare) {
    Send(1);
    SystemMsgTipMult& view = View();
    support::RunFrames(1, 0.05);
    const engine::Handle<TipMult> group = view.ShowingGroups().front();
    const engine::CanvasGroup& opacity = engine::Require(group->GetComponent<engine::CanvasGroup>());
    // One line rises in 35 / 100 = 0.35 s, which the 0.4 s covers. The further second covers the
    // rest, so the fade has hardly begun.
    support::RunFor(0.4 + 1.0, 0.05);
    EXPECT_TRUE(group->IsFlowEnd());
    EXPECT_GT(opacity.Alpha(), 0.85f) << "resting, or just begun to fade";
    support::RunFor(0.5, 0.05);
    EXPECT_NEAR(opacity.Alpha(), 0.5, 0.15);
    ASSERT_TRUE(support::RunUntil([&] { return view.ShowingGroups().empty(); }, 0.05));
    // A clear behaves differently and switches the node of the group off.
    EXPECT_TRUE(group->GetNode().ActiveSelf()) << "a faded group stays on at opacity 0";
}

TEST_F(AttrGroups, SeventyWaitingLinesKeepOnlyTheLastSixtyOne) {
    Send(70);
    SystemMsgTipMult& view = View();
    EXPECT_EQ(view.WaitingCount(), 61u);
    support::RunFrames(1, 0.01);
    EXPECT_EQ(engine::Require(view.ShowingGroups().front()->Lines().front()).GetText(), "line 9");
}

TEST_F(AttrGroups, AClearWhileAGroupRisesForgetsItAndTheNextLineShows) {
    Send(3);
    SystemMsgTipMult& view = View();
    support::RunFrames(1, 0.01);
    const engine::Handle<TipMult> cleared = view.ShowingGroups().front();
    ASSERT_FALSE(cleared->IsFlowEnd());
    m_bottom->ClearAllMsg();
    EXPECT_TRUE(view.ShowingGroups().empty());
    EXPECT_FALSE(cleared->GetNode().ActiveSelf());

    // A line joins the newest group while that group rises, so a cleared group still remembered as
    // rising would take this line in.
    Send(1, "after");
    support::RunFrames(1, 0.01);
    ASSERT_EQ(view.ShowingGroups().size(), 1u);
    const TipMult& shown = *view.ShowingGroups().front();
    EXPECT_TRUE(shown.GetNode().ActiveInHierarchy());
    EXPECT_EQ(shown.Count(), 1);
    EXPECT_EQ(engine::Require(shown.Lines().front()).GetText(), "after 0");
    // Count and text would also be right for a line scaled down to nothing, so the scale is
    // checked too.
    EXPECT_EQ(shown.Lines().front()->GetTransform().LocalScale().x, 1);
}

}  // namespace
}  // namespace CSGUI
