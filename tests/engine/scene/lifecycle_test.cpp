#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/base/event.h"
#include "engine/base/main_thread.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/types/type.h"
#include "probe.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"

namespace engine {
namespace {

using support::RunFor;
using support::RunFrames;
using testing::ElementsAre;
using testing::IsEmpty;

/// Too short for a fixed step.
constexpr double kInstant = 0.0001;

class EarlyProbe : public Probe {
public:
    static void Describe(Type<EarlyProbe>& type) { type.Order(-10); }
};
REGISTER_CLASS(EarlyProbe, Probe);

Routine NoteAfter(Wait wait, std::string text) {
    co_await std::move(wait);
    Probe::trace.push_back(text);
}

/// Frame systems stay for the life of the process: these are added once, and note their stage only while
/// one of these lives.
class NotingStages {
public:
    NotingStages() {
        [[maybe_unused]] static const bool kAdded = [] {
            for (const Stage stage : {Stage::Drawing, Stage::Canvas, Stage::Animation, Stage::Tweens,
                                      Stage::Pointer, Stage::Platform}) {
                AddFrameSystem(stage, [stage] {
                    if (s_noting) {
                        Probe::trace.push_back(EnumName(stage));
                    }
                });
            }
            return true;
        }();
        s_noting = true;
    }
    ~NotingStages() { s_noting = false; }
    NotingStages(const NotingStages&) = delete;
    NotingStages& operator=(const NotingStages&) = delete;

private:
    static inline bool s_noting = false;
};

TEST(Frame, RunsItsStagesInOrderWhateverHappensInThem) {
    const support::LogCapture log;
    const NotingStages noting;
    const auto a = Probe::Make("a");
    const auto b = Probe::Make("b");
    RunFrames(1, kInstant);
    a->on["frame"] = [b](Probe&) {
        b->SetEnabled(false);
        Probe::Make("c");
        Destroy(b);
        throw Error("in mid-pass");
    };
    a->StartRoutine(NoteAfter(EndOfFrame(), "end"));
    a->StartRoutine(NoteAfter(NextFrame(), "routine"));
    PostToMainThread([] { Probe::trace.push_back("posted"); });
    Probe::TakeTrace();

    RunFrames(1, 0.025);

    EXPECT_THAT(Probe::trace,
                ElementsAre("posted", "Platform", "a.fixed", "b.fixed", "Pointer", "a.frame", "b.disable",
                            "c.wake", "c.enable", "routine", "Tweens", "Animation", "c.start", "a.late",
                            "c.late", "Canvas", "Drawing", "end", "b.destroy"));
    EXPECT_THAT(log.Errors(), ElementsAre("in mid-pass"));
}

TEST(Frame, StepsByOrderNumberAndThenByEnabling) {
    const auto a = Probe::Make("a");
    Probe::Make("b");
    RunFrames(1, kInstant);
    Node::Create("early")->AddComponent<EarlyProbe>();
    a->SetEnabled(false);
    a->SetEnabled(true);
    Probe::TakeTrace();

    RunFrames(1, kInstant);

    EXPECT_THAT(Probe::trace, ElementsAre("early.start", "early.frame", "b.frame", "a.frame", "early.late",
                                          "b.late", "a.late"));
}

/// Notes its frame steps in the probes' trace, runs `on_step` in them, and then rests from the pass when
/// `rests` is set. Its step is public, so that the pass can tell whose step a class runs.
class Sleeper : public Component {
public:
    bool rests = true;
    std::function<void()> on_step;

    void FrameStep() override {
        Probe::trace.push_back(GetNode().Name() + ".frame");
        if (on_step) {
            on_step();
        }
        if (rests) {
            RestFrom<Sleeper>(Pass::Frame);
        }
    }
    void Wake() { WakeFor(Pass::Frame); }
};
REGISTER_CLASS(Sleeper, Component);

/// Has a frame step of its own around the one it inherits, and so never rests from it.
class Insomniac : public Sleeper {
public:
    void FrameStep() override {
        Probe::trace.push_back(GetNode().Name() + ".own");
        Sleeper::FrameStep();
    }
};
REGISTER_CLASS(Insomniac, Sleeper);

/// The same, with an override that the pass cannot see.
class HiddenInsomniac : public Sleeper {
private:
    void FrameStep() override {
        Probe::trace.push_back(GetNode().Name() + ".own");
        Sleeper::FrameStep();
    }
};
REGISTER_CLASS(HiddenInsomniac, Sleeper);

TEST(Frame, PassesOverARestingComponentUntilItIsWokenOrEnabledAgain) {
    const auto a = Node::Create("a")->AddComponent<Sleeper>();
    const auto b = Node::Create("b")->AddComponent<Sleeper>();
    const auto c = Node::Create("c")->AddComponent<Insomniac>();
    RunFrames(1, kInstant);
    EXPECT_TRUE(a->IsResting(Pass::Frame));
    EXPECT_FALSE(a->IsResting(Pass::Late));
    EXPECT_FALSE(c->IsResting(Pass::Frame));
    Probe::TakeTrace();

    RunFrames(1, kInstant);
    EXPECT_THAT(Probe::TakeTrace(), ElementsAre("c.own", "c.frame"));

    // Woken by a step, a member later in the list steps in that frame and one earlier in the next. A member
    // admitted meanwhile leaves the resting ones resting.
    b->on_step = [&] { a->Wake(); };
    c->on_step = [&] {
        b->Wake();
        c->on_step = nullptr;
    };
    const auto d = Node::Create("d")->AddComponent<Sleeper>();
    d->on_step = [&] { b->Wake(); };
    RunFrames(1, kInstant);
    EXPECT_THAT(Probe::TakeTrace(), ElementsAre("c.own", "c.frame", "d.frame"));
    RunFrames(1, kInstant);
    EXPECT_THAT(Probe::TakeTrace(), ElementsAre("b.frame", "c.own", "c.frame"));
    RunFrames(1, kInstant);
    EXPECT_THAT(Probe::TakeTrace(), ElementsAre("a.frame", "c.own", "c.frame"));

    // Enabled again, a component steps again, in its new place; one that no longer rests keeps stepping.
    b->SetEnabled(false);
    b->SetEnabled(true);
    a->rests = false;
    a->Wake();
    RunFrames(2, kInstant);
    EXPECT_THAT(Probe::TakeTrace(),
                ElementsAre("a.frame", "c.own", "c.frame", "b.frame", "a.frame", "c.own", "c.frame"));
}

TEST(Frame, FindsTheAwakeAmongBlocksOfRestingMembers) {
    // Some blocks of resting members, with one that never rests in the middle of them.
    std::vector<Handle<Sleeper>> sleepers;
    for (int i = 0; i < 150; ++i) {
        sleepers.push_back(Node::Create("s" + std::to_string(i))->AddComponent<Sleeper>());
    }
    const auto awake = Node::Create("x")->AddComponent<Insomniac>();
    for (int i = 150; i < 300; ++i) {
        sleepers.push_back(Node::Create("s" + std::to_string(i))->AddComponent<Sleeper>());
    }
    RunFrames(1, kInstant);
    Probe::TakeTrace();

    // Woken by a step, those in later blocks step in that frame, those in earlier ones in the next. One that
    // leaves while resting, in the middle of the pass, leaves its block's one awake member stepping.
    sleepers[200]->Wake();
    awake->on_step = [&] {
        sleepers[280]->Wake();
        sleepers[10]->Wake();
        sleepers[201]->SetEnabled(false);
        awake->on_step = nullptr;
    };
    RunFrames(1, kInstant);
    EXPECT_THAT(Probe::TakeTrace(), ElementsAre("x.own", "x.frame", "s200.frame", "s280.frame"));
    RunFrames(1, kInstant);
    EXPECT_THAT(Probe::TakeTrace(), ElementsAre("s10.frame", "x.own", "x.frame"));
    RunFrames(1, kInstant);
    EXPECT_THAT(Probe::TakeTrace(), ElementsAre("x.own", "x.frame"));

    // One enabled again takes a place at the end, among none awake.
    sleepers[20]->SetEnabled(false);
    sleepers[20]->SetEnabled(true);
    RunFrames(2, kInstant);
    EXPECT_THAT(Probe::TakeTrace(), ElementsAre("x.own", "x.frame", "s20.frame", "x.own", "x.frame"));
}

TEST(Frame, AClassThatHidesItsOverrideOfARestingStepNeverRests) {
    const auto hidden = Node::Create("h")->AddComponent<HiddenInsomniac>();
    Probe::TakeTrace();
    RunFrames(2, kInstant);
    EXPECT_FALSE(hidden->IsResting(Pass::Frame));
    EXPECT_THAT(Probe::TakeTrace(), ElementsAre("h.own", "h.frame", "h.own", "h.frame"));
}

TEST(Component, WakesWhenFirstActiveAndStartsWhenFirstEnabled) {
    const auto node = Node::Create("a");
    node->SetActive(false);
    const auto probe = node->AddComponent<Probe>();
    probe->SetEnabled(false);
    EXPECT_THAT(Probe::TakeTrace(), IsEmpty());

    node->SetActive(true);
    RunFrames(2, kInstant);
    EXPECT_THAT(Probe::TakeTrace(), ElementsAre("a.wake"));

    probe->SetEnabled(true);
    RunFrames(1, kInstant);
    node->SetActive(false);
    node->SetActive(true);
    RunFrames(1, kInstant);
    EXPECT_THAT(Probe::trace, ElementsAre("a.enable", "a.start", "a.frame", "a.late", "a.disable", "a.enable",
                                          "a.frame", "a.late"));
}

TEST(Component, StartsByOrderNumberAndThenByEnablingUnlessAnEarlierStartDisablesIt) {
    const auto a = Probe::Make("a");
    const auto b = Probe::Make("b");
    Probe::Make("c");
    Node::Create("early")->AddComponent<EarlyProbe>();
    a->on["start"] = [b](Probe&) { b->SetEnabled(false); };
    Probe::TakeTrace();

    RunFrames(1, kInstant);

    std::vector<std::string> starts;
    std::ranges::copy_if(Probe::trace, std::back_inserter(starts),
                         [](const std::string& entry) { return entry.ends_with(".start"); });
    EXPECT_THAT(starts, ElementsAre("early.start", "a.start", "c.start"));
}

TEST(Component, ThatDeactivatesItsTreeWhileWakingHoldsBackTheRest) {
    const auto root = Node::Create("root");
    root->SetActive(false);
    Probe::Make("a", root)->on["wake"] = [root](Probe&) { root->SetActive(false); };
    const auto b = Probe::Make("b", root);

    root->SetActive(true);
    DestroyNow(root);

    EXPECT_THAT(Probe::trace, ElementsAre("a.wake", "a.destroy"));
    EXPECT_FALSE(b);
}

TEST(Destruction, InsideAStepKillsTheHandlesAndLeavesTheMemory) {
    const auto probe = Probe::Make("a");
    const Handle<Node> node = probe->GetNode();
    probe->on["frame"] = [probe, node](Probe& self) {
        DestroyNow(node);
        self.scratch = 1;
        self.GetTransform().SetPosition({1, 2, 3});
        EXPECT_FALSE(probe);
        EXPECT_FALSE(node);
        EXPECT_FALSE(Handle<Probe>(self));
    };
    RunFrames(2, kInstant);

    EXPECT_THAT(Probe::trace,
                ElementsAre("a.wake", "a.enable", "a.start", "a.frame", "a.disable", "a.destroy"));
    Probe::Make("takes the same slots");
    EXPECT_THROW(probe->SetEnabled(true), NullError);
}

/// Destroys its own node at once when it hears the bell, and then still writes to itself.
class Leaver : public Component {
public:
    void Leave() {
        DestroyNow(GetNode());
        ++heard;
    }
    int heard = 0;
};
REGISTER_CLASS(Leaver, Component);

TEST(Destruction, InsideAListenersCallLeavesTheMemoryAndSilencesTheListener) {
    const auto leaver = Node::Create("leaver")->AddComponent<Leaver>();
    const auto probe = Probe::Make("a");
    Event<> bell;
    bell.Add({leaver, &Leaver::Leave});
    int heard_in_the_frame = 0;
    probe->on["frame"] = [&, self = &*leaver](Probe&) {
        bell.Raise();
        heard_in_the_frame = self->heard;
        bell.Raise();
        heard_in_the_frame += self->heard;
    };
    RunFrames(1, kInstant);

    EXPECT_EQ(heard_in_the_frame, 2);
    EXPECT_FALSE(leaver);
    EXPECT_EQ(bell.Size(), 1);
}

TEST(Destruction, LetsAParentSaveItsChildren) {
    const auto parent = Probe::Make("parent");
    const auto saved = Probe::Make("saved", parent->GetNode());
    Probe::Make("lost", parent->GetNode());
    parent->on["destroy"] = [saved](Probe&) { saved->GetNode().SetParent({}); };
    Probe::TakeTrace();

    DestroyNow(parent->GetNode());

    EXPECT_THAT(Probe::trace, ElementsAre("parent.disable", "saved.disable", "lost.disable", "parent.destroy",
                                          "saved.enable", "lost.destroy"));
    EXPECT_TRUE(saved->IsActiveAndEnabled());
}

TEST(Destruction, SurvivesHooksThatDestroyWhatIsAlreadyGoing) {
    const auto parent = Probe::Make("parent");
    const auto child = Probe::Make("child", parent->GetNode());
    child->on["destroy"] = [parent](Probe& self) {
        DestroyNow(self.GetNode());
        DestroyNow(parent->GetNode());
    };
    parent->on["destroy"] = [](Probe&) { Scene::Active().Unload(); };

    DestroyNow(child);
    RunFrames();

    EXPECT_EQ(std::ranges::count(Probe::trace, "child.destroy"), 1);
    EXPECT_EQ(std::ranges::count(Probe::trace, "parent.destroy"), 1);
    EXPECT_FALSE(parent || child);
}

TEST(Destruction, AfterADelayCountsScaledTime) {
    const auto node = Node::Create("a");
    DestroyAfter(node, 1);
    RunFor(0.9);
    EXPECT_TRUE(node);
    RunFor(0.2);
    EXPECT_FALSE(node);
}

TEST(Scenes, UnloadingSparesWhatIsKeptAndShuttingDownTellsEverybodyFirst) {
    const auto kept = Probe::Make("kept");
    kept->GetNode().KeepAcrossScenes();
    const auto dropped = Probe::Make("dropped");
    Scene::Active().Unload();
    EXPECT_FALSE(dropped);
    EXPECT_EQ(Node::Find("kept"), Handle<Node>(kept->GetNode()));
    Probe::Make("new");
    Probe::TakeTrace();

    ShutDown();

    EXPECT_THAT(Probe::trace, ElementsAre("new.quit", "kept.quit", "new.disable", "new.destroy",
                                          "kept.disable", "kept.destroy"));
}

// A process that runs the application again, as a test does after one that quit or failed it, gets frames
// again and no failure of the last run.
TEST(Application, StartsOverAfterQuittingAndFailing) {
    const support::LogCapture log;
    Application::Fail("the last run failed");
    Application::Quit();
    Application::SetPaused(true);
    Probe::Make("p");
    Probe::TakeTrace();
    Application::Run({.frames = 1, .fixed_step = 0.02});
    EXPECT_THAT(Probe::trace, testing::Not(testing::Contains("p.frame")));

    Application::StartOver();

    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_EQ(Application::FailReason(), std::nullopt);
    EXPECT_FALSE(Application::IsPaused());
    Application::Run({.frames = 1, .fixed_step = 0.02});
    EXPECT_THAT(Probe::trace, testing::Contains("p.frame"));
    EXPECT_THAT(log.Errors(), ElementsAre("the last run failed"));
}

}  // namespace
}  // namespace engine
