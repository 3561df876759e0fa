/*
 * Tests an int change event with listeners that offer a direct call beside the usual virtual one.
 * Hearer is the object that hears, and DirectListener wraps it for the event, holding a plain
 * pointer and an id that tells whether the object still lives. The tests add, remove and invoke by
 * turns and compare the slots that were heard, then let a hearer or the event itself disappear.
 */
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "net/attributes/net_attribute_base.h"

namespace NetWorkUnit {
namespace {

/// Hears int changes through a direct call, as an entity does, and may act once it has heard one.
struct Hearer : engine::Object {
    std::vector<int> slots;
    std::function<void()> then;

    // The pointer has lost its type, so the cast holds only for a Hearer; DirectListener passes
    // its own m_hearer.
    static void Reach(void* object, int slot, std::int32_t, std::int32_t) {
        auto& hearer = *static_cast<Hearer*>(object);
        // The slot is noted before `then` runs, because `then` may drop the event that is making
        // this call.
        hearer.slots.push_back(slot);
        if (hearer.then) {
            hearer.then();
        }
    }
};

class DirectListener final : public OnIntChangeEVT::Listener::Target {
public:
    // Makes a new target at every call. Adding and removing with separate calls still works
    // because Equals compares the hearers.
    static OnIntChangeEVT::Listener Of(Hearer& hearer) {
        return OnIntChangeEVT::Listener(std::make_shared<DirectListener>(hearer));
    }

    explicit DirectListener(Hearer& hearer) : m_hearer(&hearer), m_id(hearer.Id()) {}

    void Call(int slot, std::int32_t value, std::int32_t previous) override {
        // The id is asked before the pointer is used, since the hearer may have been destroyed
        // after it was added.
        if (m_id.IsAlive()) {
            Hearer::Reach(m_hearer, slot, value, previous);
        }
    }
    bool Equals(const Target& other) const override {
        // The cast requires the other target to be a DirectListener as well.
        return m_hearer == static_cast<const DirectListener&>(other).m_hearer;
    }
    bool IsAlive() const override { return m_id.IsAlive(); }
    // Gives the event the function, its object and the id, so that a direct call can check for
    // life just as Call does.
    DirectCall Direct() const override { return {&Hearer::Reach, m_hearer, m_id}; }

private:
    // Not owned. It may outlive its object, so m_id has to be checked before it is followed.
    Hearer* m_hearer;
    engine::ObjectId m_id;
};

TEST(ChangeEvents, ReachTheirListenersAsTheListChangesWhetherOneOrMoreListen) {
    const auto event = engine::MakeShared<OnIntChangeEVT>();
    Hearer first;
    Hearer second;
    std::vector<int> by_lambda;
    // The list goes through one listener, two, one and none. Slot 1 reaches the first, 2 both, 3
    // the second and 30 nobody.
    event->AddListener(DirectListener::Of(first));
    event->Invoke(1, 0, 0);
    event->AddListener(DirectListener::Of(second));
    event->Invoke(2, 0, 0);
    event->RemoveListener(DirectListener::Of(first));
    event->Invoke(3, 0, 0);
    event->RemoveListener(DirectListener::Of(second));
    event->Invoke(30, 0, 0);
    // A listener without a direct call, alone on the list.
    event->AddListener([&](int slot, int, int) { by_lambda.push_back(slot); });
    event->Invoke(4, 0, 0);
    event->RemoveAllListeners();
    // A direct listener added after the list was cleared must be reached again, so 5 arrives at
    // the first hearer and not at the lambda.
    event->AddListener(DirectListener::Of(first));
    event->Invoke(5, 0, 0);
    event->RemoveAllListeners();
    event->Invoke(6, 0, 0);

    EXPECT_EQ(first.slots, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(second.slots, (std::vector<int>{2, 3}));
    EXPECT_EQ(by_lambda, std::vector<int>{4});
}

TEST(ChangeEvents, SkipAListenerThatIsGoneAndSurviveOneThatDropsTheEvent) {
    auto event = engine::MakeShared<OnIntChangeEVT>();
    auto gone = std::make_unique<Hearer>();
    event->AddListener(DirectListener::Of(*gone));
    // The listener stays on the list although its hearer is destroyed. Invoke has to skip it
    // without touching the freed object.
    gone.reset();
    event->Invoke(1, 0, 0);

    Hearer dropping;
    event->RemoveAllListeners();
    event->AddListener(DirectListener::Of(dropping));
    // Lets go of the test's one reference to the event from inside its own Invoke, which must
    // still return properly.
    dropping.then = [&] { event.reset(); };
    // A plain pointer holds no reference, so the test does not keep the event alive during the
    // call. It must not be followed afterwards.
    const OnIntChangeEVT* const raw = event.get();
    raw->Invoke(2, 0, 0);

    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(dropping.slots, std::vector<int>{2});
}

}  // namespace
}  // namespace NetWorkUnit
