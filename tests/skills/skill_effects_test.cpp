/*
 * Runs skill messages and direct plays through SkillControl and SkillEffectCreator, then checks
 * which effect objects exist, where they stand and when they come and go. The fixture builds small
 * config tables, bundles and pools, and starts the effect manager and the skill controller on
 * them. A test then adds creatures under fixed handles, plays an action and steps frames up to a
 * chosen moment. The entity manager, the effect manager and the config models are shared by the
 * helpers and the code under test, so counts include whatever earlier steps of the same test left
 * alive.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include <gmock/gmock.h>

#include "config/models/player_avatar_model.h"
#include "config/models/skill_model.h"
#include "config/rows/combat/skill_rows.h"
#include "effects/alarms/effect_alarm_region.h"
#include "effects/effect_object.h"
#include "effects/game_effect_mgr.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/culling/entity_cull_manager.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "net/messages/message_io.h"
#include "net/messages/skill_messages.h"
#include "net/net_work_service.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/pools/pool_keeper.h"
#include "skills/effects/skill_effect_creator.h"
#include "skills/skill_control.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/received_packet.h"
#include "support/game/resource_fixture.h"
#include "support/game/table_builder.h"

namespace GameState {
namespace {

using GameLogic::Creature;

// The overrides do nothing, so a despawn request leaves the node in place and a creature goes only
// when a test removes and destroys it itself.
class Target : public Creature {
public:
    void CreateHUD() override {}
    void DespawnSelf(float /*delay*/) override {}
    void DespawnSelfImmediate() override {}
};
REGISTER_CLASS(Target, Creature);

/// Effect 5 lives 2 s. Skill 401 plays its action 7 twice, 0.2 s and 0.6 s after the result: a standing
/// effect at the caster whose hits wait for a flight at 10 m/s.
class SkillEffects : public support::ResourceFixture {
protected:
    // Order matters: the alarm and effect tables, the bundles and the pools are in place before
    // the effect manager loads its configs and starts, and the skill tables are written before
    // SkillControl starts.
    SkillEffects() {
        support::WriteTable("alarmconfig", R"([{"id": 30000902, "assetbundleName": "warning.ab"}])");
        // Lifetime is in milliseconds, so 2000 is the 2 s that the counts below rely on. Effects
        // 501 to 503 share one bundle and differ by id, which is how the hit list test tells them
        // apart.
        support::WriteTable("effectconfig", R"([{"id": 5, "assetbundleName": "bare.ab", "lifetime": 2000},
            {"id": 501, "assetbundleName": "bare.ab"}, {"id": 502, "assetbundleName": "bare.ab"},
            {"id": 503, "assetbundleName": "bare.ab"}])");
        AddBundle("bare.ab",
                  {{"bare.template", R"({"components": [{"type": "ParticleSystemLoopController"}]})"}},
                  support::Arrival::Warm);
        AddBundle("warning.ab",
                  {{"warning.template",
                    R"({"components": [{"type": "Animator"}, {"type": "AlarmRegionController"}]})"}},
                  support::Arrival::Warm);
        support::Instantiate(R"({"name": "Pools", "id": "pools", "components": [
            {"type": "TransformIntKeyPool"},
            {"type": "ContainerObjectPoolManager", "EffectObjectPool": "#pools@TransformIntKeyPool"}]})");
        PoolSystem::SpawnPoolsDict::Create(PoolSystem::PreDefinedSpawnPools::Effects);
        effects = engine::Node::Create("#GameEffectMgr")->AddComponent<GameEffects::GameEffectMgr>();
        effects->LoadConfigs();
        effects->InitConfig();
        effects->StartupApplication();

        // Distances and speeds are in hundredths: distance 500 is 5 m and a speed of 1000 is 10
        // m/s, so action 8 lands after 0.5 s. The second number of alarmRegion is a life in
        // milliseconds.
        support::WriteTable("skillaction", R"([{"id": 7, "rangeCenter": 4, "flySpeed": 1000, "effid": [5],
            "hiteff": [5]}, {"id": 8, "rangeCenter": 0, "distance": 500, "effid": [5], "effact": [2, 1000],
            "hiteff": [5]},
            {"id": 9, "rangeCenter": 2, "effid": [5], "effact": [2, 1000], "effid_arrive": [5]},
            {"id": 10, "rangeCenter": 0, "effid": [5], "effact": [2, 1000], "hiteff": [5], "effid_arrive": [5]},
            {"id": 11, "rangeCenter": 1, "effid": [5], "alarmRegion": [4, 1000, 4, 300]},
            {"id": 12, "delayType": 1, "effid": [5], "alarmRegion": [1, 1000, 4, 300]},
            {"id": 13, "rangeCenter": 2, "effid": [5]}, {"id": 14, "rangeCenter": 0, "effid": [5, 2]}])");
        // The second number of each delayTime pair is the delay in milliseconds. Skills 402 and
        // 408 carry runActionWhenNoTarget and are played below with an empty target list; 403
        // lacks it and is given a point instead.
        support::WriteTable("skillconfig", R"([{"id": 401, "name": "Quake", "mActionId": 7,
            "delayTime": [[0, 200], [0, 600]]}, {"id": 402, "name": "Bolt", "mActionId": 8,
            "runActionWhenNoTarget": 1}, {"id": 403, "name": "Volley", "mActionId": 9},
            {"id": 404, "name": "Recall", "mActionId": 10}, {"id": 405, "name": "Odd", "mActionId": 11},
            {"id": 406, "name": "Announced", "mActionId": 12},
            {"id": 407, "name": "Mark", "mActionId": 13},
            {"id": 408, "name": "Glare", "mActionId": 14, "runActionWhenNoTarget": 1}])");
        SkillControl::Instance().StartupApplication();
    }

    // The creature, its record and the manager's entry all get the same handle. Messages name
    // creatures by that number alone, so a test that uses ResultOf adds its caster as 1 and, where
    // the target matters, its target as 2.
    engine::Handle<Target> Add(std::int64_t handle, engine::Vector3 position) {
        const auto creature =
            engine::Node::Create("creature " + std::to_string(handle))->AddComponent<Target>();
        creature->SetHandle(handle);
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(handle);
        record->set_type(1);
        creature->SetEntityAttr(record);
        creature->ThisTransform().SetPosition(position);
        manager->AddEntity(handle, creature);
        return creature;
    }

    /// Creature 1's action on creature 2.
    static Messages::EntityCastSkillActionResult ResultOf(int skill, int action) {
        // Target 2 is listed whether or not the test has added such a creature; the test of action
        // 13 plays with the caster alone.
        Messages::EntityCastSkillActionResult result;
        result.skill_id = skill;
        result.field2 = action;
        result.source = 1;
        result.targets = {2};
        return result;
    }

    /// The next frame handles it.
    static void ReceiveResult() { support::Receive(support::BodyOf(ResultOf(401, 7))); }

    // Calls the handler directly, so an action without a delay has played by the time this
    // returns. ReceiveResult goes through the encoded message and needs a frame first.
    static void HandleResult(int skill, int action) {
        SkillControl::Instance().Recv_EntityCastSkill_ActionResult(ResultOf(skill, action));
    }

    /// The effects alive `seconds` after `start`.
    int CountAt(float start, float seconds) {
        // Time is measured from the caller's start and not from the previous check, so overshoot
        // by a frame does not add up over several checks. A wait that fails is reported, and the
        // count is still returned.
        EXPECT_TRUE(support::RunUntil([&] { return engine::Time::Now() - start >= seconds; }));
        return effects->EffectObjectCount();
    }

    // Returns the model's own row by reference, so an assignment to it changes what later plays
    // read. Set the columns before the play that needs them.
    static ConfigData::skillaction& Action(int id) {
        return engine::Require(ConfigData::SkillModel::Instance().skillAction.Get(id));
    }

    // Members are initialised in this order before the constructor body runs, so the looper and
    // the entity manager exist before any table is written. The effect manager needs the pools and
    // is therefore created in the body.
    engine::Handle<GameCore::Looper> looper = NetWorkUnit::CreateLooperForTest();
    engine::Handle<GameLogic::EntityManager> manager =
        engine::Node::Create("EntityManager")->AddComponent<GameLogic::EntityManager>();
    engine::Handle<GameEffects::GameEffectMgr> effects;
};

TEST_F(SkillEffects, EachDelayedPlayShowsItsEffectAndItsHitsWaitForTheFlight) {
    Add(1, {0, 0, 0});
    Add(2, {10, 0, 0});
    ReceiveResult();
    // Read before the frame that handles the message, so events fall slightly later than their
    // nominal times. The checks that expect a new effect leave at least 0.15 s for that.
    const float start = engine::Time::Now();
    const auto count_at = [&](float seconds) {
        EXPECT_TRUE(support::RunUntil([&] { return engine::Time::Now() - start >= seconds; }));
        return effects->EffectObjectCount();
    };
    // Frames of 1/30 s: each call comes in the first frame past its time.
    EXPECT_EQ(count_at(0.15f), 0);
    EXPECT_EQ(count_at(0.35f), 1);
    EXPECT_EQ(count_at(0.75f), 2);
    EXPECT_EQ(count_at(1.15f), 2) << "the hits wait for the flight";
    EXPECT_EQ(count_at(1.4f), 3) << "the first hit, 1 s after the first play";
    EXPECT_EQ(count_at(1.8f), 4);
}

TEST_F(SkillEffects, ACasterThatLeavesPlaysNoLaterActionAndNoPendingHit) {
    const auto caster = Add(1, {0, 0, 0});
    Add(2, {10, 0, 0});
    ReceiveResult();
    const float start = engine::Time::Now();
    // At 0.45 s the first play has happened, while the second (0.6 s) and both hits (1.2 s and 1.6
    // s) are still pending.
    ASSERT_TRUE(support::RunUntil([&] { return engine::Time::Now() - start >= 0.45f; }));
    ASSERT_EQ(effects->EffectObjectCount(), 1);
    manager->RemoveEntity(1, 0);
    engine::DestroyNow(engine::Handle<engine::Node>(caster->GetNode()));
    // By 1.8 s everything pending would have shown, yet the first effect lives until 2.2 s. A
    // count of 1 therefore means that nothing was added and that the effect already playing was
    // not cut short.
    ASSERT_TRUE(support::RunUntil([&] { return engine::Time::Now() - start >= 1.8f; }));
    EXPECT_EQ(effects->EffectObjectCount(), 1);
}

TEST_F(SkillEffects, ThePlayersLaterPlaysAreForThePlayerTheyWereAbout) {
    const auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    record->set_handle(1);
    // The player's own message holds skill, action, x, z and targets but no caster. This attribute
    // makes handle 1 the main player, whom the message is then about.
    ConfigData::PlayerAvatarModel::Instance().SetAttribute(record);
    const auto player = Add(1, {0, 0, 0});
    Add(2, {10, 0, 0});
    SkillControl::Instance().Recv_PlayerCastSkillRet({401, 7, 0, 0, {2}});
    const float start = engine::Time::Now();
    ASSERT_EQ(CountAt(start, 0.45f), 1);

    // A new main player under the same handle plays nothing of its predecessor's cast.
    manager->RemoveEntity(1, 0);
    engine::DestroyNow(engine::Handle<engine::Node>(player->GetNode()));
    // A pending play that looked up its caster by handle alone would find this creature, and the
    // second play at 0.6 s would raise the count to 2.
    Add(1, {0, 0, 0});
    EXPECT_EQ(CountAt(start, 1.8f), 1);
}

TEST_F(SkillEffects, WhileTheMapSleepsAResultPlaysNothing) {
    Add(1, {0, 0, 0});
    Add(2, {10, 0, 0});
    GameLogic::EntityCullManager::SetIgnoreSkillNetPacket(true);
    ReceiveResult();
    // Long enough for both plays and both hits, and too short for the first effect to have
    // expired, so a count of 0 means that nothing was ever shown.
    support::RunFor(1.7);
    EXPECT_EQ(effects->EffectObjectCount(), 0);
}

TEST_F(SkillEffects, AStartPlaysAtItsPointAsSentWhereAResultTakesAZeroForNoPoint) {
    const auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    record->set_handle(1);
    ConfigData::PlayerAvatarModel::Instance().SetAttribute(record);
    // Placed away from the origin and from (-1, 0, -1), so an effect put at the caster could not
    // pass for any of the expected positions.
    Add(1, {3, 0, 3});
    const auto result = [](std::int32_t x, std::int32_t z) {
        Messages::EntityCastSkillActionResult message = ResultOf(407, 13);
        message.x = x;
        message.z = z;
        SkillControl::Instance().Recv_EntityCastSkill_ActionResult(message);
    };
    // Message points are in hundredths: 150 and 500 become 1.5 and 5. In a result, a zero in x
    // alone drops the whole point: (0, 500) gives -1 for both coordinates, and the effect stands
    // at (-1, 0, -1). A start keeps the zero and plays at (0, 0, 5).
    const struct {
        const char* what;
        std::function<void()> play;
        engine::Vector3 at;
    } cases[] = {
        {"start",
         [&] { SkillControl::RUN_EntityCastSkill_ActionStart_ClientDelay(1, 407, 13, 0, 500, 0, *manager); },
         {0, 0, 5}},
        {"result", [&] { result(0, 500); }, {-1, 0, -1}},
        {"result with a point", [&] { result(150, 500); }, {1.5f, 0, 5}},
        {"the player's result",
         [] { SkillControl::Instance().Recv_PlayerCastSkillRet({407, 13, 0, 500, {}}); },
         {-1, 0, -1}},
    };
    const auto shown = [] {
        return GameEffects::GameEffectMgr::Root()
            .GetNode()
            .GetComponentsInChildren<GameEffects::EffectObject>();
    };
    // Effects of earlier cases are still alive, so the new one is found by comparing the lists
    // before and after the play. The size check ensures that exactly one was added.
    for (const auto& each : cases) {
        const auto before = shown();
        each.play();
        const auto after = shown();
        ASSERT_EQ(after.size(), before.size() + 1) << each.what;
        const auto played = std::ranges::find_if(
            after, [&](const auto& effect) { return std::ranges::find(before, effect) == before.end(); });
        ASSERT_NE(played, after.end()) << each.what;
        EXPECT_EQ((*played)->GetTransform().Position(), each.at) << each.what;
    }
}

// The caster faces 45, the target lies at 90 and an unturned effect has 0, so the angle alone
// tells which direction was used.
TEST_F(SkillEffects, AStandingEffectThatFacesItsTargetTurnsToItAndWithoutOneStandsUnturned) {
    const auto caster = Add(1, {0, 0, 0});
    caster->SetDir(45);
    Add(2, {5, 0, 0});
    const auto played = [&](const std::vector<std::int64_t>& targets) {
        const auto alive = [] {
            return GameEffects::GameEffectMgr::Root()
                .GetNode()
                .GetComponentsInChildren<GameEffects::EffectObject>();
        };
        const auto before = alive();
        // The pair -1, -1 means no point, so the place comes from the target or, without one, from
        // the caster.
        Effect::SkillEffectCreator::PlaySkillActionEffectWithHitEffect(*caster, 408, 14, -1, -1, targets,
                                                                       *manager);
        const auto after = alive();
        const auto found = std::ranges::find_if(
            after, [&](const auto& effect) { return std::ranges::find(before, effect) == before.end(); });
        // Null when the play added nothing; the callers assert on it before they dereference.
        return found == after.end() ? nullptr : *found;
    };
    const auto turned = played({2});
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->GetTransform().Position(), engine::Vector3(5, 0, 0)) << "at its target";
    // Yaw is counted from +z towards +x, so a target at (5, 0, 0) seen from the origin lies at 90
    // degrees.
    EXPECT_NEAR(engine::ToEuler(turned->GetTransform().Rotation()).y, 90, 1e-3);
    const auto unturned = played({});
    ASSERT_TRUE(unturned);
    EXPECT_EQ(unturned->GetTransform().Position(), engine::Vector3(0, 0, 0));
    EXPECT_NEAR(engine::ToEuler(unturned->GetTransform().Rotation()).y, 0, 1e-3)
        << "not even the caster's way";
}

// In a longer list the leading number is not an effect and the last id is never drawn: {1, 501,
// 502, 503} plays 501 or 502. A single id is played even though it is also the last, as in {1,
// 501} and {501}.
TEST_F(SkillEffects, AHitListDrawsAmongItsEffectsButNeverTheLastAndAZeroPlaysNothing) {
    using Effect::SkillEffectCreator;
    // A fixed seed makes the draws repeat from run to run. The checks need this, since within 40
    // draws every permitted effect has to turn up at least once.
    engine::Random::Seed(7);
    const auto alive = [] {
        return GameEffects::GameEffectMgr::Root()
            .GetNode()
            .GetComponentsInChildren<GameEffects::EffectObject>();
    };
    const struct {
        std::vector<int> list;
        std::set<int> may_play;
        bool sometimes_nothing;
    } cases[] = {
        {{1, 501, 502, 503}, {501, 502}, false},
        {{1, 501}, {501}, false},
        {{501}, {501}, false},
        {{1, 0, 502, 503}, {502}, true},
    };
    constexpr int kDraws = 40;
    for (const auto& each : cases) {
        // Keeps duplicates, so its size is the number of draws that played something. Converted to
        // a set it gives the distinct ids; a size below 40 shows that some draw hit the zero.
        std::multiset<int> played;
        for (int i = 0; i < kDraws; ++i) {
            // No frame runs between draws, so effects pile up and each draw has to be compared
            // with the list taken just before it.
            const auto before = alive();
            SkillEffectCreator::PlayerCollideEffect(each.list, {1, 2, 3}, 0, CreaturePtr::emptyptr, *manager,
                                                    CreaturePtr::emptyptr);
            for (const auto& effect : alive()) {
                if (std::ranges::find(before, effect) == before.end()) {
                    played.insert(engine::Require(effect->mEffectInfo).id);
                }
            }
        }
        EXPECT_EQ(std::set<int>(played.begin(), played.end()), each.may_play) << each.list.size();
        EXPECT_EQ(static_cast<int>(played.size()) < kDraws, each.sometimes_nothing) << each.list.size();
    }
}

TEST_F(SkillEffects, AWarningListSpawnsItsShapeTurnedFilledAndTimed) {
    // The list reads as placement, life in milliseconds, shape, size in hundredths and angle. Size
    // 500 becomes a scale of 5 on x and z with y left at 1, and a life of 2 s gives a fill speed
    // of 1 / 2 = 0.5.
    const auto fan = SkillControl::CreateAlarmRegion({1, 2000, 3, 500, 90}, {1, 0, 2}, 30, 1);
    ASSERT_TRUE(fan);
    EXPECT_EQ(fan->GetTransform().LocalScale(), engine::Vector3(5, 1, 5));
    EXPECT_NEAR(engine::ToEuler(fan->GetTransform().Rotation()).y, 30, 1e-3);
    EXPECT_EQ(fan->SpeedValue(), 0.5f);
    // The two waits bracket the end of the 2 s life: the warning still exists at 1.9 s and its
    // handle is empty at 2.1 s.
    support::RunFor(1.9);
    EXPECT_TRUE(fan);
    support::RunFor(0.2);
    EXPECT_FALSE(fan);

    // With a life of 0, one divided by the life would be infinite, so the speed has to be handled
    // separately. The warning itself is still created.
    const auto brief = SkillControl::CreateAlarmRegion({1, 0, 3, 500, 90}, {1, 0, 2}, 30, 1);
    ASSERT_TRUE(brief);
    EXPECT_TRUE(std::isfinite(brief->SpeedValue())) << "a warning without a life fills nothing";
    // An unknown shape and an empty list both return an empty handle, which callers have to check.
    EXPECT_FALSE(SkillControl::CreateAlarmRegion({1, 2000, 7, 500, 90}, {1, 0, 2}, 30, 1)) << "no such shape";
    EXPECT_FALSE(SkillControl::CreateAlarmRegion({}, {1, 0, 2}, 30, 1));
}

TEST_F(SkillEffects, AFlightWithoutItsTargetShowsTheHitWhereItLandsAndOneAtATargetDoesNot) {
    const auto caster = Add(1, {0, 0, 0});
    // Turned to 90 so that the flight, which has no target to aim at, runs along +x and covers the
    // row's distance of 5 m.
    caster->SetDir(90);
    const auto at = [&](float start, float seconds) {
        EXPECT_TRUE(support::RunUntil([&] { return engine::Time::Now() - start >= seconds; }));
        return effects->EffectObjectCount();
    };
    // 5 m ahead at 10 m/s: it lands after 0.5 s and its bolt fades for another 0.5 s.
    Effect::SkillEffectCreator::PlaySkillActionEffectWithHitEffect(*caster, 402, 8, -1, -1, {}, *manager);
    float start = engine::Time::Now();
    EXPECT_EQ(effects->EffectObjectCount(), 1);
    // The fading bolt and the hit make 2. At 1.05 s the bolt is gone and the hit, which lives
    // until 2.5 s, is left alone.
    EXPECT_EQ(at(start, 0.55f), 2) << "the hit where it landed";
    EXPECT_EQ(at(start, 1.05f), 1);
    // Lets the hit expire, so the second half starts from 0 and its counts belong to the new
    // flight only.
    support::RunFor(2);
    ASSERT_EQ(effects->EffectObjectCount(), 0);

    // Toward a target, a flight that ends by time shows no hit: the target's hit is its own message's.
    Add(2, {5, 0, 0});
    Effect::SkillEffectCreator::PlaySkillActionEffectWithHitEffect(*caster, 402, 8, -1, -1, {2}, *manager);
    start = engine::Time::Now();
    EXPECT_EQ(effects->EffectObjectCount(), 1);
    EXPECT_EQ(at(start, 0.55f), 1);
    EXPECT_EQ(at(start, 1.05f), 0);
}

TEST_F(SkillEffects, AResultPlaysOnlyWithItsRowsAndWhenItsStartDidNotShowIt) {
    Add(1, {0, 0, 0});
    const auto target = Add(2, {1, 0, 0});
    support::LogCapture log;
    // The first call has a known action but no skill row, the second a known skill but no action
    // row. Each is expected to log a lookup warning and a handler error, and neither may play
    // anything.
    HandleResult(999, 7);
    HandleResult(401, 99);
    EXPECT_EQ(log.Count("999"), 2) << "the lookup's warning and the handler's error";
    EXPECT_EQ(log.Count("[skill] unable to find skill where skill 999 action 7"), 1);
    EXPECT_EQ(log.Count("99 in skillaction"), 1);
    EXPECT_EQ(log.Count("[skill] unable to find action where skill 401 action 99"), 1);

    // An action whose start message showed it: the hit is recorded, nothing more is shown.
    HandleResult(406, 12);
    ASSERT_TRUE(target->LastSkillUseOnMe());
    EXPECT_EQ(target->LastSkillUseOnMe()->skillID, 406);
    // Skill 406 has no delayTime, so half a second is ample for an effect to appear if the action
    // were played after all.
    support::RunFor(0.5);
    EXPECT_EQ(effects->EffectObjectCount(), 0);
}

TEST_F(SkillEffects, AWarningPlacedWhereNoneCanBeIsLoggedByNameAndTheActionStillPlays) {
    Add(1, {0, 0, 0});
    Add(2, {1, 0, 0});
    support::LogCapture log;
    // Action 11 starts its alarmRegion with 4, a placement that a result does not support. The log
    // has to give its name, and the refused warning must not stop the effect, which is there as
    // soon as the call returns.
    HandleResult(405, 11);
    EXPECT_EQ(log.Count("Recv_EntityCastSkill_ActionResult not supported alarm type = eSelfPos"), 1);
    EXPECT_EQ(effects->EffectObjectCount(), 1);
}

TEST_F(SkillEffects, AVolleyOfAStartShowsItsFirstArrivalsOnlyAndOneOfAResultShowsEvery) {
    // These columns are not in the tables.
    Action(9).ballistics_count = 3;
    Action(9).ballistics_arrive_count = 1;
    const auto caster = Add(1, {0, 0, 0});

    // Three bolts 5 m to the point at 10 m/s, each landing after 0.5 s.
    Effect::SkillEffectCreator::PlaySkillActionEffect(*caster, 403, 9, 5, 0, *manager);
    float start = engine::Time::Now();
    EXPECT_EQ(effects->EffectObjectCount(), 3);
    EXPECT_EQ(CountAt(start, 0.55f), 4) << "one arrival";
    // Clears both the bolts and the arrival, which lives until 2.5 s, before the second volley is
    // counted.
    support::RunFor(2.5);
    ASSERT_EQ(effects->EffectObjectCount(), 0);

    // The same row still has an arrive count of 1, but this path does not apply it: 3 bolts and 3
    // arrivals make 6.
    Effect::SkillEffectCreator::PlaySkillActionEffectWithHitEffect(*caster, 403, 9, 5, 0, {}, *manager);
    start = engine::Time::Now();
    EXPECT_EQ(effects->EffectObjectCount(), 3);
    EXPECT_EQ(CountAt(start, 0.55f), 6) << "an arrival each";
}

TEST_F(SkillEffects, AReversedFlightHitsEachTargetAtOnceAndOnlyTheFirstArrives) {
    Action(10).effact_reverse = true;
    const auto caster = Add(1, {0, 0, 0});
    // Both targets stand 5 m from the caster, so both bolts land at the same moment and a single
    // arrival cannot be explained by one of them being late.
    const auto first = Add(2, {5, 0, 0});
    const auto second = Add(3, {0, 0, 5});
    support::RunFor(1);  // a creature shows no hit effect within its interval from the start
    Effect::SkillEffectCreator::PlaySkillActionEffectWithHitEffect(*caster, 404, 10, -1, -1, {2, 3},
                                                                   *manager);
    const float start = engine::Time::Now();
    // Checked before any frame runs: the hits are recorded during the play call itself and do not
    // wait for the bolts to land.
    for (const auto& target : {first, second}) {
        ASSERT_TRUE(target->LastSkillUseOnMe());
        EXPECT_EQ(target->LastSkillUseOnMe()->srcHandle, 1);
    }
    EXPECT_EQ(effects->EffectObjectCount(), 4) << "a bolt from each target and its hit";
    // Back at the caster after 0.5 s, where only the first shows its arrival.
    EXPECT_EQ(CountAt(start, 0.55f), 5);
    EXPECT_EQ(CountAt(start, 1.05f), 3) << "the bolts faded";
}

}  // namespace
}  // namespace GameState
