/*
 * Checks the entry and exit tweens that a transition plays on a panel: move, size, rotation, scale
 * and group fade. Make builds a panel and points m_rect at it, then a test starts a tween, lets
 * time pass, and compares the rectangle or the canvas group with the expected value. Entries run
 * from the configured value to the state the node woke with, while exits run to their configured
 * value, apart from scale, which shrinks from one. Most tests leave the duration at its default,
 * and a run of 0.6 s is long enough to finish it.
 */
#include "ui/core/transitions.h"

#include <gmock/gmock.h>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "ui_fixture.h"

namespace CSGUI {
namespace {

class Transitions : public UiFixture {
protected:
    /// A panel at anchored (10, 20), 100 by 50, with a transition of the given fields.
    engine::Handle<TweenUITransition> Make(const std::string& fields) {
        const auto panel = support::Instantiate(R"({"transform": {"type": "RectTransform",
            "anchoredPosition": [10, 20], "sizeDelta": [100, 50]},
            "components": [{"type": "Image"}, {"type": "TweenUITransition", )" +
                                                    fields + "}]}",
                                                &Layer(1));
        m_rect = engine::RectTransform::Of(*panel);
        return panel->GetComponent<TweenUITransition>();
    }

    engine::Handle<engine::RectTransform> m_rect;
};

TEST_F(Transitions, EntriesStartFromTheirValueAndEndWhereTheNodeWoke) {
    const auto move = Make(R"("EntryTweenType": "eMove", "EntryTweenValue": [0, -300, 0])");
    // Moves the panel after it woke. The entry must still end at the authored (10, 20) and not at
    // (70, 70), which shows that the target was taken at waking.
    m_rect->SetAnchoredPosition({70, 70});
    move->EntryTransition();
    EXPECT_EQ(m_rect->AnchoredPosition(), engine::Vector2(0, -300));
    support::RunFor(0.6);
    EXPECT_EQ(m_rect->AnchoredPosition(), engine::Vector2(10, 20));

    const auto size = Make(R"("EntryTweenType": "eSize", "EntryTweenValue": [10, 10, 0],
                              "EntryTweenDelay": 0.3)");
    size->EntryTransition();
    // At 0.2 s the delay of 0.3 s is still running, yet the size is already the start value: the
    // delay holds back the movement, not the jump to the start.
    support::RunFor(0.2);
    EXPECT_EQ(m_rect->SizeDelta(), engine::Vector2(10, 10));
    support::RunFor(0.7);
    EXPECT_EQ(m_rect->SizeDelta(), engine::Vector2(100, 50));

    const auto turn = Make(R"("EntryTweenType": "eRotate", "EntryTweenValue": [0, 0, 90])");
    turn->EntryTransition();
    EXPECT_NEAR(m_rect->EulerAngles().z, 90, 1e-3);
    support::RunFor(0.6);
    EXPECT_NEAR(m_rect->EulerAngles().z, 0, 1e-3);
}

TEST_F(Transitions, ExitsEndAtTheirValueAndAScaleAlwaysShrinksFromOne) {
    const auto move = Make(R"("ExitTweenType": "eMove", "ExitTweenValue": [500, 20, 0])");
    move->ExitTransition();
    // True as soon as the exit begins, well before the panel has arrived.
    EXPECT_TRUE(move->IsTweenExited());
    support::RunFor(0.6);
    EXPECT_EQ(m_rect->AnchoredPosition(), engine::Vector2(500, 20));

    const auto shrink = Make(R"("ExitTweenType": "eScale", "ExitTweenDuration": 1)");
    // A scale of 3 set beforehand is ignored. The exit puts the scale at 1 first and shrinks from
    // there.
    m_rect->SetLocalScale(engine::Vector3(3));
    shrink->ExitTransition();
    EXPECT_EQ(m_rect->LocalScale(), engine::Vector3(1));
    support::RunFor(0.5);
    const float halfway = m_rect->LocalScale().x;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1);
    // A stop leaves it where it is, and no tween moves it after.
    shrink->StopTransition();
    support::RunFor(0.6);
    EXPECT_EQ(m_rect->LocalScale().x, halfway);
}

TEST_F(Transitions, ADisabledTransitionLeavesItsRunningEntryAloneAndEnablingCanEnter) {
    const auto grow = Make(R"("EntryTweenType": "eScale", "EntryTweenValue": [0.5, 0.5, 1],
                              "ExitTweenType": "eScale")");
    grow->EntryTransition();
    support::RunFor(0.25);
    const float midway = m_rect->LocalScale().x;
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 1);
    // Disabling only blocks new calls. The entry and exit calls below change nothing, and the
    // running tween goes on without the component being enabled.
    grow->SetEnabled(false);
    grow->EntryTransition();
    grow->ExitTransition();
    EXPECT_EQ(m_rect->LocalScale().x, midway) << "neither restarts nor stops";
    EXPECT_FALSE(grow->IsTweenExited());
    // Together with the 0.25 s before, this makes 0.6 s, enough for the first entry to finish.
    support::RunFor(0.35);
    EXPECT_EQ(m_rect->LocalScale(), engine::Vector3(1)) << "the entry under way runs to its end";

    const auto entering = Make(R"("CallEntryWhenEnanbled": true, "EntryTweenType": "eScale",
                                  "EntryTweenValue": [0.5, 0.5, 1])");
    EXPECT_EQ(m_rect->LocalScale(), engine::Vector3(0.5f, 0.5f, 1)) << "enabled when it woke";
    // Lets the first entry reach full scale, so that the 0.5 seen after enabling again can only
    // come from a new entry.
    support::RunFor(0.6);
    entering->SetEnabled(false);
    entering->SetEnabled(true);
    EXPECT_EQ(m_rect->LocalScale(), engine::Vector3(0.5f, 0.5f, 1));
}

TEST_F(Transitions, ATransitionThatIsDestroyedStopsBothItsTweens) {
    // The entry scales and the exit moves, so the two tweens touch different values and can be
    // followed side by side.
    const auto both = Make(R"("EntryTweenType": "eScale", "EntryTweenValue": [0.5, 0.5, 1],
                              "ExitTweenType": "eMove", "ExitTweenValue": [500, 20, 0], "ExitTweenDuration": 1)");
    both->EntryTransition();
    both->ExitTransition();
    support::RunFor(0.25);
    const engine::Vector3 scale = m_rect->LocalScale();
    const engine::Vector2 position = m_rect->AnchoredPosition();
    // Both tweens must still be under way at this point; a finished one would stay put after the
    // destruction in any case and prove nothing.
    EXPECT_LT(scale.x, 1);
    EXPECT_GT(position.x, 10) << "an exit does not stop the entry";
    // Destroys the component alone. The panel lives on, so its rectangle can still be read to see
    // that neither value moves again.
    engine::DestroyNow(both);
    support::RunFor(1);
    EXPECT_EQ(m_rect->LocalScale(), scale);
    EXPECT_EQ(m_rect->AnchoredPosition(), position);
}

TEST_F(Transitions, AGroupFadeBringsItsOwnCanvasGroup) {
    const auto fade = Make(R"("EntryTweenType": "eFadeGroup", "ExitTweenType": "eFadeGroup")");
    // Make lists only an image and the transition, so this group was added by the transition
    // itself when it woke with a fade type.
    const auto group = fade->GetNode().GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(group);
    fade->EntryTransition();
    EXPECT_EQ(group->Alpha(), 0);
    support::RunFor(0.6);
    EXPECT_EQ(group->Alpha(), 1);
    fade->ExitTransition();
    support::RunFor(0.6);
    EXPECT_EQ(group->Alpha(), 0);

    // Types changed after waking take no effect on what was found then.
    const auto late = Make(R"("EntryTweenType": "eNone")");
    late->EntryTweenType = eTweenType::eFadeGroup;
    late->EntryTransition();
    EXPECT_FALSE(late->GetNode().GetComponent<engine::CanvasGroup>());
}

}  // namespace
}  // namespace CSGUI
