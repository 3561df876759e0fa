/*
 * Adds debug lines through the static DebugLines calls and checks them in two ways: as the list
 * that Lines() returns, and as pixels of a drawn frame. The list is shared by the whole program,
 * so the fixture turns it on before a test and off after it. Time is simulated, so a line's age
 * depends only on the frames a test runs.
 */
#include "engine/render/view/debug_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/time.h"
#include "engine/render/view/camera.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/picture.h"

namespace engine {
namespace {

using support::IsColor;
using testing::SizeIs;

constexpr Color kYellow{1, 1, 0};

class DebugLinesTest : public testing::Test {
protected:
    DebugLinesTest() {
        Time::Simulate();
        DebugLines::SetEnabled(true);
    }
    // Turning it off also drops the kept lines, so a test that leaves 10-second lines behind does
    // not pass them on.
    ~DebugLinesTest() override { DebugLines::SetEnabled(false); }
};

TEST_F(DebugLinesTest, LinesLastTheirTimeOrOneFrameAndNothingIsKeptWhileOff) {
    DebugLines::DrawLine({0, 0, 0}, {1, 0, 0}, kYellow);
    DebugLines::DrawLine({0, 0, 0}, {0, 1, 0}, kYellow, 0.5f);
    EXPECT_THAT(DebugLines::Lines(), SizeIs(2));
    support::RunFrames(1, 0.1);
    ASSERT_THAT(DebugLines::Lines(), SizeIs(1));
    EXPECT_EQ(DebugLines::Lines()[0].to, Vector3(0, 1, 0));
    // Four frames make 0.4 s, short of the line's 0.5 s; the two after them make 0.6 s. The exact
    // moment of expiry is left untested, where rounding could decide it.
    support::RunFrames(3, 0.1);
    EXPECT_THAT(DebugLines::Lines(), SizeIs(1));
    support::RunFrames(2, 0.1);
    EXPECT_THAT(DebugLines::Lines(), SizeIs(0));

    DebugLines::DrawLine({0, 0, 0}, {0, 1, 0}, kYellow, 10);
    DebugLines::SetEnabled(false);
    EXPECT_THAT(DebugLines::Lines(), SizeIs(0));
    DebugLines::DrawLine({0, 0, 0}, {0, 1, 0}, kYellow, 10);
    DebugLines::DrawCircle({0, 0, 0}, kUp, 1, kYellow, 10);
    EXPECT_THAT(DebugLines::Lines(), SizeIs(0));
}

TEST_F(DebugLinesTest, CirclesAndArcsLieAtTheirRadiusAroundTheirNormal) {
    DebugLines::DrawCircle({1, 2, 3}, kUp, 2, kYellow);
    ASSERT_THAT(DebugLines::Lines(), SizeIs(48));
    for (const DebugLines::Line& line : DebugLines::Lines()) {
        EXPECT_NEAR(glm::distance(line.from, {1, 2, 3}), 2, 1e-4f);
        EXPECT_NEAR(line.from.y, 2, 1e-5f);
    }
    EXPECT_LT(glm::distance(DebugLines::Lines().back().to, DebugLines::Lines().front().from), 1e-4f);

    // The circle was given no time, so one frame clears it and the list then holds the arc alone.
    support::RunFrames(1, 0.1);
    // A quarter turn about the forward axis +z: from 45 degrees left of it to 45 degrees right.
    DebugLines::DrawArc({0, 0, 0}, kUp, {0, 0, 3}, 2, 90, kYellow);
    const std::span<const DebugLines::Line> arc = DebugLines::Lines();
    ASSERT_THAT(arc, SizeIs(12));
    // At 45 degrees a radius of 2 gives 2 * sqrt(0.5), about 1.41, on both axes. The direction's
    // length of 3 must not scale it.
    const float side = 2 * std::sqrt(0.5f);
    EXPECT_LT(glm::distance(arc.front().from, {-side, 0, side}), 1e-4f);
    EXPECT_LT(glm::distance(arc.back().to, {side, 0, side}), 1e-4f);
}

TEST_F(DebugLinesTest, TheyAreDrawnOverTheSceneOnlyWhileOn) {
    Screen::SetSize(128, 128);
    const auto camera = Node::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform().SetPosition({0, 0, -10});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2);
    camera->SetBackground(kBlack);

    DebugLines::DrawLine({-2, 0, 0}, {2, 0, 0}, kYellow, 10);
    DebugLines::DrawLine({0, -2, 0}, {0, 2, 0}, Color{0, 1, 0}, 10);
    const Picture picture = support::DrawFrame();
    support::SavePicture(picture, "debug_lines");
    // The view is 4 units high on 128 pixels, 32 to a unit. Pixel (20, 64) is the point (-1.375,
    // 0) on the yellow line, (64, 100) is (0, 1.125) on the green one, and (20, 80) lies half a
    // unit above the yellow.
    EXPECT_THAT(picture.At(20, 64), IsColor(kYellow));
    EXPECT_THAT(picture.At(64, 100), IsColor(Color{0, 1, 0}));
    EXPECT_THAT(picture.At(20, 80), IsColor(kBlack));

    DebugLines::SetEnabled(false);
    EXPECT_THAT(support::DrawFrame().At(20, 64), IsColor(kBlack));
}

}  // namespace
}  // namespace engine
