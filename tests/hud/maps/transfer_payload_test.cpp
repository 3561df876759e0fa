/*
 * Checks how the loose values of a teleport message are taken apart: the id array is found in
 * either position, and numbers or text become integers through a strict or a rounding reader.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "hud/maps/map_container_base.h"

namespace CSGUI::UIMapSystem {
namespace {

using engine::Value;
using engine::Values;
using testing::ElementsAre;

TEST(TransferPayload, EitherOrderOfIdsAndCountIsReadAndNoArrayIsNoRoute) {
    const std::optional<TransferRoute> mini = FindTransferRoute({Values{7.0, Value("8")}, 1.0});
    ASSERT_TRUE(mini);
    EXPECT_THAT(mini->ids, ElementsAre(7, 8));
    // The count is handed back unconverted, which leaves the choice of reader to the caller.
    EXPECT_EQ(mini->passed, Value(1.0));

    const std::optional<TransferRoute> area = FindTransferRoute({2, Values{3, 4}});
    ASSERT_TRUE(area);
    EXPECT_THAT(area->ids, ElementsAre(3, 4));
    EXPECT_EQ(area->passed, Value(2));

    EXPECT_FALSE(FindTransferRoute({}));
    EXPECT_FALSE(FindTransferRoute({1, 2}));
    // One id that the default reader rejects fails the whole route, while RoundedInteger takes
    // both 1.5 and 2.5 to 2.
    EXPECT_THROW(FindTransferRoute({Value(Values{1.5}), 0}), engine::FormatError);
    EXPECT_THAT(FindTransferRoute({0, Value(Values{1.5, 2.5})}, &RoundedInteger)->ids, ElementsAre(2, 2));
}

TEST(TransferPayload, ScriptNumbersReadAsPrintedOrRoundedHalvesToEven) {
    struct Case {
        Value value;
        std::optional<int> printed;
        std::optional<int> rounded;
    };
    // Rounding is for numbers: the text "1.5" is refused by both readers. 1e12 is whole but beyond
    // the range of int.
    const Case cases[] = {
        {3.0, 3, 3},
        {2.5, std::nullopt, 2},
        {3.5, std::nullopt, 4},
        {-0.5, std::nullopt, 0},
        {Value("12"), 12, 12},
        {Value("1.5"), std::nullopt, std::nullopt},
        {Value(), std::nullopt, std::nullopt},
        {1e12, std::nullopt, std::nullopt},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(IntegerText(each.value), each.printed) << each.value.ToString();
        EXPECT_EQ(RoundedInteger(each.value), each.rounded) << each.value.ToString();
    }
}

}  // namespace
}  // namespace CSGUI::UIMapSystem
