/*
 * Checks how buff records on a creature become conditions, looks, body changes and script events.
 * A test spawns a creature, adds or removes records, then compares the buff list in EntityAttr,
 * the event text that Heard takes from the Lua table, and the entries in body_changes. Heard
 * empties what it returns, so a bare call drops the events of the setup. Where a buff has to raise
 * a condition, GiveAI comes before the buff is added.
 */
#include <gmock/gmock.h>

#include "actor/model/actor_model_builder.h"
#include "creature_fixture.h"
#include "engine/lua/bindings.h"
#include "entity/modules/look_modules.h"
#include "support/engine/log_capture.h"

namespace GameLogic::testing_creatures {
namespace {

using enum eAbnormalConditions;

class CreatureBuffs : public CreatureFixture {
protected:
    static std::vector<std::int64_t> Handles(const TestCreature& creature) {
        std::vector<std::int64_t> handles;
        for (const auto& buff : creature.EntityAttr()->buffs) {
            handles.push_back(buff->buff_handle);
        }
        return handles;
    }

    static std::vector<int> Ids(const TestCreature& creature) {
        std::vector<int> ids;
        for (const auto& buff : creature.EntityAttr()->buffs) {
            ids.push_back(buff->id);
        }
        return ids;
    }
};

// The handle identifies a record. Adding 11, 12 and then 11 again leaves 11, 12: the new record
// takes the old one's place in the list, and AddBuffer answers 1 for the update instead of 0.
TEST_F(CreatureBuffs, AHandleAddedAgainReplacesItsRecordAndReportsAnUpdate) {
    const auto creature = Spawn();
    const lua::Table table = RecordingTable(7);
    creature->SetLuaTable(table);
    EXPECT_EQ(creature->AddBuffer(MakeBuff(11, 7)), 0);
    EXPECT_EQ(creature->AddBuffer(MakeBuff(12, 8)), 0);
    auto update = MakeBuff(11, 7);
    update->reset_time = 900;
    EXPECT_EQ(creature->AddBuffer(update), 1);
    EXPECT_THAT(Handles(*creature), testing::ElementsAre(11, 12));
    EXPECT_EQ(creature->EntityAttr()->buffs.front(), update);
    // The first number is 1 for the add and 0 for the update, the last one the reset time: 1500 as
    // MakeBuff sets it, 900 as changed above.
    EXPECT_EQ(Heard(table), "buff 1 11 7 0 1500, buff 0 11 7 0 900") << "buff 8 is not the scripts' concern";
    EXPECT_THAT(creature->body_changes, testing::ElementsAre("+7", "+8")) << "an update changes no body";
}

TEST_F(CreatureBuffs, TheFirstBuffOfAVisibleCreatureStartsItsLooks) {
    const auto creature = Spawn();
    ASSERT_TRUE(creature->IsVisible());
    ASSERT_FALSE(creature->HasStateEffect());
    creature->AddBuffer(MakeBuff(11, 7));
    EXPECT_TRUE(creature->HasStateEffect()) << "the looks are made for the buff, not skipped";
}

TEST_F(CreatureBuffs, WhileTheStealthLookIsOnOnlyTheListChanges) {
    const auto creature = Spawn();
    // With an AI machine effect 78 would make the creature dizzy, so its absence below is owed to
    // the stealth look.
    creature->GiveAI();
    const lua::Table table = RecordingTable(7);
    creature->SetLuaTable(table);
    creature->SetIsStealthEffectActive(true);
    EXPECT_EQ(creature->AddBuffer(MakeBuff(11, 7, {78})), 1);
    EXPECT_EQ(creature->AddBuffer(MakeBuff(11, 7, {78})), 1);
    EXPECT_THAT(Handles(*creature), testing::ElementsAre(11)) << "one record for one handle";
    EXPECT_FALSE(creature->GetAbnormalCondition(eDizzy));
    creature->RemoveBuffer(11);
    EXPECT_TRUE(creature->EntityAttr()->buffs.empty()) << "the single record is gone with one removal";
    EXPECT_EQ(Heard(table), "");
    EXPECT_TRUE(creature->body_changes.empty());
}

TEST_F(CreatureBuffs, EffectsBecomeConditionsOnlyUnderAnAIMachine) {
    const auto plain = Spawn();
    plain->AddBuffer(MakeBuff(1, 7, {78}));
    EXPECT_FALSE(plain->GetAbnormalCondition(eDizzy));

    const auto thinking = Spawn();
    thinking->GiveAI();
    thinking->AddBuffer(MakeBuff(1, 7, {78}));
    EXPECT_TRUE(thinking->GetAbnormalCondition(eDizzy));
    // Effect 114 raises five conditions at once. None of them is the dizziness of buff 1, so
    // removing buff 2 must leave what the remaining buff gives and not just empty the set.
    thinking->AddBuffer(MakeBuff(2, 8, {114}));
    for (const auto cond : {eForbidMove, eUnableSkill, eFrozenMotion, eForbidTurnDir, eForbidAwake}) {
        EXPECT_TRUE(thinking->GetAbnormalCondition(cond)) << static_cast<int>(cond);
    }
    thinking->RemoveBuffer(2);
    EXPECT_FALSE(thinking->IsFrozenMotion());
    EXPECT_FALSE(thinking->GetAbnormalCondition(eForbidMove));
    EXPECT_TRUE(thinking->GetAbnormalCondition(eDizzy)) << "what buff 1 still gives";
}

TEST_F(CreatureBuffs, AConditionThatStaysIsClearedAndSetAgainWithEvents) {
    const auto creature = Spawn();
    creature->GiveAI();
    const lua::Table table = RecordingTable();
    creature->SetLuaTable(table);
    creature->AddBuffer(MakeBuff(1, 7, {76}));
    Heard(table);
    // The conditions are taken down and raised anew from the list, so scripts hear 3 end and start
    // although buff 1 gave it all along.
    creature->UpdateBuffer();
    EXPECT_EQ(Heard(table), "3-, 3+");
}

TEST_F(CreatureBuffs, TheUnselectableEffectWorksWithoutAnAIMachine) {
    const auto creature = Spawn();
    creature->AddBuffer(MakeBuff(1, 7, {81}));
    EXPECT_FALSE(creature->IsSelectable());
    creature->RemoveBuffer(1);
    EXPECT_TRUE(creature->IsSelectable());
}

TEST_F(CreatureBuffs, RemovingByTypeEndsAndReportsEachBuffOfThatType) {
    const auto creature = Spawn();
    creature->GiveAI();
    const lua::Table table = RecordingTable(7);
    creature->SetLuaTable(table);
    creature->AddBuffer(MakeBuff(1, 7, {78}));
    creature->AddBuffer(MakeBuff(2, 9));
    creature->AddBuffer(MakeBuff(3, 7));
    creature->AddBuffer(MakeBuff(4, 5));
    Heard(table);
    creature->body_changes.clear();
    // The 3 is a type, not a handle. Both buffs with id 7 have it, handles 1 and 3, and they leave
    // from the back of the list.
    creature->RemoveOneTypeBuffer(3);
    EXPECT_THAT(Handles(*creature), testing::ElementsAre(2, 4)) << "a buff without a row has no type";
    // Ending handle 3 clears condition 4 and raises it again, since handle 1 still has effect 78.
    // Ending handle 1 then only clears it. Each report follows its condition events.
    EXPECT_EQ(Heard(table), "4-, 4+, buff -1 3 7, 4-, buff -1 1 7") << "the conditions end with the buff";
    EXPECT_THAT(creature->body_changes, testing::ElementsAre("-7", "-7"));
    EXPECT_FALSE(creature->GetAbnormalCondition(eDizzy));
}

TEST_F(CreatureBuffs, RemovingAllEndsEachAndReportsOneClear) {
    const auto creature = Spawn();
    const lua::Table table = RecordingTable(7);
    creature->SetLuaTable(table);
    creature->RemoveAllBuffer(true);
    EXPECT_EQ(Heard(table), "") << "nothing to clear";
    creature->AddBuffer(MakeBuff(1, 7, {81}));
    creature->AddBuffer(MakeBuff(2, 8));
    Heard(table);
    // One report with -255 replaces the reports for single buffs, while the body still loses 7 and
    // 8 one by one, in list order.
    creature->RemoveAllBuffer(false);
    EXPECT_TRUE(creature->EntityAttr()->buffs.empty());
    EXPECT_EQ(Heard(table), "buff -255 false nil");
    EXPECT_THAT(creature->body_changes, testing::ElementsAre("+7", "+8", "-7", "-8"));
    EXPECT_TRUE(creature->IsSelectable());
}

// Outside the test because the function bound to Lua captures nothing and reaches them by name.
engine::Handle<TestCreature> s_victim;
int s_recycled = 0;

TEST_F(CreatureBuffs, AScriptThatRecyclesTheCreatureMidReportEndsTheWalk) {
    s_victim = Spawn();
    s_victim->GiveAI();
    RecordingTable();
    Lua().Bind([](lua::Binder& lua) {
        lua.Function("RecycleVictim", [] {
            ++s_recycled;
            s_victim->DeleteSelf();
        });
    });
    s_victim->SetLuaTable(Eval<lua::Table>("{OnAbnormalChange = function(self) RecycleVictim() end}"));
    // Effect 114 has several conditions to report. The first report deletes the victim inside
    // AddBuffer, so a count above 1 would mean that the walk went on with an ended life.
    EXPECT_NO_THROW(s_victim->AddBuffer(MakeBuff(1, 7, {114})));
    EXPECT_EQ(s_recycled, 1) << "the first condition event ended that life, and nothing went on with it";
    EXPECT_FALSE(s_victim->GetAbnormalCondition(eForbidMove));
    s_victim = nullptr;
}

TEST_F(CreatureBuffs, TheScriptQueriesReadLayersAndResetTimes) {
    const auto creature = Spawn();
    auto first = MakeBuff(1, 7);
    auto second = MakeBuff(2, 7);
    second->layer = 5;
    second->reset_time = -1;
    creature->AddBuffer(first);
    creature->AddBuffer(second);
    // Each match adds its layer and its reset time: 2 and 1500 from the first, 5 and -1 from the
    // second. GetBuffInfo below answers for the first match alone.
    EXPECT_THAT(creature->GetAllBuffInfo(7), testing::ElementsAre(2, 1500, 5, -1));
    EXPECT_TRUE(creature->GetAllBuffInfo(99).empty());
    int layer = 9;
    EXPECT_EQ(creature->GetBuffInfo(7, layer), 1500);
    EXPECT_EQ(layer, 2);
    // An unknown id writes 0 over the layer of the previous call. The -1 alone does not tell, as a
    // reset time may be -1 too.
    EXPECT_EQ(creature->GetBuffInfo(99, layer), -1);
    EXPECT_EQ(layer, 0);
}

TEST_F(CreatureBuffs, AMissingRowIsLoggedAndTheBuffStillCounts) {
    support::LogCapture log;
    const auto creature = Spawn();
    creature->GiveAI();
    // Id 5 has no row, but effect 79 stands in the record itself, so fear is still raised and
    // later cleared. The add and the removal together log twice.
    creature->AddBuffer(MakeBuff(1, 5, {79}));
    EXPECT_TRUE(creature->GetAbnormalCondition(eFear));
    creature->RemoveBuffer(1);
    EXPECT_EQ(log.Count("无法找Buffer配置 5"), 2);
    EXPECT_FALSE(creature->GetAbnormalCondition(eFear));
}

TEST_F(CreatureBuffs, TrainModeHidesTheMountButKeepsIt) {
    const auto creature = Spawn();
    creature->Mount(5);
    EXPECT_TRUE(creature->IsMounting());
    EXPECT_FALSE(creature->CanLogicallyMount());
    creature->EnableTrain(true);
    EXPECT_TRUE(creature->GetAbnormalCondition(eOnTrain));
    EXPECT_TRUE(creature->IsMounting());
    // Train mode was not switched off: it is the unmounting that ends IsMounting and lets
    // CanLogicallyMount answer true.
    creature->UnMount(false);
    EXPECT_FALSE(creature->IsMounting());
    EXPECT_TRUE(creature->CanLogicallyMount());
}

TEST_F(CreatureBuffs, StealthHidesAndRaisesItsCondition) {
    const auto creature = Spawn();
    const lua::Table table = RecordingTable();
    creature->SetLuaTable(table);
    creature->SetStealth(true, false);
    EXPECT_FALSE(creature->IsVisible());
    creature->OnStealthChange(true, false);
    EXPECT_TRUE(creature->IsStealth());
    EXPECT_TRUE(creature->IsHiding());
    EXPECT_EQ(Heard(table), "14+");
    creature->SetStealth(false, false);
    EXPECT_TRUE(creature->IsVisible());
}

TEST_F(CreatureBuffs, AHaloAndARuneWearTheBuffsOfTheirRowsUntilReplacedHiddenOrRecycled) {
    support::WriteTable("haloconfig", R"([{"id": 1, "appearance": [7, 8]}, {"id": 2, "appearance": [9]}])");
    support::WriteTable("runeconfig", R"([{"id": 3, "appearance": [8]}])");
    ActorSystem::ActorModelBuilder::LoadHaloConfig();
    ActorSystem::ActorModelBuilder::LoadRuneConfig();
    const auto creature = Spawn();
    EntityModule::HaloModule& halo = creature->haloModule();
    EntityModule::RuneModule& rune = creature->runeModule();

    halo.SetHalo(1);
    rune.SetRune(3);
    // Rune 3 and halo 1 both wear buff 8, so the list holds it twice. Changing the halo must take
    // off its own handles, 7 and its 8, and leave the rune's 8.
    EXPECT_THAT(Ids(*creature), testing::ElementsAre(7, 8, 8));
    EXPECT_EQ(halo.haloHandles.size(), 2u);
    EXPECT_EQ(rune.runeHandles.size(), 1u);
    halo.SetHalo(2);
    EXPECT_THAT(Ids(*creature), testing::ElementsAre(8, 9))
        << "the halo's old buffs come off, the rune's stay";

    creature->SetOutfitInVisible(std::vector<int>{-2}, false);
    EXPECT_THAT(Ids(*creature), testing::ElementsAre(8)) << "hiding its slot takes the halo off";
    halo.SetHalo(1);
    EXPECT_THAT(Ids(*creature), testing::ElementsAre(8)) << "and none is put on while it is hidden";
    // The halo's slot is shown again and halo 1 put on, so that halo 0 has something to clear.
    creature->SetOutfitInVisible(std::nullopt, false);
    halo.SetHalo(1);
    halo.SetHalo(0);
    EXPECT_THAT(Ids(*creature), testing::ElementsAre(8)) << "halo 0 only clears";
    EXPECT_TRUE(halo.haloHandles.empty());

    creature->SetOutfitInVisible(std::vector<int>{-3}, false);
    EXPECT_TRUE(Ids(*creature).empty()) << "the rune's slot is its own";
    creature->SetOutfitInVisible(std::nullopt, false);
    // Both are worn again before the recycling, or the empty list would prove nothing.
    rune.SetRune(3);
    halo.SetHalo(2);
    halo.OnRecycle();
    rune.OnRecycle();
    EXPECT_TRUE(Ids(*creature).empty()) << "a recycled creature wears neither";
}

}  // namespace
}  // namespace GameLogic::testing_creatures
