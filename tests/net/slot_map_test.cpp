/*
 * Checks that a SlotMap lists its entries in the order their keys were first stored, whatever the
 * range of the key, and that Find, Contains and Size agree with that list. The three tests cover
 * growth and overwriting, clearing, and a map too large for its slot table to point into.
 */
#include "net/attributes/slot_map.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace NetWorkUnit {
namespace {

using Entries = std::vector<std::pair<int, std::string>>;

Entries EntriesOf(const SlotMap<std::string>& map) {
    return {map.begin(), map.end()};
}

TEST(SlotMap, KeepsSlotsAndClientKeysInTheOrderFirstStoredAndFindsEachAfterGrowing) {
    SlotMap<std::string> map;
    Entries expected;
    // Slots at both ends of the table, client keys below it and keys above it, interleaved.
    for (const int key : {7, -3, 255, 256, 0, -1000, 1000, 8, -1}) {
        map.Set(key, "v" + std::to_string(key));
        expected.emplace_back(key, "v" + std::to_string(key));
    }
    // Starts at 9 because 0, 7 and 8 are stored already; 191 more entries bring the map to 200.
    for (int key = 9; key < 200; ++key) {
        map.Set(key, "slot");
        expected.emplace_back(key, "slot");
    }
    // Storing a known key again replaces the value and keeps its place, here the second.
    map.Set(-3, "again");
    expected[1].second = "again";

    EXPECT_EQ(EntriesOf(map), expected);
    EXPECT_EQ(map.Size(), expected.size());
    for (const auto& [key, value] : expected) {
        ASSERT_NE(map.Find(key), nullptr) << key;
        EXPECT_EQ(*map.Find(key), value) << key;
    }
    for (const int absent : {1, 254, 257, -2, -1001, 999}) {
        EXPECT_FALSE(map.Contains(absent)) << absent;
        EXPECT_EQ(map.Find(absent), nullptr) << absent;
    }
}

TEST(SlotMap, ForgetsEverySlotWhenCleared) {
    SlotMap<std::string> map;
    map.Set(7, "a");
    map.Set(-1, "b");
    map.Clear();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.Contains(7));
    EXPECT_FALSE(map.Contains(-1));
    // Stored in the opposite order to show that 7 gets a new place and not the one it had before
    // Clear.
    map.Set(8, "c");
    map.Set(7, "d");
    EXPECT_EQ(EntriesOf(map), (Entries{{8, "c"}, {7, "d"}}));
}

TEST(SlotMap, FindsASlotFirstStoredBehindAllThePositionsOfItsTable) {
    SlotMap<std::string> map;
    map.Set(3, "early");
    // Keys above the slots, in rising order, until the table could not hold a position behind them.
    for (int key = 1000; map.Size() < 70000; ++key) {
        map.Set(key, "");
    }
    // This 7 lands at position 70000, beyond the 65535 that sixteen bits can express. The second
    // Set must still find it; adding another entry would make the size 70002.
    map.Set(7, "late");
    map.Set(7, "later");
    ASSERT_TRUE(map.Contains(3) && map.Contains(7));
    EXPECT_EQ(*map.Find(3), "early");
    EXPECT_EQ(*map.Find(7), "later");
    EXPECT_FALSE(map.Contains(8));
    EXPECT_EQ(map.Size(), 70001u);
    EXPECT_EQ(EntriesOf(map).back(), (std::pair<int, std::string>{7, "later"}));
}

}  // namespace
}  // namespace NetWorkUnit
