#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/error.h"
#include "engine/base/event.h"
#include "engine/base/value.h"

namespace engine {
namespace {

struct Door : Object {
    void Knock() { ++knocks; }
    int knocks = 0;
};
struct Window : Object {};

TEST(Handle, StaysDeadWhenItsSlotIsUsedAgain) {
    std::optional<Door> door(std::in_place);
    const Handle<Door> first = *door;
    const int first_id = door->InstanceId();
    door.emplace();
    const Handle<Door> second = *door;

    EXPECT_FALSE(first);
    EXPECT_THROW(first->Knock(), NullError);
    EXPECT_FALSE(first == second);
    EXPECT_NE(second->InstanceId(), first_id);
}

TEST(Handle, ARequiredPartNamesItsOwnerWhenItIsMissing) {
    struct Hall {
        std::string Name() const { return "hall"; }
    };
    Door door;
    EXPECT_EQ(&Require(Handle<Door>(&door), Hall()), &door);
    try {
        Require(Handle<Door>(), Hall());
        ADD_FAILURE() << "no error";
    } catch (const NullError& error) {
        EXPECT_STREQ(error.what(), "hall has no Door");
    }
}

TEST(Value, KeepsSharedObjectsAndWatchesOthers) {
    const Value shared = MakeShared<Door>();
    std::optional<Door> door(std::in_place);
    const Value watched = &*door;
    door.reset();

    EXPECT_EQ(shared.ToString(), "Door");
    EXPECT_THROW(shared.AsObject<Window>(), CastError);
    EXPECT_EQ(watched.AsObject<Door>(), nullptr);
}

TEST(Value, KeepsKindsApart) {
    EXPECT_FALSE(Value(1) == Value(1U));
    EXPECT_TRUE(Value(static_cast<const char*>(nullptr)).IsNone());
    EXPECT_EQ(Value(std::int64_t{3}).ToDouble(), 3);
    EXPECT_THROW(Value(true).ToDouble(), CastError);
    EXPECT_THROW(Value(1.0f).As<double>(), CastError);
    EXPECT_EQ(Value(Values{1, "a", Vector2(0.5f, 2)}).ToString(), "[1, a, (0.5, 2)]");
}

TEST(Value, TakesAnElementOfItself) {
    const std::string text(100, 'x');
    Value value = Values{text, 2};
    value = value.As<Values>().front();
    EXPECT_EQ(value.As<std::string>(), text);
}

TEST(Event, MayChangeWhileItIsRaised) {
    Door door;
    Event<> event;
    event.Add([&] { event.Remove({&door, &Door::Knock}); });
    event.Add({&door, &Door::Knock});
    event.Add({&door, &Door::Knock});

    for (const int knocks : {2, 3, 3}) {
        event.Raise();
        EXPECT_EQ(door.knocks, knocks);
    }
}

/// Hears a round once: it leaves the list within its own call, and puts a late listener in its place.
struct Once : Object {
    void Hear(int round) {
        heard.push_back(10 + round);
        // The raise that calls it walks its own snapshot, which keeps this delegate to the end of the call.
        event.Remove({this, &Once::Hear});
        event.Add([this](int late) { heard.push_back(100 + late); });
        heard.push_back(20 + round);
    }

    Event<int> event;
    std::vector<int> heard;
};

TEST(Event, AListenerMayRemoveItselfAndAddOthersInItsOwnCall) {
    Once once;
    once.event.Add({&once, &Once::Hear});
    once.event.Add([&](int round) { once.heard.push_back(30 + round); });
    once.event.Raise(1);
    once.event.Raise(2);
    EXPECT_EQ(once.heard, (std::vector<int>{11, 21, 31, 32, 102}));
}

TEST(Event, AListenerMayDestroyTheEventThatCallsIt) {
    auto event = std::make_unique<Event<>>();
    int later = 0;
    event->Add([&] { event.reset(); });
    event->Add([&] { ++later; });
    event->Raise();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(later, 1);
}

TEST(Event, ARaiseWithinARaiseAndACopyEachWalkTheirOwnList) {
    Event<int> event;
    std::vector<int> heard;
    Event<int> copy;
    event.Add([&](int depth) {
        heard.push_back(depth);
        if (depth == 0) {
            copy = event;
            copy.Add([&](int) { heard.push_back(-1); });
            event.Raise(1);
            copy.Raise(2);
        }
    });
    event.Raise(0);
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(event.Size(), 1);
    EXPECT_EQ(copy.Size(), 2);
}

TEST(Event, AFailedRaiseLetsGoOfItsList) {
    Event<> event;
    const auto token = std::make_shared<int>();
    event.Add([token] { throw Error("refused"); });
    EXPECT_THROW(event.Raise(), Error);
    // The list, and the listener's capture with it, goes with the last hold on it.
    event.Clear();
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
}  // namespace engine
