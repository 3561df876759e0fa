// A buff's look on a monster as the entity manager makes it from the server's record: the look waits for
// the body, however the buff came and however long the body takes.

#include <gmock/gmock.h>

#include "actor/actor_fixture.h"
#include "creatures/monsters/monster.h"
#include "effects/effect_fixture.h"
#include "effects/states/state_effect_manager.h"
#include "engine/scene/node.h"
#include "entity/manager/entity_manager.h"
#include "kinds_fixture.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/keyed_pools/entity_pool.h"
#include "resources/pools/pool_keeper.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/game/entity_pools.h"
#include "support/game/table_builder.h"

namespace GameLogic::testing_kinds {
namespace {

using GameEffects::testing::FadingController;

// The handle that the monster is announced under and looked up by. It has to be free again before
// another imp is spawned.
constexpr std::int64_t kImp = 3;
constexpr std::int64_t kRage = 20001;
constexpr std::int64_t kCrown = 20002;
// The slots in which the two looks run. The rage and the crown use different ones, so a test can
// tell which buff is showing although both play the same glow.
constexpr int kGlow = GameEffects::SlotId(GameEffects::StateEffectSlotType::eGroundEffect);
constexpr int kCrownSlot = GameEffects::SlotId(GameEffects::StateEffectSlotType::eAnyEffect);

/// Monsters of body 100 that the entity manager spawns; the rage, buff 1, whose look is a looping glow on the
/// ground, and the crown, buff 2, which glows over the head. The body arrives a few frames after it is asked
/// for.
class BuffLooks : public ActorSystem::ActorFixture {
protected:
    // Bodies arrive cold, some frames after they are asked for, which opens the gap the tests need
    // between the spawn and the body. The glow's bundle is warm, so a missing glow cannot be put
    // down to its own loading.
    BuffLooks() : ActorSystem::ActorFixture(support::Arrival::Cold) {
        support::WriteTable("monsterconfig", R"([{"id": 1, "monsterType": 1}])");
        support::WriteTable("monstertype", R"([{"id": 1, "selectable": true}])");
        support::WriteTable("common_behavior_config", "[]");
        support::WriteTable("entityscriptoptions", R"([
            {"id": 1, "spawnSteps": [true, true, true, true, false, true], "behaviorCount": 2}])");
        support::WriteTable(
            "buffconfig",
            R"([{"id": 1, "groundeff": 1}, {"id": 2, "anyeff_id": 2, "anyeff_HP": "HP_HEAD"}])");
        support::WriteTable("effectconfig", R"([{"id": 1, "assetbundleName": "glow.ab"},
                                                {"id": 2, "assetbundleName": "glow.ab"}])");
        support::WriteTable("alarmconfig", "[]");
        AddBundle("glow.ab", {{"glow.template", R"({"components": [{"type": "FadingController"}]})"}},
                  support::Arrival::Warm);
        support::Instantiate(R"({"name": "Pools", "id": "pools", "components": [
            {"type": "TransformIntKeyPool"},
            {"type": "ContainerObjectPoolManager", "EffectObjectPool": "#pools@TransformIntKeyPool"}]})");
        // The pool for effects is created before the effect manager starts up, so that it is there
        // when the first look is spawned.
        PoolSystem::SpawnPoolsDict::Create(PoolSystem::PreDefinedSpawnPools::Effects);
        const auto effects =
            engine::Node::Create("#GameEffectMgr")->AddComponent<GameEffects::GameEffectMgr>();
        // Reads the tables written above, so it must follow them; the manager is configured and
        // started only after that.
        effects->LoadConfigs();
        effects->InitConfig();
        effects->StartupApplication();
        // The counter is static and outlives a test, so it starts from zero here.
        FadingController::s_wakeups = 0;
    }

    static engine::Shared<NetWorkUnit::otherPlayerbufferStruct> Buff(std::int64_t handle, int id = 1) {
        auto buff = engine::MakeShared<NetWorkUnit::otherPlayerbufferStruct>();
        buff->buff_handle = handle;
        buff->id = id;
        buff->reset_time = -1;
        return buff;
    }

    /// The imp's record, body 100, with the buffs it is announced with.
    static engine::Shared<NetWorkUnit::monster_attr> Record(
        std::vector<engine::Shared<NetWorkUnit::otherPlayerbufferStruct>> buffs = {}) {
        auto record = MonsterRecord(1);
        record->set_handle(kImp);
        record->set_body(100);
        record->set_hp(10);
        record->set_maxHP(10);
        record->buffs = std::move(buffs);
        return record;
    }

    // Spawns through the manager and fetches the creature back by its handle. A failed lookup is
    // recorded and returns an empty handle, since ASSERT macros cannot be used in a function that
    // returns a value.
    engine::Handle<Monster> Spawn(engine::Shared<NetWorkUnit::monster_attr> record) {
        manager->SpawnAndAddCreature(record, 1);
        engine::Handle<Creature> creature;
        EXPECT_TRUE(manager->FindEntity(kImp, creature));
        return creature.As<Monster>();
    }

    static bool Runs(Monster& monster, int slot) {
        // A monster may have no state effect yet. The first test keeps the second from asking for
        // one that is not there.
        return monster.HasStateEffect() && monster.stateEffect().IsEffestSlotRunning(slot);
    }

    static bool HangsOn(const engine::Node& node, std::string_view point) {
        // Starts at the parent, so the node's own name does not count, and goes up to the root: a
        // glow deep below HP_HEAD is found as well as one directly under it.
        for (engine::Handle<engine::Node> above = node.Parent(); above; above = above->Parent()) {
            if (above->Name() == point) {
                return true;
            }
        }
        return false;
    }

    /// The glows that play under the monster.
    static int Glowing(const Monster& monster) {
        int count = 0;
        for (const auto& controller : monster.GetNode().GetComponentsInChildren<FadingController>()) {
            // Counts just the controllers that are awake, so a glow that hangs under the monster
            // but has stopped playing is left out.
            count += controller->awake ? 1 : 0;
        }
        return count;
    }

    // Both members are set up before the constructor's body runs, so the entity manager and its
    // pool exist before the tables and the effect manager.
    engine::Handle<EntityManager> manager =
        engine::Node::Create("EntityManager")->AddComponent<EntityManager>();
    engine::Handle<PoolSystem::EntityPool> m_entities = support::KeptEntityPool();
};

TEST_F(BuffLooks, ABuffOfTheAnnouncementShowsOnceTheBodyIsThereAndEndsWithIt) {
    const auto imp = Spawn(Record({Buff(kRage)}));
    ASSERT_TRUE(imp);
    // Guards the premise: if the body were there at once, the test would not show that the look
    // waited for it.
    ASSERT_TRUE(imp->actor()->IsLoadingBody());
    Settle();
    ASSERT_TRUE(imp->actor()->IsBodyReady());
    EXPECT_TRUE(Runs(*imp, kGlow));
    EXPECT_EQ(Glowing(*imp), 1);
    // One wake-up means the look was started once, when the body came, and not tried earlier and
    // then restarted.
    EXPECT_EQ(FadingController::s_wakeups, 1);

    imp->RemoveBuffer(kRage);
    // The look is given a few frames to end before it is looked for.
    support::RunFrames(3);
    EXPECT_FALSE(Runs(*imp, kGlow));
    EXPECT_EQ(Glowing(*imp), 0);
}

TEST_F(BuffLooks, ABuffAddedWhileTheBodyLoadsWaitsForItAndOneRemovedMeanwhileNeverShows) {
    const auto imp = Spawn(Record());
    imp->AddBuffer(Buff(kCrown, 2));
    imp->AddBuffer(Buff(kRage));
    EXPECT_EQ(Glowing(*imp), 0) << "nothing to hang on yet";
    // Removed while it is still waiting. The single wake-up counted below belongs to the crown,
    // which shows that the rage was not played even for a moment.
    imp->RemoveBuffer(kRage);
    Settle();
    ASSERT_TRUE(imp->actor()->IsBodyReady());
    EXPECT_TRUE(Runs(*imp, kCrownSlot));
    EXPECT_FALSE(Runs(*imp, kGlow));
    ASSERT_EQ(Glowing(*imp), 1);
    EXPECT_EQ(FadingController::s_wakeups, 1);
    EXPECT_TRUE(HangsOn(imp->GetNode().GetComponentInChildren<FadingController>()->GetNode(), "HP_HEAD"))
        << "on the head of the body that came";

    imp->RemoveBuffer(kCrown);
    support::RunFrames(3);
    EXPECT_EQ(Glowing(*imp), 0);
}

// Hidden before its body is asked for, or after it stands: either way the look comes with the monster.
TEST_F(BuffLooks, ABuffAddedWhileHiddenShowsOnceTheMonsterComesBack) {
    for (const bool body_first : {true, false}) {
        SCOPED_TRACE(body_first ? "hidden with its body" : "hidden before its body");
        // Each pass of the loop counts its own wake-ups; without this the second pass would expect
        // 1 and find 2.
        FadingController::s_wakeups = 0;
        const auto imp = Spawn(Record());
        // In the first pass the body stands before the monster is hidden. In the second the
        // monster is hidden straight after the spawn, so its body is still to come.
        if (body_first) {
            Settle();
        }
        imp->SetCull(true, false, true);
        imp->AddBuffer(Buff(kRage));
        // Gives a look that wrongly ignored the hiding the time to appear before the glows are
        // counted.
        Settle();
        EXPECT_EQ(Glowing(*imp), 0);
        imp->SetCull(false, false, true);
        Settle();
        ASSERT_TRUE(imp->actor()->IsBodyReady());
        EXPECT_TRUE(Runs(*imp, kGlow));
        EXPECT_EQ(Glowing(*imp), 1);
        EXPECT_EQ(FadingController::s_wakeups, 1);
        // Frees the handle for the next pass, which spawns another imp under the same one.
        manager->RemoveEntity(kImp, 0);
        Settle();
    }
}

}  // namespace
}  // namespace GameLogic::testing_kinds
