/*
 * Tests the creatures that exist on the client alone: NPCs made from generated records, the script
 * calls that make and remove them, and followers that trail an owner. NPC tests create through the
 * client entity manager and then look in the world's entity registry, since a creature must enter
 * and leave both together. Follower tests go through the owner and fetch the follower by its key,
 * on a small walkable floor with a wall. Hiding, walking and destruction take effect as frames
 * run, so the tests let simulated time pass before they check.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "actor/model/actor_model_builder.h"
#include "core/io/raw_file.h"
#include "engine/base/error.h"
#include "entity/client/client_creature.h"
#include "entity/client/client_entity_manager.h"
#include "entity/creature/shadow_node.h"
#include "entity/decorations/entity_static_prefabs.h"
#include "resources/keyed_pools/entity_pool.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/spawn_pool.h"
#include "scene/grid/as_node_info.h"
#include "scene/grid/grid_map.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/nav_builder.h"
#include "support/game/table_builder.h"
#include "world_fixture.h"

namespace GameLogic::testing_world {
namespace {

using ConfigData::eEntityType;

// Client handles carry 7 from bit 48 upwards, so an expected handle is this tag plus a small
// counter value.
constexpr std::int64_t kClientTag = std::int64_t{7} << 48;

/// A manager that has started, with NPCs of the client made as plain world creatures.
class ClientEntities : public WorldFixture {
protected:
    // The client manager is fetched last because it is taken from the entity manager after
    // startup.
    ClientEntities() {
        support::WriteTable("entityscriptoptions", R"([{"id": 23, "spawnSteps": [false, false, false]}])");
        EntityManager::SetKindMaker(eCreatureKind::NPC, [](const NetWorkUnit::entity_attr&) {
            return engine::Handle<Creature>(engine::Node::Create("npc")->AddComponent<WorldCreature>());
        });
        manager->StartupApplication();
        clients = manager->ClientEntityMgr();
    }

    // Makes an NPC and finds it again by the id CreateNPC returns. The position is then set
    // directly, so distance checks rest on exactly x and z and not on the centimetres kept in the
    // record.
    engine::Handle<Creature> CreateAt(float x, float z) {
        const int id = clients->CreateNPC(ClientEntityManager::GenMonsterAttr("Guide", 5, x, z, 0, 1));
        engine::Handle<Creature> npc;
        EXPECT_TRUE(Creature::GetObject(id, npc));
        npc->ThisTransform().SetPosition({x, 0, z});
        return npc;
    }

    // Member initialisers run before the constructor body, so the pool already exists when the
    // manager starts.
    engine::Handle<PoolSystem::EntityPool> pool =
        engine::Node::Create("pool")->AddComponent<PoolSystem::EntityPool>();
    engine::Handle<ClientEntityManager> clients;
};

TEST_F(ClientEntities, EachRecordUsesTwoClientHandlesAndKeepsWholeCentimetres) {
    // Metres become centimetres with the fraction cut off: 1.239 gives 123, not 124, and 45.7
    // degrees gives 45. The record's y holds the world's z.
    const auto first = ClientEntityManager::GenMonsterAttr("Guide", 5, 1.239f, -2.5f, 45.7f, 9);
    const auto second = ClientEntityManager::GenMonsterAttr("Guide", 5, 0, 0, 0, 9);
    EXPECT_EQ(first->handle(), kClientTag + 2);
    EXPECT_EQ(second->handle(), kClientTag + 4);
    EXPECT_EQ(first->type(), static_cast<int>(eEntityType::TYPE_CLIENTNPC));
    EXPECT_EQ(first->body(), 5);
    EXPECT_EQ(first->x(), 123);
    EXPECT_EQ(first->y(), -250);
    EXPECT_EQ(first->dir(), 45);
    // An id beyond the signed range is refused before a handle is used up.
    EXPECT_THROW(ClientEntityManager::GenMonsterAttr("Guide", 5, 0, 0, 0, 3000000000u), engine::Error);
    // The two records above took the counter to 4; 6 shows that the refused one did not advance
    // it.
    EXPECT_EQ(ClientEntityManager::GenMonsterAttr("Guide", 5, 0, 0, 0, 9)->handle(), kClientTag + 6);
}

TEST_F(ClientEntities, AnNpcBeyondTheRadiusHidesAtTheNextCheckAndOneExactlyOnItKeepsItsState) {
    AddMainPlayer();
    // The radius is 20 around the player: 20.5 lies outside it, and 20 exactly changes nothing.
    const engine::Handle<Creature> beyond = CreateAt(20.5f, 0);
    const engine::Handle<Creature> on_edge = CreateAt(0, 20);
    EXPECT_TRUE(manager->Entities().Contains(beyond->Handle()));
    EXPECT_EQ(beyond->GetTransform().Parent(), engine::Handle<engine::Transform>(&clients->GetTransform()));

    support::RunFor(0.25);
    EXPECT_FALSE(beyond->GetNode().ActiveSelf());
    EXPECT_TRUE(on_edge->GetNode().ActiveSelf());

    // Still registered while hidden, and shown again once the player comes near.
    manager->Entities().Find(kMainPlayer)->ThisTransform().SetPosition({10, 0, 0});
    // The player now stands 10.5 from the hidden NPC. The other one is about 22.4 away, beyond the
    // radius, so its state is not checked again.
    support::RunFor(0.25);
    EXPECT_TRUE(beyond->GetNode().ActiveSelf());

    clients->RemoveEntity(on_edge->Handle(), 0);
    EXPECT_FALSE(manager->Entities().Contains(on_edge->Handle()));
    // One NPC was removed by handle; this clears the rest, from the client manager and the
    // registry alike.
    manager->KillClientEntity();
    EXPECT_EQ(clients->Size(), 0u);
    EXPECT_FALSE(manager->Entities().Contains(beyond->Handle()));
}

TEST_F(ClientEntities, WithoutAMainPlayerNpcsKeepTheirState) {
    // 50 is far beyond the radius, but without a player there is no centre to measure from.
    const engine::Handle<Creature> far = CreateAt(50, 0);
    support::RunFor(0.5);
    EXPECT_TRUE(far->GetNode().ActiveSelf());
}

// The world fixture is the first base, so it is built before the Lua sandbox and torn down after
// it.
class ClientScripts : public ClientEntities, public support::LuaSandbox {};

TEST_F(ClientScripts, ScriptsMakeAndRemoveClientNpcs) {
    RunLua("npc = GameInterface.CreateClientNPC(GameInterface.GeneratorAttr('Guide', 5, 1, 2, 0, 3))");
    ASSERT_EQ(clients->Size(), 1u);
    engine::Handle<Creature> npc;
    // CreateClientNPC returns an object id that fits an int, while RemoveClientNPC further down
    // takes the record's 64-bit handle; the two are not interchangeable.
    ASSERT_TRUE(Creature::GetObject(Eval<int>("npc"), npc));
    EXPECT_EQ(npc->EntityAttr()->id(), 3);
    RunLua(R"(other = GameInterface.GeneratorAttr('Smith', 6, 1, 2, 0, 4)
              GameInterface.CreateClientNPC(other)
              GameInterface.RemoveClientNPC(other.handle))");
    EXPECT_EQ(clients->Size(), 1u) << "only the one named goes";
    EXPECT_FALSE(manager->Entities().Contains(Eval<std::int64_t>("other.handle")));
    EXPECT_TRUE(manager->Entities().Contains(npc->Handle()));
    RunLua("GameInterface.RemoveAllClientEntity()");
    EXPECT_EQ(clients->Size(), 0u);
    EXPECT_FALSE(manager->Entities().Contains(npc->Handle()));

    // The list was just emptied, so a new NPC is needed to try the second way of removing them.
    RunLua("GameInterface.CreateClientNPC(GameInterface.GeneratorAttr('Guard', 7, 1, 2, 0, 5))");
    ASSERT_EQ(clients->Size(), 1u);
    RunLua("EntityManager.Instance:KillClientEntity()");
    EXPECT_EQ(clients->Size(), 0u) << "the entity manager removes the client entities too";
}

/// Ground from 0 to 20 on both axes with a wall across the middle, body rows for the followers, and the
/// shadow templates.
class Followers : public WorldFixture {
protected:
    // Sets up tables, model configuration, grid, walkable floor, shadow pool and templates before
    // the owner is added. The owner stands at x = 15, on the far side of the wall from the place
    // it is later moved to.
    Followers() {
        support::WriteTable("commonconfig", R"([{"id": 0}])");
        support::WriteTable("charactermodelconfig", R"([
            {"id": 1, "Bounds": [0, 1, 0, 0.4, 1.8]}, {"id": 2, "Bounds": [0, 1, 0, 0.8, 1.8]}])");
        for (const char* table :
             {"zhibaomodelconfig", "wingshowconfig", "haloconfig", "runeconfig", "shaderconfig"}) {
            support::WriteTable(table, "[]");
        }
        ActorSystem::ActorModelBuilder::ClearModelConfig();
        ActorSystem::ActorModelBuilder::LoadModelConfig(
            R"({"bodyConfig": "config/rawdata/charactermodelconfig", "loadConfig": []})");
        InstallGrid();
        // The wall fills x 9 to 11 from z 0 to 15, so the way across is the gap between z = 15 and
        // the floor's end at 20.
        support::AddNavSurface(
            support::NavGeometry().Floor({0, 0}, {20, 20}).Box({9, 0, 0}, {11, 3, 15}).Bake());
        shadows = PoolSystem::SpawnPoolsDict::Create(PoolSystem::PreDefinedSpawnPools::ShadowNode);
        const engine::Handle<engine::Node> holder = engine::Node::Create("templates");
        // The holder stays inactive until the shadow list is filled, so the prefab component is
        // never active with an empty list.
        holder->SetActive(false);
        shadow_template = engine::Node::Create("blob", holder);
        shadow_template->AddComponent<ShadowNode>()->IsOnGround = true;
        templates = holder->AddComponent<Framework::EntityStaticPrefabs>();
        templates->ShadowPrefabs = {shadow_template};
        holder->SetActive(true);
        owner = Add(1, eEntityType::TYPE_OTHER_PLAYER, {15, 0, 10});
    }

    // Coordinates 0 to 20 inclusive make 21 columns and rows, 441 nodes. The list is written to a
    // raw file and copied out because initAStar takes packed bytes.
    static void InstallGrid() {
        AStarPathFinder::ASNodeInfoList list{.unitLength = 1, .numCol = 21, .numRow = 21, .walkableNum = 0};
        for (int x = 0; x <= 20; ++x) {
            for (int z = 0; z <= 20; ++z) {
                list.nodeArray.push_back({.x = x, .y = 0, .z = z});
            }
        }
        ConfigData::RawFile file;
        file.StartWrite(4096);
        list.Write(file);
        const engine::ByteView written = file.Package();
        const engine::Bytes bytes(written.begin(), written.end());
        AStarPathFinder::GridMap::Instance().initAStar(&bytes);
    }

    // Gives an empty handle when the owner has no follower under the key, so tests also use it to
    // ask whether one exists.
    engine::Handle<ClientCreature> FollowerOf(std::int32_t key) {
        engine::Handle<ClientCreature> follower;
        manager->GetFollower(owner->Handle(), key, follower);
        return follower;
    }

    // Measures on the ground plane; a difference in height does not count.
    float Apart(const engine::Handle<ClientCreature>& follower) const {
        const engine::Vector3 a = follower->GetTransform().Position();
        const engine::Vector3 b = owner->GetTransform().Position();
        return std::hypot(a.x - b.x, a.z - b.z);
    }

    engine::Handle<PoolSystem::SpawnPool> shadows;
    engine::Handle<engine::Node> shadow_template;
    engine::Handle<Framework::EntityStaticPrefabs> templates;
    engine::Handle<WorldCreature> owner;
};

TEST_F(Followers, ACreatedKeyOnlyChangesItsModelAndADestroyedFollowerGivesItsShadowBack) {
    owner->CreateFollower(3, 1, 3, 2, false);
    const engine::Handle<ClientCreature> follower = FollowerOf(3);
    ASSERT_TRUE(follower);
    EXPECT_EQ(follower->GetNode().Name(), "ClientCreature");
    EXPECT_EQ(follower->GetTransform().Position(), engine::Vector3(15, 0, 10));
    const engine::Handle<ShadowNode> shadow = follower->Shadow();
    ASSERT_TRUE(shadow);
    EXPECT_TRUE(shadows->IsSpawned(&shadow->GetNode()));

    // The key is taken, so the model alone changes to 2; the new speed 5 and the wish to follow
    // are ignored.
    owner->CreateFollower(3, 2, 5, 4, true);
    EXPECT_EQ(FollowerOf(3), follower);
    EXPECT_EQ(follower->ModelID(), 2);
    EXPECT_EQ(follower->Speed(), 3);
    EXPECT_FALSE(follower->IsFollowing());

    owner->DestroyFollower(3);
    EXPECT_FALSE(FollowerOf(3));
    // The key is free at once, but the follower object is gone only after a frame has run.
    support::RunFrames(1);
    EXPECT_FALSE(follower);
    // The shadow lay outside the follower, following it: it goes back to its pool.
    EXPECT_FALSE(shadows->IsSpawned(&shadow->GetNode()));
    // Operations on a key without a follower do nothing.
    owner->EnableFollow(3, true);
    owner->FollowerMount(3, 4);
}

TEST_F(Followers, AFollowerRoundsTheWallHurryingWhileFarBehindAndStopsWithinItsStopDistance) {
    owner->CreateFollower(1, 1, 3, 2, true);
    const engine::Handle<ClientCreature> follower = FollowerOf(1);
    owner->ThisTransform().SetPosition({5, 0, 10});
    ASSERT_TRUE(support::RunUntil([&] { return follower->IsMoving(); }));
    // Hurrying multiplies the speed 3 by 1.55, which gives 4.65.
    EXPECT_FLOAT_EQ(follower->UsedSpeed(), 3 * 1.55f);

    // Starts above any z on the floor, so the first sample inside the wall's strip replaces it. A
    // walk through the wall would leave a value below 15.
    float nearest_wall = 100;
    ASSERT_TRUE(support::RunUntil([&] {
        const engine::Vector3 at = follower->GetTransform().Position();
        if (at.x > 9 && at.x < 11) {
            nearest_wall = std::min(nearest_wall, at.z);
        }
        return follower->State() == ClientCreature::FollowState::Idle && !follower->IsMoving();
    }));
    EXPECT_LT(Apart(follower), 1.6f);
    // It went around the wall's end at z = 15, not through it.
    EXPECT_GE(nearest_wall, 15);
}

TEST_F(Followers, WithoutACompletePathTheFollowerIsPlacedAtOnce) {
    owner->CreateFollower(1, 1, 3, 2, true);
    const engine::Handle<ClientCreature> follower = FollowerOf(1);
    // Off the ground: no complete path reaches it.
    owner->ThisTransform().SetPosition({15, 0, 40});
    // Walking about 28 m at 4.65 m/s would take some six seconds; being near after 0.4 s means the
    // follower was placed, not walked.
    support::RunFor(0.4);
    EXPECT_FALSE(follower->IsMoving());
    EXPECT_LE(Apart(follower), 1.6f + 1e-3f);
}

}  // namespace
}  // namespace GameLogic::testing_world
