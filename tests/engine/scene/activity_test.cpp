// Switching a tree's activity once it has been switched before: the hooks run in step order, may switch
// other nodes themselves, and nothing new is made.

#include <gmock/gmock.h>

#include "../../app/allocation_counter.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

/// Counts its hooks into a list made beforehand.
class Counted : public Component {
public:
    int enables = 0;
    int disables = 0;
    /// Where its enabling comes in the switch.
    int enabled_as = 0;
    static inline int s_enabled = 0;

private:
    void DidEnable() override {
        ++enables;
        enabled_as = ++s_enabled;
    }
    void DidDisable() override { ++disables; }
    void FrameStep() override {}
};

REGISTER_CLASS(Counted, Component);

/// Steps before the others, so that a tree with it below another is listed out of step order.
class Early : public Counted {
public:
    static void Describe(Type<Early>& type) { type.Order(-10); }
};

REGISTER_CLASS(Early, Counted);

/// Shows another node while it is enabled, from inside its own hooks.
class Switcher : public Counted {
public:
    Handle<Node> other;

private:
    void DidEnable() override {
        if (other) {
            other->SetActive(true);
        }
    }
    void DidDisable() override {
        if (other) {
            other->SetActive(false);
        }
    }
};

REGISTER_CLASS(Switcher, Counted);

TEST(Activity, SwitchingATreeAgainAllocatesNothingAndAHookMaySwitchAnotherMeanwhile) {
    const Handle<Node> root = Node::Create("root");
    const Handle<Counted> first = root->AddComponent<Counted>();
    const Handle<Node> child = Node::Create("child", root);
    const Handle<Early> early = child->AddComponent<Early>();
    const Handle<Switcher> switcher = child->AddComponent<Switcher>();
    const Handle<Node> other = Node::Create("other");
    const Handle<Counted> shown = other->AddComponent<Counted>();
    Node::Create("grandchild", other)->AddComponent<Early>();
    switcher->other = other;
    const auto switch_twice = [&] {
        root->SetActive(false);
        root->SetActive(true);
    };
    switch_twice();

    const support::AllocationCounter allocations;
    Counted::s_enabled = 0;
    switch_twice();
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_TRUE(other->ActiveInHierarchy());
    EXPECT_EQ(shown->enables, 3);
    EXPECT_EQ(shown->disables, 2);
    EXPECT_LT(early->enabled_as, first->enabled_as) << "in step order";
}

}  // namespace
}  // namespace engine
