#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "hud/floating/hud_texts.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace {

using CSGUI::CSGUISpriteTextCountDown;

class CountDown : public support::GameFixture {};

TEST_F(CountDown, TheFormatterHearsEveryIntervalAndTheWholeDurationThenTheEnd) {
    const auto cd = engine::Node::Create("count")->AddComponent<CSGUISpriteTextCountDown>();
    EXPECT_FALSE(cd->Enabled());
    std::vector<float> passed;
    int ends = 0;
    cd->StartCountDown(
        3, 1, [&](engine::Handle<CSGUISpriteTextCountDown>, float t, float d) { passed.push_back(d - t); },
        [&](engine::Handle<CSGUISpriteTextCountDown>) { ++ends; });
    EXPECT_TRUE(cd->Enabled());
    support::RunFor(5);
    EXPECT_THAT(passed, testing::ElementsAre(3, 2, 1, 0));
    EXPECT_EQ(ends, 1);
}

}  // namespace
