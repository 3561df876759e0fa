/*
 * Checks HandleMap against std::map under random adds, sets and removes, comparing the full
 * content after each step, so that a broken lookup shows at the operation that caused it. A second
 * test looks at the moment a stored value is destroyed and at what the map then answers about its
 * handle.
 */
#include "entity/manager/handle_map.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace GameLogic {
namespace {

TEST(HandleMap, AgreesWithAnOrderedMapThroughAddsSetsAndRemovesOfCrowdedHandles) {
    HandleMap<int> map;
    std::map<std::int64_t, int> expected;
    // Few handles, of both signs and far apart, so that runs form, wrap round the array and are cut by
    // removals in their middle; some in sequence, as the server gives them, with twins that want the same
    // places and twins far above them, and strides; and the extremes.
    std::vector<std::int64_t> pool;
    for (int i = -40; i <= 40; ++i) {
        pool.push_back(std::int64_t{i} * 1'000'003);
        pool.push_back(4'000'000'000LL + i);
        pool.push_back(4'000'000'000LL + i + (std::int64_t{1} << 12));
        pool.push_back(4'000'000'000LL + i + (std::int64_t{1} << 36));
        pool.push_back(std::int64_t{i} << 8);
    }
    for (const std::int64_t far : {std::int64_t{-1}, std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max(), std::int64_t{1} << 40}) {
        pool.push_back(far);
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    // Add and Set take a quarter of the draws each and Remove the other half, so a handle is as
    // likely to be in the map as out of it once it has been drawn.
    std::uniform_int_distribution<int> operation(0, 3);
    for (int step = 0; step < 20'000; ++step) {
        const std::int64_t handle = pool[pick(random)];
        switch (operation(random)) {
            case 0:
                // Add keeps the value of a handle that is already present and returns false, while
                // Set below overwrites it.
                ASSERT_EQ(map.Add(handle, step), expected.emplace(handle, step).second) << step;
                break;
            case 1:
                map.Set(handle, step);
                expected.insert_or_assign(handle, step);
                break;
            default:
                ASSERT_EQ(map.Remove(handle), expected.erase(handle) == 1) << step;
                break;
        }
        ASSERT_EQ(map.Size(), expected.size()) << step;
        // Removing one handle may disturb its neighbours, so all survivors are looked up, not just
        // the handle of this step.
        for (const auto& [key, value] : expected) {
            const int* const found = map.Find(key);
            ASSERT_TRUE(found) << step << ": " << key;
            ASSERT_EQ(*found, value) << step << ": " << key;
        }
        // The pool's multiples of 1'000'003 stop at 40, so this handle is never added and a search
        // for it has to end without a match.
        ASSERT_FALSE(map.Contains(std::int64_t{41} * 1'000'003)) << step;
    }
    map.Clear();
    EXPECT_TRUE(map.IsEmpty());
    // Zero is an ordinary handle: not found after Clear, then accepted like the others.
    EXPECT_FALSE(map.Find(0));
    EXPECT_TRUE(map.Add(0, 1));
    EXPECT_EQ(*map.Find(0), 1);
}

TEST(HandleMap, AValueThatGoesFindsTheMapAsItIsAfterwards) {
    using Map = HandleMap<std::shared_ptr<std::function<void()>>>;
    Map map;
    std::vector<bool> found_when_gone;
    // Each value carries a deleter that asks the map about its own handle. It runs when the last
    // owner lets go, which is inside Set, Remove or Clear, so the map has to answer correctly in
    // the middle of its own call.
    const auto noting = [&](std::int64_t handle) {
        return std::shared_ptr<std::function<void()>>(new std::function<void()>(),
                                                      [&map, &found_when_gone, handle](auto* call) {
                                                          found_when_gone.push_back(map.Contains(handle));
                                                          delete call;
                                                      });
    };
    map.Add(1, noting(1));
    map.Add(2, noting(2));
    // The null pointer that takes the place of value 2 has no deleter, so Clear later adds no
    // fourth note.
    map.Set(2, nullptr);
    EXPECT_TRUE(map.Remove(1));
    map.Add(3, noting(3));
    // Also empties the map before the test ends. The vector is destroyed before the map, so a
    // value still stored then would write its note into a dead vector.
    map.Clear();
    EXPECT_EQ(found_when_gone, (std::vector<bool>{true, false, false}))
        << "a value replaced by Set still has its handle; removed and cleared ones do not";
}

}  // namespace
}  // namespace GameLogic
