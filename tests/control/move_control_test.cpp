#include "control/move_control.h"

#include <gtest/gtest.h>

namespace GameState {
namespace {

TEST(MoveControl, CentimetresAreTruncatedTowardZeroAfterAFloatProduct) {
    const struct {
        float metres;
        std::int32_t centimetres;
    } cases[] = {{1.999f, 199}, {-0.001f, 0}, {1.239f, 123}, {-1.239f, -123}, {10, 1000}, {52.9f, 5290}};
    for (const auto& [metres, centimetres] : cases) {
        EXPECT_EQ(MoveControl::ToCentimetres(metres), centimetres) << metres;
    }
}

TEST(MoveControl, AngleRunsFromPlusZClockwiseIntoZeroTo360) {
    EXPECT_FLOAT_EQ(MoveControl::getAngle({0, 0}, {0, 5}), 0);
    EXPECT_FLOAT_EQ(MoveControl::getAngle({0, 0}, {5, 0}), 90);
    EXPECT_FLOAT_EQ(MoveControl::getAngle({1, 1}, {0, 1}), 270);
}

}  // namespace
}  // namespace GameState
