/*
 * Checks the engine's math in two ways. Hand-worked cases go through `Near`, which allows a small
 * distance, or through exact equality where a result must come out whole. The matrix and box cases
 * turn both results into integers with `BitsOf` and compare those, the expected value coming from
 * glm or from plain sums written out in the test. Angles are in degrees. The tests share no state,
 * so they can run in any order.
 */
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/rotation.h"
#include "engine/math/scalar.h"
#include "engine/math/shapes.h"

namespace engine {
namespace {

// The limit is an absolute 1e-3, and a NaN in either vector fails because its comparison is false.
// Used on Euler angles it knows nothing of wrapping: 359.9999 and 0 count as far apart.
testing::AssertionResult Near(Vector3 a, Vector3 b) {
    return glm::distance(a, b) < 1e-3f ? testing::AssertionSuccess()
                                       : testing::AssertionFailure() << a.x << ", " << a.y << ", " << a.z;
}

// The third case fixes the order of the turns: Z takes right to up, X takes up to forward, and Y
// takes forward back to right. Another order ends elsewhere. The last case shows that angles read
// back from 0 up, so -30 returns as 330.
TEST(Rotation, IsLeftHandedAndAppliesZThenXThenY) {
    EXPECT_TRUE(Near(FromEuler({0, 90, 0}) * kForward, kRight));
    EXPECT_TRUE(Near(FromEuler({90, 0, 0}) * kForward, -kUp));
    EXPECT_TRUE(Near(FromEuler({90, 90, 90}) * kRight, kRight));
    EXPECT_TRUE(Near(ToEuler(FromEuler({-30, 200, 45})), {330, 200, 45}));
}

TEST(Rotation, AWholeYawReadsBackExactly) {
    for (int yaw = -360; yaw <= 720; ++yaw) {
        // The 360 is added first because % keeps the sign of a negative number: -1 becomes 359,
        // and both -360 and 720 become 0. Equality is exact here, so a yaw of 90 may not read back
        // as 89.99999.
        ASSERT_EQ(ToEuler(FromEuler(Vector3(0, yaw, 0))), Vector3(0, (yaw + 360) % 360, 0)) << yaw;
    }
}

TEST(Rotation, EulerAnglesSurviveLookingStraightUpOrDown) {
    // At a pitch of 90 or -90, yaw and roll turn about the same line, so many triples describe one
    // rotation. That is why the rotations are compared and not the angles.
    for (const float pitch : {90.0f, -90.0f, 89.99f}) {
        const Quaternion rotation = FromEuler({pitch, 40, 25});
        EXPECT_LT(AngleBetween(FromEuler(ToEuler(rotation)), rotation), 0.01f) << pitch;
    }
}

TEST(Rotation, AimsInEveryDirection) {
    // The list holds the directions where a cross product vanishes: up and down for
    // `LookRotation`, and for `FromToRotation` the exact opposite of right, where an axis has to
    // be picked. The last one is not of unit length, hence `Normalized`.
    for (const Vector3& to : {kForward, -kForward, kUp, -kUp, -kRight, Vector3(1, 2, -3)}) {
        EXPECT_TRUE(Near(LookRotation(to) * kForward, Normalized(to)));
        EXPECT_TRUE(Near(FromToRotation(kRight, to) * kRight, Normalized(to)));
    }
    // Pitching over backwards would also aim at -forward but would leave up pointing down, so the
    // half turn must go about up.
    EXPECT_TRUE(Near(LookRotation(-kForward) * kUp, kUp));
    // Without a direction or an axis the result is exactly the identity, written with w first.
    EXPECT_EQ(LookRotation(Vector3(0)), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(AngleAxis(30, Vector3(0)), Quaternion(1, 0, 0, 0));
}

TEST(Rotation, BlendsTheShortWayRound) {
    const Quaternion from = FromEuler({0, 350, 0});
    const Quaternion to = FromEuler({0, 30, 0});
    // From 350 to 30 is 40 degrees through 0, so halfway is 10; the long way round would give 190.
    // A step of 15 reaches 365, which reads as 5, and a step of 50 exceeds the gap and must land
    // exactly on the target.
    EXPECT_TRUE(Near(ToEuler(Lerp(from, to, 0.5f)), {0, 10, 0}));
    EXPECT_TRUE(Near(ToEuler(RotateTowards(from, to, 15)), {0, 5, 0}));
    EXPECT_EQ(RotateTowards(from, to, 50), to);
}

TEST(Scalar, WrapsAngles) {
    EXPECT_EQ(Repeat(-1, 360), 359);
    // -1e-9 + 360 rounds to 360 in a float, which is outside the range, so it has to become 0.
    EXPECT_EQ(Repeat(-1e-9f, 360), 0);
    EXPECT_EQ(Repeat(5, 0), 0);
    // A half turn is as long either way; the positive one is expected.
    EXPECT_EQ(DeltaAngle(180, 0), 180);
}

TEST(Vector, ZeroMakesNoNan) {
    const Vector3 zero(0);
    EXPECT_EQ(Normalized(zero), zero);
    EXPECT_EQ(AngleBetween(zero, Vector3(-1)), 0);
    // A negative step moves away from the target, but at the target itself there is no direction
    // to take, so the point stays.
    EXPECT_EQ(MoveTowards(kUp, kUp, -1), kUp);
    // Component by component: 1 / 0 gives 0, 4 / 2 gives 2 and 0 / 0 gives 0.
    EXPECT_EQ(SafeDivide({1, 4, 0}, {0, 2, 0}), Vector3(0, 2, 0));
}

/// A matrix's floats as their bits, so that signed zeros and NaNs compare as they are.
std::array<std::uint32_t, 16> BitsOf(const Matrix4& matrix) {
    std::array<std::uint32_t, 16> bits{};
    std::size_t next = 0;
    // Columns come first, so element 6 in a failure message is column 1, row 2.
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            bits[next++] = std::bit_cast<std::uint32_t>(matrix[column][row]);
        }
    }
    return bits;
}

TEST(Matrix, ProductHasTheBitsOfGlms) {
    // Rounding that shows in the order of the sums, a signed zero that a skipped term would lose, and
    // infinities whose products with 0 must stay NaN.
    const float inf = std::numeric_limits<float>::infinity();
    const Matrix4 placed = ComposeMatrix({1e7f, -0.0f, 3.3f}, FromEuler({10, 200, -35}), {1e-3f, 7, -0.0f});
    const Matrix4 odd{{1e8f, 0.1f, inf, 0}, {-1e8f, -0.0f, 1, 0}, {0.1f, 2, -inf, 0}, {1, 3, 0, 1}};
    // Its fourth row is not 0, 0, 0, 1, so a product that takes that row for granted would fail
    // here.
    const Matrix4 ones{{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    const Matrix4 bind =
        glm::inverse(ComposeMatrix({0.3f, -1.7f, 0.01f}, FromEuler({33, 4, 5}), Vector3(0.9f)));
    const std::array<Matrix4, 4> cases{placed, odd, ones, bind};
    // Both orders of a pair are tried, since a matrix product depends on the order.
    for (std::size_t a = 0; a < cases.size(); ++a) {
        for (std::size_t b = 0; b < cases.size(); ++b) {
            EXPECT_EQ(BitsOf(Multiply(cases[a], cases[b])), BitsOf(cases[a] * cases[b]))
                << a << " times " << b;
        }
    }
}

TEST(Matrix, ComposedAndPlacedMatricesHaveTheBitsOfGlmsScalarCode) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Turns whose terms round differently in either order, signed zeros, one too long to square and one
    // that is not a number; scales of 0, -0 and infinity, whose products with the zeros of the matrix are
    // NaN.
    const std::array<Quaternion, 6> turns{
        FromEuler({10, 200, -35}),         Quaternion(1, 0, 0, 0),      Quaternion(-0.0f, 0.6f, -0.0f, 0.8f),
        Quaternion(0.3f, -1.7f, 5, 1e-3f), Quaternion(1, 3e19f, -2, 0), Quaternion(0.5f, nan, 0.5f, 0.5f)};
    const std::array<Vector3, 3> scales{Vector3(1e-3f, 7, -0.0f), Vector3(0, 1, -2), Vector3(inf, 1, 1)};
    const std::array<Vector3, 2> positions{Vector3(1e7f, -0.0f, 3.3f), Vector3(-inf, 0, 1)};
    const Matrix4 above = ComposeMatrix({0.3f, -1.7f, 0.01f}, FromEuler({33, 4, 5}), Vector3(0.9f));
    for (std::size_t t = 0; t < turns.size(); ++t) {
        for (std::size_t s = 0; s < scales.size(); ++s) {
            for (std::size_t p = 0; p < positions.size(); ++p) {
                const glm::mat3 axes = glm::mat3_cast(turns[t]);
                const Vector3 scale = scales[s];
                // The expected matrix scales the axes after the turn has become a matrix, and its
                // fourth row is set to 0, 0, 0, 1 without arithmetic. A NaN or infinity in the
                // scale or turn therefore must not leak into that row.
                const Matrix4 expected{Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0),
                                       Vector4(axes[2] * scale.z, 0), Vector4(positions[p], 1)};
                EXPECT_EQ(BitsOf(ComposeMatrix(positions[p], turns[t], scale)), BitsOf(expected))
                    << t << ", " << s << ", " << p;
                // `PlaceUnder` must match composing first and multiplying afterwards, down to the
                // last bit.
                EXPECT_EQ(BitsOf(PlaceUnder(above, positions[p], turns[t], scale)),
                          BitsOf(Multiply(above, expected)))
                    << t << ", " << s << ", " << p;
            }
        }
    }
}

TEST(Shapes, TransformAndIntersect) {
    // The centre (0, 0, 1) scales to (0, 0, -2), turns to (-2, 0, 0) and moves up to (-2, 1, 0).
    // The extents become (1, 2, 6), then (6, 2, 1): the mirroring scale must not make one
    // negative.
    const Bounds box =
        Bounds{kForward, {1, 2, 3}}.Transformed(ComposeMatrix(kUp, FromEuler({0, 90, 0}), {1, 1, -2}));
    EXPECT_TRUE(Near(box.center, {-2, 1, 0}));
    EXPECT_TRUE(Near(box.extents, {6, 2, 1}));

    const Rect rect{0, 0, 2, 2};
    // The low edges belong to a rectangle and the high ones do not, so rectangles that share just
    // an edge do not overlap.
    EXPECT_TRUE(rect.Contains({0, 0}));
    EXPECT_FALSE(rect.Contains({2, 1}));
    EXPECT_FALSE(rect.Overlaps({2, 0, 1, 1}));

    // The point comes first and the normal second: the plane lies at y 1, which is 3 below the
    // ray's start at 4. The normal's length of 5 must not scale that distance. Rays that lead away
    // from the plane or run along it find nothing.
    const Plane ground = Plane::Through(kUp, {0, 5, 0});
    EXPECT_EQ(ground.Raycast({{0, 4, 0}, -kUp}), 3);
    EXPECT_FALSE(ground.Raycast({{0, 4, 0}, kUp}));
    EXPECT_FALSE(ground.Raycast({{0, 4, 0}, kRight}));
}

/// A box's floats as their bits, with every NaN as one, whose sign a box may not keep.
std::array<std::uint32_t, 6> BitsOf(const Bounds& box) {
    const std::array<float, 6> values{box.center.x,  box.center.y,  box.center.z,
                                      box.extents.x, box.extents.y, box.extents.z};
    std::array<std::uint32_t, 6> bits{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        bits[i] = std::isnan(values[i]) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(values[i]);
    }
    return bits;
}

TEST(Shapes, TransformedBoxesHaveTheBitsOfTheScalarSums) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Sums that round differently in another order, signed zeros, and infinities whose products with 0
    // are NaN.
    const std::array<Matrix4, 4> matrices{
        ComposeMatrix({1e7f, -0.0f, 3.3f}, FromEuler({10, 200, -35}), {1e-3f, 7, -0.0f}),
        Matrix4{{1e8f, 0.1f, inf, 0}, {-1e8f, -0.0f, 1, 0}, {0.1f, 2, -inf, 0}, {1, 3, -0.0f, 1}},
        glm::inverse(ComposeMatrix({0.3f, -1.7f, 0.01f}, FromEuler({33, 4, 5}), Vector3(0.9f))), Matrix4(1)};
    const std::array<Bounds, 4> boxes{
        Bounds{{0.1f, -0.0f, 1e-8f}, {1, 2, 3}}, Bounds{{-3, 5, 7}, {0, -0.0f, 0}},
        Bounds{{1e30f, -1e30f, 2}, {inf, 1, 0.5f}}, Bounds{{nan, 1, 1}, {1, nan, 1}}};
    for (std::size_t m = 0; m < matrices.size(); ++m) {
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            const Matrix4& matrix = matrices[m];
            const Bounds& box = boxes[b];
            Vector3 reach(0);
            for (int axis = 0; axis < 3; ++axis) {
                // The sum starts at 0 and adds the axes in the order x, y, z, which decides the
                // rounding. With the identity and an infinite x extent, the first column gives
                // (inf, NaN, NaN), so y and z must turn out NaN as well.
                reach += glm::abs(Vector3(matrix[axis]) * box.extents[axis]);
            }
            const Bounds expected{Vector3(matrix * Vector4(box.center, 1)), reach};
            EXPECT_EQ(BitsOf(box.Transformed(matrix)), BitsOf(expected)) << m << ", " << b;
        }
    }
}

TEST(Color, ParsesAndPrints) {
    // Short forms double each digit, so f804 reads as FF880044, and a missing alpha is FF. Letters
    // of either case and colour names are accepted.
    for (const auto& [text, hex] : {std::pair{"#f80", "FF8800FF"},
                                    {"#f804", "FF880044"},
                                    {"#0a1B2c3D", "0A1B2C3D"},
                                    {"Red", "FF0000FF"}}) {
        EXPECT_EQ(ToHex(ParseColor(text).value()), hex);
    }
    // Besides wrong lengths, this holds signs that a general number parser would accept and hex
    // digits without their #.
    for (const char* text : {"", "#", "#12345", "#12g", "#-1-1-1", "ff0000", "#123456789"}) {
        EXPECT_FALSE(ParseColor(text)) << text;
    }
    // Channels are clamped and then rounded: 0.5 is 127.5 of 255 and prints as 80, while NaN
    // prints as 00. Below, 254.4 rounds to FE and 254.6 to FF.
    EXPECT_EQ(ToHex({2, -1, 0.5f, std::nanf("")}), "FF008000");
    EXPECT_EQ(ToHex({INFINITY, -INFINITY, 254.4f / 255, 254.6f / 255}), "FF00FEFF");
}

}  // namespace
}  // namespace engine
