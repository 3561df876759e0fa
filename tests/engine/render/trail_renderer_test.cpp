/*
 * Moves a node in simulated frames of known length and checks which points its trail keeps, when
 * they expire and what ribbon they draw. Points are listed from oldest to newest, and a frame has
 * to run after each move before the trail can take the new position. Tests therefore run one frame
 * before moving, to record the starting point.
 */
#include "engine/render/meshes/trail_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/render/view/camera.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/picture.h"

namespace engine {
namespace {

using support::IsColor;
using support::RunFrames;

class Trails : public testing::Test {
protected:
    Trails() {
        // Simulated time makes the ages of points depend on the frame lengths given here and not
        // on how fast the test runs.
        Time::Simulate();
        m_trail->SetTime(1);
        m_trail->SetMinVertexDistance(0.1f);
    }

    /// Moves the node along x by `step` in each of `frames` frames of 0.1 s.
    void Move(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            Transform& transform = m_trail->GetTransform();
            // The position changes before the frame runs, so that frame already sees the new
            // place.
            transform.SetPosition(transform.Position() + Vector3(step, 0, 0));
            RunFrames(1, 0.1);
        }
    }

    Handle<TrailRenderer> m_trail = Node::Create("Trail")->AddComponent<TrailRenderer>();
};

TEST_F(Trails, APointIsTakenOnceTheNodeHasMovedTheMinimumDistance) {
    RunFrames(1, 0.1);
    Move(4, 0.06f);
    // Taken at 0, then 0.12 and 0.24; 0.06 and 0.18 lay too near the point before.
    ASSERT_EQ(m_trail->PointCount(), 3);
    EXPECT_FLOAT_EQ(m_trail->Point(1).x, 0.12f);
    EXPECT_FLOAT_EQ(m_trail->Point(2).x, 0.24f);
    EXPECT_THROW(m_trail->Point(3), IndexError);
}

TEST_F(Trails, PointsGoWhenTheirTimeIsOverAndClearForgetsThemAll) {
    // The start is taken at 0.1 s and the five moves at 0.2 to 0.6 s. After standing still the
    // clock reads 1.15 s: the first point is 1.05 s old and gone, the second 0.95 s old and kept.
    // The odd 0.05 s keeps every age clear of exactly one second.
    RunFrames(1, 0.1);
    Move(5, 0.2f);
    EXPECT_EQ(m_trail->PointCount(), 6);
    // Standing still for 0.55 s, each point lasting one second from when it was taken.
    RunFrames(1, 0.05);
    RunFrames(5, 0.1);
    ASSERT_EQ(m_trail->PointCount(), 5);
    EXPECT_FLOAT_EQ(m_trail->Point(0).x, 0.2f);
    RunFrames(5, 0.1);
    ASSERT_EQ(m_trail->PointCount(), 1) << "only the spot where the node stands, taken anew";
    EXPECT_FLOAT_EQ(m_trail->Point(0).x, 1.0f);

    Move(3, 0.2f);
    // The points go at once, without a frame in between.
    m_trail->Clear();
    EXPECT_EQ(m_trail->PointCount(), 0);
    Move(1, 0.2f);
    ASSERT_EQ(m_trail->PointCount(), 1) << "it starts again where the node is";
    EXPECT_FLOAT_EQ(m_trail->Point(0).x, 1.8f);
}

TEST(Trail, ATemplateSetsItsFields) {
    const auto trail = support::Instantiate(R"({"components": [{"type": "TrailRenderer", "time": 0.5,
        "minVertexDistance": 2, "startColor": "#ff0000"}]})")
                           ->GetComponent<TrailRenderer>();
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->Time(), 0.5f);
    EXPECT_EQ(trail->MinVertexDistance(), 2.0f);
}

TEST_F(Trails, TheRibbonIsDrawnBehindTheNodeFacingTheCamera) {
    Screen::SetSize(128, 128);
    const auto camera = Node::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform().SetPosition({0, 0, -10});
    camera->SetOrthographic(true);
    // Four units fill 128 pixels, so one unit is 32 pixels and x = -1 falls at 64 - 32 = 32. Row
    // 80 is about 0.5 above the middle, past the ribbon's half width of 0.25.
    camera->SetOrthographicSize(2);
    camera->SetBackground(kBlack);
    m_trail->OwnMaterial()->SetShader(Shader::Find("Sprite"));
    m_trail->SetWidths(0.5f, 0.5f);
    m_trail->SetColors(Color{1, 0, 0}, Color{1, 0, 0});
    // The moves take a full second, so with the fixture's lifetime of 1 s the oldest part of the
    // ribbon could expire before it is drawn.
    m_trail->SetTime(10);
    // Placed before the first frame, or the trail would begin with a point at the origin.
    m_trail->GetTransform().SetPosition({-1.5f, 0, 0});
    RunFrames(1, 0.1);
    Move(10, 0.2f);

    const Picture picture = support::DrawFrame();
    support::SavePicture(picture, "trail_renderer");
    EXPECT_THAT(picture.At(32, 64), IsColor(Color{1, 0, 0}));  // x = -1, well behind the node
    EXPECT_THAT(picture.At(32, 80), IsColor(kBlack));          // beyond its half width
    EXPECT_THAT(picture.At(120, 64), IsColor(kBlack));         // ahead of the node, at x = 0.5

    m_trail->Clear();
    // Drawing runs on with the node standing at x = 0.5, so nothing can bring the ribbon back at x
    // = -1.
    EXPECT_THAT(support::DrawFrame().At(32, 64), IsColor(kBlack));
}

}  // namespace
}  // namespace engine
