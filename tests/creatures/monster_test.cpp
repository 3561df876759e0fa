/*
 * Drives Monster and HumanMonster through their lives: set up from config rows, camp choice, hits,
 * birth, recycling and death. The fixture first writes small tables, then each test builds a
 * record, binds it to a creature and calls the setup steps that read those rows. Recording
 * subclasses override virtual methods, note each call and forward to the real code, so tests can
 * count what the monster did by itself. The last tests repeat birth, death and camp questions
 * through Lua.
 */
#include "creatures/monsters/monster.h"

#include <gmock/gmock.h>

#include "config/models/monster_model.h"
#include "creatures/players/player_avatar.h"
#include "effects/effect_fixture.h"
#include "engine/scene/types/type.h"
#include "entity/commands/any_command.h"
#include "entity/defines/entity_defines.h"
#include "kinds_fixture.h"
#include "script/facades/option_interface.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic::testing_kinds {
namespace {

using ConfigData::EntityDefines;
using ConfigData::EntityDefineValues;

/// Counts the hit animations and the births that start.
class CountingMonster : public Monster {
public:
    // Counts just the hit reaction, so other animations leave the number alone; the call is still
    // forwarded and the monster behaves as usual.
    void RunAnimator(int animationID, bool bLeaveState, float PlaySpeed) override {
        if (animationID == kHitReactAnimation) {
            ++hit_animations;
        }
        Monster::RunAnimator(animationID, bLeaveState, PlaySpeed);
    }
    bool CommandBorn() override {
        const bool started = Monster::CommandBorn();
        // A refused birth, such as one asked for before the body is loaded, returns false and is
        // not counted.
        births += started ? 1 : 0;
        return started;
    }
    int hit_animations = 0;
    int births = 0;
};

REGISTER_CLASS(CountingMonster, Monster);

/// Notes the wing and the weapon it puts on.
class DressedHumanMonster : public HumanMonster {
public:
    void ChangeBodyPart(ActorSystem::eBodyParts part, std::int32_t partID) override {
        // Packs part and id into one number: part 6 with id 9 becomes 6 * 1000 + 9 = 6009. Ids
        // must stay below 1000 or they would read as another part.
        worn.push_back(static_cast<int>(part) * 1000 + partID);
        HumanMonster::ChangeBodyPart(part, partID);
    }
    void ChangeWeapon(std::int32_t new_value) override {
        // Weapons go in unpacked, into the same list, so the order of wing and weapon can be
        // checked too.
        worn.push_back(new_value);
        HumanMonster::ChangeWeapon(new_value);
    }
    std::vector<int> worn;
};

REGISTER_CLASS(DressedHumanMonster, HumanMonster);

// Bit of the record's entity_ai_state (256) that marks a monster as still to be born; with it set,
// the foot effect waits for the birth to complete.
constexpr int kSpawningBit = 1 << 8;

/// Monster 1 is a wolf that is born with behaviour 5 and wears the looping effect on its feet; 2 and 3 are
/// small and slow; 4 dies at once; 5 is a friend. Type 1 reacts to hits every 0.5 s; type 2 cannot be
/// selected and is of camp 31.
class Monsters : public GameEffects::testing::EffectFixture {
protected:
    // The tables are written in the constructor so that they exist before a test body spawns its
    // first monster.
    Monsters() {
        support::WriteTable("monsterconfig",
                            R"([{"id": 1, "monsterType": 1, "volume": 3, "turnSpeed": 1000, "moveSpeed": 250,
                                 "bornBehavior": 5, "playTime": 800, "footEffect": 1, "delayRemove": 1500},
                                {"id": 2, "monsterType": 2, "volume": 1, "turnSpeed": 0},
                                {"id": 3, "monsterType": 1, "volume": 0},
                                {"id": 4, "monsterType": 1},
                                {"id": 5, "monsterType": 1, "camp": 1}])");
        // The birth behaviour 5 has no row: the birth command ends at its first step.
        support::WriteTable("common_behavior_config", "[]");
        support::WriteTable("monstertype", R"([{"id": 1, "selectable": true, "hitreact_delay": 500},
                                               {"id": 2, "selectable": false, "jsonData": {"camp": 31}}])");
    }

    // Builds a monster ready for use, but with no body loaded. The record's own type is 1 for each
    // id; the monsterType comes from the config row that the id picks. The state is set before the
    // record is bound, so that setup already sees the spawning bit.
    engine::Handle<CountingMonster> Spawned(int id, int ai_state = 0) {
        auto record = MonsterRecord(1, id);
        record->set_entity_ai_state(ai_state);
        const auto monster = MakeKind<CountingMonster>(record);
        monster->InitComponents(2, false, false);
        monster->InitProperty();
        return monster;
    }
};

TEST_F(Monsters, TheRowsGiveSizeTurningAndSpeed) {
    struct Case {
        int id;
        float radius, turn_speed;
    };
    // The radius is the volume less a half: 3 gives 2.5 and 1 gives 0.5, while 0 stays 0 instead
    // of going negative. A turnSpeed of 0 (row 2) and a missing one (row 3) both end as 500.
    for (const Case c : {Case{1, 2.5f, 360}, Case{2, 0.5f, 500}, Case{3, 0, 500}}) {
        const auto monster = Spawned(c.id);
        EXPECT_FLOAT_EQ(monster->RadiusForSkillCollision(), c.radius) << c.id;
        EXPECT_FLOAT_EQ(monster->TurnSpeed(), c.turn_speed) << c.id;
    }
    // The row holds hundredths: 250 becomes 2.5.
    EXPECT_FLOAT_EQ(Spawned(1)->DefaultMoveSpeed(), 2.5f);
    EXPECT_EQ(Spawned(2)->EntityAttr()->monster_type(), 2) << "the type goes into the record";
}

TEST_F(Monsters, AMissingRowIsLoggedAndTheDefaultRowStandsIn) {
    const support::LogCapture log;
    const auto lost = Spawned(99);
    EXPECT_EQ(log.Count("unable to find monster config id 99"), 1);
    EXPECT_EQ(lost->config(), nullptr);
    // With no row and no default, config() is null, and the priority must still be answerable, as
    // 0.
    EXPECT_EQ(lost->GetSwitchPriority(), 0);

    OptionInterface::Monster_Default_Config_ID = 2;
    EXPECT_NE(Spawned(99)->config(), nullptr);
}

TEST_F(Monsters, ATypeThatForbidsSelectionHoldsAgainstLaterCode) {
    const auto monster = Spawned(2);
    EXPECT_FALSE(monster->IsSelectable());
    // The type's ban wins over the setter, so asking for selection afterwards changes nothing.
    monster->SetIsSelectable(true);
    EXPECT_FALSE(monster->IsSelectable());
    EXPECT_TRUE(Spawned(1)->IsSelectable());
}

TEST_F(Monsters, TheCampFollowsTheStandPointsOfTheMainPlayerElseTheType) {
    const EntityDefineValues& values = EntityDefines::Values();
    // The type's camp is a bit index: 1 << 31 = 0x80000000. The value must stay unsigned.
    EXPECT_EQ(Spawned(2)->GetCampValueByMonsterType(), 0x80000000u) << "camp 31 is the top bit";
    const auto player = MakeKind<PlayerAvatar>(ActorRecord());
    struct Case {
        int player_point, monster_point, config;
        std::uint32_t camp;
    };
    // With both stand points 0 the type decides, and type 1, which names no camp, falls back to
    // hostile. With points set, equal ones (2, 2) give neutral and different ones (2, 3) hostile.
    for (const Case c : {Case{0, 0, 2, 0x80000000u}, Case{0, 0, 1, values.CampHostileValue},
                         Case{2, 2, 1, values.CampNeutralValue}, Case{2, 3, 1, values.CampHostileValue}}) {
        player->EntityAttr()->SetInt(NetWorkUnit::enPropCreature::P_STAND_POINT, c.player_point, false);
        const auto monster = Spawned(c.config);
        monster->EntityAttr()->SetInt(NetWorkUnit::enPropCreature::P_STAND_POINT, c.monster_point, false);
        // The stand point was changed after the spawn, so the camp is worked out again here.
        monster->InitAIProperty();
        EXPECT_EQ(monster->CampValue(), c.camp) << c.player_point << " " << c.monster_point;
        EXPECT_EQ(monster->TeamID(), SceneObject::TeamOthers);
    }

    const auto monster = Spawned(2);
    player->EntityAttr()->SetInt(NetWorkUnit::enPropCreature::P_STAND_POINT, 0, false);
    monster->EntityAttr()->SetInt(NetWorkUnit::enPropCreature::P_STAND_POINT, 0, false);
    // Calls the handler directly with 4 against the player's 0. The result is hostile, although
    // type 2 has camp 31, which InitAIProperty would use for points of 0. Only the bits inside
    // CampMask are compared.
    monster->IntAttrChangeHandler(NetWorkUnit::enPropCreature::P_STAND_POINT, 4);
    EXPECT_EQ(monster->CampValue() & values.CampMask, values.CampHostileValue)
        << "a changed stand point knows no type";
}

TEST_F(Monsters, AHumanMonsterWearsThePlayersLooksOfItsRecordAndIsNeutralWithoutACamp) {
    auto record = MonsterRecord(14, 1);
    record->SetInt(NetWorkUnit::entity_def::C_HUMAN_MONSTER_WING, 9, false);
    record->SetInt(NetWorkUnit::entity_def::C_HUMAN_MONSTER_WEAPON, 7, false);
    const auto human = MakeKind<DressedHumanMonster>(record);
    human->InitProperty();
    human->InitVisible();
    // Wing 9 on part 6, then weapon 7, and nothing else put on.
    EXPECT_THAT(human->worn, testing::ElementsAre(6009, 7));
    EXPECT_FALSE(human->SupportCameraAction());
    EXPECT_FALSE(human->mSupportTweenPunch);
    human->InitAIProperty();
    // The same row makes a plain Monster hostile; the human kind falls back to neutral instead.
    EXPECT_EQ(human->CampValue(), EntityDefines::Values().CampNeutralValue) << "type 1 has camp 0";
}

TEST_F(Monsters, HitsCloserThanTheTypesDelayAnimateOnce) {
    const auto monster = Spawned(1);
    monster->OnRecvDamage(10);
    support::RunFor(0.1);
    monster->OnRecvDamage(10);
    EXPECT_EQ(monster->hit_animations, 1);
    // The third hit lands about 0.6 s after the first, past the 500 ms of type 1; the second, at
    // 0.1 s, was swallowed.
    support::RunFor(0.5);
    monster->OnRecvDamage(10);
    EXPECT_EQ(monster->hit_animations, 2);
    EXPECT_TRUE(monster->mMarkDisplayHP);
}

TEST_F(Monsters, ASpawningMonsterIsBornOnceItsBodyLoadsThenWearsItsFootEffect) {
    const auto monster = Spawned(1, kSpawningBit);
    EXPECT_EQ(monster->FootEffectHandle(), 0) << "not before its birth";
    EXPECT_FALSE(monster->CommandBorn()) << "no body yet";

    monster->OnBodyPartChanged(0, true);
    // A repeated body change must not start a second birth.
    monster->OnBodyPartChanged(0, true);
    EXPECT_EQ(monster->births, 1);
    // Starting the birth is not enough for the foot effect; this completion call puts it on.
    monster->OnCommanBornComplete();
    const int foot = monster->FootEffectHandle();
    EXPECT_TRUE(IsLive(foot));
    EXPECT_EQ(monster->births, 1);

    // Back to the pool and out again: a plain monster that is born again.
    monster->OnRecycle();
    EXPECT_FALSE(IsLive(foot)) << "the foot effect does not follow it into its next life";
    EXPECT_FALSE(monster->HasBodyLoaded());
    monster->OnRespawn();
    // The new record carries the spawning bit before it is bound, as in the first life.
    monster->InitWithAttr([] {
        auto record = MonsterRecord(1, 1);
        record->set_entity_ai_state(kSpawningBit);
        return record;
    }());
    monster->InitProperty();
    monster->OnBodyPartChanged(0, true);
    // The counter belongs to the test class and survives recycling, so 2 means one birth in each
    // life.
    EXPECT_EQ(monster->births, 2);
}

TEST_F(Monsters, AMonsterThatIsNotSpawningWearsItsFootEffectAtOnce) {
    const auto monster = Spawned(1);
    // Without the spawning bit the effect starts during setup, even though no body has loaded.
    EXPECT_TRUE(IsLive(monster->FootEffectHandle()));
    monster->DespawnSelf(0);
    EXPECT_EQ(monster->FootEffectHandle(), 0);
}

TEST_F(Monsters, DeathWaitsForTheRowsDelayAndNoDelayLeavesItToTheServer) {
    const auto monster = Spawned(1);
    monster->DoNormalCommandDead(0, false, false, 0, 0);
    // delayRemove is in milliseconds: 1500 gives 1.5 s. Row 4 has none, so its time stays 0.
    EXPECT_FLOAT_EQ(monster->DespawnTime(), 1.5f);

    const auto quick = Spawned(4);
    quick->DoNormalCommandDead(0, false, false, 0, 0);
    EXPECT_FLOAT_EQ(quick->DespawnTime(), 0);
    EXPECT_THROW(quick->CommandWalk({1, 0, 1}, 1), engine::Error);
}

class MonsterScripts : public Monsters, public support::LuaSandbox {};

TEST_F(MonsterScripts, AScriptSetsAMonsterUpSeesItBornOnceAndItsDeathEndFreesNothing) {
    auto record = MonsterRecord(1, 1);
    record->set_entity_ai_state(kSpawningBit);
    // Built without Spawned, so that the setup calls can come from Lua.
    const auto monster = MakeKind<CountingMonster>(record);
    SetGlobal("monster", engine::Handle<Monster>(monster));
    RunLua("monster:InitComponents(2, false, false) monster:InitProperty()");
    EXPECT_FLOAT_EQ(monster->RadiusForSkillCollision(), 2.5f) << "the row's size";

    EXPECT_FALSE(Eval<bool>("monster:CommandBorn()")) << "no body yet";
    monster->OnBodyPartChanged(0, true);
    EXPECT_EQ(monster->births, 1);
    EXPECT_EQ(monster->FootEffectHandle(), 0);
    RunLua("monster:OnCommanBornComplete()");
    EXPECT_TRUE(IsLive(monster->FootEffectHandle()));
    EXPECT_FALSE(Eval<bool>("monster:CommandBorn()")) << "born once";

    const auto target = Spawned(2);
    // The target serves as a probe: if the end of death released the monster's state, it would be
    // gone below.
    monster->SetCurrentTarget(engine::Handle<Creature>(target), false);
    monster->CommandDead(0, false, 0);
    const auto next = AnyCommand::Create();
    monster->RunCommand(next);
    EXPECT_NE(monster->RunningMainCommand(), next.get()) << "a dying monster takes no command";
    // A monster stays dead until the server takes it away: the end of its death frees nothing.
    RunLua("monster:OnCommandDeadComplete()");
    EXPECT_EQ(monster->CurrentTarget(), target.Get());
    monster->RunCommand(next);
    EXPECT_NE(monster->RunningMainCommand(), next.get());
}

TEST_F(MonsterScripts, ScriptsAskAMonstersFriendshipAndTheCampOfACreature) {
    const auto player = MakeKind<PlayerAvatar>(ActorRecord());
    player->EntityAttr()->SetInt(NetWorkUnit::enPropCreature::P_STAND_POINT, 2, false);
    const auto wolf = Spawned(1);
    const auto friendly = Spawned(5);
    // This friend differs from the wolf twice: its row has camp 1, and its stand point equals the
    // player's 2. The wolf has neither.
    friendly->EntityAttr()->SetInt(NetWorkUnit::enPropCreature::P_STAND_POINT, 2, false);
    SetGlobal("wolf", engine::Handle<Monster>(wolf));
    SetGlobal("friendly", engine::Handle<Monster>(friendly));
    const EntityDefineValues& values = EntityDefines::Values();
    EXPECT_FALSE(Eval<bool>("wolf:GetIsFriendMonster()"));
    EXPECT_TRUE(Eval<bool>("friendly:GetIsFriendMonster()"));
    // Called with a dot, as a function of Monster that takes the creature as its argument.
    EXPECT_EQ(Eval<std::uint32_t>("Monster.GetCampType(wolf)"), values.CampHostileValue);
    EXPECT_EQ(Eval<std::uint32_t>("Monster.GetCampType(friendly)"), values.CampNeutralValue)
        << "the main player's stand point";
}

}  // namespace
}  // namespace GameLogic::testing_kinds
