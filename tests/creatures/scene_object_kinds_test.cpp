/*
 * Checks the creatures that are scene objects, such as traps, map objects, collectables and
 * cut-scene figures, from their server record to what is shown of them. The helpers fill a record,
 * make the creature from it and then run InitProperty and InitVisible, in that order, after which
 * a trap or map object may have a body. That body is an effect from the pooled effect manager of
 * the base fixture, so it can end before its creature does. Owners of traps are looked up among
 * the players registered in a separate entity manager. The closing tests read the same state, and
 * start moves and effects, from Lua.
 */
#include <gmock/gmock.h>

#include "actor/model/actor.h"
#include "config/models/common_config_model.h"
#include "creatures/display/display_creatures.h"
#include "creatures/objects/collectable_creature.h"
#include "creatures/objects/map_object.h"
#include "creatures/objects/scene_trap.h"
#include "creatures/players/other_player.h"
#include "creatures/players/player_avatar.h"
#include "effects/effect_fixture.h"
#include "effects/effect_object.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/commands/command.h"
#include "entity/manager/entity_manager.h"
#include "kinds_fixture.h"
#include "net/attributes/actor_attr.h"
#include "scene/routes/path_infomation.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/action_trees.h"
#include "support/game/table_builder.h"

namespace GameLogic::testing_kinds {
namespace {

using ConfigData::CommonConfigModel;

constexpr int kPathID = 3;
// A body is the id of an effectconfig row; the tests that rewrite that table describe row 1.
constexpr int kBody = 1;
constexpr int kBodyThatNeverArrives = 7;

/// Path 3 runs 10 m: 5 m along x, then 5 m along z, its middle point at weight 0.5.
class SceneObjectKinds : public GameEffects::testing::EffectFixture {
protected:
    // The path reader is set statically and hands out path 3 whatever it is asked for. The weights
    // are shares of the distance: the corner lies 5 m along a path of 10 m, hence 0.5.
    SceneObjectKinds() {
        CommonConfigModel::SetPathReader([](const std::string&, const std::string&) {
            const auto path = engine::MakeShared<SceneMap::PathInfomation>();
            path->distance = 10;
            path->points = {{{0, 0, 0}, 0}, {{5, 0, 0}, 0.5f}, {{5, 0, 5}, 1}};
            return CommonConfigModel::Paths{{kPathID, path}};
        });
        entities = engine::Node::Create("#EntityManager")->AddComponent<EntityManager>();
    }

    /// A trap of that body, with its record's AI state and owner, set up as the spawn steps do.
    engine::Handle<SceneTrap> Trap(int body, int ai_state = 0, std::int64_t owner = 0) {
        auto record = MonsterRecord(5, 1);
        record->set_body(body);
        // In centimetres per second: 2.5 m/s takes the trap along the 10 m path in 4 s.
        record->set_moveSpeed(250);
        record->set_entity_ai_state(ai_state);
        record->set_owner(owner);
        const auto trap = MakeKind<SceneTrap>(record);
        trap->InitProperty();
        trap->InitVisible();
        return trap;
    }

    /// Registered, of that entity type and team.
    void Player(std::int64_t handle, int type, std::uint32_t team) {
        auto record = ActorRecord(type);
        record->set_teamId(team);
        const engine::Handle<Creature> player = type == 20
                                                    ? engine::Handle<Creature>(MakeKind<PlayerAvatar>(record))
                                                    : engine::Handle<Creature>(MakeKind<OtherPlayer>(record));
        player->SetHandle(handle);
        entities->AddEntity(handle, player);
    }

    // Drops the height, so the y of the result is the world's z.
    static engine::Vector2 Ground(const Creature& creature) {
        const engine::Vector3 at = creature.GetPosition3D();
        return {at.x, at.z};
    }

    engine::Handle<EntityManager> entities;
};

// The start is given in centimetres, so 100 and 200 shift the whole path by (1, 2). After 3 s at
// 2.5 m/s the trap has gone 7.5 m, weight 0.75, which is halfway between the corner and the end:
// (5, 2.5) on the path, (6, 4.5) on the ground. The end, (5, 5), becomes (6, 7).
TEST_F(SceneObjectKinds, ATrapFollowsItsPathByTheWeightsOfItsPointsAndStopsAtTheEnd) {
    const auto trap = Trap(0);
    trap->RunPath(100, 200, 0, 0, kPathID, 0);
    EXPECT_EQ(Ground(*trap), (engine::Vector2{1, 2})) << "the path starts where the server says";
    support::RunFor(3);
    EXPECT_NEAR(Ground(*trap).x, 6, 0.05);
    EXPECT_NEAR(Ground(*trap).y, 4.5, 0.05) << "halfway along the second leg";
    // Four seconds bring it to the end; the frames' sum may fall short of 4 by a rounding, hence one more.
    support::RunFor(1);
    support::RunFrames(1);
    EXPECT_EQ(Ground(*trap), (engine::Vector2{6, 7}));
    EXPECT_FALSE(trap->Path);

    // One that the server announces further along than the path is long stands at its end at once.
    auto record = MonsterRecord(5, 1);
    // Here the record itself starts the path, without a call to RunPath: npc_func names the path
    // and title says how far along it the trap is.
    record->set_movetype(SceneTrap::kPathMoveType);
    record->set_npc_func(kPathID);
    record->set_title(1500);
    const auto late = MakeKind<SceneTrap>(record);
    late->InitProperty();
    support::RunFrames(1);
    EXPECT_EQ(Ground(*late), (engine::Vector2{5, 5}));
    EXPECT_FALSE(late->Path);
}

// The main player is of team 7, and its view decides. An owner of team 0 counts as a stranger,
// while a trap with owner 0 belongs to nobody and is shown.
TEST_F(SceneObjectKinds, AnOwnedTrapShowsItsBodyOnlyToItsOwnersTeam) {
    Player(1, 20, 7);
    Player(2, 0, 7);
    Player(3, 0, 8);
    Player(4, 0, 0);
    EXPECT_TRUE(Trap(kBody, 2)->Body()) << "nobody's";
    EXPECT_TRUE(Trap(kBody, 2, 1)->Body()) << "the main player's";
    EXPECT_TRUE(Trap(kBody, 2, 2)->Body()) << "a team mate's";
    EXPECT_FALSE(Trap(kBody, 2, 3)->Body()) << "another team's";
    EXPECT_FALSE(Trap(kBody, 2, 4)->Body()) << "a player of no team's";

    // AI state 1 differs from state 2 in time: a stranger's trap is visible at first and loses its
    // body within 1.1 s.
    const auto hidden = Trap(kBody, 1, 3);
    EXPECT_TRUE(hidden->Body()) << "shown for a moment";
    support::RunFor(1.1);
    EXPECT_FALSE(hidden->Body());
}

TEST_F(SceneObjectKinds, ATrapWithoutABodyDiesAndDespawnsAndRefusesBuffs) {
    const support::LogCapture log;
    const auto trap = Trap(kBodyThatNeverArrives);
    // Dying and despawning are separate steps. The trap still answers calls after its death, and
    // its handle turns empty at the despawn below.
    EXPECT_TRUE(trap->CommandDead(0, false, 0));
    EXPECT_EQ(trap->AddBuffer(nullptr), -1);
    trap->RemoveBuffer(5);
    EXPECT_EQ(log.Count("unable to add buff to obj"), 1);
    EXPECT_EQ(log.Count("unable to remove buff to obj"), 1);
    trap->DespawnSelfImmediate();
    EXPECT_FALSE(trap);
}

TEST_F(SceneObjectKinds, ATrapWhoseBodyMayNotTurnLeavesItsRecordsDirectionAlone) {
    support::WriteTable("effectconfig",
                        R"([{"id": 1, "assetbundleName": "looping.ab", "disableRotation": true}])");
    // Here manager is the effect manager, not the entity manager. It has to load the rewritten
    // table before a trap asks for its body, or row 1 would still be the old one.
    manager->LoadConfigs();
    manager->InitConfig();
    auto record = MonsterRecord(5, 1);
    record->set_body(kBody);
    // A negative angle must come back as it went in, neither set to 0 nor wrapped to 270.
    record->set_dir(-90);
    const auto trap = MakeKind<SceneTrap>(record);
    trap->InitProperty();
    trap->InitVisible();
    ASSERT_TRUE(trap->Body());
    EXPECT_FALSE(trap->SupportDIR);
    EXPECT_EQ(record->dir(), -90) << "the server's record";
}

// The trap must not stop an effect by way of a body that has already ended. The pool reuses
// objects, so the object it once held may by now be serving somebody else.
TEST_F(SceneObjectKinds, ATrapWhoseBodyEndedLeavesAloneTheEffectThatItsObjectServesNext) {
    const auto trap = Trap(kBody);
    // Kept apart because the trap no longer gives its body out once the effect has stopped.
    const engine::Handle<GameEffects::EffectObject> body = trap->Body();
    ASSERT_TRUE(body);
    manager->StopEffect(body->Handle());
    EXPECT_FALSE(trap->Body()) << "its life is over";
    const auto next = Play(kLooping, GameEffects::eParticleLifeEndEvent::eNone);
    // If the pool gave out another object, the last check would hold without proving anything.
    ASSERT_EQ(next, body) << "the pool hands the same object out again";
    trap->DespawnSelfImmediate();
    EXPECT_TRUE(IsLive(next->Handle()));
}

/// A map object of the entity type and body, called "Gate" or nameless, with its properties and looks set up.
template <class Kind>
engine::Handle<Kind> ShownMapObject(int type, int body, bool named) {
    auto record = MonsterRecord(type, 1);
    record->set_body(body);
    record->set_name(named ? std::string("Gate") : std::string());
    const auto object = MakeKind<Kind>(record);
    object->InitProperty();
    object->InitVisible();
    return object;
}

TEST_F(SceneObjectKinds, AMapObjectWithANameRaisesItsPlateAndOneWithoutKeepsTheDefault) {
    for (const bool named : {true, false}) {
        const auto building = ShownMapObject<MapObject>(10, kBody, named);
        EXPECT_TRUE(building->Body());
        // The height of 1.25 applies to a body whose table row has no bounds; with bounds the
        // height comes from them.
        EXPECT_EQ(building->mBillBoardOffset, (engine::Vector3{0, named ? 1.25f : 0, 0})) << named;
    }
}

/// Counts the set-ups of its head display.
class HUDCountingMapObject : public MapObject {
public:
    // Counts and then hands on to the base, so the object behaves as any map object does.
    void SetupHUDFlags() override {
        ++setups;
        MapObject::SetupHUDFlags();
    }
    int setups = 0;
};

REGISTER_CLASS(HUDCountingMapObject, MapObject);

TEST_F(SceneObjectKinds, EveryMapObjectSetsItsHeadDisplayUpWithOrWithoutABodyOrAName) {
    for (const int body : {kBody, 0}) {
        for (const bool named : {true, false}) {
            const auto gate = ShownMapObject<HUDCountingMapObject>(9, body, named);
            EXPECT_EQ(static_cast<bool>(gate->Body()), body != 0) << body << named;
            // Exactly one set-up in each of the four combinations: a missing body must not skip
            // it, and a name must not cause a second.
            EXPECT_EQ(gate->setups, 1) << body << named;
        }
    }
}

// The first four bounds are hundredths of a metre: 10, 20 and 30 give the centre (0.1, 0.2, 0.3),
// and 40 the radius 0.4. The fifth is not divided, and the plate stands at half of it, 1.5 for 3.
TEST_F(SceneObjectKinds, AMapObjectWhoseBodyHasBoundsTakesItsCapsuleAndPlateHeightFromThem) {
    support::WriteTable("effectconfig",
                        R"([{"id": 1, "assetbundleName": "looping.ab", "Bounds": [10, 20, 30, 40, 3]}])");
    manager->LoadConfigs();
    manager->InitConfig();
    auto record = MonsterRecord(9, 1);
    record->set_body(kBody);
    record->set_name(std::string("Gate"));
    const auto gate = MakeKind<MapObject>(record);
    // The capsule is made before the set-up steps, so that there is one for them to fit to the
    // bounds.
    const engine::Handle<engine::CapsuleCollider> capsule = gate->InitCharacterController();
    gate->InitProperty();
    gate->InitVisible();
    EXPECT_NEAR(capsule->Center().x, 0.1f, 1e-6f);
    EXPECT_NEAR(capsule->Center().y, 0.2f, 1e-6f);
    EXPECT_NEAR(capsule->Center().z, 0.3f, 1e-6f);
    EXPECT_NEAR(capsule->Radius(), 0.4f, 1e-6f);
    EXPECT_EQ(gate->mBillBoardOffset, (engine::Vector3{0, 1.5f, 0})) << "the height is in metres already";
}

// Row 1 has a dead behaviour but neither delay, and its despawn time stays 0. Row 2 gets 0.5 from
// its disappear_time of 500, in milliseconds; the 1500 of delayRemove does not enter into the
// despawn time.
TEST_F(SceneObjectKinds, ACollectableWithoutDelaysLeavesItsRemovalToTheServer) {
    support::WriteTable("monsterconfig", R"([{"id": 1, "monsterType": 1, "deadBehavior": 7, "disappear": 8},
                                            {"id": 2, "monsterType": 1, "delayRemove": 1500, "disappear_time": 500}])");
    support::WriteTable("monstertype", R"([{"id": 1, "color": "ffcc00"}])");
    support::WriteTable("common_behavior_config", "[]");
    for (const int id : {1, 2}) {
        const auto herb = MakeKind<CollectableCreature>(MonsterRecord(12, id));
        herb->InitComponents(1, false, false);
        herb->InitProperty();
        herb->DoNormalCommandDead(0, true, false, 0, 0);
        EXPECT_FLOAT_EQ(herb->DespawnTime(), id == 1 ? 0 : 0.5f) << id;
        EXPECT_EQ(herb->mDeadBehavior, id == 1 ? 7 : 0);
    }
}

// The parent stands at x = 10, so a move in local space would end at x = 12. The height of 3 is
// kept as well. The way is about 9.4 m, and at a speed of 10 it is over before the 2 s are.
TEST_F(SceneObjectKinds, ACutSceneFigureMovesInWorldSpaceAndStaysOffTheGround) {
    const engine::Handle<engine::Node> stage = engine::Node::Create("stage");
    stage->GetTransform().SetPosition({10, 0, 0});
    const engine::Handle<engine::Node> node = engine::Node::Create("figure", stage);
    const auto figure = node->AddComponent<MovieCreature>();
    figure->StartMoveTween({2, 3, 4}, engine::Ease::Linear, 10, true);
    EXPECT_TRUE(figure->IsMoving());
    support::RunFor(2);
    EXPECT_EQ(figure->GetPosition3D(), (engine::Vector3{2, 3, 4}));
    EXPECT_FALSE(figure->IsMoving());
}

TEST_F(SceneObjectKinds, ATreeEndsACutSceneFiguresMoveHalfway) {
    const engine::Handle<engine::Node> node = engine::Node::Create("figure");
    node->GetTransform().SetPosition({10, 0, 0});
    const auto figure = node->AddComponent<MovieCreature>();
    figure->StartMoveTween({0, 0, 0}, engine::Ease::Linear, 10, true);
    EXPECT_TRUE(figure->HasMoveTween()) << "the figure's move is the creature's one move";
    support::RunFor(0.5);
    const engine::Vector3 halfway = figure->GetPosition3D();
    // Proves that the move is under way. The 10 is a speed, not a duration: after half a second of
    // a 10 m way x is about 5, whereas a move of 10 s would still be near 9.5.
    ASSERT_GT(halfway.x, 1);
    ASSERT_LT(halfway.x, 9);

    const auto stop =
        support::AddTaskTree(*node, "[]", R"({"task": "StopMove", "fields": {"StopTween": true}})");
    stop->Start();
    // Longer than the half second the move had left, so a move that went on would have reached x =
    // 0 by now.
    support::RunFor(2);
    EXPECT_FALSE(stop->IsRunning());
    EXPECT_FALSE(figure->HasMoveTween());
    EXPECT_FALSE(figure->IsMoving());
    // The tolerance leaves room for the frames before the tree acts: 0.5 m is 0.05 s at this
    // speed.
    EXPECT_NEAR(figure->GetPosition3D().x, halfway.x, 0.5f) << "ended where it stood, not at its target";
}

TEST_F(SceneObjectKinds, AShownFigureWearsACopyOfItsBodyUnderItsModel) {
    const engine::Handle<engine::Node> body = engine::Node::Create("body");
    body->SetActive(false);
    const engine::Handle<engine::Node> node = engine::Node::Create("figure");
    // Inactive until the template is set, because the figure builds its actor and body when its
    // node becomes active.
    node->SetActive(false);
    const auto figure = node->AddComponent<DummyCreature>();
    figure->m_template = body;
    node->SetActive(true);
    ASSERT_TRUE(figure->actor());
    EXPECT_EQ(figure->CommandLayerCount(), 2);
    const engine::Handle<engine::Transform> root = figure->actor()->GetModelRoot();
    ASSERT_TRUE(root);
    ASSERT_EQ(root->ChildCount(), 1);
    EXPECT_NE(&root->Child(0)->GetNode(), body.Get()) << "not the template itself";
}

class SceneObjectScripts : public SceneObjectKinds, public support::LuaSandbox {};

TEST_F(SceneObjectScripts, ScriptsSeeTheBodiesOfATrapAndAMapObjectAndWalkATrapWhereTheServerSays) {
    const auto trap = Trap(kBody);
    auto record = MonsterRecord(10, 1);
    record->set_body(kBody);
    const auto building = MakeKind<MapObject>(record);
    building->InitProperty();
    building->InitVisible();
    ASSERT_TRUE(trap->Body() && building->Body());
    SetGlobal("trap", trap);
    SetGlobal("building", building);
    SetGlobal("trap_body", trap->Body());
    SetGlobal("building_body", building->Body());
    EXPECT_TRUE(Eval<bool>("trap.mSOBody == trap_body and building.mSOBody == building_body"));
    manager->StopEffect(trap->Body()->Handle());
    // The script sees the end of the effect as nil and not as a stale object, just as Body() turns
    // empty in C++.
    EXPECT_TRUE(Eval<bool>("trap.mSOBody == nil"));

    EXPECT_TRUE(Eval<bool>("trap:CommandServerWalk({x = 3, y = 0, z = 4}, 0, false)"));
    // Looked at before a frame runs, so the walk is still the running command.
    ASSERT_NE(trap->RunningMoveCommand(), nullptr);
    EXPECT_EQ(trap->RunningMoveCommand()->CommandType(), eCommandType::eAnyCommandMove);
}

TEST_F(SceneObjectScripts, AScriptPlaysAnEffectOnARegisteredFigureOnly) {
    support::WriteTable("common_behavior_config", "[]");
    const auto figure = MakeKind<OtherPlayer>(ActorRecord(0));
    figure->InitComponents(2, false, false);
    figure->SetHandle(30);
    entities->AddEntity(30, figure);
    SetGlobal("looping", static_cast<int>(kLooping));
    const int handle = Eval<int>("EffectInterface.EntityPlayEffect(30, '', looping)");
    EXPECT_TRUE(IsLive(handle));
    // Handle 31 was never registered, and the answer for an unknown entity is -1 rather than an
    // effect handle.
    EXPECT_EQ(Eval<int>("EffectInterface.EntityPlayEffect(31, '', looping)"), -1);
}

}  // namespace
}  // namespace GameLogic::testing_kinds
