/*
 * Checks how progress bars move their value over game time, with frames driven by the test
 * helpers. A bar is wired by hand in PlainBar or built from the layered bundle, then given a
 * value, animated and run until it disables itself, which is how the tests see that an animation
 * has ended. Counters in the listeners tell a missing report from a repeated one. Fading is
 * followed separately, through its own state and callback.
 */
#include <gmock/gmock.h>

#include "engine/base/time.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/image.h"
#include "engine/scene/node.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "ui/widgets/bars/progressbars.h"

namespace CSGUI {
namespace {

// The ids let the bar's two fields point at its children. The trail is a bar in its own right, so
// its value can be read and its end awaited apart from the main one.
constexpr const char* kLayers = R"({
    "name": "Bar", "components": [{"type": "CSGUIProgressbarMultiLayer", "progressImage": "#main",
                                   "SubLayerCSGUIProgressbar": "#trail"}],
    "children": [
        {"name": "Main", "id": "main", "components": [{"type": "Image"}]},
        {"name": "Trail", "id": "trail", "components": [{"type": "Image"}, {"type": "CSGUIProgressbar"}]}
    ]})";

class ProgressBars : public testing::Test {
protected:
    static engine::Handle<CSGUIProgressbar> PlainBar() {
        const engine::Handle<engine::Node> node = engine::Node::Create("Bar");
        node->AddComponent<engine::Image>();
        const engine::Handle<CSGUIProgressbar> bar = node->AddComponent<CSGUIProgressbar>();
        bar->progressImage = node->GetComponent<engine::Image>();
        return bar;
    }

    /// Runs frames until the bar stops, and gives the scaled time that took.
    static float RunUntilStopped(const CSGUIProgressbarBase& bar) {
        const float begun = engine::Time::Now();
        // The bar disables itself at the end of an animation. The time measured includes any delay
        // and is only as fine as a frame, hence the tolerances in the callers.
        EXPECT_TRUE(support::RunUntil([&] { return !bar.Enabled(); }));
        return engine::Time::Now() - begun;
    }
};

TEST_F(ProgressBars, TrailingLayerFollowsAfterItsDelayAndReportsOnce) {
    const engine::Handle<engine::Node> node = support::Instantiate(kLayers);
    const auto bar = node->GetComponent<CSGUIProgressbarMultiLayer>();
    const auto trail = bar->SubLayerCSGUIProgressbar;
    int slow_reports = 0;
    bar->SetSlowBarProcessFinishedDelegate([&] { ++slow_reports; });
    bar->SetValue(100);

    bar->Animate(40, 0.5f);
    // The 60 points from 100 to 40 take 0.6 seconds. The trail waits 0.5 seconds and then covers
    // the same distance, so at this moment it has moved for about 0.1 and has 0.5 to go.
    EXPECT_NEAR(RunUntilStopped(*bar), 0.6f, 0.05f);
    EXPECT_EQ(bar->Value(), 40);
    EXPECT_GT(trail->Value(), 80) << "the trail has only just begun";
    EXPECT_EQ(slow_reports, 0);

    EXPECT_NEAR(RunUntilStopped(*trail), 0.5f, 0.05f);
    EXPECT_EQ(trail->Value(), 40);
    EXPECT_EQ(slow_reports, 1);
    EXPECT_FLOAT_EQ(bar->progressImage->FillAmount(), 0.4f);
}

TEST_F(ProgressBars, FirstValueShowsAtOnceAndLaterOnesAreClampedUnlessTimed) {
    const engine::Handle<CSGUIProgressbar> bar = PlainBar();
    int finished = 0;
    bar->OnAnimateFinish.Add([&] { ++finished; });
    // A new bar starts enabled. Stopping it first makes the check below show that a first value
    // does not leave the bar running.
    bar->Stop();

    bar->Animate(40, -1);
    EXPECT_EQ(bar->Value(), 40);
    EXPECT_FALSE(bar->Enabled());

    bar->Animate(150, -1);
    RunUntilStopped(*bar);
    EXPECT_EQ(bar->Value(), 100);
    bar->Animate(-5, -1);
    RunUntilStopped(*bar);
    EXPECT_EQ(bar->Value(), 0);
    // The first value, shown at once, raised no finish; the runs to 100 and to 0 raised one each.
    EXPECT_EQ(finished, 2);

    bar->AnimateDuation(0, 150, 1);
    EXPECT_NEAR(RunUntilStopped(*bar), 1.0f, 0.05f);
    EXPECT_EQ(bar->Value(), 150);

    // No time at all jumps to the end on the next step.
    bar->AnimateDuation(10, 20, 0);
    support::RunFrames(1);
    EXPECT_EQ(bar->Value(), 20);
    EXPECT_FALSE(bar->Enabled());

    // The span of two ints need not fit one.
    bar->AnimateDuation(-2147483647 - 1, 2147483647, 2);
    // The span is 4294967295, which would overflow an int subtraction. Spread over 2 seconds it
    // gives 2147483647.5 a second, and the nearest float is 2147483648.
    EXPECT_FLOAT_EQ(bar->AnimationDeltaValue, 2147483648.0f);
}

TEST_F(ProgressBars, AnEnabledBarThatWasNeverSetFinishesOnItsFirstFrame) {
    const engine::Handle<CSGUIProgressbar> bar = PlainBar();
    int finished = 0;
    bar->OnAnimateFinish.Add([&] { ++finished; });
    ASSERT_TRUE(bar->Enabled());
    support::RunFrames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(bar->Enabled());
    EXPECT_EQ(bar->Value(), 0);
    support::RunFrames(2);
    EXPECT_EQ(finished, 1);
}

TEST_F(ProgressBars, FinishListenersRunBeforeTheEndIsDrawn) {
    const engine::Handle<CSGUIProgressbar> bar = PlainBar();
    bar->SetValue(0);
    int seen = -1;
    // Reading the value inside the listener shows how far the bar had come when it reported. The
    // initial -1 makes a listener that did not run fail the check below.
    bar->OnAnimateFinish.Add([&] { seen = bar->Value(); });
    bar->speedType = CSGUIProgressbarBase::ESlow;
    int slow = 0;
    bar->SetSlowBarProcessFinishedDelegate([&] { ++slow; });

    bar->Animate(100, -1);
    RunUntilStopped(*bar);
    EXPECT_GT(seen, 0);
    EXPECT_LT(seen, 100);
    EXPECT_EQ(slow, 0) << "a slow bar reports only when it moved down";

    bar->Animate(0, -1);
    RunUntilStopped(*bar);
    EXPECT_EQ(slow, 1);
}

TEST_F(ProgressBars, DelayOfAnAnimationAlsoHoldsBackATimedOneThatFollows) {
    const engine::Handle<CSGUIProgressbar> bar = PlainBar();
    bar->SetValue(0);
    bar->Animate(50, 0.5f);
    support::RunFor(0.2);
    bar->AnimateDuation(0, 30, 0.3f);
    // Of the 0.5 second delay 0.3 is left after the first 0.2, and the timed animation adds its
    // own 0.3.
    EXPECT_NEAR(RunUntilStopped(*bar), 0.6f, 0.07f);
    EXPECT_EQ(bar->Value(), 30);
}

TEST_F(ProgressBars, FadingNeedsAGroupAndHidingEndsIt) {
    const engine::Handle<CSGUIProgressbar> bar = PlainBar();
    int faded = 0;
    bar->OnFadeoutFinish = [&] { ++faded; };
    bar->Fade(CSGUIProgressbarBase::eOut, 1, 0, 0);
    support::RunFor(1.5);
    // Without an AlphaController the fade is noted in IsFading but has not ended even after 1.5
    // seconds.
    EXPECT_EQ(bar->IsFading, CSGUIProgressbarBase::eOut);
    EXPECT_EQ(faded, 0);

    bar->AlphaController = bar->GetNode().AddComponent<engine::CanvasGroup>();
    bar->Fade(CSGUIProgressbarBase::eOut, 1, 0, 0);
    support::RunFor(0.5);
    bar->HideSelf();
    // Hiding midway puts the alpha back to 1 and hides by a zero scale instead, and the callback
    // of the broken-off fade must not come later.
    EXPECT_FLOAT_EQ(bar->AlphaController->Alpha(), 1);
    EXPECT_EQ(bar->GetTransform().LocalScale(), engine::Vector3(0));
    support::RunFor(1);
    EXPECT_EQ(faded, 0);

    bar->ShowSelf();
    bar->Fade(CSGUIProgressbarBase::eOut, 0.5f, 0, 0);
    support::RunFor(1);
    EXPECT_EQ(faded, 1);
    EXPECT_EQ(bar->IsFading, CSGUIProgressbarBase::eNone);
    EXPECT_EQ(bar->GetTransform().LocalScale(), engine::Vector3(0));
}

}  // namespace
}  // namespace CSGUI
