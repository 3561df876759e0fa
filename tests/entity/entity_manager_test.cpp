/*
 * Exercises the entity manager with creatures that write each request into a log, so a test can
 * compare the exact steps and their order. The fixture writes the spawn options, creates the
 * manager and registers test creatures under chosen handles; the tests then spawn, remove,
 * teleport, queue and search them, partly through Lua. Several tests turn on the main player's
 * teleport flag, because players removed while it is set are parked instead of removed. Derived
 * fixtures add the Lua globals or a scene's teleport points, and the last test covers the registry
 * alone.
 */
#include "entity/manager/entity_manager.h"

#include <gmock/gmock.h>

#include "camera/rig/map_camera.h"
#include "config/models/player_avatar_model.h"
#include "config/rows/scene_rows.h"
#include "control/ai/ai_team.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/culling/entity_cull_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/keyed_pools/entity_pool.h"
#include "scene/loading/map_manager.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

using ConfigData::eEntityType;
using PoolSystem::ContainerObjectPoolManager;
using testing::ElementsAre;
using testing::IsEmpty;

// The main player's handle, also used as an owner. 901 serves in the tests as the owner who is
// somebody else.
constexpr std::int64_t kMainPlayer = 900;

/// A creature kind that logs what the manager asks of it.
class TestCreature : public Creature {
public:
    void CreateHUD() override {}
    // std::to_string prints a float with six decimals, so a delay of 1.5 is logged as "despawn
    // 1.500000" and 0 as "despawn 0.000000". The expected logs spell it that way.
    void DespawnSelf(float delay) override { Log("despawn " + std::to_string(delay)); }
    void DespawnSelfImmediate() override {
        Log("despawn now");
        // Runs in the middle of the manager's kill, after the log entry, so a test can call back
        // into the manager while it is still going through its creatures.
        if (on_despawn_now) {
            on_despawn_now();
        }
    }
    // Logs only the count; the flags are dropped. The count comes from behaviorCount of the
    // options row, so row 0 gives "components 2".
    void InitComponents(std::int32_t layers, bool, bool) override {
        Log("components " + std::to_string(layers));
    }
    void InitProperty() override { Log("property"); }
    void InitAIProperty() override { Log("ai"); }
    void SetCampValue(std::uint32_t) override { Log("camp"); }
    void InitShadow(std::int32_t type) override { Log("shadow " + std::to_string(type)); }
    void ReSetupVisible() override { Log("resetup"); }
    void InitVisible() override { Log("visible"); }
    void InitFinish() override { Log("finish"); }
    // Logs "attr" and still stores the record, because the manager and the tests read it back.
    // Make() calls SetEntityAttr directly instead, so records set there leave no log entry.
    void InitWithAttr(engine::Shared<NetWorkUnit::entity_attr> record) override {
        Log("attr");
        SetEntityAttr(std::move(record));
    }
    // The base still runs, since a removed creature is expected to lose its selectability.
    void OnRemoveEvent() override {
        Log("remove");
        SceneObject::OnRemoveEvent();
    }
    void StopCommand(int layer, Command*) override { Log("stop " + std::to_string(layer)); }
    // Logs the ids and leaves the creature where it is. A position check therefore makes sense
    // only for teleports that place the creature without this command.
    bool CommandTeleport(float, float, int extraid, int bid, int, bool isTeleportPoint) override {
        Log("teleport " + std::to_string(extraid) + " " + std::to_string(bid) +
            (isTeleportPoint ? " point" : ""));
        return true;
    }
    void RunAnimator(int animationID, bool, float) override {
        // Idle requests stay out of the log, so the expected step lists name only the other
        // animations, such as 1040.
        if (animationID != Command::cIdleAnimationID) {
            Log("animator " + std::to_string(animationID));
        }
    }
    // Fades are counted and not logged, so they cannot disturb a comparison of a whole log.
    void Fadein() override { ++fadeins; }
    void Fadeout() override { ++fadeouts; }
    using Creature::RefreshHUDDisplay;
    void RefreshHUDDisplay(bool fadeout) override {
        ++hud_refreshes;
        Creature::RefreshHUDDisplay(fadeout);
    }
    // The target lives in this plain field, so a test can set it directly and the manager reads
    // and clears it through these two overrides.
    std::int64_t CurrentTargetHandle() const override { return target; }
    void SetCurrentTarget(std::int64_t handle, bool) override { target = handle; }

    // Sets the condition flag directly, without a real teleport. The manager reads it on the main
    // player to decide whether to park a removed player, and on a parked player to decide whether
    // it may go yet.
    void Teleporting(bool on) {
        mAbnormalConditions[static_cast<int>(eAbnormalConditions::eTeleported)] = on;
    }
    void Restats(bool on) { mAbnormalConditions[static_cast<int>(eAbnormalConditions::eRestats)] = on; }
    /// Ends this life and starts the next, as the entity pool does.
    void Recycle() {
        OnRecycle();
        OnRespawn();
    }

    void Log(std::string step) { log.push_back(std::move(step)); }

    std::vector<std::string> log;
    std::int64_t target = 0;
    std::function<void()> on_despawn_now;
    int fadeins = 0;
    int fadeouts = 0;
    int hud_refreshes = 0;
};

REGISTER_CLASS(TestCreature, Creature);

/// A registry with a spawned manager, its options rows and a main player record.
class EntityManagerTest : public support::GameFixture {
protected:
    void SetUp() override {
        // The third step switches both the shadow and the visibility: row 1 has it off and gets
        // neither, row 2 has nothing else and gets just those two. Steps missing at the end of a
        // row do not run. behaviorCount and shadowType are the numbers seen in "components 2" and
        // "shadow 3".
        support::WriteTable("entityscriptoptions", R"([
            {"id": 0, "spawnSteps": [true, true, true, true, false, true], "behaviorCount": 2, "shadowType": 3},
            {"id": 1, "spawnSteps": [true, true, false, true, false, true], "behaviorCount": 1},
            {"id": 2, "spawnSteps": [false, false, true], "shadowType": 1}])");
        manager = engine::Node::Create("EntityManager")->AddComponent<EntityManager>();
        // Creatures the manager makes itself for the Monster kind are test creatures too. The
        // node's name "pooled" lets a test see that the manager renames it after the record.
        EntityManager::SetKindMaker(eCreatureKind::Monster, [](const NetWorkUnit::entity_attr&) {
            return engine::Handle<Creature>(engine::Node::Create("pooled")->AddComponent<TestCreature>());
        });
    }

    // Builds a monster record whatever the type, so a player made this way has one as well. Tests
    // that need a player's own fields allocate an actor record themselves.
    static engine::Shared<NetWorkUnit::monster_attr> Record(std::int64_t handle, eEntityType type,
                                                            int id = 0) {
        engine::Shared<NetWorkUnit::monster_attr> record =
            ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(handle);
        record->set_type(static_cast<int>(type));
        record->set_id(id);
        record->set_name("Wolf");
        return record;
    }

    /// Unregistered, with a record of `type`.
    static engine::Handle<TestCreature> Make(std::int64_t handle,
                                             eEntityType type = eEntityType::TYPE_MONSTER, int id = 0) {
        const engine::Handle<TestCreature> creature =
            engine::Node::Create("creature")->AddComponent<TestCreature>();
        creature->SetHandle(handle);
        creature->SetEntityAttr(Record(handle, type, id));
        return creature;
    }

    /// Registered under `handle` with a record of `type`, at `position`.
    engine::Handle<TestCreature> Add(std::int64_t handle, eEntityType type = eEntityType::TYPE_MONSTER,
                                     engine::Vector3 position = {}, int id = 0) {
        const engine::Handle<TestCreature> creature = Make(handle, type, id);
        // Placed before it is registered, because a teleport entity is matched with the scene's
        // points by its position when it is added.
        creature->ThisTransform().SetPosition(position);
        manager->AddEntity(handle, creature);
        // Registration may log steps of its own; dropping them lets each test start from an empty
        // log. Only the new creature's log is cleared, so what happened to one it replaced can
        // still be read.
        creature->log.clear();
        return creature;
    }

    // The model gets an actor record and the creature a monster record of its own. What links the
    // two is the shared handle, by which the manager can tell the main player from the others.
    engine::Handle<TestCreature> AddMainPlayer() {
        engine::Shared<NetWorkUnit::actor_attr> record =
            ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
        record->set_handle(kMainPlayer);
        ConfigData::PlayerAvatarModel::Instance().SetAttribute(record);
        return Add(kMainPlayer, eEntityType::TYPE_MAIN_PLAYER);
    }

    bool Registered(std::int64_t handle) const { return manager->Entities().Contains(handle); }

    engine::Handle<EntityManager> manager;
};

TEST_F(EntityManagerTest, RecordsBecomeTheKindOfTheirTypeAndOwner) {
    engine::Shared<NetWorkUnit::actor_attr> main =
        ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    main->set_handle(kMainPlayer);
    ConfigData::PlayerAvatarModel::Instance().SetAttribute(main);
    struct Case {
        eEntityType type;
        std::int64_t owner;
        eCreatureKind kind;
    };
    // The owner matters for summons: with owner 900, the main player, the kind is Summon, while
    // with 901 the same type becomes a Monster. Several types share one kind, such as the two NPC
    // types, or teleports and effects, which both become map objects.
    const Case cases[] = {
        {eEntityType::TYPE_NPC, 0, eCreatureKind::NPC},
        {eEntityType::TYPE_MOVING_NPC, 0, eCreatureKind::NPC},
        {eEntityType::TYPE_PLAYER_PET, 901, eCreatureKind::OtherPet},
        {eEntityType::TYPE_PET, kMainPlayer, eCreatureKind::PlayerPet},
        {eEntityType::TYPE_OBJ, 0, eCreatureKind::SceneTrap},
        {eEntityType::TYPE_TELEPORT, 0, eCreatureKind::MapObject},
        {eEntityType::TYPE_EFFECT, 0, eCreatureKind::MapObject},
        {eEntityType::TYPE_COLLECTABLE, 0, eCreatureKind::CollectableCreature},
        {eEntityType::TYPE_DROP_ITEM_CLIENT, 0, eCreatureKind::DropObject},
        {eEntityType::TYPE_DEFENDER, 0, eCreatureKind::Monster},
        {eEntityType::TYPE_SUMMON, kMainPlayer, eCreatureKind::Summon},
        {eEntityType::TYPE_SUMMON, 901, eCreatureKind::Monster},
        {eEntityType::TYPE_HUMAN_MONSTER, 0, eCreatureKind::Monster},
    };
    for (const Case& each : cases) {
        const engine::Shared<NetWorkUnit::monster_attr> record = Record(1, each.type);
        record->set_owner(each.owner);
        EXPECT_EQ(EntityManager::NonPlayerKindOf(*record), each.kind)
            << "type " << static_cast<int>(each.type) << " owner " << each.owner;
    }
}

TEST_F(EntityManagerTest, CreatingAKindWithoutItsMakerRaisesAndAMonsterTakesTheRecordsHandleAndName) {
    // A kind whose maker has been taken away.
    EntityManager::SetKindMaker(eCreatureKind::MapObject, {});
    EXPECT_THROW(EntityManager::CreateMapObject(*Record(5, eEntityType::TYPE_TELEPORT)), engine::Error);

    // Takes the Monster maker set in SetUp. The maker ignores the record, so handle, string handle
    // and name must have been set by the manager afterwards, the name replacing "pooled".
    const engine::Handle<Creature> monster =
        EntityManager::CreateNonPlayer(*Record(5, eEntityType::TYPE_MONSTER));
    EXPECT_EQ(monster->Handle(), 5);
    EXPECT_EQ(monster->StringHandle(), "5");
    EXPECT_EQ(monster->GetNode().Name(), "Wolf");
}

TEST_F(EntityManagerTest, SpawnStepsRunInTheirOrderAsTheTypesOptionsSay) {
    const engine::Handle<TestCreature> full = Make(1);
    // The arguments after the creature are the options row and the team. Row 0 runs each logged
    // step once, and the team 3 replaces the creature's own.
    manager->SpawnCreature(*full, 0, 3);
    EXPECT_THAT(full->log,
                ElementsAre("components 2", "property", "ai", "camp", "shadow 3", "visible", "finish"));
    EXPECT_EQ(full->TeamID(), 3);

    // Without step 2 neither the shadow nor the visibility step runs.
    const engine::Handle<TestCreature> hidden = Make(2);
    // Given a team beforehand, so that passing -1 below can be seen to keep 7 instead of
    // overwriting it.
    hidden->SetTeamID(7);
    manager->SpawnCreature(*hidden, 1, -1);
    EXPECT_THAT(hidden->log, ElementsAre("components 1", "property", "ai", "camp", "finish"));
    EXPECT_EQ(hidden->TeamID(), 7);

    // A team id below -1 ends the spawn before the AI teams hear of the creature; -1 keeps its own team.
    support::WriteTable("pet_common_config", "[]");
    // Both creatures have team 1 before they spawn with the same row. They differ only in the
    // argument, -5 against -1, so the team list shows what that argument alone decides.
    const engine::Handle<TestCreature> loner = Make(4);
    loner->SetTeamID(1);
    manager->SpawnCreature(*loner, 2, -5);
    EXPECT_THAT(loner->log, ElementsAre("shadow 1", "visible")) << "every configured step still runs";
    const engine::Handle<TestCreature> member = Make(5);
    member->SetTeamID(1);
    manager->SpawnCreature(*member, 2, -1);
    const GameState::AI::AITeam* team = GameState::AI::AITeam::GetTeam(1);
    ASSERT_TRUE(team);
    // Counts instead of searching, so a creature listed twice in its team would fail the check as
    // well.
    const auto listed = [team](const engine::Handle<TestCreature>& creature) {
        return std::ranges::count_if(team->TeamMembers, [&](const auto& each) { return each == creature; });
    };
    EXPECT_EQ(listed(loner), 0);
    EXPECT_EQ(listed(member), 1);

    // Raised with options row 0, which runs seven steps for a normal spawn; for a preloaded
    // creature just the first of them may happen.
    const engine::Handle<TestCreature> preload = Make(3);
    // The entity pool's creatures made ahead of need get only their components.
    PoolSystem::EntityPool::Preloaded().Raise(*preload, 0);
    EXPECT_THAT(preload->log, ElementsAre("components 2"));

    // No options row has the id 17, and the spawn raises instead of falling back to another row.
    EXPECT_THROW(manager->SpawnCreature(*preload, 17, -1), engine::KeyError);
}

TEST_F(EntityManagerTest, SpawnAndAddBindsTheRecordSpawnsRegistersAndCachesIt) {
    const engine::Handle<TestCreature> creature = engine::Node::Create("a")->AddComponent<TestCreature>();
    creature->SetHandle(41);
    const engine::Shared<NetWorkUnit::monster_attr> record = Record(41, eEntityType::TYPE_NPC);
    // The record is bound first, so "attr" leads the log and the options steps can already rely on
    // it. The creature was made without a record here to show that.
    manager->SpawnAndAddCreature(creature, record, 0, -1);

    EXPECT_THAT(creature->log, ElementsAre("attr", "shadow 1", "visible"));
    EXPECT_TRUE(Registered(41));
    EXPECT_EQ(manager->FindAttr(41), record);
    // Compares node addresses: registering also moves the creature under the manager's entity
    // root.
    EXPECT_EQ(&creature->GetNode().GetTransform().Parent()->GetNode(), &manager->entityRoot()->GetNode());
    // Index 0 is the record's id, as the write of 12 below shows in the record itself. The call on
    // 42, which has no cached record, gives 0 too, so 0 does not tell a missing record from an id
    // of 0.
    EXPECT_EQ(EntityManager::GetAttrInt(41, 0), 0);
    EntityManager::SetAttrInt(41, 0, 12);
    EXPECT_EQ(record->id(), 12);
    EXPECT_EQ(EntityManager::GetAttrInt(42, 0), 0);
    // The spawn has already cached this record, and a second record for a cached handle raises. A
    // handle has to be removed before its record can be added again.
    EXPECT_THROW(EntityManager::AddAttr(record), engine::KeyError);
}

TEST_F(EntityManagerTest, RemovalKillsAfterTheDelayAndTellsListenersOnceTheHandleIsGone) {
    const engine::Handle<TestCreature> creature = Add(10);
    std::vector<std::string> heard;
    // The listener looks the handle up while the event runs. "10 gone" therefore proves that the
    // registry entry is dropped before listeners are told, so a listener may register the handle
    // anew.
    manager->mOnEntityRemoveEvent.Add([&](std::int64_t handle) {
        heard.push_back(std::to_string(handle) + (Registered(handle) ? " still registered" : " gone"));
    });

    manager->RemoveEntity(10, 1.5f);

    EXPECT_THAT(creature->log, ElementsAre("remove", "despawn 1.500000"));
    EXPECT_FALSE(creature->IsSelectable());
    EXPECT_THAT(heard, ElementsAre("10 gone"));
    EXPECT_EQ(manager->FindAttr(10), nullptr);

    // An unregistered handle only loses its cached record.
    EntityManager::AddAttr(Record(11, eEntityType::TYPE_MONSTER));
    manager->RemoveEntity(11, 0);
    EXPECT_EQ(manager->FindAttr(11), nullptr);
    EXPECT_THAT(heard, ElementsAre("10 gone"));
}

TEST_F(EntityManagerTest, ReRegisteringAHandleReplacesTheOldCreatureAndCachesTheNewRecord) {
    const engine::Handle<TestCreature> old = Add(10);
    const engine::Shared<NetWorkUnit::entity_attr> old_record = old->EntityAttr();
    int removals = 0;
    manager->mOnEntityRemoveEvent.Add([&](std::int64_t) { ++removals; });

    // Adding under a taken handle removes the old creature with a delay of 0 and tells the
    // listeners once. The record cache follows the new creature; a cached record of the old one
    // would otherwise describe the wrong entity.
    const engine::Handle<TestCreature> replacement = Add(10);

    EXPECT_THAT(old->log, ElementsAre("remove", "despawn 0.000000"));
    EXPECT_EQ(removals, 1);
    engine::Handle<Creature> found;
    ASSERT_TRUE(manager->FindEntity(10, found));
    EXPECT_EQ(found, engine::Handle<Creature>(replacement));
    EXPECT_EQ(manager->FindAttr(10), replacement->EntityAttr());
    EXPECT_NE(manager->FindAttr(10), old_record);
}

TEST_F(EntityManagerTest, AParkedPlayerIsReplacedWhenItsHandleIsRegisteredAgain) {
    const engine::Handle<TestCreature> main = AddMainPlayer();
    const engine::Handle<TestCreature> parked = Add(20, eEntityType::TYPE_OTHER_PLAYER);
    main->Teleporting(true);
    // With the main player teleporting, this only puts 20 on the waiting list; the creature stays
    // registered and logs nothing. Its "remove" below comes from the replacement.
    manager->RemoveEntity(20, 0);
    ASSERT_THAT(manager->OutterAOIEntities(), ElementsAre(20));

    const engine::Handle<TestCreature> replacement = Add(20, eEntityType::TYPE_OTHER_PLAYER);

    EXPECT_THAT(parked->log, ElementsAre("remove", "despawn 0.000000"));
    // The waiting list holds handles, not creatures. Were 20 left on it, the end of a teleport
    // would remove the replacement in place of the creature that was parked.
    EXPECT_THAT(manager->OutterAOIEntities(), IsEmpty());
    engine::Handle<Creature> found;
    ASSERT_TRUE(manager->FindEntity(20, found));
    EXPECT_EQ(found, engine::Handle<Creature>(replacement));
    // The new creature's teleport ends without removing it.
    EXPECT_FALSE(manager->OnTeleportFinish(20));
    EXPECT_TRUE(Registered(20));
}

TEST_F(EntityManagerTest, PlayersRemovedDuringATeleportStayUntilItEnds) {
    const engine::Handle<TestCreature> main = AddMainPlayer();
    const engine::Handle<TestCreature> waiting = Add(20, eEntityType::TYPE_OTHER_PLAYER);
    const engine::Handle<TestCreature> jumping = Add(21, eEntityType::TYPE_OTHER_PLAYER);
    // A monster, to show that parking is for players: 22 leaves at once although the main player
    // is teleporting.
    Add(22);
    main->Teleporting(true);
    jumping->Teleporting(true);

    manager->RemoveEntity(20, 0);
    manager->RemoveEntity(21, 0);
    manager->RemoveEntity(22, 0);
    EXPECT_TRUE(Registered(20));
    EXPECT_TRUE(Registered(21));
    EXPECT_FALSE(Registered(22));
    EXPECT_THAT(manager->OutterAOIEntities(), ElementsAre(20, 21));
    // The cached record stays with a parked player, so it can still be looked up or reused.
    EXPECT_NE(manager->FindAttr(20), nullptr);

    // While the main player still teleports, a clearing parks the idle one again.
    manager->ClearOutterAOIEntities();
    EXPECT_TRUE(Registered(20));
    EXPECT_THAT(manager->OutterAOIEntities(), ElementsAre(21, 20));

    // The flag has to go down before the manager is told; with it still set, 20 would only be
    // parked again. Player 21 stays because of its own flag, which the main player's arrival does
    // not touch.
    main->Teleporting(false);
    manager->OnPlayerTeleportFinish();
    EXPECT_FALSE(Registered(20));
    EXPECT_THAT(waiting->log, ElementsAre("remove", "despawn 0.000000"));
    EXPECT_TRUE(Registered(21));

    jumping->Teleporting(false);
    // Returns true because 21 was waiting and is now removed. For a handle that is not on the list
    // the answer is false.
    EXPECT_TRUE(manager->OnTeleportFinish(21));
    EXPECT_FALSE(Registered(21));
    EXPECT_THAT(manager->OutterAOIEntities(), IsEmpty());
}

class EntityManagerScripts : public EntityManagerTest, public support::LuaSandbox {
protected:
    void SetUp() override {
        // The base set-up creates the manager, so it has to run before the manager is given to
        // Lua.
        EntityManagerTest::SetUp();
        SetGlobal("manager", manager);
    }
};

TEST_F(EntityManagerScripts, AScriptFadesTheOthersRefreshesAKindsHeadOversAndResetsTheShadows) {
    const engine::Handle<TestCreature> main = AddMainPlayer();
    const engine::Handle<TestCreature> wolf = Add(20);
    const engine::Handle<TestCreature> guest = Add(21, eEntityType::TYPE_OTHER_PLAYER);
    SetGlobal("main", kMainPlayer);
    RunLua("manager:FadeoutOthers(main)");
    EXPECT_EQ(main->fadeouts, 0) << "all but the one named";
    EXPECT_EQ(wolf->fadeouts, 1);
    EXPECT_EQ(guest->fadeouts, 1);
    // Now the wolf is the one named, so it is the main player's turn to be included. It gets no
    // special treatment among the others.
    RunLua("manager:FadeinOthers(20)");
    EXPECT_EQ(main->fadeins, 1);
    EXPECT_EQ(wolf->fadeins, 0);
    EXPECT_EQ(guest->fadeins, 1);

    // Earlier steps may already have refreshed the wolf, so only the difference made by this call
    // is checked.
    const int before = wolf->hud_refreshes;
    SetGlobal("monsters", static_cast<int>(eEntityType::TYPE_MONSTER));
    RunLua("manager:RefreshHUDDisplay(monsters)");
    EXPECT_EQ(wolf->hud_refreshes, before + 1);
    EXPECT_EQ(guest->hud_refreshes, 0) << "another kind";

    RunLua("manager:ResetShadow()");
    for (const auto& creature : {main, wolf, guest}) {
        EXPECT_THAT(creature->log, testing::Contains("resetup"));
    }
}

TEST_F(EntityManagerScripts, AScriptEndsTheTeleportsAndThePlayersRemovedMeanwhileGo) {
    const engine::Handle<TestCreature> main = AddMainPlayer();
    Add(20, eEntityType::TYPE_OTHER_PLAYER);
    const engine::Handle<TestCreature> jumping = Add(21, eEntityType::TYPE_OTHER_PLAYER);
    main->Teleporting(true);
    jumping->Teleporting(true);
    manager->RemoveEntity(20, 0);
    manager->RemoveEntity(21, 0);
    // Only the main player's flag is lowered before the script reports the end. Player 20 has
    // nothing else to wait for and goes, while 21 waits for its own report.
    main->Teleporting(false);
    RunLua("manager:OnPlayerTeleportFinish()");
    EXPECT_FALSE(Registered(20));
    EXPECT_TRUE(Registered(21)) << "still jumping";
    jumping->Teleporting(false);
    EXPECT_TRUE(Eval<bool>("manager:OnTeleportFinish(21)"));
    EXPECT_FALSE(Registered(21));
    EXPECT_FALSE(Eval<bool>("manager:OnTeleportFinish(21)")) << "gone already";
}

TEST_F(EntityManagerScripts, AScriptForgetsEveryEntityAtOnceWithoutRemovingThem) {
    const engine::Handle<TestCreature> wolf = Add(20);
    Add(21, eEntityType::TYPE_OTHER_PLAYER);
    // Empties the registry without the removal path: no remove event on the creature and no
    // despawn. Whoever holds a creature keeps it, and handles stop resolving at once.
    RunLua("manager:ClearEntities()");
    EXPECT_FALSE(Registered(20));
    EXPECT_FALSE(Registered(21));
    EXPECT_THAT(wolf->log, IsEmpty()) << "no removal and no despawn";
    EXPECT_TRUE(wolf) << "the creature itself stays";
}

TEST_F(EntityManagerTest, APlayerAnnouncedAgainWhileParkedIsReused) {
    const engine::Handle<TestCreature> main = AddMainPlayer();
    const engine::Handle<TestCreature> parked = Add(20, eEntityType::TYPE_OTHER_PLAYER);
    main->Teleporting(true);
    manager->RemoveEntity(20, 0);
    // Points at the creature's present life and turns invalid when that life ends. It tells reuse
    // from a recycle, which would leave the same object in a new life.
    const CreaturePtr life = parked->ThisWeakPtr();

    engine::Shared<NetWorkUnit::actor_attr> again =
        ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    again->set_handle(20);
    // False means the caller must not make a creature, because the parked one has taken the new
    // record. That is the single "attr" in its log; its name is off the waiting list, so the end
    // of the teleport no longer removes it.
    EXPECT_FALSE(manager->CanEntityCreate(again));
    EXPECT_THAT(parked->log, ElementsAre("attr"));
    // The same life goes on.
    EXPECT_TRUE(life.IsVaild());
    EXPECT_EQ(parked->ThisWeakPtr(), life);
    EXPECT_EQ(manager->FindAttr(20), again);
    EXPECT_THAT(manager->OutterAOIEntities(), IsEmpty());

    // Parked again, then destroyed by other means: the stale record goes and a new creature may come.
    manager->RemoveEntity(20, 0);
    ASSERT_THAT(manager->OutterAOIEntities(), ElementsAre(20));
    engine::DestroyNow(&parked->GetNode());
    // The handle is still parked but its creature is gone, so there is nothing to reuse. The
    // answer is true and the old cached record is dropped, which leaves the handle free for a new
    // creature.
    EXPECT_TRUE(manager->CanEntityCreate(again));
    EXPECT_EQ(manager->FindAttr(20), nullptr);
    // Nothing parked: create.
    EXPECT_TRUE(manager->CanEntityCreate(again));
}

TEST_F(EntityManagerTest, AParkedPlayerTeleportedAtOnceIsRemovedAndAnEchoOfItsOwnJumpIsIgnoredOnce) {
    const engine::Handle<TestCreature> main = AddMainPlayer();
    const engine::Handle<TestCreature> parked = Add(20, eEntityType::TYPE_OTHER_PLAYER);
    main->Teleporting(true);
    manager->RemoveEntity(20, 0);
    parked->log.clear();
    // Marks the creature as having sent a jump itself. Together with the switch below, the next
    // teleport for it counts as the echo of that jump: it clears the mark and does nothing else.
    parked->IsSendJumpActively = true;
    EntityCullManager::SetIgnoreSkillNetPacket(true);

    EntityManager::HandleEntityTeleport(20, 1, 500, 700, 90, 1);
    EXPECT_FALSE(parked->IsSendJumpActively);
    EXPECT_THAT(parked->log, IsEmpty());
    EXPECT_TRUE(Registered(20));

    // Lowered first, since a removal during the main player's teleport would only park the
    // creature again. The second call then finds no mark, stops the main command and removes the
    // creature.
    main->Teleporting(false);
    EntityManager::HandleEntityTeleport(20, 1, 500, 700, 90, 1);
    EXPECT_THAT(parked->log, ElementsAre("stop 0", "remove", "despawn 0.000000"));
    EXPECT_FALSE(Registered(20));
    EXPECT_THAT(manager->OutterAOIEntities(), IsEmpty());
    // Unknown handles are ignored.
    EntityManager::HandleEntityTeleport(21, 1, 500, 700, 90, 1);
}

TEST_F(EntityManagerTest, ASkillThrowRunsTheTargetBehaviourOfTheSkillsAction) {
    support::WriteTable("skillaction", R"([{"id": 7, "targetBehavior": 30}, {"id": 8}])");
    const engine::Handle<TestCreature> creature = Add(20, eEntityType::TYPE_OTHER_PLAYER);
    // The second argument is the skill action's id, here 7, and its targetBehavior 30 ends up in
    // "teleport 7 30". The coordinates come in hundredths: 500 and 700 mean x 5 and z 7.
    EntityManager::HandleEntityTeleport(20, 7, 500, 700, 90, 0);
    EXPECT_THAT(creature->log, ElementsAre("stop 1", "stop 0", "teleport 7 30"));
    creature->log.clear();
    // The same action with the last argument 2 skips "stop 0" and plays an animation before the
    // teleport.
    EntityManager::HandleEntityTeleport(20, 7, 500, 700, 90, 2);
    EXPECT_THAT(creature->log, ElementsAre("stop 1", "animator 1040", "teleport 7 30"))
        << "not stunned: the cast goes on";
    creature->log.clear();
    EntityManager::HandleEntityTeleport(20, 8, 500, 700, 90, 0);
    EXPECT_THAT(creature->log, testing::Not(testing::Contains(testing::StartsWith("teleport"))))
        << "no target behaviour: moved at once";
    // 500 hundredths make 5, which proves that the creature was placed and not merely that no
    // teleport command ran.
    EXPECT_EQ(creature->GetPosition3D().x, 5);
}

TEST_F(EntityManagerTest, OnlyATeleportWithTheCameraSnapPlacesTheMapCameraOnItsSpotAtOnce) {
    Add(20, eEntityType::TYPE_OTHER_PLAYER);
    const auto rig = support::Instantiate(R"({"name": "Rig", "components": [{"type": "MapCamera"}]})")
                         ->GetComponent<GameLogic::MapCamera>();
    rig->SetLookAt({0, 0, 0}, true);
    rig->ResetCameraPositionNow();
    const engine::Vector3 placed = rig->GetTransform().Position();
    // Gives the rig a new spot without moving it there. No frame runs after this, so only the
    // teleport call itself can change the rig's position.
    rig->SetLookAt({40, 0, 40}, false);

    EntityManager::HandleEntityTeleport(20, 0, 500, 700, 90, 1);
    EXPECT_EQ(rig->GetTransform().Position(), placed);
    EntityManager::HandleEntityTeleport(20, 0, 500, 700, 90, 3);
    // The two look-at spots are about 56.6 apart, the root of 40 squared plus 40 squared, so a
    // snapped camera moves far more than 30.
    EXPECT_GT(glm::distance(rig->GetTransform().Position(), placed), 30);
}

TEST_F(EntityManagerTest, ServerTeleportsPlayTheBehaviourOfTheirPointOrSkillOrPlaceAtOnce) {
    support::WriteTable("teleportconfig", R"([{"id": 5, "posType": 2}, {"id": 6, "posType": 2,
                                               "behaviorid": 201, "changebehaviorid": 202}])");
    support::WriteTable("skillaction", R"([{"id": 40, "targetBehavior": 301}, {"id": 41}])");
    // A static switch that another test here turns on, so this test sets the value it needs.
    EntityCullManager::SetIgnoreSkillNetPacket(false);
    struct Case {
        int id;
        int kind;
        bool restats;
        bool changed_model;
        std::vector<std::string> steps;
    };
    // Outside a sleeping scene a teleport stops the walk first ("stop 1"); an immediate one then stops the
    // main command and places the creature, stopping the walk again.
    const std::vector<std::string> immediate = {"stop 1", "stop 0", "stop 1"};
    // Kind 1 looks the id up among the teleport points, kinds 0 and 2 among the skill actions.
    // Point 6 plays 201 with its own id, but with a changed model it plays 202 with id 0 and not
    // as a point. Skill 40 plays 301, and with kind 2 the main command is stopped just for a
    // creature in the restats condition. An id without a row, or a row without a behaviour, places
    // the creature at once.
    const std::vector<Case> cases = {
        {5, 1, false, false, immediate},
        {6, 1, false, false, {"stop 1", "stop 0", "teleport 6 201 point"}},
        {6, 1, false, true, {"stop 1", "stop 0", "teleport 0 202"}},
        {5, 1, false, true, immediate},
        {99, 1, false, true, immediate},
        {99, 1, false, false, {"stop 1", "stop 0", "stop 0", "stop 1"}},
        {40, 0, false, false, {"stop 1", "stop 0", "teleport 40 301"}},
        {40, 2, true, false, {"stop 1", "stop 0", "animator 1040", "teleport 40 301"}},
        {40, 2, false, false, {"stop 1", "animator 1040", "teleport 40 301"}},
        {41, 0, false, false, immediate},
        {98, 2, false, false, immediate},
        {0, 3, false, false, immediate},
    };
    for (const Case& each : cases) {
        const std::string what = "teleport " + std::to_string(each.id) + " of kind " +
                                 std::to_string(each.kind) +
                                 (each.changed_model ? " with a changed model" : "");
        // Each pass registers handle 20 again, which removes the creature of the previous case, so
        // every case starts with a fresh creature and an empty log.
        const engine::Handle<TestCreature> creature = Add(20, eEntityType::TYPE_OTHER_PLAYER);
        engine::Shared<NetWorkUnit::actor_attr> record =
            ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
        record->set_handle(20);
        record->set_changeModelId(each.changed_model ? 3 : 0);
        // Replaces the record after registration, because the changed model is a field of the
        // actor record. Set directly, it adds no "attr" to the log that is compared below.
        creature->SetEntityAttr(record);
        creature->Restats(each.restats);

        EntityManager::HandleEntityTeleport(20, static_cast<std::uint16_t>(each.id), 500, 700, 90,
                                            static_cast<std::uint8_t>(each.kind));

        EXPECT_EQ(creature->log, each.steps) << what;
        // Other cases end in CommandTeleport, which only logs here and moves nothing, so they have
        // no new position to check.
        if (each.steps == immediate) {
            EXPECT_FLOAT_EQ(creature->GetPosition3D().x, 5) << what;
            EXPECT_FLOAT_EQ(creature->GetPosition3D().z, 7) << what;
        }
    }
}

TEST_F(EntityManagerTest, QueuedCreaturesBecomeVisibleOnePerIntervalSkippingEndedLives) {
    manager->SetIsQueueInitVisible(true);
    // Type 1 is the monster type that Add() uses. It is passed again in the second call, so a
    // repeated type has to be accepted.
    manager->SetQueueVisibleFilterTypes({1});
    manager->SetQueueVisibleFilterTypes({1, 5});
    std::vector<engine::Handle<TestCreature>> queued;
    for (int i = 0; i < 4; ++i) {
        queued.push_back(Add(30 + i));
        manager->SpawnCreature(*queued.back(), 0, -1);
        // The creature is queued, so "resetup" stands where row 0 normally logs "visible". The
        // other steps, the finish included, do not wait for the queue.
        EXPECT_THAT(queued.back()->log,
                    ElementsAre("components 2", "property", "ai", "camp", "shadow 3", "resetup", "finish"));
        queued.back()->log.clear();
    }
    ASSERT_EQ(manager->InitVisibleQueueSize(), 4u);
    // One recycled into another life and one destroyed while they wait.
    queued[1]->Recycle();
    // Whatever the recycle logged must not be mistaken for a step from the queue.
    queued[1]->log.clear();
    engine::DestroyNow(&queued[2]->GetNode());

    const auto visible = [&] {
        std::vector<int> shown;
        for (int i = 0; i < 4; ++i) {
            // Creature 2 is destroyed and must not be touched. The logs were cleared after the
            // spawn, so "visible" as the last entry can only come from the queue.
            if (i != 2 && !queued[i]->log.empty() && queued[i]->log.back() == "visible") {
                shown.push_back(i);
            }
        }
        return shown;
    };
    // Half an interval is too short for the first creature, so the queue waits before it shows
    // anything.
    support::RunFor(0.05);
    EXPECT_THAT(visible(), IsEmpty());
    ASSERT_TRUE(support::RunUntil([&] { return !visible().empty(); }));
    EXPECT_THAT(visible(), ElementsAre(0));
    const float first = engine::Time::Now();
    ASSERT_TRUE(support::RunUntil([&] { return visible().size() == 2; }));
    EXPECT_THAT(visible(), ElementsAre(0, 3));
    // Creature 3 follows 0 after a single interval of 0.1, so the two skipped entries cost no
    // time. If each had used up a turn, 3 would have come after 0.3, far outside the tolerance of
    // 0.04.
    EXPECT_NEAR(engine::Time::Now() - first, 0.1, 0.04);
    EXPECT_EQ(manager->InitVisibleQueueSize(), 0u);
}

TEST_F(EntityManagerTest, KillingTheWorldSurvivesKillsThatRemoveOtherCreatures) {
    const engine::Handle<TestCreature> first = Add(1);
    const engine::Handle<TestCreature> second = Add(2);
    const engine::Handle<TestCreature> third = Add(3);
    const engine::Handle<TestCreature> fourth = Add(4);
    // Killing the first creature changes the registry while the manager is still working through
    // it: two creatures that were still to come are removed and the fourth enters its next life.
    first->on_despawn_now = [&] {
        manager->RemoveEntity(2, 0);
        manager->RemoveEntity(3, 0);
        fourth->Recycle();
        fourth->log.clear();
    };

    manager->KillAllEntities();

    EXPECT_THAT(first->log, ElementsAre("despawn now"));
    // Both logs lack "despawn now": the manager passes over creatures that were removed after the
    // killing began, so they are not ended twice.
    EXPECT_THAT(second->log, ElementsAre("remove", "despawn 0.000000"));
    EXPECT_THAT(third->log, ElementsAre("remove", "despawn 0.000000"));
    // Recycled into its next life meanwhile: that life is not killed.
    EXPECT_THAT(fourth->log, IsEmpty());
    // Number 4 was spared but is no longer registered either; the registry ends up empty whatever
    // happened to the single creatures.
    EXPECT_TRUE(manager->Entities().Empty());
    EXPECT_EQ(manager->FindAttr(1), nullptr);
}

TEST_F(EntityManagerTest, ClearingTheCurrentTargetReachesEveryCreatureThatHasIt) {
    const engine::Handle<TestCreature> a = Add(1);
    const engine::Handle<TestCreature> b = Add(2);
    a->target = 7;
    b->target = 8;
    // Compares each creature's target with 7 and resets a match to 0, the value for no target.
    manager->ClearCurrentTarget(7);
    EXPECT_EQ(a->target, 0);
    EXPECT_EQ(b->target, 8);
}

TEST_F(EntityManagerTest, NearestSearchesKeepTheirLimitAndPreferTheFirstOnTies) {
    Add(1, eEntityType::TYPE_MONSTER, {0, 0, 0});
    Add(2, eEntityType::TYPE_NPC, {3, 0, 0});
    Add(3, eEntityType::TYPE_NPC, {0, 0, 3});
    Add(4, eEntityType::TYPE_NPC, {0, 5, 0});

    float distance = 0;
    // No entity 99 to measure from: the result is null and the distance -1, which no real distance
    // can be.
    EXPECT_EQ(manager->FindClosestEntityByType(99, 2, 100, distance), nullptr);
    EXPECT_EQ(distance, -1);
    // The limit is compared with the squared distance. The nearest NPC is 3 away, and 9 is over 4,
    // so nothing is found and the distance comes back as the limit itself.
    EXPECT_EQ(manager->FindClosestEntityByType(1, 2, 4, distance), nullptr);
    EXPECT_EQ(distance, 4);
    Creature* closest = manager->FindClosestEntityByType(1, 2, 100, distance);
    ASSERT_NE(closest, nullptr);
    // 2 and 3 are equally near, both with a squared distance of 9. The one registered first wins,
    // so only a strictly smaller distance may replace a find.
    EXPECT_EQ(closest->Handle(), 2);
    EXPECT_EQ(distance, 9);

    // Height counts: 4 stands 5 straight above 1. The squared form gives -1 when one of the
    // handles is unknown.
    EXPECT_FLOAT_EQ(EntityManager::GetDistance_Entities(1, 4), 5);
    EXPECT_EQ(EntityManager::GetDistanceSQ_Entities(1, 99), -1);
}

TEST_F(EntityManagerTest, AChainOfEverCloserCreaturesOrAllOfTheType) {
    Add(1, eEntityType::TYPE_OTHER_PLAYER);
    Add(2, eEntityType::TYPE_NPC, {3, 0, 0});
    Add(3, eEntityType::TYPE_NPC, {2, 0, 0});
    Add(4, eEntityType::TYPE_NPC, {4, 0, 0});
    Add(5, eEntityType::TYPE_NPC, {1, 0, 0});
    const auto handles = [](const std::vector<engine::Handle<Creature>>& list) {
        std::vector<std::int64_t> out;
        for (const engine::Handle<Creature>& each : list) {
            out.push_back(each->Handle());
        }
        return out;
    };

    std::vector<engine::Handle<Creature>> chain;
    // Walking in order of registration, 2 is taken with 9 under the limit 10, 3 with 4 is nearer
    // and is taken, 4 with 16 is not, and 5 with 1 is. Each find goes to the front, so the nearest
    // comes first.
    manager->FindClosestEntitiesByType_All(1, 2, chain, 10);
    EXPECT_THAT(handles(chain), ElementsAre(5, 3, 2));

    std::vector<engine::Handle<Creature>> all;
    // A limit of -1 takes every creature of the type. The list is then merely the reverse of the
    // registration order and not sorted: 4 is the farthest and comes second.
    manager->FindClosestEntitiesByType_All(1, 2, all, -1);
    EXPECT_THAT(handles(all), ElementsAre(5, 4, 3, 2));
}

TEST_F(EntityManagerTest, LookupsByRecordIdFollowTheRegistryOrder) {
    Add(1, eEntityType::TYPE_NPC, {}, 70);
    Add(2, eEntityType::TYPE_MONSTER, {}, 70);
    Add(3, eEntityType::TYPE_NPC, {}, 70);
    Add(4, eEntityType::TYPE_NPC, {}, -3);

    EXPECT_EQ(manager->GetEntitiesByID(70, 2).size(), 2u);
    // As an unsigned number, -3 becomes 4294967293. A negative id in a record must not match it.
    EXPECT_THAT(manager->GetEntitiesByID(static_cast<std::uint32_t>(-3), 2), IsEmpty());
    engine::Handle<Creature> found;
    // Types 1 and 2 both have an entity with id 70. The first registered wins, not the first type
    // in the list, so the answer is the NPC 1 and not the monster 2.
    ASSERT_TRUE(manager->FindEntityTypeID(70, {1, 2}, found));
    EXPECT_EQ(found->Handle(), 1);
    std::int64_t handle = -1;
    EXPECT_TRUE(EntityManager::FindEntityOFTypeAndID(1, 70, handle));
    EXPECT_EQ(handle, 2);
    // The handle still holds 2 from the previous search; a failed one has to overwrite it with 0.
    EXPECT_FALSE(EntityManager::FindEntityOFTypeAndID(1, 71, handle));
    EXPECT_EQ(handle, 0);
    EXPECT_TRUE(EntityManager::HasEntityOFType(2));
    EXPECT_FALSE(EntityManager::HasEntityOFType(5));
}

TEST_F(EntityManagerTest, ARectangleAheadOfTheCasterHitsByReachAndHeightTargetFirst) {
    const engine::Handle<TestCreature> caster = Add(1, eEntityType::TYPE_OTHER_PLAYER);
    // At 90 the caster looks along x, so the targets on that axis are ahead of it and 4, on the z
    // axis, is off to the side.
    caster->SetDir(90);
    const struct {
        std::int64_t handle;
        engine::Vector3 position;
    } targets[] = {{2, {3, 0, 0}}, {3, {4.4f, 0, 0}}, {4, {0, 0, 3}}, {5, {3, 6, 0}}, {6, {1, 0, 0}}};
    for (const auto& each : targets) {
        Add(each.handle, eEntityType::TYPE_OTHER_PLAYER, each.position)->SetCollider2DFlag(0b10);
    }
    const auto hits = [](const std::vector<CollideInfo>& list) {
        std::vector<std::pair<std::int64_t, float>> out;
        for (const CollideInfo& hit : list) {
            out.emplace_back(hit.entity->Handle(), hit.distance);
        }
        return out;
    };

    // Copied out of the list the manager shares, so later queries do not change it. 6, 2 and 3
    // come back by distance, although 6 was registered last. 3 is hit at 4.4 with a length of 4; 4
    // is beside the rectangle and 5 is 6 up.
    std::vector<CollideInfo> list = manager->DetectEntityInRect(1, 0b10, 2, 4, true, true);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].entity->Handle(), 6);
    EXPECT_EQ(list[1].entity->Handle(), 2);
    EXPECT_EQ(list[2].entity->Handle(), 3);

    // The caster's current target moves to the front with a distance of 0, ahead of the nearer 6
    // and 2.
    caster->target = 3;
    list = manager->DetectEntityInRect(1, 0b10, 2, 4, true, true);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(hits(list)[0], std::make_pair(std::int64_t{3}, 0.0f));

    // A mask that shares no bit finds nothing; an unknown source leaves the caller's list alone.
    EXPECT_THAT(manager->DetectEntityInCircle(1, 0b01, 10, true, true), IsEmpty());
    std::vector<CollideInfo> kept = list;

    // The returning forms share one list, which each query empties before it fills it.
    const std::vector<CollideInfo>& wide = manager->DetectEntityInCircle(1, 0b10, 10, true, true);
    EXPECT_EQ(wide.size(), 4u) << "all but the one too high";
    // Both names now refer to the same list, so the hits of the wide query are gone from here on.
    // Code that needs them longer has to copy them, as was done for kept.
    const std::vector<CollideInfo>& near = manager->DetectEntityInFan(1, 0b10, 1.2f, 90, true, true);
    EXPECT_EQ(&near, &wide) << "one shared list";
    ASSERT_EQ(near.size(), 1u) << "the second query sees none of the first one's hits";
    EXPECT_EQ(near[0].entity->Handle(), 6);
    EXPECT_THAT(manager->DetectEntityInRect(99, 0b10, 2, 4, true, true), IsEmpty())
        << "an unknown source gives the shared list emptied";
    manager->DetectEntityInFan(99, 0b10, 10, 90, true, true, kept);
    EXPECT_EQ(kept.size(), 3u);
    // The filling form appends.
    manager->DetectEntityInCircle(1, 0b10, 1.2f, true, true, kept);
    EXPECT_EQ(kept.size(), 4u);
}

/// The current scene's teleport points with teleport entities on them.
class TeleportPoints : public EntityManagerTest {
protected:
    void SetUp() override {
        EntityManagerTest::SetUp();
        // Points 1 and 2 belong to scene 7 and point 3 to scene 8. Points 1 and 3 share a spot, so
        // a point left over from the old scene would be noticed after a change. posx and posy are
        // the world's x and z.
        support::WriteTable("teleportconfig", R"([
            {"id": 1, "fromSceneid": 7, "posType": 2, "posx": 10, "posy": 10, "clientRange": 9},
            {"id": 2, "fromSceneid": 7, "posType": 2, "posx": 30, "posy": 0, "clientRange": 9},
            {"id": 3, "fromSceneid": 8, "posType": 2, "posx": 10, "posy": 10, "clientRange": 9}])");
        map = SceneMap::MapManager::Create();
        map->InitTeleports(7);
    }

    // Keeps the manager's order and its repetitions, because a point is listed once for each
    // entity standing on it.
    std::vector<int> Listed() const {
        std::vector<int> ids;
        for (const ConfigData::teleportconfig* row : manager->CurrentSceneTeleports()) {
            ids.push_back(row->id);
        }
        return ids;
    }

    int StandingIn(int x, int z) {
        // The row is read only after a hit, and 0 stands for none, since the table's ids start at
        // 1. The 6 is the limit for the squared distance.
        const ConfigData::teleportconfig* row = nullptr;
        return manager->IsStandInTeleport(x, z, 6, row) ? row->id : 0;
    }

    engine::Handle<SceneMap::MapManager> map;
};

TEST_F(TeleportPoints, TeleportEntitiesListThePointsTheyStandOn) {
    Add(1, eEntityType::TYPE_TELEPORT, {10.5f, 0, 10});
    Add(2, eEntityType::TYPE_TELEPORT, {10, 0, 11});
    Add(3, eEntityType::TYPE_TELEPORT, {50, 0, 50});
    Add(4, eEntityType::TYPE_MONSTER, {30, 0, 0});
    // Entities 1 and 2 both stand near point 1 and list it twice. 3 stands near no point, and 4 is
    // at point 2 but is a monster, so point 2 is not listed.
    EXPECT_THAT(Listed(), ElementsAre(1, 1));

    EXPECT_EQ(StandingIn(11, 10), 1);
    // The limit and the client range are both compared with the squared distance.
    EXPECT_EQ(StandingIn(12, 11), 1);
    EXPECT_EQ(StandingIn(13, 10), 0);
    // Exactly on point 2, but no teleport entity has listed it, so nobody teleports there.
    EXPECT_EQ(StandingIn(30, 0), 0);

    manager->RemoveEntity(2, 0);
    // One entry goes with its entity, and the other remains for entity 1, which still stands on
    // the same point.
    EXPECT_THAT(Listed(), ElementsAre(1));
}

TEST_F(TeleportPoints, APointLeavesWithItsEntityAlsoAfterTheScenesRowsChanged) {
    Add(1, eEntityType::TYPE_TELEPORT, {30, 0, 0});
    ASSERT_THAT(Listed(), ElementsAre(2));
    map->InitTeleports(8);
    // The rows of scene 7 are no longer the current ones, so the removal cannot find the point by
    // searching the scene again; it has to know what the entity listed.
    manager->RemoveEntity(1, 0);
    EXPECT_THAT(Listed(), IsEmpty());
}

TEST_F(TeleportPoints, PointsOfAClearedWorldTeleportNobodyOnTheNextMap) {
    // The two ways to empty the world take different paths in the manager, and both must drop the
    // listed points. Scene 7 is loaded again for each round.
    for (const bool kill : {true, false}) {
        map->InitTeleports(7);
        Add(1, eEntityType::TYPE_TELEPORT, {10, 0, 10});
        ASSERT_EQ(StandingIn(10, 10), 1);
        if (kill) {
            manager->KillAllEntities();
        } else {
            manager->ClearEntities();
        }
        // The next map has a point at the same spot, with no teleport entity on it yet.
        map->InitTeleports(8);
        EXPECT_THAT(Listed(), IsEmpty()) << (kill ? "killed" : "cleared");
        EXPECT_EQ(StandingIn(10, 10), 0) << (kill ? "killed" : "cleared");
    }
}

TEST(EntityRegistryTest, WalksInOrderOfAdditionThroughRemovalsAndCompaction) {
    EntityRegistry registry;
    for (std::int64_t handle = 0; handle < 100; ++handle) {
        // The registry only stores what it is given, so empty creature handles are enough for this
        // test.
        registry.Add(handle, nullptr);
    }
    EXPECT_FALSE(registry.Add(5, nullptr));
    for (std::int64_t handle = 0; handle < 100; handle += 3) {
        registry.Remove(handle);
    }
    // Many of these handles are already gone, and removing them again must change nothing. What is
    // left are the 20 handles from 70 to 99 that are not multiples of 3.
    for (std::int64_t handle = 0; handle < 70; ++handle) {
        registry.Remove(handle);
    }
    // Handle 3 was registered early and removed; added again, it takes a new place at the end and
    // not its old one.
    registry.Add(3, nullptr);
    registry.Add(200, nullptr);

    std::vector<std::int64_t> walked;
    registry.ForEach([&](std::int64_t handle, const engine::Handle<Creature>&) {
        walked.push_back(handle);
        // Removals during a walk are not visited; additions are not either.
        if (handle == 71) {
            registry.Remove(73);
            registry.Add(300, nullptr);
        }
    });
    std::vector<std::int64_t> expected;
    for (std::int64_t handle = 70; handle < 100; ++handle) {
        if (handle % 3 != 0 && handle != 73) {
            expected.push_back(handle);
        }
    }
    expected.push_back(3);
    expected.push_back(200);
    EXPECT_EQ(walked, expected);
    EXPECT_TRUE(registry.Contains(300));
    EXPECT_FALSE(registry.Contains(73));
    // The walk visits 21 handles: 19 of the 20 that were left, then 3 and 200. The one more that
    // the registry holds is 300.
    EXPECT_EQ(registry.Size(), expected.size() + 1);
}

}  // namespace
}  // namespace GameLogic
