/*
 * Exercises the small containers of the core: a dictionary keyed by an object's own id, a
 * memoizing evaluator, a lookup that hands out numeric ids, and a value that tells listeners when
 * it changes. Named serves the dictionary and the lookup, Gauge puts a published value inside a
 * component so that cloning can be tested.
 */
#include <gmock/gmock.h>

#include "core/containers/eval_dictionary.h"
#include "core/containers/id_object_dictionary.h"
#include "core/containers/object_lookup.h"
#include "core/containers/publisher.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameCore {
namespace {

struct Named : engine::Object, IDObject, IObjectLookupItem {
    explicit Named(std::string text = {}) : name(std::move(text)) {}
    const std::string& id() const override { return name; }

    std::string name;
};

struct Gauge : engine::Component {
    static void Describe(engine::Type<Gauge>& type) { type.Field("level", &Gauge::level); }

    BytePublish level;
};
REGISTER_CLASS(Gauge, engine::Component);

TEST(IDObjectDictionary, KeepsTheFirstItemOfAnId) {
    IDObjectDictionary<Named> items;
    const auto first = engine::MakeShared<Named>("a");
    EXPECT_TRUE(items.AddItem(first));
    EXPECT_FALSE(items.AddItem(engine::MakeShared<Named>("a")));
    // Ids are compared with regard to case.
    EXPECT_FALSE(items.RemoveKey("A"));
    EXPECT_EQ(items.RemoveKey("a"), first);
    EXPECT_EQ(items.Count(), 0);
}

TEST(EvalDictionary, WorksOutEachValueOnceEvenFromInsideItself) {
    int calls = 0;
    EvalDictionary<int, int> fibonacci([&](int n) {
        ++calls;
        return n < 2 ? n : fibonacci.Eval(n - 1) + fibonacci.Eval(n - 2);
    });
    EXPECT_EQ(fibonacci.Eval(20), 6765);
    // One call for each n from 0 to 20; without the stored results there would be thousands.
    EXPECT_EQ(calls, 21);
    EXPECT_EQ(fibonacci.Eval(nullptr, 20), 20);
}

TEST(ObjectLookup, NeverGivesAnIdTwice) {
    ObjectLookup creatures;
    ObjectLookup windows;
    Named creature;
    Named window;
    creatures.OnAwake(creature);
    windows.OnAwake(window);
    // Both lookups draw from one counter: creature got 1, window 2, and waking again replaces 1
    // with 3.
    creatures.OnAwake(creature);
    EXPECT_EQ(creature.objectLookupID(), 3);
    EXPECT_FALSE(creatures.Get(1));
    EXPECT_EQ(windows.Get(2).Get(), &window);
    windows.OnDestroy(window);
    EXPECT_EQ(window.objectLookupID(), 0);
    EXPECT_FALSE(windows.Get(2));
}

TEST(Publisher, AnnouncesChangesOnlyAndIsClonedWithoutItsListeners) {
    std::vector<int> heard;
    const auto gauge = engine::Node::Create("gauge")->AddComponent<Gauge>();
    gauge->level.Add([&](std::uint8_t level) { heard.push_back(level); });
    // The level starts at 0, so the first 0 and the second 3 are no change and stay unheard.
    for (const std::uint8_t level : {0, 3, 3, 4}) {
        gauge->level.SetValue(level);
    }
    const auto copy = engine::Clone(*gauge);
    EXPECT_EQ(copy->level.Value(), 4);
    copy->level.SetValue(9);
    EXPECT_THAT(heard, testing::ElementsAre(3, 4));
}

}  // namespace
}  // namespace GameCore
