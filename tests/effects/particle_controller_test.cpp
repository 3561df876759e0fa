/*
 * Drives particle controllers through waking, sleeping and recycling on nodes built from JSON, and
 * measures when each step happens. Wakeup() makes a controller eAwake; a spent life or Sleep()
 * makes it eSleep, where some kinds wait out a delay before the sleep completes. Completion calls
 * the sleep handler or, with none set, destroys the node, and OnRecycle() takes the controller
 * back to eNone. Later tests put other components on top of that cycle: a shared effect, a marker,
 * a streamed scene effect and finally the effect manager with its tables, bundle and pools.
 */
#include <gmock/gmock.h>

#include "effect_fixture.h"
#include "effects/game_effect_mgr.h"
#include "effects/particles/particle_system_animator_controller.h"
#include "effects/particles/particle_system_controller.h"
#include "effects/particles/shared_particle_effects.h"
#include "engine/anim/animator.h"
#include "engine/base/time.h"
#include "engine/render/meshes/trail_renderer.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/pools/pool_keeper.h"
#include "scene/editor/se_runtime_load_object.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/resource_fixture.h"
#include "support/game/table_builder.h"

namespace GameEffects::testing {
namespace {

using support::RunFor;
using support::RunUntil;

/// A node with one controller of that kind, from authored fields.
template <class T>
engine::Handle<T> Spawn(std::string_view kind, std::string_view fields = "", std::string_view children = "") {
    // The fields are spliced in right after the quoted type, so a non-empty string must open with
    // a comma: ', "Loop": true' yields {"type": "X", "Loop": true}. The children are the inside of
    // an array, comma-separated and without brackets. The name Fx turns up again in a log message
    // checked below.
    const std::string json = std::string(R"({"name": "Fx", "id": "fx", "components": [{"type": ")") +
                             std::string(kind) + "\"" + std::string(fields) + "}], \"children\": [" +
                             std::string(children) + "]}";
    // T may be a base class of the kind named in the JSON, which lets one test loop over several
    // kinds.
    return support::Instantiate(json)->GetComponent<T>();
}

/// Counts completed sleeps, and the time of the last.
struct SleepRecorder {
    void Install(ParticleSystemController& controller) {
        // The handler captures this, so the recorder must stay where it is for as long as the
        // controller may finish a sleep. Installing it also replaces the default ending, so the
        // node survives to be inspected.
        controller.SetSleepHandler([this](ParticleSystemController&) {
            ++count;
            at = engine::Time::Now();
        });
    }
    int count = 0;
    float at = 0;
};

class ParticleControllers : public support::ResourceFixture {};

TEST_F(ParticleControllers, ATimedLifeSleepsWhenItIsOverAndTheLoopKindFadesFirst) {
    struct Case {
        std::string_view kind;
        // Expected gap between entering eSleep and the handler's call. Both kinds are given a
        // SleepDelay of 0.5, but the life kind does not spend it.
        float fade;
    };
    for (const Case& c :
         {Case{"ParticleSystemLifeController", 0}, Case{"ParticleSystemLoopController", 0.5f}}) {
        const auto controller =
            Spawn<ParticleSystemController>(c.kind, R"(, "Lifetime": 1.5, "SleepDelay": 0.5)");
        SleepRecorder slept;
        slept.Install(*controller);
        // Taken before the wake-up, so the measured life includes the whole of the first frame.
        const float start = engine::Time::Now();
        controller->Wakeup(false);
        RunFor(1.45);
        EXPECT_EQ(controller->State(), AwakeState::eAwake) << c.kind;
        // Watches the state rather than the handler: eSleep marks the end of the life, and for the
        // loop kind the handler comes half a second later.
        ASSERT_TRUE(RunUntil([&] { return controller->State() == AwakeState::eSleep; }, 0.01)) << c.kind;
        EXPECT_GT(engine::Time::Now() - start, 1.5f) << c.kind;
        EXPECT_LT(engine::Time::Now() - start, 1.5f + 0.05f)
            << c.kind << ": on the first frame past its life";
        const float asleep = engine::Time::Now();
        // Long enough for the 0.5 s fade and for a second, unwanted handler call to show up in the
        // count.
        RunFor(1);
        ASSERT_EQ(slept.count, 1) << c.kind;
        EXPECT_NEAR(slept.at - asleep, c.fade, 0.04f) << c.kind;
        EXPECT_FALSE(controller->Enabled()) << c.kind;
    }
}

TEST_F(ParticleControllers, ALoopingTemplateEndsOnlyWhenAskedAndThenAtOnce) {
    const auto controller = Spawn<ParticleSystemLoopController>(R"(ParticleSystemLoopController)",
                                                                R"(, "Loop": true, "SleepDelay": 0.5)");
    SleepRecorder slept;
    slept.Install(*controller);
    controller->Wakeup(false);
    // A loop has no life to count down, so waking leaves the component disabled. Sleep() below
    // therefore completes inside the call and skips the authored 0.5 s.
    EXPECT_FALSE(controller->Enabled());
    RunFor(10);
    EXPECT_EQ(slept.count, 0);
    controller->Sleep();
    EXPECT_EQ(slept.count, 1) << "a disabled loop kind does not wait for its fade";
    // Sleeping again must not complete a second time, or an owner's handler would run twice for
    // one use.
    controller->Sleep();
    EXPECT_EQ(slept.count, 1);
}

TEST_F(ParticleControllers, ASecondWakeupIsRefusedUnlessItIsARespawn) {
    const auto controller =
        Spawn<ParticleSystemLoopController>("ParticleSystemLoopController", R"(, "Lifetime": 1)");
    controller->Wakeup(false);
    RunFor(0.6);
    // Begins after the first wake-up, so what it counts comes from the refused one.
    support::LogCapture log;
    controller->Wakeup(false);
    EXPECT_EQ(log.Count("Fx has already awaken"), 1);
    // Now 1.1 s after the first wake-up, past the life of 1 s. Had the refused call restarted the
    // life, it would last until 1.6 s and the state would still be eAwake.
    RunFor(0.5);
    EXPECT_EQ(controller->State(), AwakeState::eSleep) << "the refused wake-up did not restart the life";

    // Passing true marks a respawn. No handler is installed, so this has to come before the sleep
    // completes and destroys the node; it lands about 0.1 s into it.
    controller->Wakeup(true);
    EXPECT_EQ(controller->State(), AwakeState::eAwake);
}

TEST_F(ParticleControllers, WithoutAHandlerACompletedSleepDestroysTheNode) {
    const auto controller =
        Spawn<ParticleSystemLifeController>("ParticleSystemLifeController", R"(, "Loop": true)");
    // Kept separately because the controller goes away with its node; the handle turns false once
    // the node is destroyed.
    const engine::Handle<engine::Node> node = &controller->GetNode();
    controller->Wakeup(false);
    controller->Sleep();
    // Gives the destruction some frames to take effect before the handle is tested.
    RunFor(0.1);
    EXPECT_FALSE(node);
}

TEST_F(ParticleControllers, AHandlerThatReplacesItselfRunsOnceAndStandsInForTheDestruction) {
    const auto controller =
        Spawn<ParticleSystemLifeController>("ParticleSystemLifeController", R"(, "Loop": true)");
    int calls = 0;
    // Clearing the handler from within its own call puts two rules to the test: the running
    // function must survive its removal, and the controller must not look at the emptied handler
    // afterwards and go on to destroy the node.
    controller->SetSleepHandler([&](ParticleSystemController& self) {
        ++calls;
        self.SetSleepHandler({});
    });
    controller->Wakeup(false);
    controller->Sleep();
    RunFor(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(controller) << "the handler had the last word";
}

TEST_F(ParticleControllers, ActivationAndRecyclingClearTheTrailsFoundOnFirstUse) {
    // Tail has a minimum vertex distance of 0, so no move is too short to leave a point. Off
    // starts inactive, to show that the search for trails includes inactive nodes.
    const auto controller = Spawn<ParticleSystemController>(
        "ParticleSystemLifeController", R"(, "HasTrailRenderer": true)",
        R"({"name": "Tail", "components": [{"type": "TrailRenderer", "minVertexDistance": 0}]},
           {"name": "Off", "active": false, "components": [{"type": "TrailRenderer"}]})");
    // The control case: the same trail, but without the HasTrailRenderer flag.
    const auto unflagged = Spawn<ParticleSystemController>(
        "ParticleSystemLifeController", "",
        R"({"name": "Tail", "components": [{"type": "TrailRenderer", "minVertexDistance": 0}]})");
    const auto tail = controller->GetNode().GetComponentInChildren<engine::TrailRenderer>();
    const auto other = unflagged->GetNode().GetComponentInChildren<engine::TrailRenderer>();
    const auto off = controller->GetNode().FindChild("Off")->GetComponent<engine::TrailRenderer>();
    // Shifts both trails by one unit and runs a frame, which adds a point to each; two moves give
    // the two points asserted below.
    const auto move = [&] {
        for (const auto& trail : {tail, other}) {
            trail->GetTransform().SetPosition(trail->GetTransform().Position() + engine::Vector3(1, 0, 0));
        }
        support::RunFrames(1, 0.1);
    };
    move();
    move();
    ASSERT_EQ(tail->PointCount(), 2);
    // The first use: the flagged controller collects its trails here, the inactive one included,
    // and clears them.
    controller->SetSystemActive(true);
    unflagged->SetSystemActive(true);
    EXPECT_EQ(tail->PointCount(), 0);
    EXPECT_EQ(other->PointCount(), 2) << "a template without the flag keeps its trails";

    move();
    move();
    // Woken after the list was made, and given a point so that recycling has something to clear on
    // it.
    off->GetNode().SetActive(true);
    support::RunFrames(1, 0.1);
    ASSERT_EQ(off->PointCount(), 1);
    // Kept from the first use: a trail added since is not among them.
    const auto late = controller->GetNode().AddComponent<engine::TrailRenderer>();
    support::RunFrames(1, 0.1);
    controller->OnRecycle();
    EXPECT_EQ(tail->PointCount(), 0);
    EXPECT_EQ(off->PointCount(), 0) << "one that was inactive when they were found";
    // The list is not rebuilt on recycling, so this later trail keeps its point.
    EXPECT_EQ(late->PointCount(), 1);
}

TEST_F(ParticleControllers, ARecycledTemplateForgetsAFadeUnderWay) {
    for (const std::string_view kind : {"ParticleSystemLoopController", "ParticleSystemAnimatorController"}) {
        // Two kinds that delay the completion of a sleep, and so can be recycled in the middle of
        // one.
        const auto controller =
            Spawn<ParticleSystemController>(kind, R"(, "Lifetime": 5, "SleepDelay": 0.5)");
        const engine::Handle<engine::Node> node = &controller->GetNode();
        SleepRecorder slept;
        slept.Install(*controller);
        controller->Wakeup(false);
        controller->Sleep();
        RunFor(0.2);
        // Recycled 0.2 s into a 0.5 s delay. If the countdown survived, the handler would run 0.3
        // s into the next second, ending whatever use the pooled node had by then.
        controller->OnRecycle();
        RunFor(1);
        EXPECT_EQ(slept.count, 0) << kind;
        EXPECT_TRUE(node) << kind << ": its end did not come in the next use";
        EXPECT_EQ(controller->State(), AwakeState::eNone) << kind;
    }
}

TEST_F(ParticleControllers, ReWakingAnArrowDuringItsFadeKeepsItAndItsArrow) {
    // The value "#arrow" refers to the child by its id. The arrow has a delay of its own, 0.3 s,
    // shorter than the 0.5 s after which the sleep completes.
    const auto controller = Spawn<ParticleSystemArrowController>(
        "ParticleSystemArrowController", R"(, "Lifetime": 5, "SleepDelay": 0.5, "mArrow": "#arrow",
        "mDelayHideArrowTime": 0.3)",
        R"({"name": "Arrow", "id": "arrow"})");
    SleepRecorder slept;
    slept.Install(*controller);
    const engine::Handle<engine::Node> arrow = controller->mArrow;
    ASSERT_TRUE(arrow);
    controller->Wakeup(false);
    controller->Sleep();
    RunFor(0.2);
    // A plain wake-up is accepted here because the state is eSleep, not eAwake. At 0.2 s neither
    // delay has run out, so both have to be called off: one would hide the arrow, the other would
    // complete the sleep.
    controller->Wakeup(false);
    RunFor(1);
    EXPECT_EQ(slept.count, 0);
    EXPECT_TRUE(arrow->ActiveSelf());

    controller->Sleep();
    // 0.35 s lies between the two delays, so the arrow is hidden while the sleep is still pending;
    // the next wait reaches 0.55 s and completes it.
    RunFor(0.35);
    EXPECT_FALSE(arrow->ActiveSelf()) << "hidden after its own delay";
    EXPECT_EQ(slept.count, 0);
    RunFor(0.2);
    EXPECT_EQ(slept.count, 1);
}

TEST_F(ParticleControllers, AFaderStopsItsLoopingSystemsEmittingAndRestartsThemOnWaking) {
    // A reference such as "#sparks@ParticleSystem" names a node's id and then the component wanted
    // on it.
    const auto controller = Spawn<ParticleSystemLifeFader>(
        "ParticleSystemLifeFader",
        R"(, "Loop": true, "StopEmission": ["#sparks@ParticleSystem"], "OriginAlpha": [[1, 1, 1, 0.5]])",
        R"({"name": "Sparks", "id": "sparks", "components": [{"type": "ParticleSystem"}]})");
    ASSERT_TRUE(controller) << "a fader authored with the alphas it started from loads";
    ASSERT_EQ(controller->StopEmission.size(), 1U);
    const auto sparks = controller->StopEmission.front();
    controller->Wakeup(false);
    controller->Sleep();
    // No frame has run since Sleep(), so both settings were changed in the call itself.
    EXPECT_FALSE(sparks->Emission().enabled);
    EXPECT_FALSE(sparks->Main().loop);
    // Waking has to undo both changes and start the system again, or an effect used a second time
    // would show no particles.
    controller->Wakeup(false);
    EXPECT_TRUE(sparks->Emission().enabled);
    EXPECT_TRUE(sparks->Main().loop);
    EXPECT_TRUE(sparks->IsPlaying());
}

TEST_F(ParticleControllers, AuthoringTakesTheLongestSystemOrTheLoop) {
    const auto controller = Spawn<ParticleSystemLifeFader>(
        "ParticleSystemLifeFader", "",
        R"({"name": "A", "components": [{"type": "ParticleSystem", "main": {"duration": 1, "loop": false,
                                                                          "startDelay": 0.5}}]},
           {"name": "B", "components": [{"type": "ParticleSystem", "main": {"duration": 2, "loop": false}}]})");
    controller->DoInitEditor();
    EXPECT_FALSE(controller->IsLoop());
    // A ends at 0.5 + 1 = 1.5 s and B at 2 s. The longest wins and 0.1 s is added: 2.1.
    EXPECT_NEAR(controller->Lifetime(), 2.1f, 1e-5f);
    EXPECT_TRUE(controller->StopEmission.empty());

    const auto looping = Spawn<ParticleSystemLifeFader>(
        "ParticleSystemLifeFader", "", R"({"name": "A", "components": [{"type": "ParticleSystem"}]})");
    // A system with nothing authored loops by default. It adds no length, which leaves the bare
    // 0.1, and it is collected into StopEmission, unlike the finite systems above.
    looping->DoInitEditor();
    EXPECT_TRUE(looping->IsLoop());
    EXPECT_NEAR(looping->Lifetime(), 0.1f, 1e-5f);
    EXPECT_EQ(looping->StopEmission.size(), 1U);
}

TEST_F(ParticleControllers, AnAnimatorTemplateAskedToSleepEndsAfterItsDelay) {
    const auto controller = Spawn<ParticleSystemAnimatorController>(
        "ParticleSystemAnimatorController",
        R"(, "SleepDelay": 0.5, "EndEffect": "#end@ParticleSystemLifeController")",
        R"({"name": "End", "id": "end", "active": false, "components": [{"type": "ParticleSystemLifeController"}]})");
    SleepRecorder slept;
    slept.Install(*controller);
    ASSERT_TRUE(controller->EndEffect);
    controller->Wakeup(false);
    controller->Sleep();
    // With no animator graph to play, the 0.5 s delay alone decides the end: nothing at 0.45 s,
    // done by 0.55 s.
    RunFor(0.45);
    EXPECT_EQ(slept.count, 0);
    RunFor(0.1);
    EXPECT_EQ(slept.count, 1);

    // The end state wakes the end sub-effect; its own sleep hides it.
    engine::StateInfo end{.state = engine::AnimatorId("end")};
    const auto animator = controller->GetNode().AddComponent<engine::Animator>();
    // Called by hand in place of the state machine; the id held in end is what selects the
    // sub-effect.
    controller->OnStateEnter(*animator, end, 0);
    EXPECT_TRUE(controller->EndEffect->GetNode().ActiveSelf());
    // The sub-effect's completed sleep deactivates its node instead of destroying it, so it can be
    // shown again.
    controller->EndEffect->DOSleepSelf();
    EXPECT_FALSE(controller->EndEffect->GetNode().ActiveSelf());
}

/// "start", then "end" once "bEnd" is set, and the behaviour that tells the controller of every state
/// entered.
constexpr std::string_view kEffectAnimator = R"({
    "parameters": [{"name": "bEnd", "type": "Bool"}],
    "layers": [{"default": "start", "behaviours": [{"type": "EffectStateMachineBehaviour"}],
        "states": [{"name": "start", "clip": "figure#idle"}, {"name": "end", "clip": "figure#idle"}],
        "transitions": [{"from": "start", "to": "end", "conditions": [{"parameter": "bEnd"}]}]}]})";

TEST_F(ParticleControllers, AnAnimatorTemplateShowsTheSubEffectOfEachStateAndEndsThroughBEnd) {
    // Both sub-effects loop, so neither ends by itself; when one disappears, the controller has
    // put it to sleep.
    const auto controller = Spawn<ParticleSystemAnimatorController>(
        "ParticleSystemAnimatorController",
        R"(, "SleepDelay": 0.5, "StartEffect": "#start@ParticleSystemLifeController",
        "EndEffect": "#end@ParticleSystemLifeController",
        "EffectToStopWhenEndStart": "#start@ParticleSystemLifeController")",
        R"({"name": "Start", "id": "start", "active": false,
            "components": [{"type": "ParticleSystemLifeController", "Loop": true}]},
           {"name": "End", "id": "end", "active": false,
            "components": [{"type": "ParticleSystemLifeController", "Loop": true}]})");
    // Has to be set before the wake-up, so that the graph's start state is reported to the
    // controller.
    controller->mAnimator = AnimateWith(controller->GetNode(), kEffectAnimator);
    SleepRecorder slept;
    slept.Install(*controller);
    const auto shown = [](const engine::Handle<ParticleSystemController>& sub) {
        return sub->GetNode().ActiveSelf();
    };

    controller->Wakeup(false);
    // Entering a state is reported while the animator updates, so it takes frames for the
    // sub-effect to appear.
    support::RunFrames(2);
    EXPECT_TRUE(shown(controller->StartEffect)) << "the start state shows its sub-effect";
    EXPECT_FALSE(shown(controller->EndEffect));

    controller->Sleep();
    EXPECT_TRUE(controller->mAnimator->GetBool("bEnd")) << "at once";
    // The parameter was set during Sleep(), but the transition it allows still needs the animator
    // to update.
    support::RunFrames(2);
    EXPECT_TRUE(shown(controller->EndEffect)) << "the end state shows its sub-effect";
    EXPECT_FALSE(shown(controller->StartEffect)) << "and puts the start one to sleep";
    // The two frames count towards the delay: about 0.07 + 0.4 s is still short of 0.5, and the
    // next 0.15 s goes past it.
    RunFor(0.4);
    EXPECT_EQ(slept.count, 0);
    RunFor(0.15);
    EXPECT_EQ(slept.count, 1);
    // If bEnd stayed set, the next use would pass from the start state straight to the end state.
    EXPECT_FALSE(controller->mAnimator->GetBool("bEnd"))
        << "a handled sleep leaves it ready for its next use";
    EXPECT_FALSE(shown(controller->EndEffect));
}

TEST_F(ParticleControllers, ASharedEffectCountsDownOnlyFromAwakeAndAWakeupCancelsIt) {
    const engine::Handle<engine::Node> node = support::Instantiate(R"({"name": "Marker", "components": [
        {"type": "ParticleSystemLoopController", "Loop": true}, {"type": "RefHolderParticle"}]})");
    const auto shared = node->GetComponent<RefHolderParticle>();
    const auto controller = node->GetComponent<ParticleSystemController>();
    controller->Wakeup(false);

    shared->DelayGotoSleep(1);
    RunFor(0.5);
    support::LogCapture log;
    // Halfway through the 1 s countdown. The 2 s that follow go well past its end, so a countdown
    // that was not cancelled would have put the effect to sleep.
    shared->Wakeup();
    RunFor(2);
    EXPECT_EQ(shared->State(), RefHolderParticle::eEffectState::eAwaken);
    EXPECT_EQ(controller->State(), AwakeState::eAwake);
    // The controller refuses a wake-up while awake and logs it. No such line means the shared
    // effect cancelled its countdown without waking the controller again.
    EXPECT_EQ(log.Count("has already awaken"), 0) << "the particles were not restarted";

    shared->DelayGotoSleep(0.5);
    // The looping controller is disabled and sleeps at once, so no fade is added to the 0.5 s
    // countdown.
    RunFor(0.6);
    EXPECT_EQ(shared->State(), RefHolderParticle::eEffectState::eSleeping);
    EXPECT_FALSE(node->ActiveSelf());
    shared->DelayGotoSleep(0.1);
    EXPECT_EQ(shared->State(), RefHolderParticle::eEffectState::eSleeping) << "ignored unless awake";

    // From eSleeping, unlike above, the wake-up has to reactivate the node and wake the controller
    // as well.
    shared->Wakeup();
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_EQ(controller->State(), AwakeState::eAwake);
}

TEST_F(ParticleControllers, ASharedEffectWokenDuringItsFadeWakesItsParticlesAgain) {
    // Not a loop, so the controller stays enabled and its sleep takes time, which is what makes
    // eGoingtoSleep observable. The life of 100 s cannot run out during the test.
    const engine::Handle<engine::Node> node = support::Instantiate(R"({"name": "Aura", "components": [
        {"type": "ParticleSystemLoopController", "Lifetime": 100}, {"type": "RefHolderParticle"}]})");
    const auto shared = node->GetComponent<RefHolderParticle>();
    const auto controller = node->GetComponent<ParticleSystemController>();
    controller->Wakeup(false);
    shared->Sleep();
    ASSERT_EQ(shared->State(), RefHolderParticle::eEffectState::eGoingtoSleep);
    // Waking in mid-fade is a third case: the node is still active, but the controller is already
    // in eSleep and must be woken too.
    shared->Wakeup();
    EXPECT_EQ(controller->State(), AwakeState::eAwake);
    // Leaves time for the abandoned fade to finish and hide the node, should it still be running.
    RunFor(1);
    EXPECT_EQ(shared->State(), RefHolderParticle::eEffectState::eAwaken);
    EXPECT_TRUE(node->ActiveSelf()) << "its fade was called off";
}

TEST_F(ParticleControllers, ASortRequestReachesEveryRendererBelowAtTheWakeup) {
    const auto controller =
        Spawn<ParticleSystemLifeController>("ParticleSystemLifeController", "",
                                            R"({"name": "Shown", "components": [{"type": "SpriteRenderer"}]},
           {"name": "Hidden", "active": false, "components": [{"type": "SpriteRenderer"}]})");
    // The request is stored at this point and applied by Wakeup(), so it can be made before the
    // effect is shown.
    controller->ResetSortInfo("UIBottom", 7);
    EXPECT_EQ(controller->GetNode().GetComponentInChildren<engine::Renderer>()->SortingOrder(), 0)
        << "not before the wake-up";
    controller->Wakeup(false);
    // Inactive renderers have to be asked for explicitly. Hidden must get the order as well, or it
    // would sort wrongly if activated later.
    const auto renderers =
        controller->GetNode().GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include);
    ASSERT_EQ(renderers.size(), 2U);
    for (const auto& renderer : renderers) {
        EXPECT_EQ(renderer->SortingLayerName(), "UIBottom");
        EXPECT_EQ(renderer->SortingOrder(), 7);
    }
}

TEST_F(ParticleControllers, TheMarkerHidesInPlaceAndShowsAgain) {
    const engine::Handle<engine::Node> node = support::Instantiate(R"({"name": "Marker", "components": [
        {"type": "ParticleSystemLoopController", "Loop": true}, {"type": "SingletonEffectController"},
        {"type": "ParticleSystem"}]})");
    const auto marker = node->GetComponent<SingletonEffectController>();
    const auto system = node->GetComponent<engine::ParticleSystem>();
    node->GetComponent<ParticleSystemController>()->Wakeup(false);
    // Unlike the shared effect, which deactivates its node, the marker leaves the node active and
    // turns off the particle system on it.
    marker->Sleep();
    EXPECT_EQ(marker->State(), SingletonEffectController::eEffectState::eSleeping);
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_FALSE(system->Enabled());
    EXPECT_FALSE(system->IsPlaying());
    marker->Wakeup();
    // Enabling and playing are checked separately, because Sleep() undid both.
    EXPECT_TRUE(system->Enabled());
    EXPECT_TRUE(system->IsPlaying());
}

TEST_F(ParticleControllers, AStreamedSceneEffectFadesBeforeItHides) {
    const engine::Handle<engine::Node> node = support::Instantiate(R"({"name": "Fog", "components": [
        {"type": "ParticleSystemLifeController", "Lifetime": 5}, {"type": "SERuntimeParticleSystem"}]})");
    const auto streamed = node->GetComponent<SceneEditor::SERuntimeParticleSystem>();
    const auto controller = node->GetComponent<ParticleSystemController>();
    streamed->SetObjActive(true);
    EXPECT_EQ(controller->State(), AwakeState::eAwake) << "the first call wakes it whatever the flag";
    // The life kind spends no delay on its sleep, so 0.1 s is enough for the node to be hidden.
    // The component has to stand in for the default ending, which would destroy the node.
    streamed->SetObjActive(false);
    RunFor(0.1);
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_TRUE(node) << "hidden, not destroyed";
    streamed->SetObjActive(true);
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_EQ(controller->State(), AwakeState::eAwake);
}

/// Real controllers through the manager: the row's life, handed over when the template arrives.
class PlayedParticleEffect : public support::ResourceFixture, public ::testing::WithParamInterface<float> {
protected:
    PlayedParticleEffect() {
        support::WriteTable("alarmconfig", R"([{"id": 1, "assetbundleName": "alarm.ab"}])");
        // The lifetime is in milliseconds: 2000 ends the effect 2 s after it was played.
        support::WriteTable(
            "effectconfig",
            R"([{"id": 1, "assetbundleName": "fade.ab", "lifetime": 2000, "playWhenDownloaded": true}])");
        // Late arrival holds the bundle back until the test calls Deliver(). The template's own
        // Lifetime of 9 differs from the row's 2 s on purpose: a controller that kept it would
        // still be awake when the test expects it to fade.
        AddBundle(
            "fade.ab",
            {{"fade.template", R"({"components": [{"type": "ParticleSystemLoopController", "Loop": false,
                                         "Lifetime": 9, "SleepDelay": 0.5}]})"}},
            support::Arrival::Late);
        // The pool manager finds the key pool on its own node through the id. The pools, tables
        // and bundle are in place before the manager starts up.
        support::Instantiate(R"({"name": "Pools", "id": "pools", "components": [
            {"type": "TransformIntKeyPool"},
            {"type": "ContainerObjectPoolManager", "EffectObjectPool": "#pools@TransformIntKeyPool"}]})");
        PoolSystem::SpawnPoolsDict::Create(PoolSystem::PreDefinedSpawnPools::Effects);
        manager = engine::Node::Create("#GameEffectMgr")->AddComponent<GameEffectMgr>();
        manager->LoadConfigs();
        manager->InitConfig();
        manager->StartupApplication();
    }

    bool IsLive(int handle) const {
        // Asks the manager by handle and drops what it finds, so it works after the effect has
        // ended, when the effect object itself may no longer tell.
        engine::Handle<EffectObjectBase> found;
        return manager->FindEffect(handle, found);
    }

    engine::Handle<GameEffectMgr> manager;
};

TEST_P(PlayedParticleEffect, TheRowsLifeEndsItWheneverTheTemplateArrives) {
    // The row's life runs from the play call, not from the template's arrival, so the later waits
    // are measured from here.
    const float start = engine::Time::Now();
    const auto effect =
        manager->PlayEffect(1, GameEffectMgr::DefaultEffectLODLevel, 0, eParticleLifeEndEvent::eDestroy, {},
                            true, GameEffectMgr::Priority::eMid);
    ASSERT_TRUE(effect);
    const int handle = effect->Handle();
    RunFor(GetParam());
    Deliver("fade.ab");
    // Delivered at 1.95 s, the template would have 0.05 s left to show. The effect is then already
    // gone and never receives a controller. Delivered at 0.5 s, it has 1.5 s left and takes the
    // longer path below.
    if (GetParam() > 1.9f) {
        EXPECT_FALSE(IsLive(handle)) << "too little was left to show it";
        EXPECT_FALSE(effect->ParSysCtrl());
        return;
    }
    const auto controller = effect->ParSysCtrl().As<ParticleSystemLoopController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->State(), AwakeState::eAwake);
    // Brings the clock to 2.45 s after the start however long the delivery took. The 2 s life is
    // over and the 0.5 s fade lasts until 2.5 s, so the effect is still live but asleep.
    RunFor(start + 2.45 - engine::Time::Now());
    EXPECT_TRUE(IsLive(handle));
    EXPECT_EQ(controller->State(), AwakeState::eSleep) << "fading";
    RunFor(0.1);
    EXPECT_FALSE(IsLive(handle));
    // The controller can still be read because its node went back to a pool instead of being
    // destroyed, and recycling reset its state.
    EXPECT_EQ(controller->State(), AwakeState::eNone) << "recycled";
}

INSTANTIATE_TEST_SUITE_P(, PlayedParticleEffect, ::testing::Values(0.5f, 1.95f));

}  // namespace
}  // namespace GameEffects::testing
