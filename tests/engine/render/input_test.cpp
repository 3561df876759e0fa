/*
 * Feeds a press with its release, and a touch with its end, before any frame runs, and checks that
 * frames report them one after the other.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "support/engine/frames.h"

namespace engine {
namespace {

TEST(InputDevices, AQuickClickAndAQuickTapEachTakeTwoFrames) {
    Input::Feed(MouseButtonEvent{MouseButton::Left, true, {5, 5}});
    Input::Feed(TouchEvent{77, TouchPhase::Began, {1, 1}});
    Input::Feed(MouseButtonEvent{MouseButton::Left, false, {9, 5}});
    Input::Feed(TouchEvent{77, TouchPhase::Ended, {3, 1}});
    support::RunFrames();
    EXPECT_TRUE(Input::IsHeld(MouseButton::Left));
    // The release at x 9 waits for the next frame, and its position waits with it.
    EXPECT_EQ(Input::MousePosition().x, 5);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
    support::RunFrames();
    EXPECT_TRUE(Input::WasReleased(MouseButton::Left));
    EXPECT_TRUE(Input::Touches()[0].IsOver());
    support::RunFrames();
    EXPECT_TRUE(Input::Touches().empty());
}

}  // namespace
}  // namespace engine
