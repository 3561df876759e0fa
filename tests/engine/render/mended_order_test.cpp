/*
 * Checks that MendedOrder, which sorts a list starting from the order it kept from the last one,
 * gives the same result as std::sort. ExpectSorted makes keys from plain items, sorts one copy
 * from scratch and lets the order under test sort the other. One MendedOrder lives through a whole
 * test, so each call starts from what the call before left behind. FullSorts tells whether a list
 * was mended or sorted afresh, which the result alone cannot show.
 */
#include "engine/render/view/mended_order.h"

#include <algorithm>
#include <functional>
#include <random>
#include <tuple>

#include <gtest/gtest.h>

namespace engine {
namespace {

/// Like a view's key: a group, a distance, then the place in the list to break ties.
struct Key {
    int group;
    float distance;
    std::size_t index;

    // Places in a list differ, so no two of its keys are equivalent. There is then just one right
    // order, and std::sort, which is not stable, can serve as the measure.
    friend bool operator<(const Key& a, const Key& b) {
        return std::tie(a.group, a.distance, a.index) < std::tie(b.group, b.distance, b.index);
    }
    friend bool operator==(const Key& a, const Key& b) = default;
};

/// Keys in list order, as a view makes them.
std::vector<Key> Listed(const std::vector<std::pair<int, float>>& items) {
    std::vector<Key> keys;
    for (const auto& [group, distance] : items) {
        // The size before the push is the place of the new key.
        keys.push_back({group, distance, keys.size()});
    }
    return keys;
}

/// Mends `items` after the orders that `order` kept, and checks it against a sort from scratch.
void ExpectSorted(MendedOrder<Key>& order, const std::vector<std::pair<int, float>>& items) {
    std::vector<Key> mended = Listed(items);
    // Copied before the sort under test runs, so the expected order owes nothing to it.
    std::vector<Key> sorted = mended;
    std::sort(sorted.begin(), sorted.end());
    order.Sort(mended);
    EXPECT_EQ(mended, sorted);
}

// Takes the generator by reference, so a later call goes on from its state and gives another
// crowd.
std::vector<std::pair<int, float>> Crowd(std::size_t size, std::mt19937& random) {
    std::uniform_int_distribution group(0, 3);
    std::uniform_real_distribution distance(0.0f, 100.0f);
    std::vector<std::pair<int, float>> items;
    for (std::size_t i = 0; i < size; ++i) {
        items.emplace_back(group(random), distance(random));
    }
    return items;
}

TEST(MendedOrder, GivesTheFullSortsOrderAfterEveryKindOfChange) {
    // A fixed seed repeats the same lists from run to run, so a failure can be reproduced.
    std::mt19937 random(7);
    using Items = std::vector<std::pair<int, float>>;
    const auto nudge = [&](Items& items) {
        std::normal_distribution step(0.0f, 1.0f);
        for (auto& item : items) {
            item.second += step(random);
        }
    };
    // The changes build on one another and their order matters: the list goes from 200 items to
    // 230, 231, 206 and 202, then to 150, none and 120. Those that use fixed places, such as 40,
    // need a list that is long enough when their turn comes.
    const struct {
        const char* change;
        std::function<void(Items&)> apply;
    } changes[] = {
        {"distances move a little", nudge},
        {"two cross each other", [](Items& items) { std::swap(items[3].second, items[40].second); }},
        {"all at one distance, ties by place",
         [](Items& items) {
             for (auto& item : items) {
                 item.second = 5;
             }
         }},
        {"added at the end",
         [&](Items& items) {
             const Items more = Crowd(30, random);
             items.insert(items.end(), more.begin(), more.end());
         }},
        {"added in the middle", [&](Items& items) { items.insert(items.begin() + 10, {1, 50.0f}); }},
        {"removed at the end", [](Items& items) { items.resize(items.size() - 25); }},
        {"removed in the middle", [](Items& items) { items.erase(items.begin() + 5, items.begin() + 9); }},
        {"a group changes", [](Items& items) { items[7].first = 9; }},
        {"turned around",
         [](Items& items) {
             for (auto& item : items) {
                 item.second = -item.second;
             }
         }},
        {"another view's list", [&](Items& items) { items = Crowd(150, random); }},
        {"emptied", [](Items& items) { items.clear(); }},
        {"filled again", [&](Items& items) { items = Crowd(120, random); }},
    };
    MendedOrder<Key> order;
    Items items = Crowd(200, random);
    ExpectSorted(order, items);
    for (const auto& [change, apply] : changes) {
        apply(items);
        ExpectSorted(order, items);
        // And again unchanged, and once more nudged, from the order just made.
        ExpectSorted(order, items);
        nudge(items);
        ExpectSorted(order, items);
        // Stops at the first change that fails and names it, since later lists would start from an
        // order already wrong.
        if (HasFailure()) {
            ADD_FAILURE() << "after: " << change;
            return;
        }
    }
}

/// A crowd of 300 sorted once, and the full sorts that took.
class MendedCrowd : public testing::Test {
protected:
    MendedCrowd() {
        ExpectSorted(order, items);
        first = order.FullSorts();
    }

    // Must stay above the items: members are initialized in the order of their declaration, and
    // the crowd draws from this generator.
    std::mt19937 random{3};
    MendedOrder<Key> order;
    std::vector<std::pair<int, float>> items = Crowd(300, random);
    std::size_t first = 0;
};

TEST_F(MendedCrowd, MendsANearOrderAndSortsAFarOneAfresh) {
    // At most two keys of 300 leave their places, few enough to mend without a full sort.
    std::swap(items[0].second, items[1].second);
    ExpectSorted(order, items);
    EXPECT_EQ(order.FullSorts(), first);
    // Negating the distances turns the order around within each group, which is too far from the
    // kept one to mend.
    for (auto& item : items) {
        item.second = -item.second;
    }
    ExpectSorted(order, items);
    EXPECT_EQ(order.FullSorts(), first + 1);
}

TEST_F(MendedCrowd, FollowsKeysToWhereTheyWentInTheList) {
    // One goes out near the front, two come in: the rest shift by one.
    std::vector<std::uint32_t> moved_to(items.size());
    for (std::uint32_t i = 0; i < moved_to.size(); ++i) {
        // Places 0 and 1 stay, 2 is gone, and the rest go up by one as two come in for the one
        // removed: 3 becomes 4.
        moved_to[i] = i < 2 ? i : i == 2 ? kGoneFromList : i + 1;
    }
    items.erase(items.begin() + 2);
    items.insert(items.begin() + 2, {{0, 1.0f}, {3, 99.0f}});
    std::vector<Key> mended = Listed(items);
    std::vector<Key> sorted = mended;
    std::sort(sorted.begin(), sorted.end());
    // With the map, the shifted keys are still recognized, so the full sort count must not rise.
    order.Sort(mended, moved_to);
    EXPECT_EQ(mended, sorted);
    EXPECT_EQ(order.FullSorts(), first);
    // Told wrongly where they went, or of fewer than it had, it still sorts them.
    moved_to.resize(items.size());
    for (std::uint32_t i = 0; i < moved_to.size(); ++i) {
        // The places are in range for the 300 keys left, but wrong, and one comes up twice: 0 and
        // 300 both go to 3.
        moved_to[i] = (i * 7 + 3) % static_cast<std::uint32_t>(items.size() - 1);
    }
    items.pop_back();
    std::vector<Key> told = Listed(items);
    sorted = told;
    std::sort(sorted.begin(), sorted.end());
    order.Sort(told, moved_to);
    EXPECT_EQ(told, sorted);
    moved_to.resize(10);
    items.pop_back();
    ExpectSorted(order, items);
}

}  // namespace
}  // namespace engine
