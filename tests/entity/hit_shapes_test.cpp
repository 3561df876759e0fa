/*
 * Checks the flat hit shapes, Circle, Fan and Rectangle, first for their hit tests and then for
 * their debug drawing. The shapes lie in the x-z plane, so heights do not affect hits. Each shape
 * is set up before it is asked, and the distance comes back through a reference whose meaning and
 * handling on a miss differ between the shapes. The drawing tests bind static hooks to the
 * recorded debug lines and compare the line ends.
 */
#include "entity/shapes/hit_shapes.h"

#include <gmock/gmock.h>

#include "engine/render/view/debug_lines.h"

namespace GameLogic {
namespace {

// Distances are not negative, so a value that is still -7 proves that the call wrote nothing.
constexpr float kUnset = -7;

TEST(Circle, PointsMustLieStrictlyInsideAndOnlyHitsWriteTheDistance) {
    Circle circle;
    circle.Setup({0, 5, 0}, 2);
    float distance = kUnset;
    EXPECT_FALSE(circle.Intersect(2, 0, distance));
    EXPECT_EQ(distance, kUnset);
    EXPECT_TRUE(circle.Intersect(1.999f, 0, distance));
    EXPECT_FLOAT_EQ(distance, 1.999f);
    // Two circles hit when their centres are closer than the sum of the radii: 2.9 is under 2 + 1,
    // while exactly 3 is a miss.
    EXPECT_TRUE(circle.IntersectCircle({2.9f, 0, 0}, 1, distance));
    EXPECT_FALSE(circle.IntersectCircle({3, 0, 0}, 1, distance));
}

TEST(Fan, HitsInsideTheConeOrNearItsEdges) {
    Fan fan;
    fan.Setup({0, 0, 0}, {0, 0, 1}, 5, 90);
    struct Case {
        engine::Vector3 point;
        float radius;
        bool hit;
    };
    // The 90 degrees are the full opening, 45 to each side. Point (4, 4) is on the edge's
    // direction but 5.66 away, beyond the radius of 5. Point (3, 1) is outside the angle and 2 /
    // √2 = 1.41 from the edge, so a radius of 1.5 reaches it and a radius of 0 does not. The last
    // case lies behind the apex, 2 away.
    const Case cases[] = {
        {{0, 0, 4}, 0, true},    {{1, 0, 3}, 0, true}, {{4, 0, 4}, 0, false},    {{3, 0, 1}, 0, false},
        {{3, 0, 1}, 1.5f, true}, {{0, 0, 0}, 0, true}, {{-3, 0, 1}, 1.5f, true}, {{0, 0, -2}, 0.5f, false},
    };
    for (const Case& test : cases) {
        float angle = 33;
        float distance = kUnset;
        EXPECT_EQ(fan.IntersectCircle(test.point, test.radius, angle, distance), test.hit)
            << test.point.x << ", " << test.point.z << " r " << test.radius;
        // Unlike Circle, the fan writes the distance on a miss too, and IntersectCircle leaves the
        // angle as it was.
        EXPECT_FLOAT_EQ(distance, glm::length(engine::Vector2(test.point.x, test.point.z)));
        EXPECT_EQ(angle, 33);
    }
}

TEST(Fan, TheTestedHalfAngleComesFromSetupAndRightFromTheAxis) {
    Fan fan;
    fan.Setup({0, 0, 0}, {0, 0, 1}, 5, 90);
    // The point is about 18 degrees off the axis. It would miss with a half angle of 5, so the hit
    // shows that SetAngle leaves the tested 45 alone.
    fan.SetAngle(10);
    float angle = 0;
    float distance = 0;
    EXPECT_TRUE(fan.Intersect({1, 0, 3}, angle, distance));
    EXPECT_EQ(fan.Right(), engine::Vector2(1, 0));
    fan.Setup({0, 0, 0}, {1, 0, 0}, 5, 90);
    // Right is the axis turned clockwise as seen from above: (x, z) becomes (z, -x).
    EXPECT_EQ(fan.Right(), engine::Vector2(0, -1));
}

TEST(Fan, ASectorWithoutRadiusHitsOnlyItsApex) {
    Fan fan;
    fan.Setup({1, 0, 1}, {0, 0, 1}, 0, 60);
    float angle = 0;
    float distance = 0;
    EXPECT_TRUE(fan.Intersect({1, 0, 1}, angle, distance));
    EXPECT_FALSE(fan.Intersect({1, 0, 1.5f}, angle, distance));
}

TEST(Rectangle, EdgesCountAndTheDistanceIsFromTheCentre) {
    Rectangle rectangle;
    // The offset (0, 2) puts the rectangle's middle 2 ahead of the given position, so it covers x
    // from -1 to 1 and z from 0 to 4.
    rectangle.Setup({0, 0, 0}, {0, 2}, 2, 4, 0);
    EXPECT_EQ(rectangle.Left(), -1);
    EXPECT_EQ(rectangle.Top(), 4);
    float distance = kUnset;
    EXPECT_TRUE(rectangle.Intersect({1, 0, 4}, distance));
    // Measured from the position given to Setup: √(1² + 4²) = √17. From the rectangle's middle it
    // would be √5.
    EXPECT_FLOAT_EQ(distance, std::sqrt(17.0f));
    distance = kUnset;
    EXPECT_FALSE(rectangle.Intersect({1.01f, 0, 4}, distance));
    EXPECT_EQ(distance, kUnset);

    // Near a corner the gap to the corner decides: √(0.3² + 0.3²) = 0.42 is within 0.5, but √(0.4²
    // + 0.4²) = 0.57 is not.
    EXPECT_TRUE(rectangle.IntersectCircle({1.3f, 0, 4.3f}, 0.5f, distance));
    EXPECT_NEAR(distance, std::sqrt(0.18f), 1e-5);
    EXPECT_FALSE(rectangle.IntersectCircle({1.4f, 0, 4.4f}, 0.5f, distance));
    EXPECT_TRUE(rectangle.IntersectCircle({0.5f, 0, 4.2f}, 0.5f, distance));
    EXPECT_NEAR(distance, 0.5f, 1e-6);
}

TEST(Rectangle, TurningMovesItAboutItsCentre) {
    Rectangle rectangle;
    // The quarter turn carries the middle from (0, 2) to (2, 0), so the rectangle covers x from 0
    // to 4 and z from -1 to 1. Point (0, 3) was inside before the turn, and (-2, 0) would be
    // inside had it turned the other way.
    rectangle.Setup({0, 0, 0}, {0, 2}, 2, 4, 90);
    float distance = 0;
    EXPECT_TRUE(rectangle.Intersect({3.5f, 0, 0.5f}, distance));
    EXPECT_TRUE(rectangle.Intersect({0.5f, 0, -0.9f}, distance));
    EXPECT_FALSE(rectangle.Intersect({0, 0, 3}, distance));
    EXPECT_FALSE(rectangle.Intersect({-2, 0, 0}, distance));
    EXPECT_NEAR(rectangle.Angle(), 90, 1e-4);
}

/// The debug lines on, the shapes' hooks bound to them and the ground 2 high.
class ShapeDrawing : public testing::Test {
protected:
    ShapeDrawing() {
        engine::DebugLines::SetEnabled(true);
        EasyCollider2DUtils::UseDebugLines();
        EasyCollider2DUtils::s_GetHeight = [](float, float, float& height) {
            height = 2;
            return true;
        };
    }
    // The hooks are static, so they are emptied here to keep later tests from drawing through
    // them.
    ~ShapeDrawing() override {
        engine::DebugLines::SetEnabled(false);
        EasyCollider2DUtils::s_GetHeight = {};
        EasyCollider2DUtils::s_DrawCircle = {};
        EasyCollider2DUtils::s_DrawFan = {};
        EasyCollider2DUtils::s_DebugFan = {};
    }

    /// Each line's ends, rounded to hundredths.
    static std::vector<std::pair<engine::Vector3, engine::Vector3>> Ends() {
        // Rounding lets the tests compare turned corners exactly, without the small errors of sine
        // and cosine.
        const auto round = [](engine::Vector3 point) { return glm::round(point * 100.0f) / 100.0f; };
        std::vector<std::pair<engine::Vector3, engine::Vector3>> ends;
        for (const engine::DebugLines::Line& line : engine::DebugLines::Lines()) {
            EXPECT_EQ(line.color, (engine::Color{1, 0.92f, 0.016f, 1}));
            ends.emplace_back(round(line.from), round(line.to));
        }
        return ends;
    }
};

TEST_F(ShapeDrawing, ATurnedRectangleDrawsItsFourEdgesHalfAMetreAboveTheGround) {
    Rectangle rectangle;
    rectangle.Setup({0, 0, 0}, {0, 2}, 2, 4, 90);
    rectangle.DrawGizmos();
    using P = std::pair<engine::Vector3, engine::Vector3>;
    // The height is the ground's 2 plus 0.5. The edges run round the outline, each starting where
    // the one before ended.
    EXPECT_THAT(Ends(),
                testing::ElementsAre(P{{0, 2.5f, 1}, {4, 2.5f, 1}}, P{{4, 2.5f, 1}, {4, 2.5f, -1}},
                                     P{{4, 2.5f, -1}, {0, 2.5f, -1}}, P{{0, 2.5f, -1}, {0, 2.5f, 1}}));
}

TEST_F(ShapeDrawing, AFanDrawsItsEdgesAndArcAndACircleItsRing) {
    Fan fan;
    fan.Setup({0, 0, 0}, {0, 0, 1}, 5, 90);
    fan.DrawGizmos();
    const auto ends = Ends();
    // Two straight edges come first, then an arc of 12 pieces that runs from the left edge's end
    // to the right one's.
    ASSERT_EQ(ends.size(), 2u + 12u);
    // The edge ends lie at 5 · √0.5 = 3.5355 on both axes, rounded to 3.54 in the same way as in
    // Ends.
    const float side = std::round(5 * std::sqrt(0.5f) * 100) / 100;
    EXPECT_EQ(ends[0], std::pair(engine::Vector3(0, 2.5f, 0), engine::Vector3(-side, 2.5f, side)));
    EXPECT_EQ(ends[1], std::pair(engine::Vector3(0, 2.5f, 0), engine::Vector3(side, 2.5f, side)));
    EXPECT_EQ(ends[2].first, engine::Vector3(-side, 2.5f, side));
    EXPECT_EQ(ends.back().second, engine::Vector3(side, 2.5f, side));

    // Switching the lines off and on drops those recorded so far; without it the next count would
    // include the fan's first 14.
    engine::DebugLines::SetEnabled(false);
    engine::DebugLines::SetEnabled(true);
    fan.DrawDebug();  // At height 0, edges and arc alike.
    EXPECT_EQ(Ends().size(), 14u);
    EXPECT_EQ(Ends()[0].second, engine::Vector3(-side, 0, side));

    engine::DebugLines::SetEnabled(false);
    engine::DebugLines::SetEnabled(true);
    Circle circle;
    circle.Setup({1, 0, 1}, 3);
    circle.DrawGizmos();
    EXPECT_EQ(Ends().size(), 48u);
    // The tolerance covers the rounding of the end point to hundredths.
    EXPECT_NEAR(glm::distance(Ends()[0].first, engine::Vector3(1, 2.5f, 1)), 3, 0.01f);
}

TEST_F(ShapeDrawing, NothingIsDrawnWhileTheDebugLinesAreOff) {
    // The hooks stay bound and the ground is still known, so the switch alone has to hold the
    // lines back.
    engine::DebugLines::SetEnabled(false);
    Rectangle rectangle;
    rectangle.Setup({0, 0, 0}, {0, 2}, 2, 4, 0);
    rectangle.DrawGizmos();
    Circle circle;
    circle.Setup({0, 0, 0}, 1);
    circle.DrawGizmos();
    EXPECT_TRUE(engine::DebugLines::Lines().empty());
}

}  // namespace
}  // namespace GameLogic
