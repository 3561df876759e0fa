/*
 * Follows ground warnings from their creation by the effect manager to their end, and checks the
 * creature and actor calls that place effects. The fixture writes the alarm table and two bundles:
 * one has its template ready inside the creating call, the other delivers it later, and a circle's
 * colour decides which is used. A warning has two identities, a handle that the manager uses to
 * stop it and an alarm number for the static list of active warnings. Both are copied before a
 * warning ends, because its object is then gone.
 */
#include <gmock/gmock.h>

#include "actor/model/actor.h"
#include "effect_fixture.h"
#include "effects/alarms/effect_alarm_region.h"
#include "engine/anim/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "resources/pools/pooled_asset.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/table_builder.h"

namespace GameEffects::testing {
namespace {

using engine::Vector3;

// The scale of 3 is there to be overridden: under a warning the template must come back to 1. The
// second animator sits on a child, so a speed that reaches only the root is noticed.
constexpr const char* kWarningTemplate =
    R"({"scale": [3, 3, 3], "components": [{"type": "Animator"}, {"type": "AlarmRegionController"}],
    "children": [{"name": "ring", "components": [{"type": "Animator"}]}]})";

class GroundWarnings : public EffectFixture {
protected:
    GroundWarnings() {
        // The row id is formed from shape, angle and colour. A fan of 60 degrees in colour 2 uses
        // 30000602, a rectangle in colour 1 uses 20000001, and circles end in their colour. Colour
        // 1 therefore leads a circle to the cold bundle.
        support::WriteTable("alarmconfig", R"([
            {"id": 30000602, "assetbundleName": "warning.ab"},
            {"id": 20000001, "assetbundleName": "warning.ab"},
            {"id": 40000002, "assetbundleName": "warning.ab"},
            {"id": 40000001, "assetbundleName": "coldwarning.ab"}])");
        AddBundle("warning.ab", {{"warning.template", kWarningTemplate}}, support::Arrival::Warm);
        AddBundle("coldwarning.ab", {{"warning.template", kWarningTemplate}}, support::Arrival::Cold);
        // The configs are loaded after the table is written; a change to the table later needs
        // another load.
        manager->LoadConfigs();
        manager->InitConfig();
    }

    // Finds the animators on the warning's node and below it. The list is empty until the template
    // has arrived, so tests also use it to wait for that moment.
    static std::vector<engine::Handle<engine::Animator>> AnimatorsOf(
        const engine::Handle<EffectAlarmRegion>& alarm) {
        return alarm->GetNode().GetComponentsInChildren<engine::Animator>();
    }
};

// One way to create a warning, with the scale its node must end up with. A fan or circle puts its
// radius on x and z, so radius 5 gives (5, 1, 5). A rectangle's length is not used as it stands: 4
// by 7 gives (4, 1, 2).
struct Shape {
    const char* name;
    std::function<engine::Handle<EffectAlarmRegion>(GameEffectMgr&)> create;
    Vector3 scale;
};

class WarningShapes : public GroundWarnings, public ::testing::WithParamInterface<Shape> {};

TEST_P(WarningShapes, ShowAtTheirPlaceAndEndOnTimeByHandle) {
    const Shape& shape = GetParam();
    const auto alarm = shape.create(*manager);
    ASSERT_TRUE(alarm) << "the shape's alarm id has a row";
    const int handle = alarm->Handle();
    EXPECT_TRUE(IsLive(handle));
    EXPECT_EQ(alarm->GetTransform().LocalScale(), shape.scale);
    // The shapes are created at height 3, so the lift is 0.1.
    EXPECT_EQ(alarm->GetTransform().Position(), Vector3(2, 3.1f, 4)) << "it sits a little above the ground";
    const auto tmpl = alarm->GetNode().GetComponentInChildren<PoolSystem::PooledAsset>();
    ASSERT_TRUE(tmpl) << "a warm template arrives inside the call";
    EXPECT_EQ(tmpl->GetTransform().LocalScale(), Vector3(1, 1, 1)) << "the warning carries the shape's scale";
    EXPECT_EQ(EffectAlarmRegion::FindActiveAlarm(alarm->AlarmID()), alarm);

    // As the skill code plays it: the template's second of animation spans the warning's 2 s.
    alarm->SetSpeedValue(0.5f);
    // The delay counts from this call, and the checks at 1.9 s and 2.1 s enclose its end. Passing
    // false asks for an end without a fade.
    alarm->RequestSleepDelay(2, false);
    for (const auto& animator : AnimatorsOf(alarm)) {
        EXPECT_EQ(animator->Speed(), 0.5f);
    }
    support::RunFor(1.9);
    EXPECT_TRUE(IsLive(handle));
    // The number is taken while the warning lives, since the handle to it is empty after the next
    // run.
    const std::uint32_t number = alarm->AlarmID();
    support::RunFor(0.2);
    EXPECT_FALSE(IsLive(handle));
    EXPECT_FALSE(alarm) << "no fade: it is destroyed";
    EXPECT_FALSE(EffectAlarmRegion::FindActiveAlarm(number));
    EXPECT_TRUE(EffectAlarmRegion::GetActiveAlarms().empty());
}

INSTANTIATE_TEST_SUITE_P(
    , WarningShapes,
    ::testing::Values(Shape{"FanOf60InColour2",
                            [](GameEffectMgr& m) { return m.CreateAlarmFan({2, 3, 4}, 5, 60, 2); },
                            {5, 1, 5}},
                      Shape{"Rect4By7InColour1",
                            [](GameEffectMgr& m) { return m.CreateAlarmRect({2, 3, 4}, 4, 7, 1); },
                            {4, 1, 2}},
                      Shape{"CircleInColour2",
                            [](GameEffectMgr& m) { return m.CreateAlarmCircle({2, 3, 4}, 3, 2); },
                            {3, 1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroundWarnings, ACreatureShowsOneWarningAtATimeTurnedAsItIsAndHidesIt) {
    // A creature's fans and rectangles are of colour 1.
    support::WriteTable("alarmconfig", R"([{"id": 30000601, "assetbundleName": "warning.ab"},
        {"id": 40000002, "assetbundleName": "warning.ab"}])");
    // Loading again replaces the fixture's rows, which have no fan in colour 1. The fan of 60.7
    // degrees then finds row 30000601, so the fraction of the angle is dropped.
    manager->LoadConfigs();
    const auto creature = engine::Node::Create("caster")->AddComponent<GameLogic::Creature>();
    creature->ThisTransform().SetEulerAngles({0, 90, 0});
    creature->ShowAlarmFan({2, 3, 4}, 5, 60.7f);
    const engine::Handle<EffectObjectBase> fan = creature->AlarmRegion();
    ASSERT_TRUE(fan);
    const int fan_handle = fan->Handle();
    EXPECT_NEAR(fan->GetTransform().EulerAngles().y, 90, 1e-3);
    EXPECT_EQ(fan->GetTransform().Position(), Vector3(2, 3.1f, 4));
    // Showing a second warning ends the first before the creature keeps the new one, so a creature
    // never holds two.
    creature->ShowAlarmCircle({2, 3, 4}, 2, 2);
    const engine::Handle<EffectObjectBase> circle = creature->AlarmRegion();
    ASSERT_TRUE(circle);
    const int circle_handle = circle->Handle();
    EXPECT_NE(circle_handle, fan_handle);
    EXPECT_FALSE(IsLive(fan_handle)) << "the fan was hidden first";
    creature->HideAlarm();
    EXPECT_FALSE(creature->AlarmRegion());
    EXPECT_FALSE(IsLive(circle_handle));
}

// The last argument selects the placing: true hangs the effect on the actor's node, false leaves
// it free at the actor's position, and a vector puts it at an offset below the model.
TEST_F(GroundWarnings, AnActorPlaysAnEffectOnItsNodeOrAtItsPlaceOrAtAnOffsetUnderItsModel) {
    const auto actor = engine::Node::Create("actor")->AddComponent<ActorSystem::Actor>();
    actor->GetTransform().SetPosition({1, 0, 1});
    const auto found = [&](int handle) {
        engine::Handle<EffectObjectBase> effect;
        EXPECT_TRUE(manager->FindEffect(handle, effect)) << handle;
        return effect;
    };
    const auto attached = found(actor->PlayEffect("", kLooping, true));
    ASSERT_TRUE(attached);
    EXPECT_EQ(attached->GetTransform().Parent(), &actor->GetTransform());
    const auto placed = found(actor->PlayEffect("", kLooping, false));
    ASSERT_TRUE(placed);
    EXPECT_NE(placed->GetTransform().Parent(), &actor->GetTransform());
    EXPECT_EQ(placed->GetTransform().Position(), Vector3(1, 0, 1));
    const auto offset = found(actor->PlayEffect("HP_NONE", kLooping, Vector3(0, 2, 0)));
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->GetTransform().LocalPosition(), Vector3(0, 2, 0)) << "under the model, at the offset";
    // The actor stands at (1, 0, 1), and the offset of (0, 2, 0) is added to that.
    EXPECT_EQ(offset->GetTransform().Position(), Vector3(1, 2, 1));
    // An effect that cannot be played gives -1 in place of a handle.
    EXPECT_EQ(actor->PlayEffect("", kNoBundle, true), -1);
}

TEST_F(GroundWarnings, AnIdWithoutARowPlacesNothing) {
    // The count is compared at the end, so a refused call may not leave a half-made effect behind.
    const int count = manager->EffectObjectCount();
    // No row exists for 45 degrees, nor for a circle in colour 7 below.
    EXPECT_FALSE(manager->CreateAlarmFan({}, 5, 45, 2));
    EXPECT_FALSE(manager->CreateAlarmCircle({}, 5, 7));
    EXPECT_FALSE(manager->CreateAlarmFan({}, 5, 400000000, 2)) << "an absurd angle names no row";
    // Capturing starts here, so the messages counted come from PlayAlarm, which takes a row id
    // directly.
    support::LogCapture log;
    EXPECT_FALSE(manager->PlayAlarm(12345));
    EXPECT_EQ(log.Count("Not exit id:12345"), 1);
    EXPECT_EQ(manager->EffectObjectCount(), count);
    EXPECT_TRUE(EffectAlarmRegion::GetActiveAlarms().empty());
}

// Alarm numbers come from one counter for all three shapes, and a number is not handed out again
// when its warning ends.
TEST_F(GroundWarnings, NumbersCountUpAndEndedWarningsAreNotFound) {
    const auto first = manager->CreateAlarmCircle({}, 1, 2);
    ASSERT_TRUE(first);
    // The numbers are the process's: they count from one in the first game of the process.
    const std::uint32_t first_number = first->AlarmID();
    // Other tests in the same process may have drawn numbers already, so only the lower bound is
    // fixed here and later numbers are compared with this one.
    EXPECT_GE(first_number, 1u);
    const int first_handle = first->Handle();
    manager->StopEffect(first_handle);
    EXPECT_FALSE(IsLive(first_handle));
    EXPECT_FALSE(EffectAlarmRegion::FindActiveAlarm(first_number));

    const auto second = manager->CreateAlarmRect({}, 1, 1, 1);
    const auto third = manager->CreateAlarmFan({}, 1, 60, 2);
    ASSERT_TRUE(second && third);
    // The circle took number n, so the rectangle gets n + 1 and the fan n + 2, although the circle
    // has ended.
    EXPECT_EQ(second->AlarmID(), first_number + 1);
    EXPECT_EQ(third->AlarmID(), first_number + 2);
    EXPECT_GT(second->Handle(), first_handle) << "warnings draw from the effects' handle counter";
    EXPECT_THAT(EffectAlarmRegion::GetActiveAlarms(), ::testing::ElementsAre(second, third));

    // Without a delay the warning ends inside the call, and no frame has to run before the checks.
    second->RequestSleep(false);
    EXPECT_FALSE(second) << "asked to sleep, it ends at once";
    EXPECT_THAT(EffectAlarmRegion::GetActiveAlarms(), ::testing::ElementsAre(third));
    manager->StopAllEffect();
    EXPECT_TRUE(EffectAlarmRegion::GetActiveAlarms().empty());
}

TEST_F(GroundWarnings, ASpeedSetBeforeTheTemplateArrivesIsAppliedOnArrival) {
    // Colour 1 picks the cold bundle, so the warning exists before it has any animator.
    const auto alarm = manager->CreateAlarmCircle({}, 1, 1);
    ASSERT_TRUE(alarm);
    // There is nothing to apply the speed to yet. The warning has to remember it and pass it on
    // when the template comes.
    alarm->SetSpeedValue(0.25f);
    ASSERT_TRUE(support::RunUntil([&] { return !AnimatorsOf(alarm).empty(); }));
    for (const auto& animator : AnimatorsOf(alarm)) {
        EXPECT_EQ(animator->Speed(), 0.25f);
    }
    EXPECT_EQ(AnimatorsOf(alarm).size(), 2u) << "the template's root and its child";
}

TEST_F(GroundWarnings, ATemplateThatComesAfterTheWarningEndedGoesBackToItsPool) {
    const auto ended = manager->CreateAlarmCircle({}, 1, 1);
    const auto kept = manager->CreateAlarmCircle({}, 1, 1);
    ASSERT_TRUE(ended && kept);
    // The stop comes while the template is still on its way, so the load finishes for a warning
    // that no longer exists.
    manager->StopEffect(ended->Handle());
    ASSERT_TRUE(support::RunUntil([&] { return !AnimatorsOf(kept).empty(); })) << "both templates have come";
    EXPECT_THAT(EffectAlarmRegion::GetActiveAlarms(), ::testing::ElementsAre(kept));
    // Both templates have been loaded by now, but the search finds just the one in use; the parked
    // one is not among the results.
    const auto showing = engine::Node::FindAllComponents<PoolSystem::PooledAsset>();
    ASSERT_EQ(showing.size(), 1u) << "the ended warning's template is parked";
    EXPECT_EQ(showing.front()->GetTransform().Parent(),
              engine::Handle<engine::Transform>(kept->GetTransform()));
}

}  // namespace
}  // namespace GameEffects::testing
