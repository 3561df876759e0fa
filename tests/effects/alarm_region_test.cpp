#include <gmock/gmock.h>

#include "effect_fixture.h"
#include "effects/alarms/effect_alarm_region.h"
#include "engine/anim/animator.h"
#include "engine/scene/node.h"
#include "resources/pools/pooled_asset.h"
#include "support/engine/frames.h"
#include "support/game/table_builder.h"

namespace GameEffects::testing {
namespace {

using engine::Vector3;

constexpr const char* kWarningTemplate =
    R"({"components": [{"type": "Animator"}, {"type": "AlarmRegionController"}],
    "children": [{"name": "ring", "components": [{"type": "Animator"}]}]})";

class GroundWarnings : public EffectFixture {
protected:
    GroundWarnings() {
        support::WriteTable("alarmconfig", R"([
            {"id": 30000602, "assetbundleName": "warning.ab"},
            {"id": 20000001, "assetbundleName": "warning.ab"},
            {"id": 40000002, "assetbundleName": "warning.ab"},
            {"id": 40000001, "assetbundleName": "coldwarning.ab"}])");
        AddBundle("warning.ab", {{"warning.template", kWarningTemplate}}, support::Arrival::Warm);
        AddBundle("coldwarning.ab", {{"warning.template", kWarningTemplate}}, support::Arrival::Cold);
        manager->LoadConfigs();
        manager->InitConfig();
    }

    static std::vector<engine::Handle<engine::Animator>> AnimatorsOf(
        const engine::Handle<EffectAlarmRegion>& alarm) {
        return alarm->GetNode().GetComponentsInChildren<engine::Animator>();
    }
};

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
    EXPECT_EQ(alarm->GetTransform().Position(), Vector3(2, 3.1f, 4)) << "it sits a little above the ground";
    const auto tmpl = alarm->GetNode().GetComponentInChildren<PoolSystem::PooledAsset>();
    ASSERT_TRUE(tmpl) << "a warm template arrives inside the call";
    EXPECT_EQ(tmpl->GetTransform().LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(EffectAlarmRegion::FindActiveAlarm(alarm->AlarmID()), alarm);

    // As the skill code plays it: the template's second of animation spans the warning's 2 s.
    alarm->SetSpeedValue(0.5f);
    alarm->RequestSleepDelay(2, false);
    for (const auto& animator : AnimatorsOf(alarm)) {
        EXPECT_EQ(animator->Speed(), 0.5f);
    }
    support::RunFor(1.9);
    EXPECT_TRUE(IsLive(handle));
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

TEST_F(GroundWarnings, AnIdWithoutARowPlacesNothing) {
    const int count = manager->EffectObjectCount();
    EXPECT_FALSE(manager->CreateAlarmFan({}, 5, 45, 2));
    EXPECT_FALSE(manager->CreateAlarmCircle({}, 5, 7));
    EXPECT_FALSE(manager->CreateAlarmFan({}, 5, 400000000, 2)) << "an absurd angle names no row";
    EXPECT_FALSE(manager->PlayAlarm(12345));
    EXPECT_EQ(manager->EffectObjectCount(), count);
    EXPECT_TRUE(EffectAlarmRegion::GetActiveAlarms().empty());
}

TEST_F(GroundWarnings, NumbersCountFromOneAndEndedWarningsAreNotFound) {
    const auto first = manager->CreateAlarmCircle({}, 1, 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->AlarmID(), 1u);
    const int first_handle = first->Handle();
    manager->StopEffect(first_handle);
    EXPECT_FALSE(IsLive(first_handle));
    EXPECT_FALSE(EffectAlarmRegion::FindActiveAlarm(1));

    const auto second = manager->CreateAlarmRect({}, 1, 1, 1);
    const auto third = manager->CreateAlarmFan({}, 1, 60, 2);
    ASSERT_TRUE(second && third);
    EXPECT_EQ(second->AlarmID(), 2u);
    EXPECT_EQ(third->AlarmID(), 3u);
    EXPECT_GT(second->Handle(), first_handle) << "warnings draw from the effects' handle counter";
    EXPECT_THAT(EffectAlarmRegion::GetActiveAlarms(), ::testing::ElementsAre(second, third));

    second->RequestSleep(false);
    EXPECT_FALSE(second) << "asked to sleep, it ends at once";
    EXPECT_THAT(EffectAlarmRegion::GetActiveAlarms(), ::testing::ElementsAre(third));
    manager->StopAllEffect();
    EXPECT_TRUE(EffectAlarmRegion::GetActiveAlarms().empty());
}

TEST_F(GroundWarnings, ASpeedSetBeforeTheTemplateArrivesIsAppliedOnArrival) {
    const auto alarm = manager->CreateAlarmCircle({}, 1, 1);
    ASSERT_TRUE(alarm);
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
    manager->StopEffect(ended->Handle());
    ASSERT_TRUE(support::RunUntil([&] { return !AnimatorsOf(kept).empty(); })) << "both templates have come";
    EXPECT_THAT(EffectAlarmRegion::GetActiveAlarms(), ::testing::ElementsAre(kept));
    const auto showing = engine::Node::FindAllComponents<PoolSystem::PooledAsset>();
    ASSERT_EQ(showing.size(), 1u) << "the ended warning's template is parked";
    EXPECT_EQ(showing.front()->GetTransform().Parent(),
              engine::Handle<engine::Transform>(kept->GetTransform()));
}

}  // namespace
}  // namespace GameEffects::testing
