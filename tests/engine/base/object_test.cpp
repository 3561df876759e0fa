#include <memory>
#include <optional>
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

/// Notes its rings in a shared log, as -1.
struct Bell : Object {
    void Ring() { log->push_back(-1); }
    std::vector<int>* log = nullptr;
};

TEST(Event, KeepsItsOrderAsItGrowsAndRemovesTheLastEqualListenerWhetherItsListIsSharedOrNot) {
    for (const bool shared : {false, true}) {
        std::vector<int> heard;
        Bell bell;
        bell.log = &heard;
        Event<> event;
        // Enough to outgrow the list several times.
        constexpr int kRounds = 9;
        for (int i = 0; i < kRounds; ++i) {
            event.Add({&bell, &Bell::Ring});
            event.Add([&heard, i] { heard.push_back(i); });
        }
        Event<> copy;
        if (shared) {
            copy = event;
        }
        EXPECT_TRUE(event.Remove({&bell, &Bell::Ring}));
        event.Raise();
        std::vector<int> expected;
        for (int i = 0; i < kRounds; ++i) {
            if (i + 1 < kRounds) {
                expected.push_back(-1);
            }
            expected.push_back(i);
        }
        EXPECT_EQ(heard, expected) << shared;
        EXPECT_EQ(event.Size(), 2 * kRounds - 1);
        EXPECT_EQ(copy.Size(), shared ? 2 * kRounds : 0);
    }
}

TEST(Event, AListenerWhoseObjectIsGoneIsDroppedByTheNextAdd) {
    Event<> event;
    int calls = 0;
    std::optional<Door> door(std::in_place);
    event.Add({&*door, &Door::Knock});
    event.Add([&] { ++calls; });
    door.reset();
    event.Raise();
    event.Add([&] { calls += 10; });
    EXPECT_EQ(event.Size(), 2);
    event.Raise();
    EXPECT_EQ(calls, 12);
}

/// A listener that a list may call on its door directly, and that counts the calls that came through itself.
class KnockTarget final : public Delegate<void()>::Target {
public:
    explicit KnockTarget(Door& door) : m_door(&door) {}

    void Call() override {
        ++through_target;
        if (Door* const door = m_door.Get()) {
            door->Knock();
        }
    }
    DirectCall Direct() const override {
        return {[](void* door) { static_cast<Door*>(door)->Knock(); }, m_door.Get(), m_door.Id()};
    }

    int through_target = 0;

private:
    Handle<Door> m_door;
};

TEST(Event, CallsADirectListenerOnItsObjectUntilTheObjectIsGone) {
    std::optional<Door> door(std::in_place);
    auto* const target = new KnockTarget(*door);
    const Action knock{std::shared_ptr<Action::Target>(target)};
    Event<> event;
    event.Add(knock);
    event.Add(knock);
    event.Raise();
    EXPECT_EQ(door->knocks, 2);
    EXPECT_EQ(target->through_target, 0);
    // Found, and removed, by the delegate as any other listener.
    EXPECT_TRUE(event.Contains(knock));
    EXPECT_TRUE(event.Remove(knock));
    event.Raise();
    EXPECT_EQ(door->knocks, 3);
    // A door made in the same memory is another object, which the listener does not reach.
    door.emplace();
    event.Raise();
    EXPECT_EQ(door->knocks, 0);
    EXPECT_EQ(event.Size(), 1);
    EXPECT_EQ(target->through_target, 0);
}

/// Lets go of its last owner inside its own method, and then still writes to itself.
struct Leaver : Object {
    void Leave() {
        owner->reset();
        ++calls;
        *seen = calls;
    }
    std::shared_ptr<Leaver>* owner = nullptr;
    int calls = 0;
    int* seen = nullptr;
};

TEST(Delegate, ASharedObjectThatLosesItsLastOwnerInItsMethodLastsThroughTheCall) {
    for (const bool through_the_owner : {false, true}) {
        int seen = 0;
        auto leaver = std::make_shared<Leaver>();
        leaver->owner = &leaver;
        leaver->seen = &seen;
        const std::weak_ptr<Leaver> watch = leaver;
        Action call =
            through_the_owner ? Action(leaver, &Leaver::Leave) : Action(leaver.get(), &Leaver::Leave);
        call();
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(leaver, nullptr);
        // A delegate made from the owner keeps the object; one made from a pointer does not.
        EXPECT_EQ(watch.expired(), !through_the_owner);
        EXPECT_EQ(call.IsAlive(), through_the_owner);
    }
}

}  // namespace
}  // namespace engine
