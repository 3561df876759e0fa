/*
 * Plays effects through the fixture's manager and checks what one effect object does with its
 * movement, controller, animator and pending sleep. A test acts on the object and then reads the
 * outcome from the object, from the controller under it or from FadingController's static
 * counters. The calls to support::RunFor place each timed check before or after an expected event.
 * The fixture swaps the factory of the attach movement, which the whole process shares, so its
 * destructor has to put the game's own back.
 */
#include "effects/effect_object.h"

#include <gmock/gmock.h>

#include "effect_fixture.h"
#include "effects/components/effect_test_component.h"
#include "effects/effect_move_base.h"
#include "effects/movement/effect_move_attach.h"
#include "engine/anim/animator.h"
#include "engine/scene/transform.h"
#include "support/engine/frames.h"

namespace GameEffects::testing {
namespace {

using Kind = eParticleLifeEndEvent;

// Moves nothing and only records: set_ups counts the set-ups, while enabling and disabling just
// switch the flag. That tells a movement switched on again from one built anew.
class Attach : public EffectMoveBase {
public:
    EffectMoveType ActionType() const override { return EffectMoveType::eEffectMoveAttach; }
    void AwakeGameComponent() override { ++set_ups; }
    void EnableGameComponent() override { SetEnabled(true); }
    void DisableGameComponent() override { SetEnabled(false); }

    int set_ups = 0;
};
REGISTER_CLASS(Attach, EffectMoveBase);

class EffectObjects : public EffectFixture {
protected:
    // In place of the game's own kind, which registers itself too: at run time, so that this one wins.
    EffectObjects() {
        EffectMoveBase::RegisterKind(EffectMoveType::eEffectMoveAttach, &EffectMoveBase::Make<Attach>);
    }
    /// The kinds are the process's: the tests that come next attach by the game's own.
    ~EffectObjects() override {
        EffectMoveBase::RegisterKind(EffectMoveType::eEffectMoveAttach,
                                     &EffectMoveBase::Make<EffectMoveAttach>);
    }
};

TEST_F(EffectObjects, AMovementIsKeptForTheObjectsNextLife) {
    const auto effect = Play(kLooping, Kind::eNone);
    const auto movement = effect->AddAttachMovement(EffectMoveType::eEffectMoveAttach);
    ASSERT_TRUE(movement);
    EXPECT_EQ(effect->AddAttachMovement(EffectMoveType::eEffectMoveAttach), movement);
    EXPECT_FALSE(effect->AddAttachMovement(EffectMoveType::eEffectMove2PointsDirection));
    EXPECT_FALSE(effect->AddAttachMovement(EffectMoveType::eEffectMoveBase)) << "a kind that is never made";

    manager->StopEffect(effect->Handle());
    EXPECT_FALSE(movement->Enabled()) << "dying detaches it";
    const auto again = Play(kLooping, Kind::eNone);
    ASSERT_EQ(again, effect);
    EXPECT_EQ(again->AddAttachMovement(EffectMoveType::eEffectMoveAttach), movement);
    EXPECT_TRUE(movement->Enabled());
    // One set-up over two lives: the second life enables the kept component instead of making
    // another, so work done in AwakeGameComponent is not repeated when the pool reuses the object.
    EXPECT_EQ(movement.As<Attach>()->set_ups, 1);
}

TEST_F(EffectObjects, AGroundWarningHasNoMovements) {
    const auto warning = manager->CreateEffect<EffectObjectBase>(1);
    EXPECT_THROW(warning->AddAttachMovement(EffectMoveType::eEffectMoveAttach), engine::Error);
    // The handle is copied first because the warning is empty after DestroyEffect and can no
    // longer be asked for it.
    const int handle = warning->Handle();
    warning->DestroyEffect();
    EXPECT_FALSE(IsLive(handle));
    EXPECT_FALSE(warning) << "it is destroyed at once";
}

TEST_F(EffectObjects, PauseAndResumeReachTheController) {
    const auto effect = Play(kLooping, Kind::eNone);
    effect->Pause();
    EXPECT_TRUE(ControllerOf(effect)->paused);
    effect->Resume();
    EXPECT_FALSE(ControllerOf(effect)->paused);
}

TEST_F(EffectObjects, ADelayedSleepComesOnceAndIsIgnoredWhileOneIsPending) {
    const auto effect = Play(kLooping, Kind::eNone);
    // The first request is due at 0.3 s and the second would be due at 0.1 s. Still being awake at
    // 0.2 s shows that the shorter delay did not replace the first, and the single sleep counted
    // at 0.35 s shows the effect was put to sleep just once.
    effect->RequestSleepDelay(0.3f, false);
    effect->RequestSleepDelay(0.1f, false);
    support::RunFor(0.2);
    EXPECT_TRUE(effect->IsAwaken());
    support::RunFor(0.15);
    EXPECT_FALSE(effect->IsAwaken());
    EXPECT_EQ(FadingController::s_sleeps, 1);
}

TEST_F(EffectObjects, AForcedWakeupRestartsAnAwakeEffect) {
    const auto effect = Play(kLooping, Kind::eNone);
    // Playing wakes the controller once by itself, so the counts below start from 1.
    ASSERT_EQ(FadingController::s_wakeups, 1);
    effect->RequestWakeup();
    EXPECT_EQ(FadingController::s_wakeups, 1) << "it is awake already";
    effect->ForceWakeup();
    EXPECT_EQ(FadingController::s_wakeups, 2);
    EXPECT_TRUE(effect->IsAwaken());
}

TEST_F(EffectObjects, TheAnimatorStateGoesToTheTemplatesAnimator) {
    const auto effect = Play(kAnimated, Kind::eNone);
    ASSERT_TRUE(effect->ParSysCtrl());
    const auto animator = AnimateWith(ControllerOf(effect)->GetNode(), R"({
        "parameters": [{"name": "nStateID", "type": "Int"}, {"name": "tBreak", "type": "Trigger"}],
        "layers": [{"default": "idle", "states": [{"name": "idle", "clip": "figure#idle"}]}]})");

    effect->SetAnimatorState(3, false);
    EXPECT_EQ(animator->GetInt("nStateID"), 3);
    EXPECT_FALSE(animator->GetBool("tBreak"));
    effect->SetAnimatorState(0, true);
    EXPECT_EQ(animator->GetInt("nStateID"), 3) << "0 keeps the state";
    EXPECT_TRUE(animator->GetBool("tBreak"));
}

TEST_F(EffectObjects, TheTestHarnessFliesItsEffectToItsSecondPointAndHidesItOnceItHasFaded) {
    const auto earlier = Play(kLooping, Kind::eNone);
    const auto effect = Play(kLooping, Kind::eNone);
    ASSERT_TRUE(effect->AddAttachMovement(EffectMoveType::eEffectMove2PointsPath));
    const auto from = engine::Node::Create("A");
    const auto to = engine::Node::Create("B");
    to->GetTransform().SetPosition({0, 0, 4});
    const auto harness = engine::Node::Create("Harness")->AddComponent<EffectTestComponent>();
    harness->pointA = from->GetTransform();
    harness->pointB = to->GetTransform();
    harness->SetEffectObject(earlier);
    harness->SetEffectObject(effect);
    EXPECT_FALSE(earlier->GetNode().ActiveSelf()) << "the one set before is hidden";

    harness->Fire();
    support::RunFor(0.5);
    // The way is 4 units long, so at speed 5 the flight takes 0.8 s, and after 0.5 s the effect is
    // near 5 * 0.5 = 2.5. At 0.9 s it has arrived and sleeps, but its node stays shown while the
    // particles fade. At 1.4 s the 0.5 s fade, begun near 0.8 s, is over.
    EXPECT_NEAR(effect->GetTransform().Position().z, 2.5f, 0.2f) << "at its speed of 5";
    support::RunFor(0.4);
    EXPECT_FALSE(ControllerOf(effect)->awake) << "at its end it sleeps";
    EXPECT_TRUE(effect->GetNode().ActiveSelf());
    support::RunFor(0.5);
    EXPECT_FALSE(effect->GetNode().ActiveSelf()) << "hidden once faded";
    EXPECT_TRUE(IsLive(effect->Handle())) << "not ended";
}

}  // namespace
}  // namespace GameEffects::testing
