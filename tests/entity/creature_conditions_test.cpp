/*
 * Checks how a creature's conditions limit what it may do and what its script hears of them. The
 * script tests attach a recording Lua table, drive the creature through its setters and compare
 * the outcome with the text from Heard, which also empties the list. Setting a condition with a
 * false third argument and reacting to it are separate steps: running commands go on until
 * OnAbnormalConditionChanged is called. Further tests cover targets, the last skill received, the
 * health ratio, collision flags, AI calls without a machine and scene regions.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "config/models/common_config_model.h"
#include "config/models/scene_region_model.h"
#include "config/rows/combat/buff_rows.h"
#include "creature_fixture.h"
#include "engine/base/error.h"
#include "engine/scene/types/type.h"
#include "skills/commands/cast_skill_command.h"
#include "support/engine/frames.h"

namespace GameLogic::testing_creatures {
namespace {

using enum eAbnormalConditions;

/// A kind with hit points.
class Wounded : public TestCreature {
public:
    // Both getters read plain fields, so a test sets any health, even 0 of 0, without filling an
    // attribute record.
    std::uint64_t HP() const override { return hp; }
    std::uint64_t MAXHP() const override { return max_hp; }

    std::uint64_t hp = 0;
    std::uint64_t max_hp = 0;
};
REGISTER_CLASS(Wounded, TestCreature);

class CreatureConditions : public CreatureFixture {};

/// Holds its layer until it is stopped.
class HeldCommand : public Command {
public:
    HeldCommand() : Command(eCommandType::eAnyCommandEXT) {}
    // The move layer keeps this command apart from the main one, so it can run beside a HeldCast
    // and each can be seen to stop on its own.
    int CommandLayer() const override { return kMoveCommandLayer; }
};

/// A skill cast that holds the main layer until it is stopped.
class HeldCast : public CastSkillBase {
public:
    HeldCast() : CastSkillBase(eCommandType::eCastSkillCommand) {}
    // Left empty so that waking the cast runs no skill logic and the command simply stays in
    // place.
    void OnAwake() override {}
};

// A script hears of a condition only if its value really changes and the third argument is true.
// The second eFear call repeats the first and eStory passes false, so four calls leave just "2+,
// 2-".
TEST_F(CreatureConditions, OnlyAChangeReachesTheScript) {
    const auto creature = Spawn();
    const lua::Table table = RecordingTable();
    creature->SetLuaTable(table);
    creature->SetAbnormalCondition(eFear, true, true);
    creature->SetAbnormalCondition(eFear, true, true);
    creature->SetAbnormalCondition(static_cast<int>(eStory), true, false);
    creature->SetAbnormalCondition(eFear, false, true);
    EXPECT_EQ(Heard(table), "2+, 2-");
    // The silent eStory call still took effect; only the report was withheld.
    EXPECT_TRUE(creature->GetAbnormalCondition(static_cast<int>(eStory)));
}

TEST_F(CreatureConditions, AConditionNumberFromAScriptIsChecked) {
    const auto creature = Spawn();
    // Valid numbers run from 0 to 19, so these are one below the range, the first one past it and
    // one far beyond.
    for (const int bad : {-1, 20, 1 << 20}) {
        EXPECT_THROW(creature->SetAbnormalCondition(bad, true, true), engine::IndexError) << bad;
        EXPECT_THROW(static_cast<void>(creature->GetAbnormalCondition(bad)), engine::IndexError) << bad;
    }
}

TEST_F(CreatureConditions, ANewConditionStopsTheWalkOrTheCastThatItForbidsUnlessTheCreatureIsDead) {
    const auto creature = Spawn();
    creature->InitialBehaviorTree(2);
    const auto cast = engine::MakeShared<HeldCast>();
    cast->Init(*creature, 5, 1, 0, 0, 0, 0);
    creature->RunCommand(cast);
    creature->RunCommand(engine::MakeShared<HeldCommand>());
    // Silence is set first as the control case: the reaction runs, yet both commands must survive
    // it.
    creature->SetAbnormalCondition(eSlient, true, false);
    creature->OnAbnormalConditionChanged();
    EXPECT_TRUE(creature->RunningMoveCommand()) << "silence forbids neither";
    EXPECT_TRUE(creature->CurrentMainCommand());

    creature->SetAbnormalCondition(eDizzy, true, false);
    creature->OnAbnormalConditionChanged();
    EXPECT_FALSE(creature->RunningMoveCommand());
    EXPECT_TRUE(creature->CurrentMainCommand()) << "a dizzy creature still casts";

    creature->SetAbnormalCondition(eCutScene, true, false);
    // The earlier move command was stopped, so a new one is started to have both layers filled
    // again. The creature is still dizzy, which shows that RunCommand itself does not refuse it;
    // only the reaction stops it.
    creature->RunCommand(engine::MakeShared<HeldCommand>());
    // Only the flag behind IsDead changes, so the same reaction can be tried first on a dead
    // creature and then on a living one with identical conditions.
    creature->dead = true;
    creature->OnAbnormalConditionChanged();
    EXPECT_TRUE(creature->RunningMoveCommand()) << "the dead are left alone";
    EXPECT_TRUE(creature->CurrentMainCommand());
    creature->dead = false;
    creature->OnAbnormalConditionChanged();
    EXPECT_FALSE(creature->RunningMoveCommand());
    EXPECT_FALSE(creature->CurrentMainCommand()) << "a cut-scene forbids the cast";
}

TEST_F(CreatureConditions, ScriptsSetConditionsAndTheDamageFlagAndAskWhetherACreatureMayMount) {
    const auto creature = Spawn();
    const lua::Table table = RecordingTable();
    creature->SetLuaTable(table);
    SetGlobal("creature", engine::Handle<Creature>(creature));
    EXPECT_TRUE(Eval<bool>("creature.CanMount"));
    // Condition 9 is eCutScene. The third argument is true, so the table records "9+".
    RunLua("creature:SetAbnormalCondition(9, true, true) creature.mDamageTaken = true");
    EXPECT_TRUE(creature->GetAbnormalCondition(eCutScene));
    EXPECT_EQ(Heard(table), "9+");
    EXPECT_FALSE(Eval<bool>("creature.CanMount")) << "not in a cut-scene";
    EXPECT_TRUE(creature->mDamageTaken);
    EXPECT_ANY_THROW(RunLua("creature:SetAbnormalCondition(20, true, false)")) << "there are 20 conditions";
}

// OnStateChange takes the new word and then the old one, and acts on the bits that differ. Bit 19
// drives condition 0 (restats) and bit 16 condition 6 (kickable).
TEST_F(CreatureConditions, TheStateWordSetsRestatsAndKickableOnce) {
    const auto creature = Spawn();
    const lua::Table table = RecordingTable();
    creature->SetLuaTable(table);
    const std::uint32_t restats_only = 1U << 19;
    creature->OnStateChange(restats_only, 0);
    // Old and new words are equal here, so nothing more is recorded and the list below holds a
    // single "0+".
    creature->OnStateChange(restats_only, restats_only);
    EXPECT_TRUE(creature->IsRestats());
    EXPECT_FALSE(creature->IsKickable());
    EXPECT_EQ(Heard(table), "0+");
    // Bit 19 falls and bit 16 rises in one call, so both changes are reported, the cleared one
    // first.
    creature->OnStateChange(1U << 16, restats_only);
    EXPECT_EQ(Heard(table), "0-, 6+");
}

// The script's return value decides who reacts: after 0 the creature handles the state word itself
// and becomes restats, after 1 it leaves the condition alone.
TEST_F(CreatureConditions, AScriptThatAnswersForTheStateWordTakesOverItsReaction) {
    for (const int answer : {0, 1}) {
        const auto creature = Spawn();
        const lua::Table table = RecordingTable();
        // The callback reads this global when it is called, so each round sees its own answer.
        RunLua("answer = " + std::to_string(answer));
        table.Set("OnAttrChange", Eval<lua::Function>("function() return answer end"));
        ConfigData::entityscriptoptions* const options =
            ConfigData::CommonConfigModel::GetEntityscriptoptions(kKind);
        ASSERT_TRUE(options) << "the recording table has a row of the kind";
        // RecordingTable leaves event 1 off. OnAttrChange needs it on, and attribute 47 listed in
        // the lookup, before the change is passed to the script.
        options->events.at(1) = true;
        options->attr_change_event_lookup.emplace({47});
        creature->SetLuaTable(table);
        // Attribute 47 is the state word, and bit 19 in it asks for restats.
        creature->EntityAttr()->SetInt(47, 1 << 19, true);
        EXPECT_EQ(creature->IsRestats(), answer == 0) << answer;
    }
}

TEST_F(CreatureConditions, WhatEachConditionForbids) {
    struct Case {
        eAbnormalConditions cond;
        bool walks;
        bool casts;
        bool mounts;
    };
    for (const Case& c : {Case{eForbidJump, true, true, true}, Case{eDizzy, false, true, false},
                          Case{eForbidMove, false, true, true}, Case{eRestats, false, false, false},
                          Case{eCutScene, false, false, false}, Case{eSlient, true, true, true}}) {
        // A fresh creature for each case keeps the conditions from adding up.
        const auto creature = Spawn();
        creature->SetAbnormalCondition(c.cond, true, false);
        EXPECT_EQ(creature->CanWalk(), c.walks) << static_cast<int>(c.cond);
        EXPECT_EQ(creature->CanUseSkill(), c.casts) << static_cast<int>(c.cond);
        EXPECT_EQ(creature->CanMount(), c.mounts) << static_cast<int>(c.cond);
        EXPECT_TRUE(creature->IsAnimatorLogicallyBusy(0)) << "any condition keeps the animator busy";
    }
    // Without conditions the answers depend on life alone: the living creature may mount, and once
    // dead it may not mount, walk or cast.
    const auto idle = Spawn();
    EXPECT_FALSE(idle->IsAnimatorLogicallyBusy(0));
    EXPECT_TRUE(idle->CanMount()) << "a living, free creature mounts";
    idle->dead = true;
    EXPECT_FALSE(idle->CanMount());
    EXPECT_FALSE(idle->CanWalk());
    EXPECT_FALSE(idle->CanUseSkill());
}

// The hunter's target belongs to one life of the pooled object, not to its address. Once the prey
// is deleted, the target reads as null and its handle as 0, even after the same object is handed
// out again.
TEST_F(CreatureConditions, TargetsAreHeldByLife) {
    const auto hunter = Spawn();
    const auto prey = Spawn();
    prey->SetHandle(4242);
    hunter->SetCurrentTarget(prey, false);
    EXPECT_EQ(hunter->CurrentTarget(), prey.Get());
    EXPECT_EQ(hunter->CurrentTargetHandle(), 4242);
    EXPECT_EQ(hunter->CurrentTargetPtr(), prey->ThisWeakPtr());

    prey->DeleteSelf();
    EXPECT_EQ(hunter->CurrentTarget(), nullptr) << "a target gone back to its pool";
    EXPECT_EQ(hunter->CurrentTargetHandle(), 0);
    const auto reborn = PoolSystem::EntityPool::CreateEntity<TestCreature>(kKind);
    // This must hold for the next check to mean anything: with a different object, the old target
    // could not be confused with the new creature.
    ASSERT_EQ(reborn, prey);
    EXPECT_EQ(hunter->CurrentTarget(), nullptr) << "nor is it the target in its next life";

    hunter->SetCurrentTargetPtr(reborn->ThisWeakPtr(), false);
    EXPECT_EQ(hunter->CurrentTarget(), reborn.Get());
    // The typed zero selects the overload that takes a handle number, and 0 clears the target.
    hunter->SetCurrentTarget(std::int64_t{0}, false);
    EXPECT_EQ(hunter->CurrentTarget(), nullptr);
    // A target is set again so that the unknown handle on the next line has something to clear.
    hunter->SetCurrentTarget(reborn, false);
    hunter->SetCurrentTarget(std::int64_t{987654}, false);
    EXPECT_EQ(hunter->CurrentTarget(), nullptr) << "a handle that names nobody clears it";
}

// The record can be read at 0.9 seconds and is gone at 0.9 + 0.6 = 1.5 seconds. The second
// argument is the skill id, and an id of 0 leaves no record.
TEST_F(CreatureConditions, TheLastSkillOnMeCountsForOneSecond) {
    const auto creature = Spawn();
    EXPECT_EQ(creature->LastSkillUseOnMe(), nullptr);
    creature->SetLastSkillUseOnMe(9, 0, 1, 2, 3);
    EXPECT_EQ(creature->LastSkillUseOnMe(), nullptr) << "no skill";
    creature->SetLastSkillUseOnMe(9, 301, 1, 2, 3);
    ASSERT_NE(creature->LastSkillUseOnMe(), nullptr);
    EXPECT_EQ(creature->LastSkillUseOnMe()->skillID, 301);
    support::RunFor(0.9);
    EXPECT_NE(creature->LastSkillUseOnMe(), nullptr);
    support::RunFor(0.6);
    EXPECT_EQ(creature->LastSkillUseOnMe(), nullptr);
}

TEST_F(CreatureConditions, TheHealthRatioIsNeverNotANumber) {
    const auto creature = PoolSystem::EntityPool::CreateEntity<Wounded>(kKind);
    EXPECT_EQ(creature->HPRatio(), 0) << "0 of 0";
    creature->hp = 1;
    creature->max_hp = 3;
    EXPECT_FLOAT_EQ(creature->HPRatio(), 1.0f / 3);
    // These values do not fit in 32 bits: cut down, they would become 1 of 0. In full they give
    // 2^60 / 2^61 = 0.5, the extra 1 being lost in float rounding.
    creature->hp = (std::uint64_t{1} << 60) + 1;
    creature->max_hp = std::uint64_t{1} << 61;
    EXPECT_FLOAT_EQ(creature->HPRatio(), 0.5f);
}

TEST_F(CreatureConditions, TheCampFlagCarriesTheTypeBitOfAnyServerType) {
    // The bit is 1 shifted by the type modulo 32, so 33 lands on bit 1 and -1 on bit 31. None of
    // these meets the camp value, which is bit 29.
    for (const auto& [type, bit] : {std::pair{1, 1U << 1}, {24, 1U << 24}, {33, 1U << 1}, {-1, 1U << 31}}) {
        const auto creature = Spawn();
        creature->EntityAttr()->set_type(type);
        creature->SetCampValue(0x20000000);
        EXPECT_EQ(creature->CampValue(), 0x20000000U);
        EXPECT_EQ(creature->Collider2DFlag(), 0x20000000U | bit) << type;
    }
}

TEST_F(CreatureConditions, StoppingTheAIIsReportedEvenWithoutAMachine) {
    const auto creature = Spawn();
    const lua::Table table = RecordingTable();
    creature->SetLuaTable(table);
    // The one-argument stop reports itself with -1 as the last value, while the two-argument form
    // adds nothing to the list here.
    creature->LuaStopAI(3);
    creature->LuaStopAI(3, 1);
    creature->NotiyLuaAI(5);
    EXPECT_EQ(Heard(table), "event 0 3 -1, event 0 5 -1") << "the two-argument stop needs an AI component";
    EXPECT_FALSE(creature->StartAI(std::nullopt, -1));
    // Starting from 7 proves that the call writes -1 itself and does not just leave the argument
    // untouched.
    int index = 7;
    EXPECT_EQ(creature->GetAIExectureState(index), eAIExectureState::eNotRunning);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(creature->CurrentAIState(), std::nullopt);
}

}  // namespace
}  // namespace GameLogic::testing_creatures

namespace GameLogic::testing_creatures {
namespace {

/// Region 3 east of x = 10, none elsewhere.
class EastRegion : public ConfigData::IAreaRegion {
public:
    // The polygons are ignored because the region is computed from x alone.
    bool Fill(std::span<const engine::Vector2> /*polygon*/, int /*index*/) override { return true; }
    int GetRegionIdx(int x, int /*y*/) const override { return x >= 10 ? 3 : -1; }
};

TEST_F(CreatureConditions, TheRegionUnderTheCreatureGivesItsAreaTypes) {
    // The row id must equal the index that EastRegion returns, 3, for the attributes 5 and 6 to be
    // found.
    support::WriteTable("sceneareaconfig", R"([{"id": 3, "attributes": [5, 6]}])");
    ConfigData::SceneRegionModel::Instance().InitAreaRegion(engine::MakeShared<EastRegion>());
    const auto creature = Spawn({12.5f, 0, 1});
    EXPECT_EQ(creature->GetRegionIdx(), 3);
    EXPECT_TRUE(creature->IsAreaType(6));
    EXPECT_FALSE(creature->IsAreaType(0));
    // 9.9 has to reach the region map as less than 10; rounding to the nearest whole number would
    // give 10 and region 3.
    creature->ThisTransform().SetPosition({9.9f, 0, 1});
    EXPECT_EQ(creature->GetRegionIdx(), -1);
    EXPECT_TRUE(creature->IsAreaType(0)) << "no region: only the empty attribute";
    EXPECT_FALSE(creature->IsAreaType(5));
}

}  // namespace
}  // namespace GameLogic::testing_creatures
