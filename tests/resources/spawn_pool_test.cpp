/*
 * Exercises the pools from the loader's entry points down to single instances: loading a template,
 * spawning, parking, reuse, trimming and removal. A spawn request names a pool, a bundle and an
 * asset; once the template is there, its template pool hands out a parked instance or a new clone,
 * and the callback receives it. Tests that go through the loader call Settle before they look at
 * the result, while those that build template pools by hand work on the spawn pool directly. Time
 * passes only in simulated frames, and the captured log shows which misuse was reported.
 */
#include <chrono>

#include <gmock/gmock.h>

#include "app/allocation_counter.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/scene/types/type.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/prefab_pool_variants.h"
#include "resources/pools/spawn_pool_creator.h"
#include "resources/pools/spawn_pool_info.h"
#include "resources/release/release_asset_controller.h"
#include "resources/spawning/game_object_spawner.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/sound.h"
#include "support/game/resource_fixture.h"

namespace PoolSystem {
namespace {

using engine::Handle;
using engine::Shared;
using Loaders::AssetPoolLoader;
using support::RunFor;
using support::RunFrames;
using testing::ElementsAre;

constexpr double kLongFrame = 0.25;

class Pools : public support::ResourceFixture {
protected:
    Pools() { AddBundle("spark.ab", {{"spark.template", "{}"}}); }

    // The callback may run long after the call, so m_sparks is filled in order of delivery and
    // stays empty until a template has loaded.
    void SpawnSpark() {
        AssetPoolLoader::SpawnGameObject(
            {}, "Effect", "spark.ab", "", true,
            [this](const auto&, Handle<PooledAsset> spark) { m_sparks.push_back(spark); });
    }

    // P picks the kind of template pool, which decides for instance whether a parked instance is
    // made inactive. The returned Shared keeps the template pool alive even after the spawn pool
    // has dropped it.
    template <class P = PrefabPool>
    Shared<PrefabPool> AddTemplate(const std::string& key, int parked = 0) {
        const Shared<PrefabPool> pool = engine::MakeShared<P>(engine::Node::Create(key));
        pool->prefabPoolName = key;
        m_pool->SetupPrefabPool(*pool);
        // Comes after the setup, so that the pool's general settings cannot replace it, and before
        // the creation, which does the preloading.
        pool->preloadAmount = parked;
        m_pool->CreatePrefabPool(pool);
        return pool;
    }

    // Made as "EffectPool" but registered as "Effect", the name by which the loader calls find it.
    Handle<SpawnPool> m_pool = SpawnPoolsDict::Create("EffectPool");
    std::vector<Handle<PooledAsset>> m_sparks;
    support::LogCapture m_log;
};

TEST_F(Pools, LoadsOnceAndReusesTheOldestParked) {
    SpawnSpark();
    EXPECT_TRUE(m_sparks.empty());
    Settle();
    SpawnSpark();
    EXPECT_EQ(m_pool->ToString(), "spark.ab(Clone)001\nspark.ab(Clone)002");

    // The second spark is parked first and is thus the oldest parked one, which the next spawn has
    // to return. Giving the first spark back twice through its asset is harmless and logs nothing.
    m_sparks[1]->Despawn();
    m_sparks[0]->Despawn();
    m_sparks[0]->Despawn();
    EXPECT_FALSE(m_sparks[1]->GetNode().ActiveSelf());
    SpawnSpark();
    EXPECT_EQ(m_sparks[2], m_sparks[1]);
    EXPECT_EQ(m_sparks[2]->SpawnCount(), 2u);
    EXPECT_TRUE(m_sparks[2]->GetNode().ActiveSelf());

    engine::DestroyNow(m_sparks[2]->GetNode());
    // The destroyed spark was the one in use and the other is parked, so none is left in use.
    EXPECT_EQ(m_pool->Count(), 0);
    EXPECT_THAT(m_log.Errors(), ElementsAre());
    // Unlike the repeated call on the asset, returning a parked node through the pool itself is
    // reported.
    m_pool->Despawn(m_sparks[0]->GetNode());
    EXPECT_EQ(m_log.Count("has already been despawned"), 1);
}

TEST_F(Pools, TwoSpawnsBeforeTheTemplateArrivesShareOneTemplatePool) {
    using support::Arrival;
    const struct {
        Arrival arrival;
        bool inside_the_call;
    } cases[] = {
        {Arrival::Warm, true}, {Arrival::Cold, false}, {Arrival::Late, false}, {Arrival::Never, false}};
    for (const auto& [arrival, inside_the_call] : cases) {
        // Each case has a bundle of its own, so that a template loaded for one cannot serve the
        // next.
        const std::string bundle = "orb" + std::to_string(static_cast<int>(arrival)) + ".ab";
        AddBundle(bundle, {{"orb.template", "{}"}}, arrival);
        std::vector<std::string> heard;
        for (int spawn = 0; spawn < 2; ++spawn) {
            AssetPoolLoader::SpawnGameObject(
                {spawn}, "Effect", bundle, "", true,
                [&](const engine::Values& args, Handle<PooledAsset> orb) {
                    // The argument shows whose request is answered: 0 and 1 must come back in the
                    // order of asking.
                    heard.push_back(engine::Format("{0}:{1}", args.at(0).As<int>(), orb->GetNode().Name()));
                },
                {}, Loaders::eABLoadPriority::eMid, [&] { heard.emplace_back("failed"); });
        }
        // A warm template serves both requests before the calls return; in the other cases nobody
        // has been answered yet, not even with a failure.
        EXPECT_EQ(heard.size(), inside_the_call ? 2u : 0u) << bundle;
        if (arrival == Arrival::Late) {
            Deliver(bundle);
        }
        Settle();
        if (arrival == Arrival::Never) {
            // Both requests hear of the failure, and no empty template pool is left behind.
            EXPECT_THAT(heard, ElementsAre("failed", "failed"));
            EXPECT_FALSE(m_pool->GetPrefabPool(bundle));
            continue;
        }
        const std::string copy = bundle + "(Clone)";
        EXPECT_THAT(heard, ElementsAre("0:" + copy + "001", "1:" + copy + "002")) << bundle;
        EXPECT_EQ(m_pool->GetPrefabPool(bundle)->totalCount(), 2) << bundle;
    }
    // Warm, Cold and Late leave one template pool each, and Never leaves none.
    EXPECT_EQ(m_pool->PrefabPools().size(), 3u);
}

TEST_F(Pools, ATemplateForAPoolThatNoOneMadeIsNamedInAWarningAndSpawnsNothing) {
    bool failed = false;
    AssetPoolLoader::SpawnGameObject(
        {}, "#Attachments", "spark.ab", "", true,
        [this](const auto&, Handle<PooledAsset> spark) { m_sparks.push_back(spark); }, {},
        Loaders::eABLoadPriority::eMid, [&] { failed = true; });
    Settle();
    // The request ends in the failure callback alone, so a caller is not left waiting for an
    // instance.
    EXPECT_TRUE(m_sparks.empty());
    EXPECT_TRUE(failed);
    EXPECT_THAT(m_log.Warnings(), ElementsAre("there is no spawn pool #Attachments to spawn spark.ab in"));
}

TEST_F(Pools, APoolWhoseUsersMakeItsClassesServesOnlyOnceTheyHave) {
    // Type 2 for both leaves the two creators unset, to be filled in by code. The spawns below get
    // one step further each time: no template pool, then no pooled asset, then success.
    const auto by_code = support::Instantiate(
        R"({"name": "CodePool", "components": [{"type": "SpawnPool", "prefabPoolType": 2, "pooledAssetType": 2}]})");
    const Handle<SpawnPool> pool = by_code->GetComponent<SpawnPool>();
    EXPECT_FALSE(pool->prefabPoolCreator);
    int spawned = 0;
    const auto spawn = [&] {
        AssetPoolLoader::SpawnGameObject({}, "Code", "spark.ab", "", true,
                                         [&](const auto&, Handle<PooledAsset>) { ++spawned; });
        Settle();
    };
    spawn();
    EXPECT_EQ(m_log.Count("make its template pools themselves"), 1);
    pool->prefabPoolCreator = SpawnPoolCreator::GetPrefabPoolCreator(PrefabPoolType::NoneOperation);
    spawn();
    EXPECT_EQ(m_log.Count("make its pooled assets themselves"), 1);
    // The attempt that lacked a pooled asset must not leave its instance in use.
    EXPECT_EQ(pool->Count(), 0);
    pool->pooledAssetCreator = SpawnPoolCreator::GetPooledAssetCreator(PooledAssetType::Effect);
    spawn();
    EXPECT_EQ(spawned, 1);
    EXPECT_TRUE(pool->Spawned().front()->GetComponent<EffectPooledAsset>());
}

TEST_F(Pools, KeysJoinTheNamesAndMarksOutliveTheirTemplatePools) {
    AddBundle("ab", {{"c.template", "{}"}});
    // "a" with "bc" and "ab" with "c" both give the key "abc". The result is false because no
    // template pool has that key yet, but the mark is still kept for later.
    EXPECT_FALSE(AssetPoolLoader::SetCache("Effect", "a", "bc", true));
    AssetPoolLoader::SpawnGameObject({}, "Effect", "ab", "c", true,
                                     [](const auto&, Handle<PooledAsset> asset) { asset->Despawn(); });
    Settle();
    const Shared<PrefabPool> pool = AssetPoolLoader::GetPrefabPoolByName("Effect", "abc");
    ASSERT_TRUE(pool);
    // Preloading a template that is already there makes no second instance. It only sets the
    // marks: one instance is kept and the empty pool does not remove itself.
    AssetPoolLoader::Preload("Effect", "ab", "c");
    EXPECT_EQ(pool->totalCount(), 1) << "a template that is there is only marked";
    EXPECT_EQ(pool->cullAbove, 1);
    EXPECT_FALSE(pool->cullSelfWhenEmpty);
    EXPECT_FALSE(AssetPoolLoader::GetPrefabPoolByName("Elsewhere", "abc"));

    m_pool->prefabPoolConfig.cullDelay = 1;
    // Hands the shortened delay to the existing template pool, so that its trimming takes seconds
    // instead of half a minute.
    m_pool->SetupPrefabPool(*pool);
    AssetPoolLoader::MarkCache(*pool);
    // True this time, since the template pool exists. Unmarking puts cullAbove back to 0 and lets
    // the pool remove itself when empty.
    EXPECT_TRUE(AssetPoolLoader::SetCache("Effect", "a", "bc", false));
    EXPECT_EQ(pool->cullAbove, 0);
    EXPECT_TRUE(pool->cullSelfWhenEmpty);
    EXPECT_TRUE(pool->cullingActive()) << "unmarking restarts the trimming";
    // At a delay of 1 s this leaves room for one pass that takes the instance and another that
    // removes the empty pool.
    RunFor(3);
    EXPECT_TRUE(pool->cleanuped());
    EXPECT_FALSE(AssetPoolLoader::GetPrefabPoolByName("Effect", "abc"));
    EXPECT_THAT(AssetPoolLoader::s_Cache().at("Effect"), testing::Not(testing::Contains("abc")))
        << "marks that other templates left stay theirs";
}

TEST_F(Pools, AnUnusedTemplateGoesWithItsBundleUnlessKeptCached) {
    AssetPoolLoader::Preload("Effect", "spark.ab", "");
    // Far longer than a trimming delay, so an instance that is still parked afterwards was spared
    // by its mark.
    RunFor(100, kLongFrame);
    const std::vector<Instance> parked = m_pool->GetPrefabPool("spark.ab")->despawned();
    ASSERT_EQ(parked.size(), 1u);
    // Even a clear of everything has to spare the marked instance, as the check after 30 s
    // confirms.
    PoolKeeper::ClearDespawned(-1);

    AssetPoolLoader::ClearAllCache();
    // Counted from the unmarking, the instance goes between 30 and 31 s, and the empty template
    // pool with its bundle between 60 and 62 s.
    RunFor(30, kLongFrame);
    EXPECT_TRUE(parked[0]);
    RunFor(1, kLongFrame);
    EXPECT_FALSE(parked[0]);
    RunFor(29, kLongFrame);
    EXPECT_TRUE(IsOpen("spark.ab"));
    RunFor(2, kLongFrame);
    EXPECT_FALSE(m_pool->GetPrefabPool("spark.ab"));
    EXPECT_FALSE(IsOpen("spark.ab"));
}

TEST_F(Pools, NewInstancesStartAtTheGroupAndReusedOnesWhereAsked) {
    // Moved away from the origin so that the two kinds of spawn can be told apart: a new clone
    // lands at x = 5, a reused one at the default position 0.
    m_pool->group()->GetTransform().SetPosition({5, 0, 0});
    const auto pool = AddTemplate("a");
    const Instance first = m_pool->Spawn(pool->prefab());
    EXPECT_EQ(first->GetTransform().Position(), engine::Vector3(5, 0, 0));
    const Instance second = m_pool->Spawn(pool->prefab());
    m_pool->Despawn(second);
    EXPECT_EQ(m_pool->Spawn(pool->prefab()), second);
    EXPECT_EQ(second->GetTransform().Position(), engine::Vector3(0));

    m_pool->Despawn(second);
    // Only the second is parked, so it alone is destroyed. The next spawn makes a new instance,
    // and with the first given back there is one in use and one parked.
    m_pool->ClearDespawned(-1);
    m_pool->Spawn(pool->prefab());
    m_pool->Despawn(first);
    RunFor(31);
    EXPECT_EQ(pool->totalCount(), 1) << "the parked one goes";
    // Time for several more passes, none of which may touch the instance in use. The trimming
    // keeps running, because the template pool is not empty.
    RunFor(90);
    EXPECT_EQ(pool->totalCount(), 1) << "those in use stay";
    EXPECT_TRUE(pool->cullingActive());
}

TEST_F(Pools, PreloadsAtOnceOrOverFramesWithinTheLimit) {
    // Skips SetupPrefabPool, so these template pools run on their own defaults and on what the
    // test sets.
    const auto make = [](const std::string& key) {
        const Shared<PrefabPool> pool = engine::MakeShared<PrefabPool>(engine::Node::Create(key));
        pool->prefabPoolName = key;
        pool->preloadAmount = 5;
        return pool;
    };
    const Shared<PrefabPool> capped = make("capped");
    capped->limitInstances = true;
    capped->limitAmount = 3;
    m_pool->CreatePrefabPool(capped);
    // The limit wins over the preload amount: 3 are made out of 5, and the log says so.
    EXPECT_EQ(capped->despawned().size(), 3u);
    EXPECT_EQ(m_log.Count("SpawnPool Effect (capped): You turned ON 'Limit Instances'"), 1);

    const Shared<PrefabPool> spread = make("spread");
    spread->preloadTime = true;
    spread->preloadFrames = 8;
    m_pool->CreatePrefabPool(spread);
    // Five instances cannot be spread over eight frames at one or more a frame, so the number of
    // frames is cut to 5.
    EXPECT_EQ(spread->preloadFrames, 5);
    EXPECT_EQ(spread->totalCount(), 0);
    RunFrames(3);
    // Neither none nor all after three frames, which shows that the work is spread and not merely
    // put off.
    EXPECT_GT(spread->totalCount(), 0);
    EXPECT_LT(spread->totalCount(), 5);
    RunFrames(5);
    EXPECT_EQ(spread->despawned().size(), 5u);
}

TEST_F(Pools, ClearsGraduallyAndThenRemovesItself) {
    // Holds a Handle and not the Shared, so that the template pool can die and the Handle turn
    // null.
    const Handle<PrefabPool> pool = AddTemplate("a", 5).get();
    m_pool->ClearDespawned(2);
    // An amount of 2 takes three inside the call, leaving 2 of 5. The rest go one a frame, and
    // after the last one the template pool goes too.
    EXPECT_EQ(pool->totalCount(), 2);
    RunFrames();
    EXPECT_EQ(pool->totalCount(), 1);
    RunFrames(3);
    EXPECT_FALSE(pool);
    EXPECT_EQ(m_pool->group()->ChildCount(), 0);
}

TEST_F(Pools, ClearsTheLeastRecentlyUsedAndForcesOnlyNamedPools) {
    const auto recent = AddTemplate("recent", 1);
    const Handle<PrefabPool> old = AddTemplate("old", 1).get();
    RunFrames();
    // "recent" was added first, so by age it would be cleared first. Using it in a later frame
    // makes "old" the least recently used.
    m_pool->Despawn(m_pool->Spawn(recent->prefab()));
    m_pool->dontGC = true;
    // An amount of 9 would clear both template pools; that "recent" survives to the check below
    // shows that dontGC shields the whole spawn pool.
    PoolKeeper::SearchOldPrefabPoolAndClear(9);
    m_pool->dontGC = false;
    PoolKeeper::SearchOldPrefabPoolAndClear(1);
    EXPECT_THAT(m_pool->PrefabPools(), ElementsAre(recent));
    RunFrames();
    EXPECT_FALSE(old) << "the sweep keeps no hold on the pools it has seen";
    {
        // The sweep comes back every few seconds in an idle game, and then makes nothing new.
        const support::AllocationCounter allocations;
        PoolKeeper::SearchOldPrefabPoolAndClear(0);
        EXPECT_EQ(allocations.Count(), 0);
    }

    AssetPoolLoader::MarkCache(*recent);
    // The list limits the clear to the spawn pools it names. "Effect" is not in it, so its
    // template pool stays.
    PoolKeeper::FroceClearDespawned(-1, true, std::vector<std::string>{"Other"});
    EXPECT_FALSE(recent->cleanuped());
    // Without a list it reaches all pools, and being forced it does not spare a template that is
    // marked as cached.
    PoolKeeper::FroceClearDespawned(-1, true);
    EXPECT_TRUE(recent->cleanuped());
}

TEST_F(Pools, AtItsLimitRefusesOrTakesTheOldest) {
    const auto pool = AddTemplate<HUDPrefabPool>("a");
    pool->limitInstances = true;
    pool->limitAmount = 2;
    const Instance first = m_pool->Spawn(pool->prefab());
    const Instance second = m_pool->Spawn(pool->prefab());
    // At the limit without limitFIFO the result is a null instance and not an exception, so
    // callers have to test it.
    EXPECT_FALSE(m_pool->Spawn(pool->prefab()));
    pool->limitFIFO = true;
    EXPECT_EQ(m_pool->Spawn(pool->prefab()), first);

    m_pool->Despawn(second, 0.5f);
    // The second is still in use, as its delay has not run out. The first was taken back and
    // handed out again, so it now stands last.
    EXPECT_THAT(m_pool->Spawned(), ElementsAre(second, first));
    RunFor(0.6);
    // This kind of template pool parks an instance by scaling it to 0 and leaves it active.
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_EQ(second->GetTransform().LocalScale(), engine::Vector3(0));
    // An instance is not a template, and spawning from one is refused.
    EXPECT_THROW(m_pool->Spawn(first), engine::Error);
    EXPECT_THROW(AddTemplate("a"), engine::KeyError);
    EXPECT_THAT(m_log.Errors(), ElementsAre(testing::MatchesRegex("a a [0-9]+ a [0-9]+")));
    // The same template under a new name is refused as well: both the name and the template have
    // to be unique within a spawn pool.
    const Shared<PrefabPool> same_template = engine::MakeShared<PrefabPool>(pool->prefab());
    same_template->prefabPoolName = "b";
    EXPECT_THROW(m_pool->CreatePrefabPool(same_template), engine::Error);
    // Neither refused creation may leave a trace in the list.
    EXPECT_THAT(m_pool->PrefabPools(), ElementsAre(pool));
}

TEST_F(Pools, ADelayedDespawnEndsOnlyTheLifeItWasAskedFor) {
    const auto pool = AddTemplate("a");
    const Instance spark = m_pool->Spawn(pool->prefab());
    m_pool->Despawn(spark, 0.0f);
    EXPECT_FALSE(m_pool->IsSpawned(spark)) << "without a delay, at once";
    EXPECT_EQ(m_pool->Spawn(pool->prefab()), spark);
    m_pool->Despawn(spark, 0.5f);
    RunFor(0.1);
    // Ends the life that the pending delay belongs to. The same instance is then spawned again,
    // and the 0.6 s carry it past the old deadline.
    m_pool->Despawn(spark);
    EXPECT_EQ(m_pool->Spawn(pool->prefab()), spark);
    RunFor(0.6);
    EXPECT_TRUE(spark->ActiveSelf());
    EXPECT_TRUE(m_pool->IsSpawned(spark));

    // A later delay still counts.
    m_pool->Despawn(spark, 0.5f);
    RunFor(0.6);
    EXPECT_FALSE(m_pool->IsSpawned(spark));

    // Taken away from its user at the limit, it begins a new life too.
    pool->limitInstances = pool->limitFIFO = true;
    // With one instance allowed, the second spawn below takes the spark from its present user. The
    // delay asked for before that must not end the new life.
    pool->limitAmount = 1;
    EXPECT_EQ(m_pool->Spawn(pool->prefab()), spark);
    m_pool->Despawn(spark, 0.5f);
    EXPECT_EQ(m_pool->Spawn(pool->prefab()), spark);
    RunFor(0.6);
    EXPECT_TRUE(m_pool->IsSpawned(spark));

    // A parked HUD element stays active, so only its life tells that it was given back.
    const auto hud = AddTemplate<HUDPrefabPool>("hud");
    const Instance text = m_pool->Spawn(hud->prefab());
    // The instance is given back by hand before its delay ends. When the delay runs out it must
    // not be returned a second time, which would log an error.
    m_pool->Despawn(text, 0.5f);
    m_pool->Despawn(text);
    RunFor(0.6);
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(Pools, ASoundEndsOnlyTheLifeItWasPlayedIn) {
    const auto pool = AddTemplate("a");
    // Added to the template before the first spawn, so that the clones have a source too.
    pool->prefab()->AddComponent<engine::AudioSource>();
    const auto source = m_pool->SpawnAudio(pool->prefab());
    ASSERT_TRUE(source);
    source->SetClip(engine::AudioClip::FromWav(engine::AsBytes(support::ToneWav(1, 0.5f))));
    source->Play();
    if (!source->IsPlaying()) {
        // Without playback the wait for the sound's end has nothing to follow, so the rest would
        // prove nothing.
        GTEST_SKIP() << "no sound plays in this process";
    }
    RunFor(0.2);
    const Instance speaker = source->GetNode();
    // Given back 0.2 s into the sound and spawned again without sound. The wait for the first
    // sound must not end this second life.
    m_pool->Despawn(speaker);
    EXPECT_EQ(m_pool->Spawn(pool->prefab()), speaker);
    RunFor(1.2);
    EXPECT_TRUE(m_pool->IsSpawned(speaker));

    m_pool->Despawn(speaker);
    // The reused speaker still has its clip, and the test does not call Play here. Once the sound
    // is over the speaker has to be back in the pool.
    EXPECT_EQ(m_pool->SpawnAudio(pool->prefab()), source);
    RunFor(1.2);
    EXPECT_FALSE(m_pool->IsSpawned(speaker)) << "a sound played to its end gives the speaker back";
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(Pools, ARefusedDuplicateLeavesTheLivePoolRegistered) {
    // The duplicate is refused with one logged error and its destruction logs another. Neither may
    // remove the entry of the pool that holds the name.
    engine::DestroyNow(SpawnPoolsDict::Create("Effect")->GetNode());
    EXPECT_EQ(PoolKeeper::GetSpawnPool("Effect"), m_pool);

    SpawnSpark();
    Settle();
    engine::Destroy(m_pool->GetNode());
    Drain();
    EXPECT_FALSE(PoolKeeper::GetSpawnPool("Effect"));
    // With the spawn pool gone nothing holds the template, so its bundle is closed as well.
    EXPECT_FALSE(IsOpen("spark.ab"));
    EXPECT_THAT(m_log.Errors(), ElementsAre(testing::HasSubstr("already exists"),
                                            testing::HasSubstr("Unable to remove 'Effect'")));
}

TEST_F(Pools, TheRegistryHearsOfNewPoolsAndRefusesUnknownNames) {
    std::vector<std::string> created;
    SpawnPoolsDict& pools = PoolKeeper::Pools();
    // Registered before the pool exists, under the name the pool will have and not the name of its
    // node.
    pools.AddOnCreatedDelegate("Shadow_root", [&](SpawnPool& pool) { created.push_back(pool.poolName); });
    const auto shadow = support::Instantiate(
        R"({"name": "ShadowPool", "components": [{"type": "SpawnPool", "inActiveRoot": true}]})");
    EXPECT_THAT(created, ElementsAre("Shadow_root"));
    const Handle<SpawnPool> shadow_pool = PoolKeeper::GetSpawnPool("Shadow_root");
    ASSERT_TRUE(shadow_pool);
    EXPECT_EQ(shadow_pool->group()->Name(), "ShadowPool(Clone)_root");
    // The group is a node of its own that starts inactive, so instances below it are not active in
    // the scene.
    EXPECT_FALSE(shadow_pool->group()->ActiveSelf());
    EXPECT_EQ(pools.ToString(), "[Effect, Shadow_root]");

    // An unknown pool is only logged and answered with false, while removing a delegate from an
    // unknown name throws.
    EXPECT_FALSE(pools.Destroy("Nowhere"));
    EXPECT_THROW(pools.RemoveOnCreatedDelegate("Nowhere", {}), engine::KeyError);
    // The registry is empty at once, but the nodes live until the frame has run; only then are the
    // handles null.
    pools.DestroyAll();
    EXPECT_EQ(pools.Count(), 0);
    RunFrames();
    EXPECT_FALSE(shadow);
    EXPECT_FALSE(m_pool);
    EXPECT_THAT(m_log.Errors(), ElementsAre(testing::HasSubstr("Unable to destroy 'Nowhere'")));
}

/// Hears of the lives of the instance beside it.
class LifeLog : public engine::Component, public IPooledAssetHandler {
public:
    // One letter for each call keeps their order as well as their number.
    void OnCreate() override { lives += "c"; }
    void OnRespawn() override { lives += "r"; }
    void OnDespawn() override { lives += "d"; }

    std::string lives;
};
// Lets the bundle's JSON name the component by its type.
REGISTER_CLASS(LifeLog, engine::Component);

TEST_F(Pools, AHandlerHearsEveryLifeAndQuittingKeepsInstancesOut) {
    AddBundle("logged.ab", {{"logged.template", R"({"components": [{"type": "LifeLog"}]})"}});
    const auto spawn = [&] {
        AssetPoolLoader::SpawnGameObject(
            {}, "Effect", "logged.ab", "", true,
            [this](const auto&, Handle<PooledAsset> asset) { m_sparks.push_back(asset); });
        Settle();
        return m_sparks.back();
    };
    const Handle<PooledAsset> first = spawn();
    first->Despawn();
    EXPECT_EQ(spawn(), first);
    const Handle<LifeLog> log = first->GetComponent<LifeLog>();
    // The first life begins with a create and no respawn. Giving it back adds the d, and the
    // second spawn of the same instance adds the r.
    EXPECT_EQ(log->lives, "cdr");

    // While this is set, giving an instance back still tells the handlers, but the instance is not
    // parked and stays in use.
    PooledAssetBase::IsApplicationQuited = true;
    first->Despawn();
    EXPECT_EQ(log->lives, "cdrd");
    EXPECT_TRUE(first->IsSpawned());
    EXPECT_TRUE(m_pool->IsSpawned(first->GetNode()));
    engine::DestroyNow(first->GetNode());
    EXPECT_EQ(m_pool->Count(), 1) << "nobody tells the pool any more";
    // The flag is static, so left on it would change how the tests that follow give instances
    // back.
    PooledAssetBase::IsApplicationQuited = false;
}

TEST_F(Pools, AHUDElementHidesByItsScale) {
    // The scale is 0 after a despawn either way; the kind of template pool decides whether the
    // node stays active too.
    for (const bool stays_active : {false, true}) {
        const Shared<PrefabPool> pool =
            stays_active ? AddTemplate<NOOPPrefabPool>("noop") : AddTemplate("plain");
        const Instance instance = m_pool->Spawn(pool->prefab());
        const Handle<HUDPooledAsset> element = PooledAsset::Create<HUDPooledAsset>(*m_pool, *instance);
        element->Despawn();
        EXPECT_EQ(instance->GetTransform().LocalScale(), engine::Vector3(0));
        EXPECT_EQ(instance->ActiveSelf(), stays_active);
        EXPECT_EQ(m_pool->Spawn(pool->prefab()), instance);
        // Create on an instance that already has the element counts a new life on it, as the old
        // handle's count of 2 shows, and brings the scale back to 1.
        PooledAsset::Create<HUDPooledAsset>(*m_pool, *instance);
        EXPECT_EQ(instance->GetTransform().LocalScale(), engine::Vector3(1));
        EXPECT_EQ(element->SpawnCount(), 2u);
    }
}

TEST_F(Pools, ThePoolsExtraWaitComesBeforeEveryCullPassAndStartsIdleCulls) {
    // The extra 10 s add to the delay of 30 s: nothing has gone after 35 s, and the instance is
    // gone by 41 s.
    m_pool->SetCullDelayTimeForPrefabPool(10);
    const auto waiting = AddTemplate("a", 1);
    RunFor(35, kLongFrame);
    EXPECT_EQ(waiting->totalCount(), 1);
    RunFor(6, kLongFrame);
    EXPECT_EQ(waiting->totalCount(), 0);

    const Shared<PrefabPool> idle = engine::MakeShared<PrefabPool>(engine::Node::Create("b"));
    idle->prefabPoolName = "b";
    m_pool->SetupPrefabPool(*idle);
    // Off during the creation, so that no trimming starts. Switching it on afterwards starts
    // nothing by itself; setting the pool's wait does.
    idle->cullDespawned = false;
    idle->preloadAmount = 1;
    m_pool->CreatePrefabPool(idle);
    idle->cullDespawned = true;
    EXPECT_FALSE(idle->cullingActive());
    m_pool->SetCullDelayTimeForPrefabPool(0);
    EXPECT_TRUE(idle->cullingActive());
}

TEST_F(Pools, ThePoolsOwnHooksMakeAndDestroyItsInstances) {
    std::vector<std::string> made;
    std::vector<std::string> destroyed;
    m_pool->instantiateDelegates = [&](engine::Node& prefab, engine::Vector3 position,
                                       engine::Quaternion rotation) {
        // Receives the template, hence the name "a" both times. The numbered names are given after
        // the hook has returned its clone.
        made.push_back(prefab.Name());
        return engine::Clone(prefab, position, rotation);
    };
    m_pool->destroyDelegates = [&](engine::Node& instance) {
        destroyed.push_back(instance.Name());
        // The hook replaces the pool's own destruction, so it has to destroy the node itself.
        engine::Destroy(instance);
    };
    const auto pool = AddTemplate("a", 2);
    EXPECT_THAT(made, ElementsAre("a", "a"));
    m_pool->ClearDespawned(-1);
    EXPECT_THAT(destroyed, ElementsAre("a(Clone)001", "a(Clone)002"));
    EXPECT_TRUE(pool->cleanuped());
}

TEST_F(Pools, AnInstanceDestroyedElsewhereIsForgottenInUseAndNoticedWhenParked) {
    const auto pool = AddTemplate("a");
    const Instance in_use = m_pool->Spawn(pool->prefab());
    const Instance parked = m_pool->Spawn(pool->prefab());
    for (const Instance& instance : {in_use, parked}) {
        // The component on the instance is what tells the pool when an instance in use is
        // destroyed from outside.
        PooledAsset::Create<PooledAsset>(*m_pool, *instance);
    }
    parked->GetComponent<PooledAsset>()->Despawn();

    engine::DestroyNow(in_use);
    EXPECT_THAT(m_pool->Spawned(), ElementsAre());
    EXPECT_EQ(pool->totalCount(), 1);
    engine::DestroyNow(parked);
    EXPECT_EQ(pool->totalCount(), 1) << "left for the pool to notice";
    // The spawn comes upon the dead parked instance and throws. It also drops it from the count,
    // so the pool does not trip over it again.
    EXPECT_THROW(m_pool->Spawn(pool->prefab()), engine::NullError);
    EXPECT_EQ(pool->totalCount(), 0);

    // A node that the pool never made is logged and otherwise ignored.
    m_pool->Despawn(engine::Node::Create("stray"));
    EXPECT_THAT(m_log.Errors(), ElementsAre("SpawnPool Effect: stray not found in SpawnPool"));
}

TEST_F(Pools, AnAwakePoolKeepsItsGroupAcrossScenesWhateverTheFlag) {
    ASSERT_NE(&m_pool->group()->GetScene(), &engine::Scene::Persistent());
    // Stores the flag as false, yet the group ends up in the persistent scene: on a pool that is
    // awake the call moves it either way.
    m_pool->SetDontDestroyOnLoad(false);
    EXPECT_FALSE(m_pool->dontDestroyOnLoad());
    EXPECT_EQ(&m_pool->group()->GetScene(), &engine::Scene::Persistent());
    engine::DestroyNow(m_pool->GetNode());
}

TEST_F(Pools, TheInspectorListsEachTemplateWithItsInstances) {
    const auto a = AddTemplate("a", 1);
    const auto b = AddTemplate("b", 1);
    const Instance spawned = m_pool->Spawn(a->prefab());
    const Handle<SpawnPoolInfo> info = m_pool->GetNode().AddComponent<SpawnPoolInfo>();
    // Two instances exist, one in use and one parked, and the count gives 1.
    EXPECT_EQ(SpawnPoolInfo::EditorGetStats(*info).Created, 1);
    EXPECT_EQ(SpawnPoolInfo::EditorGetPrefab(*info), "a\nb");
    // A template without instances in the list still has its heading, as "b:" shows here and "a:"
    // below.
    EXPECT_EQ(SpawnPoolInfo::EditorGetActive(*info), "a:\n  a(Clone)001\nb:");
    EXPECT_EQ(SpawnPoolInfo::EditorGetInActive(*info), "a:\nb:\n  b(Clone)001");
    EXPECT_EQ(m_pool->GetPrefab(spawned), a->prefab());
    EXPECT_EQ(m_pool->GetPrefab(b->despawned().front()), b->prefab());
    // The lookup knows instances, both used and parked, but gives null for the template itself.
    EXPECT_FALSE(m_pool->GetPrefab(a->prefab()));
}

TEST_F(Pools, AClearStopsAtWhatIsInUseAndSparesWhatIsKeptCached) {
    const auto pool = AddTemplate("a", 5);
    const Instance first = m_pool->Spawn(pool->prefab());
    const Instance second = m_pool->Spawn(pool->prefab());
    // Three of the five are parked and go at once. The two in use stay, so the template pool is
    // not empty and must not be removed.
    m_pool->ClearDespawned(-1);
    EXPECT_EQ(pool->totalCount(), 2);
    EXPECT_FALSE(pool->cleanuped());

    RunFor(2);
    const float before = pool->lastSpawnTime();
    AssetPoolLoader::MarkCache(*pool);
    m_pool->Despawn(first);
    m_pool->ClearDespawned(-1);
    EXPECT_EQ(pool->totalCount(), 2);
    // No spawn lies between the two readings, so giving back or clearing also counts as use.
    EXPECT_GT(pool->lastSpawnTime(), before);

    m_pool->FroceClearDespawned(-1, true);
    // The forced clear takes the parked instance in spite of the mark and leaves the one in use.
    EXPECT_EQ(pool->totalCount(), 1);
    m_pool->Despawn(second);
    EXPECT_TRUE(pool->cullingActive());
    // The mark no longer holds the last instance: one pass of 30 s takes it, and the next pass
    // removes the empty template pool.
    RunFor(30.5, kLongFrame);
    EXPECT_EQ(pool->totalCount(), 0);
    EXPECT_FALSE(pool->cleanuped());
    RunFor(30.5, kLongFrame);
    EXPECT_TRUE(pool->cleanuped());
}

TEST_F(Pools, AnInstanceThatNobodyWaitsForGoesBack) {
    AddBundle("far.ab", {{"far.template", "{}"}}, support::Arrival::Late);
    std::vector<bool> notices;
    {
        // The inner scope destroys the spawner while its bundle is still on the way. Its callback
        // must then not run, and the instance made for it is parked for others.
        Loaders::GameObjectSpawner spawner;
        spawner.m_poolname = "Effect";
        spawner.SetCallback([](auto&&...) { ADD_FAILURE(); });
        spawner.SetNeedDownloadCallback([&](bool downloading) { notices.push_back(downloading); });
        spawner.SpawnGameObject("far.ab", "", {}, true, Loaders::eABLoadPriority::eMid);
    }
    Deliver("far.ab");
    // Only the start of the download was reported; the spawner was gone before its end.
    EXPECT_THAT(notices, ElementsAre(true));
    EXPECT_EQ(m_pool->GetPrefabPool("far.ab")->despawned().size(), 1u);

    notices.clear();
    std::vector<std::string> delivered;
    Loaders::GameObjectSpawner spawner;
    spawner.m_poolname = "Effect";
    spawner.SetCallback([&](const auto&, Instance instance) { delivered.push_back(instance->Name()); });
    spawner.SetNeedDownloadCallback([&](bool downloading) { notices.push_back(downloading); });
    // Finds the instance that the first spawner left behind, hence the number 001.
    spawner.SpawnGameObject("far.ab", "", {}, true, Loaders::eABLoadPriority::eMid);
    EXPECT_THAT(notices, ElementsAre(false)) << "served inside the call, with no download";
    EXPECT_THAT(delivered, ElementsAre("far.ab(Clone)001"));
}

TEST_F(Pools, SpawningAmongManyIsAsQuickAsAmongFew) {
    const Instance prefab = AddTemplate("a")->prefab();
    const auto best_time_among = [&](int live_count) {
        // Tops the pool up to the wanted number, so the later calls for 10'000 find it full and go
        // straight to measuring.
        while (m_pool->Count() < live_count) {
            m_pool->Spawn(prefab);
        }
        const Instance middle = m_pool->Spawned()[live_count / 2];
        auto best = std::chrono::steady_clock::duration::max();
        for (int round = 0; round < 200; ++round) {
            const auto start = std::chrono::steady_clock::now();
            for (int pair = 0; pair < 10; ++pair) {
                // The instance given back is the only one parked, so the spawn returns it. The
                // number in use holds, and no cloning is timed.
                m_pool->Despawn(middle, m_pool->group());
                m_pool->Spawn(prefab);
            }
            // The best of 200 rounds drops those that the system interrupted.
            best = std::min(best, std::chrono::steady_clock::now() - start);
        }
        return best.count();
    };
    const auto among_few = best_time_among(100);
    // A busy machine may spoil a whole measurement; a walk over the instances would spoil them all.
    EXPECT_LT(std::min({best_time_among(10'000), best_time_among(10'000), best_time_among(10'000)}),
              2 * among_few);
}

TEST_F(Pools, ScriptsGetTheirOwnArgumentsBack) {
    support::LuaSandbox lua;
    // The table holds a function, so it could not survive a conversion to plain values; comparing
    // with `mine` asks for the very same table. The second request passes nil and has to get nil
    // back.
    lua.RunLua(R"(
        local mine = {door = print}
        AssetLoader.LoadAssetAsGameObject(mine, "spark.ab", nil, true, 0, function(args, template, handle)
            loaded = args == mine and template.name == handle.name
        end, nil, 4)
        AssetPoolLoader.Preload("Effect", "spark.ab", nil)
        AssetPoolLoader.SpawnGameObject(nil, "Effect", "spark.ab", nil, true, function(args, asset)
            spawned = args == nil
            AssetPoolLoader.PreloadCallback(nil, asset)
        end, nil, 4))");
    Settle();
    EXPECT_TRUE(lua.Eval<bool>("loaded and spawned and AssetPoolLoader.s_Cache.Effect['spark.ab']"));
    // PreloadCallback gives the spawned asset back and marks its template, so none is left in use.
    EXPECT_EQ(m_pool->Count(), 0);
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(Pools, ScriptsFindPoolsAndTemplatePools) {
    AddTemplate("a");
    support::LuaSandbox lua;
    lua.RunLua(R"(
        local pool = AssetPoolLoader.GetSpawnPool("Effect")
        local template = AssetPoolLoader.GetPrefabPoolByName("Effect", "a")
        found = pool ~= nil and template ~= nil and AssetPoolLoader.GetPrefabPoolByName("Effect", "b") == nil
        described = pool.poolName .. ":" .. template.prefabPoolName .. ":" .. template.totalCount)");
    // A missing template pool reaches the script as nil and raises no error.
    EXPECT_TRUE(lua.Eval<bool>("found"));
    EXPECT_EQ(lua.Eval<std::string>("described"), "Effect:a:0");
}

TEST_F(Pools, ScriptsKeepTemplatesCachedAndLetThemGo) {
    const Shared<PrefabPool> template_pool = AddTemplate("a");
    // Neither 0 nor 1, so that the 1 set by marking shows as a change.
    template_pool->cullAbove = 9;
    support::LuaSandbox lua;
    lua.SetGlobal("template", template_pool);
    // Each row has a script, an expression and its expected text. The rows share one state and
    // build on each other: the second reads the mark that the first has left, though no template
    // pool for it exists.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"created = AssetPoolLoader.SetCache('Effect', 'spark.ab', nil, true)", "created", "false"},
        {"", "AssetPoolLoader.s_Cache.Effect['spark.ab']", "true"},
        {"AssetPoolLoader.ClearCache('Effect')", "AssetPoolLoader.s_Cache.Effect", "nil"},
        {"AssetPoolLoader.SetCache('Effect', 'spark.ab', nil, true)  AssetPoolLoader.ClearAllCache()",
         "next(AssetPoolLoader.s_Cache)", "nil"},
        {"AssetPoolLoader.MarkCache(template)", "template.cullAbove .. tostring(template.cullSelfWhenEmpty)",
         "1false"},
        {"AssetPoolLoader.UnMarkCache(AssetPoolLoader.GetSpawnPool('Effect'), template)",
         "template.cullAbove == 1", "false"},
        {"AssetPoolLoader.PoolCullDelay = 7  AssetPoolLoader.PoolAssetCleanup()", "AssetLoader.PoolCullDelay",
         "7"},
    };
    lua.ExpectTexts(cases);
    // The script set the C++ variable itself and not a copy in Lua.
    EXPECT_EQ(AssetPoolLoader::PoolCullDelay, 7);
}

TEST_F(Pools, ReleasesComeWhenIdleButNotTooOften) {
    support::Instantiate(R"({"components": [{"type": "ReleaseManagerFace"}]})");
    const auto pool = AddTemplate("a");
    RunFor(10, kLongFrame);
    const auto controller = Loaders::ReleaseAssetController::Instance();
    // No release has come in these 10 s, so this is still the time at which the controller
    // started.
    const float woke = controller->lastReleaseTime();

    // Comes 10 s after the start, too soon for a release, but it counts as activity. The idle
    // release therefore falls at about 10 + 60 s, not at 60 s.
    GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::EVT_UI_WINDOW_DESTROY);
    RunFor(59, kLongFrame);
    EXPECT_EQ(controller->lastReleaseTime(), woke) << "refused, and the idle time started over";
    RunFor(2, kLongFrame);
    EXPECT_NEAR(controller->lastReleaseTime() - woke, 70.25, 0.3);
    EXPECT_FALSE(pool->cleanuped()) << "the idle release restarts the pools' period";
}

}  // namespace
}  // namespace PoolSystem
