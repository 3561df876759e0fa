#include "entity/objects/force.h"

#include <algorithm>

#include <gmock/gmock.h>

namespace GameLogic {
namespace {

TEST(Force, ABounceRisesByTheFallSpeedAndLandsWhenItWouldStayLow) {
    int landings = 0;
    // Falling from the ground for 0.4 s meets it at -4 m/s: the bounce rises 0.4 in half the time.
    Force fast(0, 1, 0.2f, 0.5f, 10, engine::Ease::Linear, [&] { ++landings; });
    EXPECT_EQ(fast.Tick(0.4f), 0);
    EXPECT_TRUE(fast.IsUseful());
    EXPECT_FLOAT_EQ(fast.HitFlyHeight(), 0.4f);
    EXPECT_FLOAT_EQ(fast.FlyUpTime(), 0.1f);
    EXPECT_FLOAT_EQ(fast.Tick(0.05f), 0.2f);

    // At -2 m/s the bounce would be 0.1 high: the body lands.
    Force slow(0, 1, 0.2f, 0.5f, 10, engine::Ease::Linear, [&] { ++landings; });
    slow.Tick(0.2f);
    EXPECT_FALSE(slow.IsUseful());
    EXPECT_EQ(landings, 1);
}

TEST(Force, ARiseFarAboveTheMaximumStopsThereAndTheBodyStillLands) {
    bool landed = false;
    Force force(0, 10, 0.5f, 0.5f, 2, engine::Ease::OutQuad, [&] { landed = true; });
    float highest = 0;
    for (int frame = 0; frame < 1000 && force.IsUseful(); ++frame) {
        highest = std::max(highest, force.Tick(0.02f));
    }
    EXPECT_TRUE(landed);
    EXPECT_FLOAT_EQ(highest, 2);
}

TEST(Force, ReachTopHoldsTheMaximumAndRewindsToTheEndOfTheRise) {
    Force force(0, 1, 1, 0.5f, 3, engine::Ease::Linear, nullptr);
    EXPECT_EQ(force.ReachTop(2), 2);
    EXPECT_EQ(force.ReachTop(5), 3);
    // 0.05 s before the end of the rise.
    EXPECT_NEAR(force.Tick(0), 0.95f, 1e-5);
}

}  // namespace
}  // namespace GameLogic
