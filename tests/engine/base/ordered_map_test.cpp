/*
 * Checks an insertion-ordered map from three sides: what it allocates while empty, whether its
 * entries keep their addresses, and the order it walks in. KeysInOrder reads the order by
 * iterating, so that tests can compare the walk itself and not only the list that Keys gives.
 */
#include "engine/base/ordered_map.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/allocation_counter.h"
#include "engine/base/error.h"

namespace engine {
namespace {

using testing::ElementsAre;
using Map = OrderedMap<int, std::string>;

std::vector<int> KeysInOrder(const Map& map) {
    std::vector<int> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
    }
    return keys;
}

TEST(OrderedMaps, AllocateNothingWhileEmpty) {
    // This map is filled and emptied before the counter starts, so only copying and moving it
    // later is counted.
    Map cleared;
    cleared.Set(1, "one");
    cleared.Clear();

    std::int64_t allocated = 0;
    bool stayed_empty = false;
    {
        const support::AllocationCounter allocations;
        Map map;
        const bool found = map.Find(1) || map.Contains(1) || map.Remove(1);
        map.Reserve(0);
        map.Clear();
        const bool walked = !KeysInOrder(map).empty() || !map.Keys().empty();
        Map copy = map;
        Map copy_of_cleared = cleared;
        Map moved = std::move(copy);
        copy = moved;
        moved = std::move(copy_of_cleared);
        stayed_empty = !found && !walked && map.IsEmpty() && copy.IsEmpty() && moved.IsEmpty();
        // The count is read while the counter lives and checked after its scope, which keeps the
        // assertions' own allocations out of it.
        allocated = allocations.Count();
    }
    EXPECT_TRUE(stayed_empty);
    EXPECT_EQ(allocated, 0);
}

TEST(OrderedMaps, KeepEntriesInPlaceAsMoreAreAdded) {
    Map map;
    std::string& first = map.FindOrAdd(7);
    first = "seven";
    // The reference was taken before these thousand additions, so growth that moved entries would
    // show in the address check below.
    for (int key = 100; key < 1100; ++key) {
        map.Add(key, std::to_string(key));
    }
    EXPECT_EQ(map.Find(7), &first);
    EXPECT_EQ(first, "seven");

    const Map moved = std::move(map);
    EXPECT_EQ(moved.Find(7), &first) << "a move takes the entries along";
}

TEST(OrderedMaps, WalkInTheOrderOfAdding) {
    Map map;
    map.Set(3, "c");
    map.Add(1, "a");
    map.Set(2, "b");
    map.Set(3, "C");
    EXPECT_THROW(map.Add(1, "again"), KeyError);
    EXPECT_THROW(static_cast<void>(map.At(4)), KeyError);
    EXPECT_THAT(KeysInOrder(map), ElementsAre(3, 1, 2)) << "a key set again keeps its place";
    EXPECT_EQ(map.At(3), "C");
    EXPECT_TRUE(map.Remove(1));
    EXPECT_THAT(map.Keys(), ElementsAre(3, 2));

    const Map copy = map;
    // Clearing the source shows that the copy holds entries of its own.
    map.Clear();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_THAT(KeysInOrder(copy), ElementsAre(3, 2));
    map = copy;
    EXPECT_EQ(map.Size(), 2U);
}

}  // namespace
}  // namespace engine
