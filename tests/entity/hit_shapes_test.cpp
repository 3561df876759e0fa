#include "entity/shapes/hit_shapes.h"

#include <gmock/gmock.h>

namespace GameLogic {
namespace {

constexpr float kUnset = -7;

TEST(Circle, PointsMustLieStrictlyInsideAndOnlyHitsWriteTheDistance) {
    Circle circle;
    circle.Setup({0, 5, 0}, 2);
    float distance = kUnset;
    EXPECT_FALSE(circle.Intersect(2, 0, distance));
    EXPECT_EQ(distance, kUnset);
    EXPECT_TRUE(circle.Intersect(1.999f, 0, distance));
    EXPECT_FLOAT_EQ(distance, 1.999f);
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
    const Case cases[] = {
        {{0, 0, 4}, 0, true},    {{1, 0, 3}, 0, true}, {{4, 0, 4}, 0, false},    {{3, 0, 1}, 0, false},
        {{3, 0, 1}, 1.5f, true}, {{0, 0, 0}, 0, true}, {{-3, 0, 1}, 1.5f, true}, {{0, 0, -2}, 0.5f, false},
    };
    for (const Case& test : cases) {
        float angle = 33;
        float distance = kUnset;
        EXPECT_EQ(fan.IntersectCircle(test.point, test.radius, angle, distance), test.hit)
            << test.point.x << ", " << test.point.z << " r " << test.radius;
        EXPECT_FLOAT_EQ(distance, glm::length(engine::Vector2(test.point.x, test.point.z)));
        EXPECT_EQ(angle, 33);
    }
}

TEST(Fan, TheTestedHalfAngleComesFromSetupAndRightFromTheAxis) {
    Fan fan;
    fan.Setup({0, 0, 0}, {0, 0, 1}, 5, 90);
    fan.SetAngle(10);
    float angle = 0;
    float distance = 0;
    EXPECT_TRUE(fan.Intersect({1, 0, 3}, angle, distance));
    EXPECT_EQ(fan.Right(), engine::Vector2(1, 0));
    fan.Setup({0, 0, 0}, {1, 0, 0}, 5, 90);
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
    rectangle.Setup({0, 0, 0}, {0, 2}, 2, 4, 0);
    EXPECT_EQ(rectangle.Left(), -1);
    EXPECT_EQ(rectangle.Top(), 4);
    float distance = kUnset;
    EXPECT_TRUE(rectangle.Intersect({1, 0, 4}, distance));
    EXPECT_FLOAT_EQ(distance, std::sqrt(17.0f));
    distance = kUnset;
    EXPECT_FALSE(rectangle.Intersect({1.01f, 0, 4}, distance));
    EXPECT_EQ(distance, kUnset);

    EXPECT_TRUE(rectangle.IntersectCircle({1.3f, 0, 4.3f}, 0.5f, distance));
    EXPECT_NEAR(distance, std::sqrt(0.18f), 1e-5);
    EXPECT_FALSE(rectangle.IntersectCircle({1.4f, 0, 4.4f}, 0.5f, distance));
    EXPECT_TRUE(rectangle.IntersectCircle({0.5f, 0, 4.2f}, 0.5f, distance));
    EXPECT_NEAR(distance, 0.5f, 1e-6);
}

TEST(Rectangle, TurningMovesItAboutItsCentre) {
    Rectangle rectangle;
    rectangle.Setup({0, 0, 0}, {0, 2}, 2, 4, 90);
    float distance = 0;
    EXPECT_TRUE(rectangle.Intersect({3.5f, 0, 0.5f}, distance));
    EXPECT_TRUE(rectangle.Intersect({0.5f, 0, -0.9f}, distance));
    EXPECT_FALSE(rectangle.Intersect({0, 0, 3}, distance));
    EXPECT_FALSE(rectangle.Intersect({-2, 0, 0}, distance));
    EXPECT_NEAR(rectangle.Angle(), 90, 1e-4);
}

}  // namespace
}  // namespace GameLogic
