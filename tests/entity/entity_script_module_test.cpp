/*
 * Checks the functions that Lua scripts reach through the module "CS": making, spawning and
 * finding entities, hit tests, and turning attribute records into tables. The tests prepare state
 * in C++, run a line of Lua, then read the outcome back through the entity manager, Lua globals or
 * the captured log. The base fixture owns the manager and writes the options row for type 1, while
 * the derived one puts a filled record behind a handle. Kind makers are static, so a test that
 * installs one sets it back to null at its end.
 */
#include <gmock/gmock.h>

#include "config/models/common_config_model.h"
#include "config/models/player_avatar_model.h"
#include "config/rows/combat/buff_rows.h"
#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

// The smallest creature that the manager can hold: HUD and camp do nothing, and component set-up
// is merely counted, so a test can tell whether that spawn step ran, and how often.
class ScriptedCreature : public Creature {
public:
    void CreateHUD() override {}
    void InitComponents(std::int32_t, bool, bool) override { ++components; }
    void SetCampValue(std::uint32_t) override {}

    int components = 0;
};

REGISTER_CLASS(ScriptedCreature, Creature);

/// The entity manager with creatures on a line along +x, as the scripts see them through the module "CS".
class EntityScriptModule : public support::GameFixture, public support::LuaSandbox {
protected:
    EntityScriptModule() {
        // Id 1 is the one options row here. The main player's record has type 20, yet its test
        // still expects one component step when the script passes 1.
        support::WriteTable("entityscriptoptions", R"([{"id": 1, "spawnSteps": [true]}])");
    }

    /// Not registered; a record of type 1 at `x`.
    static engine::Handle<ScriptedCreature> Make(std::int64_t handle, float x, int id = 0) {
        // The handle goes into both the record and the creature. Nothing here tells the manager,
        // so a lookup by handle fails until AddEntity or a script's spawn registers it.
        const auto creature = engine::Node::Create("creature")->AddComponent<ScriptedCreature>();
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(handle);
        record->set_type(1);
        record->set_id(id);
        creature->SetHandle(handle);
        creature->SetEntityAttr(record);
        creature->ThisTransform().SetPosition({x, 0, 0});
        // Bit 1 is the layer the hit tests look for: 0b10 & 2 is 2, a match, while 0b10 & 1 is 0,
        // so a mask of 1 passes this creature by.
        creature->SetCollider2DFlag(0b10);
        return creature;
    }

    // Makes a creature and registers it. `table` is Lua source that is evaluated to the creature's
    // table; when it is empty the creature stays without one, which the hit tests use to get a
    // placeholder.
    engine::Handle<ScriptedCreature> Add(std::int64_t handle, float x, std::string_view table = {},
                                         int id = 0) {
        const auto creature = Make(handle, x, id);
        if (!table.empty()) {
            creature->SetLuaTable(Eval<engine::lua::Table>(table));
        }
        m_manager->AddEntity(handle, creature);
        return creature;
    }

    // A default member initialiser runs before the constructor's body, so the manager is there
    // before the options table is written.
    engine::Handle<EntityManager> m_manager =
        engine::Node::Create("#EntityManager")->AddComponent<EntityManager>();
};

TEST_F(EntityScriptModule, ACreatureMadeByItsIdGetsItsTableItsStepsAndItsHandle) {
    // Made but not registered, so finding handle 7 in the manager afterwards proves that
    // SpawnCreature did the registering.
    const auto wolf = Make(7, 0);
    SetGlobal("id", wolf->objectLookupID());
    RunLua("CS.SpawnCreature(id, 1, -1, {name = 'wolf'})");
    EXPECT_EQ(wolf->components, 1);
    EXPECT_EQ(m_manager->Entities().Find(7), wolf.Get());
    EXPECT_EQ(Eval<std::string>("CS.FindEntity(Int64(7)).name"), "wolf");

    RunLua("CS.CreatureSetTable(id, {name = 'grey wolf'})");
    EXPECT_EQ(Eval<std::string>("CS.FindEntity(7).name"), "grey wolf") << "a number serves as a handle";

    support::LogCapture log;
    // An unknown lookup id is logged by both calls and raises nothing, so the second call still
    // runs. A missing argument, tested below, raises instead.
    RunLua("CS.SpawnCreature(9999, 1, -1, {}) CS.CreatureSetTable(9999, {})");
    EXPECT_EQ(log.Count("SpawnCreature creature is Null 9999"), 1);
    EXPECT_EQ(log.Count("CreatureSetTable creature is Null 9999"), 1);
    EXPECT_TRUE(Eval<bool>("CS.FindEntity(Int64(8)) == nil"));
    EXPECT_THROW(RunLua("CS.SpawnCreature(id, 1, -1)"), std::exception) << "the count is checked";
}

TEST_F(EntityScriptModule, TheMainPlayerIsMadeFromItsRecordSpawnedAndRegistered) {
    EntityManager::SetNewKind<ScriptedCreature>(eCreatureKind::Player);
    auto record = engine::MakeShared<NetWorkUnit::actor_attr>();
    record->set_handle(42);
    // The main player's own type, which its skill requests are sent by.
    constexpr int kMainPlayerType = 20;
    record->set_type(kMainPlayerType);
    record->set_name("Ann");
    SetGlobal("record", record);
    RunLua("id = CS.CreatePlayer(record, 0, 1, -1, {name = 'Ann'})");

    engine::Handle<Creature> made;
    // An assertion rather than an expectation, because the lines below dereference `made`.
    ASSERT_TRUE(Creature::GetObject(Eval<int>("id"), made)) << "the result is the lookup id";
    EXPECT_EQ(m_manager->Entities().Find(42), made.Get());
    EXPECT_EQ(made->EntityAttr(), record);
    EXPECT_EQ(made->GetNode().Name(), "Ann");
    EXPECT_EQ(made.As<ScriptedCreature>()->components, 1) << "the type's spawn steps ran";
    EXPECT_TRUE(made->IsEntityOf(kMainPlayerType)) << "the object type is the record's";
    EXPECT_EQ(made->Handle(), 42);
    EXPECT_EQ(Eval<std::string>("CS.FindEntity(42).name"), "Ann");

    EXPECT_THROW(RunLua("CS.CreatePlayer(nil, 0, 1, -1, {})"), std::exception);
    EXPECT_THROW(RunLua("CS.CreatePlayer(record, 0, 1, -1, 5)"), std::exception);
    // The maker is held statically and would otherwise outlive this test and make players in later
    // ones.
    EntityManager::SetKindMaker(eCreatureKind::Player, nullptr);
}

TEST_F(EntityScriptModule, AScriptsNonPlayerIsOfTheKindItsTypeNamesAndItsOwnerDecides) {
    // Set as the handle of the avatar model's record, so an owner of 900 means "owned by the main
    // player" in the cases below.
    constexpr std::int64_t kMainPlayer = 900;
    auto main_record = engine::MakeShared<NetWorkUnit::actor_attr>();
    main_record->set_handle(kMainPlayer);
    ConfigData::PlayerAvatarModel::Instance().SetAttribute(main_record);
    // Static, so the makers can write it without capturing it. It starts as Player, which no case
    // expects, and no two neighbouring cases expect the same kind, so a maker that did not run
    // would show as a mismatch.
    static eCreatureKind made = eCreatureKind::Player;
    for (const eCreatureKind kind :
         {eCreatureKind::NPC, eCreatureKind::Monster, eCreatureKind::HumanMonster, eCreatureKind::PlayerPet,
          eCreatureKind::OtherPet, eCreatureKind::Summon}) {
        EntityManager::SetKindMaker(kind, [kind](const NetWorkUnit::entity_attr&) {
            made = kind;
            return engine::Handle<Creature>(
                engine::Node::Create("creature")->AddComponent<ScriptedCreature>());
        });
    }
    // `type` is Lua source pasted into the call, so a case can pass a fraction or a quoted text as
    // well as a whole number.
    struct Case {
        const char* type;
        std::int64_t owner;
        eCreatureKind kind;
    };
    // The owner matters for type 7: owned by 900 it is a Summon, with owner 0 a Monster. The
    // fraction in 3.9 is accepted, and the text '21' gives the same kind as the number 21.
    const Case cases[] = {
        {"3.9", 0, eCreatureKind::NPC},
        {"21", kMainPlayer, eCreatureKind::PlayerPet},
        {"4", 5, eCreatureKind::OtherPet},
        {"7", kMainPlayer, eCreatureKind::Summon},
        {"7", 0, eCreatureKind::Monster},
        {"14", kMainPlayer, eCreatureKind::HumanMonster},
        {"'21'", kMainPlayer, eCreatureKind::PlayerPet},
    };
    std::int64_t handle = 100;
    for (const Case& c : cases) {
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        // Incremented before use, so the cases run with handles 101 to 107 and none meets an
        // entity registered by an earlier one.
        record->set_handle(++handle);
        // The record's type stays 1 in all cases; the kind can therefore come only from the
        // script's argument and the owner.
        record->set_type(1);
        record->set_owner(c.owner);
        SetGlobal("record", record);
        RunLua(std::string("id = CS.CreateNPC(record, ") + c.type + ", 1, -1, {})");
        EXPECT_EQ(made, c.kind) << c.type << " " << c.owner;
        engine::Handle<Creature> creature;
        ASSERT_TRUE(Creature::GetObject(Eval<int>("id"), creature));
        EXPECT_EQ(m_manager->Entities().Find(handle), creature.Get())
            << "registered under the record's handle";
        EXPECT_EQ(creature->EntityAttr(), record);
    }
    // The global still holds the last case's record, so the bad argument is what makes these two
    // calls raise.
    EXPECT_THROW(RunLua("CS.CreateNPC(record, 1, 1, -1, 5)"), std::exception);
    EXPECT_THROW(RunLua("CS.CreateNPC(record, 'pet', 1, -1, {})"), std::exception)
        << "a text that is no number";
    for (const eCreatureKind kind :
         {eCreatureKind::NPC, eCreatureKind::Monster, eCreatureKind::HumanMonster, eCreatureKind::PlayerPet,
          eCreatureKind::OtherPet, eCreatureKind::Summon}) {
        EntityManager::SetKindMaker(kind, nullptr);
    }
}

TEST_F(EntityScriptModule, HitTestsAnswerWithTablesOrPlaceholdersAndNothingForNoHit) {
    // Three creatures at x = 0, 2 and 4; the last has id 42 and no Lua table.
    Add(1, 0, "{name = 'caster'}");
    Add(2, 2, "{name = 'near'}");
    Add(3, 4, {}, 42);
    // With the last flag false each hit is a pair of the creature's table, or its placeholder, and
    // the plain distance: 2 for the creature at x = 2. With true, as further down, the list holds
    // the tables themselves.
    RunLua("hits = CS.DetectEntityInCircle(Int64(1), 2, 5, true, true, false)");
    EXPECT_EQ(Eval<int>("#hits"), 2);
    EXPECT_EQ(Eval<std::string>("hits[1][1].name"), "near");
    EXPECT_FLOAT_EQ(Eval<float>("hits[1][2]"), 2);
    EXPECT_TRUE(Eval<bool>("tostring(hits[2][1][1]) == tostring(Int64(3))")) << "a placeholder";
    EXPECT_EQ(Eval<int>("hits[2][1][2]"), 42);
    EXPECT_FLOAT_EQ(Eval<float>("hits[2][1][4]"), 4);

    EXPECT_EQ(Eval<std::string>("CS.DetectEntityInCircle(Int64(1), 2, 5, true, true, true)[1].name"), "near");
    EXPECT_TRUE(Eval<bool>("CS.DetectEntityInCircle(Int64(1), 1, 5, true, true, false) == nil"))
        << "a mask that shares no bit finds nothing";
    // No entity has handle 99. select('#') counts returned values, so this demands no value
    // whatsoever, which a returned nil would fail.
    EXPECT_TRUE(Eval<bool>("select('#', CS.DetectEntityInFan(Int64(99), 2, 5, 90, true, true, true)) == 0"));

    // The creature at x = 2 wins over the one at x = 4. Here the distance comes back squared, 2 *
    // 2 = 4, unlike in the circle test.
    RunLua("found, distance = CS.FindClosestEntity(Int64(1), 2, 100)");
    EXPECT_EQ(Eval<std::string>("found.name"), "near");
    EXPECT_FLOAT_EQ(Eval<float>("distance"), 4) << "squared";
    EXPECT_TRUE(Eval<bool>("CS.FindClosestEntityByID(Int64(1), 42, 100) == nil"))
        << "the closest of that id has no table";
}

TEST_F(EntityScriptModule, ARectangleHitsWhatLiesWithinHalfItsWidthOfTheCaster) {
    Add(1, 0, "{name = 'caster'}");
    Add(2, 2, "{name = 'near'}");
    Add(3, 4, "{name = 'far'}");
    // Half the width is what counts sideways: 0.5 reaches nobody, 2.5 reaches the creature at 2
    // but not the one at 4, and 5 reaches both. The length runs along z, where all of them stand
    // at 0, so a length of 1 is enough.
    struct Case {
        float width, length;
        const char* names;
    };
    // The caster faces along z; the others stand beside it, 2 and 4 m along x.
    for (const Case c : {Case{1, 10, ""}, Case{5, 1, "near"}, Case{10, 10, "near far"}}) {
        // No hit gives nil, on which ipairs would raise; `or {}` turns that into an empty list and
        // so an empty string.
        RunLua("hits = CS.DetectEntityInRect(Int64(1), 2, " + std::to_string(c.width) + ", " +
               std::to_string(c.length) + ", true, true, true) or {} names = {} " +
               "for i, hit in ipairs(hits) do names[i] = hit.name end");
        EXPECT_EQ(Eval<std::string>("table.concat(names, ' ')"), c.names) << c.width << " by " << c.length;
    }
    EXPECT_EQ(Eval<int>("#CS.DetectEntityInRect(Int64(1), 2, 10, 10, true, false, true)"), 3)
        << "the caster too, unless it is left out";
}

/// A record that the scripts turn into a table: three typed attributes, one without a type, three buffs and
/// two effects.
class AttributeTables : public EntityScriptModule {
protected:
    AttributeTables() {
        support::WriteTable("entityscriptoptions",
                            R"([{"id": 1, "buff_lua_should_care": [7], "eff_lua_should_care": [3]}])");
        support::WriteTable("buffconfig", R"([{"id": 7}, {"id": 8}])");
        // 0 and -2 have a type in the lookup below and reach the table. 99 has none, so it is left
        // out and logged.
        engine::Require(ConfigData::CommonConfigModel::GetEntityscriptoptions(1)).totable_options =
            std::vector{0, -2, 99};
        using NetWorkUnit::eDataType;
        // Gives types to 0, -1 and -2. x, attribute 1, gets none, which the test by handle relies
        // on.
        m_record->SetTypeLookup(std::make_shared<NetWorkUnit::TypeLookup>(
            NetWorkUnit::TypeLookup{{0, eDataType::Int}, {-1, eDataType::Int64}, {-2, eDataType::String}}));
        m_record->set_id(77);
        m_record->set_handle(5);
        m_record->set_name("Wolf");
        m_record->set_x(300);
        // Id 7 is on the options' list and 8 is not, so filtering has to drop the middle one and
        // leave a gap between two kept buffs.
        for (const int id : {7, 8, 7}) {
            auto buff = engine::MakeShared<NetWorkUnit::otherPlayerbufferStruct>();
            buff->id = id;
            buff->layer = 2;
            m_record->buffs.push_back(buff);
        }
        m_record->effs = {{.id = 3}, {.id = 4}};
        // Makes the record findable by its handle, 5, without any creature.
        EntityManager::AddAttr(m_record);
        SetGlobal("record", engine::Shared<NetWorkUnit::EntityAttribute>(m_record));
    }

    engine::Shared<NetWorkUnit::monster_attr> m_record = engine::MakeShared<NetWorkUnit::monster_attr>();
};

TEST_F(AttributeTables, TheOptionsChooseTheAttributesAndFilterTheBuffsAndEffectsByPosition) {
    support::LogCapture log;
    // The last argument works as bits: 1 asks for buffs, 2 for effects, 3 for both and 0 for
    // neither.
    RunLua("t = CS.entity_attr_totable(record, 1, 3)");
    EXPECT_EQ(Eval<int>("t[0]"), 77);
    EXPECT_EQ(Eval<std::string>("t[-2]"), "Wolf");
    // -1 does have a type, but the options do not list it, so it stays out as well.
    EXPECT_TRUE(Eval<bool>("t[99] == nil and t[-1] == nil"));
    EXPECT_EQ(log.Count("unable to find attr from lookup 99 of entity 1"), 1);
    EXPECT_EQ(
        Eval<std::string>(
            "tostring(t.buffs[1] ~= nil) .. tostring(t.buffs[2] ~= nil) .. tostring(t.buffs[3] ~= nil)"),
        "truefalsetrue");
    EXPECT_EQ(Eval<int>("t.buffs[3].layer"), 2);
    EXPECT_TRUE(Eval<bool>("t.effs[1].id == 3 and t.effs[2] == nil"));
    EXPECT_TRUE(Eval<bool>("CS.entity_attr_totable(record, 1, 0).buffs == nil"));
    EXPECT_TRUE(Eval<bool>("CS.entity_attr_totable(record, 5, 3) == nil")) << "a type without options";
}

TEST_F(AttributeTables, ByHandleEveryAttributeOrNoneAndTheListsUnfiltered) {
    support::LogCapture log;
    // Here the second argument switches the attributes on or off as a whole, and the options'
    // lists play no part: -1 appears, and the buff with id 8 is counted too.
    RunLua("t = CS.entity_handle_totable(Int64(5), 1, 1)");
    EXPECT_EQ(Eval<int>("t[0]"), 77);
    EXPECT_TRUE(Eval<bool>("tostring(t[-1]) == tostring(Int64(5))"));
    EXPECT_EQ(Eval<int>("#t.buffs"), 3);
    EXPECT_EQ(log.Count("unable to find attr from lookup [1, 300] of entity 1"), 1) << "x has no type";

    RunLua("t = CS.entity_handle_totable(5, 0, 2)");
    EXPECT_TRUE(Eval<bool>("t[0] == nil and t.buffs == nil and #t.effs == 2"));
    // No record has handle 6. That raises an error and also leaves one line in the log.
    EXPECT_THROW(RunLua("CS.entity_handle_totable(Int64(6), 1, 0)"), std::exception);
    EXPECT_EQ(log.Count("key was 0"), 1);
}

}  // namespace
}  // namespace GameLogic
