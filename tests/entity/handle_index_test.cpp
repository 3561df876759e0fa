/*
 * Checks HandleIndex, which maps 64-bit handles to positions, by running the same random
 * operations on it and on a standard unordered_map. Return values are compared at each insert and
 * erase, and the whole content at intervals through ExpectSame. A second test covers the empty and
 * the cleared index by hand.
 */
#include "entity/manager/handle_index.h"

#include <cstdint>
#include <limits>
#include <random>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

namespace GameLogic {
namespace {

/// Every handle of `expected` is found with its position, and none of `absent`.
void ExpectSame(const HandleIndex& index, const std::unordered_map<std::int64_t, std::size_t>& expected,
                const std::vector<std::int64_t>& absent) {
    // Equal sizes rule out leftover entries that the lookups below would miss. A failed ASSERT
    // leaves just this helper, and the calling test goes on.
    ASSERT_EQ(index.Size(), expected.size());
    for (const auto& [handle, position] : expected) {
        const std::size_t* found = index.Find(handle);
        ASSERT_NE(found, nullptr) << handle;
        EXPECT_EQ(*found, position) << handle;
    }
    for (const std::int64_t handle : absent) {
        if (!expected.contains(handle)) {
            EXPECT_FALSE(index.Contains(handle)) << handle;
        }
    }
}

TEST(HandleIndex, KeepsWhatAMapKeepsThroughInsertsMovesAndErasures) {
    // Handles in sequence, as the server gives them, and a few far apart, all drawn from a small pool so
    // that the same handles come and go many times and erasures move long runs of followers back.
    std::vector<std::int64_t> pool;
    for (std::int64_t i = 0; i < 300; ++i) {
        pool.push_back(4'000'000'000LL + i);
    }
    for (const std::int64_t far :
         {std::int64_t{0}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min(),
          std::numeric_limits<std::int64_t>::max(), std::int64_t{1} << 40}) {
        pool.push_back(far);
    }
    // The fixed seed repeats the same sequence on each run, so a step number in a failure message
    // can be reached again.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<int> operation(0, 9);
    HandleIndex index;
    std::unordered_map<std::int64_t, std::size_t> expected;
    for (std::size_t step = 0; step < 20'000; ++step) {
        const std::int64_t handle = pool[pick(random)];
        const int kind = operation(random);
        if (kind < 5) {
            // Like emplace, Insert refuses a handle it already has and keeps the old position.
            // Half of the draws insert, one in ten moves and four in ten erase.
            EXPECT_EQ(index.Insert(handle, step), expected.emplace(handle, step).second) << step;
        } else if (kind < 6) {
            // Moving a handle that is not there must not add it, hence the lookup before the
            // reference map is changed.
            index.Move(handle, step);
            if (const auto found = expected.find(handle); found != expected.end()) {
                found->second = step;
            }
        } else {
            EXPECT_EQ(index.Erase(handle), expected.erase(handle) == 1) << step;
        }
        if (step % 500 == 0) {
            ExpectSame(index, expected, pool);
        }
    }
    ExpectSame(index, expected, pool);
    // Many of these handles are already gone, so this also erases absent ones on the way down to
    // empty.
    for (const std::int64_t handle : pool) {
        index.Erase(handle);
    }
    EXPECT_TRUE(index.Empty());
    ExpectSame(index, {}, pool);
}

TEST(HandleIndex, AnEmptyOrClearedIndexFindsNothingAndTakesEntriesAgain) {
    HandleIndex index;
    EXPECT_EQ(index.Find(5), nullptr);
    EXPECT_FALSE(index.Erase(5));
    // Has no entry to change and must not create one.
    index.Move(5, 1);
    EXPECT_FALSE(index.Contains(5));
    for (std::int64_t i = 0; i < 100; ++i) {
        EXPECT_TRUE(index.Insert(i, static_cast<std::size_t>(i)));
    }
    EXPECT_FALSE(index.Insert(7, 70));
    // The refused insert of 70 left the first position in place.
    EXPECT_EQ(*index.Find(7), 7u);
    index.Clear();
    EXPECT_TRUE(index.Empty());
    EXPECT_EQ(index.Find(7), nullptr);
    EXPECT_TRUE(index.Insert(7, 3));
    EXPECT_EQ(*index.Find(7), 3u);
}

}  // namespace
}  // namespace GameLogic
