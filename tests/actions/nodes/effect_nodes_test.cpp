/*
 * Plays and stops effects and sounds through action trees and checks the outcome in the scene, the
 * effect manager or the audio output. The helpers write a node's JSON and Run starts it on a
 * creature. An effect node leaves its handle in a shared variable of the runner, a shared sound in
 * the static sGameSharedHandleId, and the tests follow that handle to what is playing. A stop node
 * puts the handle back to 0. Because the sound handle is static, tests with several cases reset it
 * between them.
 */
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/nodes/effects/effect_actions.h"
#include "effects/game_effect_mgr.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "node_fixture.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "sound/sound_data_model.h"
#include "sound/sound_group.h"
#include "sound/sound_manager.h"
#include "support/engine/frames.h"
#include "support/engine/sound.h"
#include "support/engine/vectors.h"
#include "support/game/table_builder.h"

namespace ActionSystem::testing {
namespace {

using ConfigData::eEntityType;
using GameEffects::EffectObjectBase;
using GameEffects::GameEffectMgr;

// Key of the shared variable that receives the effect's handle; 0 there means no effect. The stop
// node's JSON below spells the number 20 out, so the two have to change together.
constexpr int kHandleKey = 20;
// A second key lets two plays in one tree report separately, so that their handles can be
// compared.
constexpr int kSecondHandleKey = 9;
constexpr int kObjectKey = 163;

/// A play node of that kind: slot 0 the handle under `handle_key`, slot 1 the effect id, slot 2 the mark.
std::string PlayEffect(std::string_view kind, const std::vector<std::string>& data,
                       int handle_key = kHandleKey, int effect = 5, std::string_view mark = "hit",
                       std::string_view extra_slot = {}) {
    // A number binds the slot to the shared variable of that key, while "local" gives it a value
    // from the locals, matched by slot index. With the defaults the slots are 20, local, local,
    // and the locals put 5 in slot 1 and "hit" in slot 2.
    std::string slots = R"("slots": [)" + std::to_string(handle_key) + R"(, "local", "local")";
    // The extra slot is inserted as raw JSON at index 3, so a bare number such as 163 becomes a
    // key, and a text would need its own quotes.
    if (!extra_slot.empty()) {
        slots += ", " + std::string(extra_slot);
    }
    return Leaf(kind, Data(data),
                slots + R"(], "locals": [{"slot": 1, "int": )" + std::to_string(effect) +
                    R"(}, {"slot": 2, "string": ")" + std::string(mark) + R"("}])");
}

/// The base items: position, hard point, removal delay, removal at completion, level of detail, accessor,
/// ballistics and path; then the kind's own bools.
std::vector<std::string> Items(engine::Vector3 position, std::string_view point, float delay,
                               bool at_completion, int accessor, const std::vector<bool>& own = {}) {
    // The node reads its items by position, so the kind's own bools start at index 8, after these
    // eight.
    std::vector<std::string> items = {Vector3(position.x, position.y, position.z),
                                      Text(point),
                                      Float(delay),
                                      Bool(at_completion),
                                      Int(0),
                                      Int(accessor),
                                      Text(""),
                                      Int(0)};
    // The list may stop early: PlayEffectOnSelfActor is given one bool in some tests and three in
    // another.
    for (const bool flag : own) {
        items.push_back(Bool(flag));
    }
    return items;
}

class EffectNodes : public NodeFixture {
protected:
    // Runs after the base fixture is built and before the test body, so the effect manager is
    // there for the first play.
    EffectNodes() { StartEffects(); }

    static engine::Handle<EffectObjectBase> Live(int handle) {
        // The manager fills this handle by reference. For an effect that is gone it stays empty,
        // so callers can test the result as a bool.
        engine::Handle<EffectObjectBase> effect;
        GameEffectMgr::Instance()->FindEffect(handle, effect);
        return effect;
    }
    static int Handle(const engine::Handle<ActionManager>& manager, int key = kHandleKey) {
        return manager->CurrentActionRunner()->GetSharedVariable<std::int32_t>(key);
    }
};

TEST_F(EffectNodes, APositionOnlyEffectTurnsItsOffsetWithTheCreature) {
    const auto creature = Spawn(ConfigData::eEntityType::TYPE_MONSTER, {3, 0, 4});
    // A yaw of 90 turns the offset (0, 0, 1) into (1, 0, 0), which takes the effect from (3, 0, 4)
    // to (4, 0, 4). Without the turn it would land at (3, 0, 5).
    creature->ThisTransform().SetEulerAngles({0, 90, 0});
    const auto manager = Run(creature, "placed",
                             PlayEffect("PlayEffectOnSelfActor", Items({0, 0, 1}, "", 0, false, 0, {true})));
    support::RunFrames(1);
    const auto effect = Live(Handle(manager));
    ASSERT_TRUE(effect);
    support::ExpectNear(effect->GetTransform().Position(), {4, 0, 4});
    EXPECT_EQ(effect->GetTransform().Parent().Get(), &GameEffectMgr::Root()) << "placed once, not carried";
}

TEST_F(EffectNodes, AFollowingEffectRidesOnTheCreatureUntilTheRunLetsGo) {
    const auto creature = Spawn(ConfigData::eEntityType::TYPE_MONSTER, {1, 0, 0});
    // The Idle child keeps the Sequence running after the play node, and the effect is carried for
    // as long as the run lasts. The offset of 5 on y does not show in the followed position, whose
    // y stays 0.
    const auto manager = Run(
        creature, "follow",
        support::ActionNode(
            "Sequence",
            R"("children": [)" +
                PlayEffect("PlayEffectOnSelfActor", Items({0, 5, 0}, "", 0, false, 0, {false, true, true})) +
                R"(, {"kind": "Idle"}])"));
    support::RunFrames(1);
    const auto effect = Live(Handle(manager));
    ASSERT_TRUE(effect);
    creature->ThisTransform().SetPosition({2, 0, 3});
    support::RunFrames(1);
    support::ExpectNear(effect->GetTransform().Position(), {2, 0, 3});
    // Disabling ends the following but not the effect: it remains at (2, 0, 3) while the creature
    // moves on.
    manager->DisableAction();
    creature->ThisTransform().SetPosition({7, 0, 7});
    support::RunFrames(1);
    support::ExpectNear(effect->GetTransform().Position(), {2, 0, 3});
}

TEST_F(EffectNodes, ARemovalDelayIsWaitedInFullInEveryRun) {
    const auto creature = Spawn();
    const auto manager =
        Run(creature, "delayed", PlayEffect("PlayEffectOnSelfActor", Items({}, "", 1, false, 0, {false})));
    // Run has already started the first pass, so just the second needs EnableAction. The count of
    // 5 in both shows that the elapsed delay starts again from zero; a leftover would shorten the
    // second pass.
    for (int run = 0; run < 2; ++run) {
        if (run == 1) {
            manager->EnableAction();
        }
        EXPECT_EQ(FramesToFinish(manager), 5) << "run " << run;
        support::RunFor(1);
        EXPECT_FALSE(Live(Handle(manager))) << "asleep after the delay, run " << run;
    }
    EXPECT_EQ(creature->GetTransform().ChildCount(), 0) << "no effect is left on the creature";
}

TEST_F(EffectNodes, AMarkedEffectIsFoundByItsMarkAndTimedByTheManagerInEveryRun) {
    const auto creature = Spawn();
    // With accessor 1 the effect is kept under its mark, and with accessor 2 the second node finds
    // it there and reports the same handle. The delay of 1 is the one that takes the unmarked play
    // 5 frames; here the tree is done after 2, because the manager does the waiting.
    const auto manager = Run(
        creature, "marked",
        support::ActionNode(
            "Sequence",
            R"("children": [)" + PlayEffect("PlayEffectOnSelfActor", Items({}, "", 1, true, 1, {false})) +
                ", " +
                PlayEffect("PlayEffectOnSelfActor", Items({}, "", 0, false, 2, {false}), kSecondHandleKey) +
                "]"));
    for (int run = 0; run < 2; ++run) {
        if (run == 1) {
            manager->EnableAction();
        }
        EXPECT_EQ(FramesToFinish(manager), 2) << "the marked play does not wait for its delay";
        const int handle = Handle(manager);
        const auto effect = Live(handle);
        ASSERT_TRUE(effect);
        // The id begins with the creature's own lookup id, so the same mark on two creatures does
        // not collide.
        EXPECT_EQ(effect->userID, std::to_string(creature->objectLookupID()) + "hit0");
        EXPECT_EQ(Handle(manager, kSecondHandleKey), handle) << "found by its mark";
        // Runs a little past the delay of 1, so the removal is due by the time it is checked.
        support::RunFor(1.25);
        EXPECT_FALSE(Live(handle)) << "the manager ends it after the delay, run " << run;
    }
}

TEST_F(EffectNodes, ACulledCreaturePlaysNothing) {
    const auto creature = Spawn();
    creature->SetCull(true, false, true);
    // Culling a creature without a model hides its own node, and with it its action manager: the tree runs
    // on a runner of its own.
    AddRoots({{"culled", PlayEffect("PlayEffectOnSelfActor", Items({}, "", 0, false, 0, {false}))}});
    const auto runner = PoolSystem::ContainerObjectPoolManager::Alloc<ActionRunner>();
    // These steps stand in for the action manager: owner and root first, then Enable, then one
    // update by hand. The node succeeds without playing, so culling does not make a tree fail, and
    // the handle stays 0.
    runner->SetOwner(creature->ThisWeakPtr());
    runner->SetRootAction("culled");
    runner->Enable();
    EXPECT_EQ(runner->OnUpdate(), ActionStatus::Success);
    EXPECT_EQ(runner->GetSharedVariable<std::int32_t>(kHandleKey), 0);
    EXPECT_EQ(GameEffectMgr::Instance()->EffectObjectCount(), 0);
}

TEST_F(EffectNodes, AnEffectOnAnObjectGoesUnderItsChildAndKeepsItsLocalPlace) {
    const auto target = engine::Node::Create("target");
    target->GetTransform().SetPosition({10, 0, 0});
    // The inner call runs first and gives target, arm, hand: the path "arm/hand" is relative to
    // the target object.
    const auto hand = engine::Node::Create("hand", engine::Node::Create("arm", target));
    AddRoots({{"on object", PlayEffect("PlayEffectOnGameObject", Items({}, "arm/hand", 0, false, 0, {false}),
                                       kHandleKey, kEffect, "", std::to_string(kObjectKey))}});
    const auto manager = Spawn()->GetNode().GetOrAddComponent<ActionManager>();
    manager->SetRootAction("on object");
    // The object is stored before the tree is enabled, because the play node reads it in the
    // single frame that the run takes.
    manager->SetSharedVariable(kObjectKey, GameObjectRef(target));
    manager->EnableAction();
    EXPECT_EQ(FramesToFinish(manager), 1);
    const int handle = Handle(manager);
    const auto effect = Live(handle);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetTransform().Parent().Get(), &hand->GetTransform());
    // The hand stands at (10, 0, 0), so an effect left at the world origin would show -10 on x
    // here.
    support::ExpectNear(effect->GetTransform().LocalPosition(), {0, 0, 0});
}

TEST_F(EffectNodes, AStopNodeClearsItsHandleAndStopsTheEffectOnce) {
    const auto creature = Spawn();
    const std::string stop = support::ActionNode("StopEffect", R"("slots": [20])");
    const auto idle = Run(creature, "nothing to stop", stop);
    EXPECT_EQ(FramesToFinish(idle), 1) << "handle 0 is no effect";

    const auto manager =
        Run(creature, "play and stop",
            support::ActionNode("Sequence",
                                R"("children": [)" +
                                    PlayEffect("PlayEffectOnSelfActor", Items({}, "", 0, false, 0, {false})) +
                                    ", " + stop + "]"));
    // One frame runs the play node and leaves the stop node for the next, so the variable can be
    // seen before the stop resets it to 0.
    support::RunFrames(1);
    EXPECT_NE(manager->CurrentActionRunner()->SharedVariables().Find(kHandleKey), nullptr);
    EXPECT_EQ(FramesToFinish(manager), 1);
    EXPECT_EQ(Handle(manager), 0);
}

class SoundNodes : public NodeFixture {
protected:
    SoundNodes() {
        support::WriteTable("soundconfig",
                            R"([{"id": 1, "bundleName": "a.ab"}, {"id": 3, "bundleName": "c.ab"}])");
        // The tones differ in loudness, 0.1 for sound 1 and 0.3 for sound 3, so the measured level
        // tells which one is playing.
        AddBundle("a.ab", {{"a.wav", support::ToneWav(5, 0.1f)}});
        AddBundle("c.ab", {{"c.wav", support::ToneWav(5, 0.3f)}});
        const auto root = support::Instantiate(R"({"name": "SoundRoot", "children": [{"name": "BgMusic"},
            {"name": "PreloadSound"}]})");
        root->AddComponent<GameEffects::SoundManager>()->SetAssetDataSource(
            std::make_unique<GameEffects::SoundDataModel>());
    }

    /// The sound node of that kind, its slot 0 local with that int.
    static std::string Sound(std::string_view kind, int value, const std::vector<std::string>& data) {
        // For a play node the third data item makes the sound the shared one, whose handle goes to
        // sGameSharedHandleId. Slot 1 is local but gets no value here; the mask test writes its
        // own JSON to set it.
        return Leaf(
            kind, Data(data),
            R"("slots": ["local", "local"], "locals": [{"slot": 0, "int": )" + std::to_string(value) + "}]");
    }
};

TEST_F(SoundNodes, TheSharedSoundIsReplacedAndStoppedByHandle) {
    const auto creature = Spawn();
    const auto shared = [](int id) { return Sound("PlaySoundEffect", id, {Bool(true), Int(5), Bool(true)}); };
    FramesToFinish(
        Run(creature, "two",
            support::ActionNode("Sequence", R"("children": [)" + shared(1) + ", " + shared(3) + "]")));
    Settle();
    EXPECT_NEAR(support::Listen(), 0.3f, 0.02f) << "the second stopped the first";
    // Kept for the later checks: sound 0 silences the voice yet leaves this number in place, so a
    // handle above 0 does not prove that something is playing.
    const int handle = GameEffects::SoundManager::sGameSharedHandleId;
    EXPECT_GT(handle, 0);

    FramesToFinish(Run(creature, "none", shared(0)));
    Settle();
    EXPECT_NEAR(support::Listen(), 0, 0.02f) << "sound 0 stops the shared sound and plays nothing";
    EXPECT_EQ(GameEffects::SoundManager::sGameSharedHandleId, handle) << "until a stop node resets it";
    FramesToFinish(Run(creature, "stop", Sound("StopSoundEffect", 0, {Bool(true)})));
    EXPECT_EQ(GameEffects::SoundManager::sGameSharedHandleId, 0);
}

TEST_F(SoundNodes, TheMainPlayersSoundsOutrankByAHundredUpTo999WhenVoicesRunOut) {
    const auto loop = [](int priority, bool shared) {
        return Sound("PlaySoundEffect", 1, {Bool(true), Int(priority), Bool(shared)});
    };
    // The integer division drops the part of the handle that is not the voice, so two sounds that
    // used the same voice give equal results.
    const auto voice_of = [](int handle) {
        return handle / GameEffects::SoundEffectInfo::s_soundIndex_offset;
    };
    // The higher priority keeps its voice. 950 plus 100 is capped at 999, which beats 998 but not
    // 1000; 100 plus 100 is 200, which beats 150 but not 250.
    const struct {
        int player;
        int others;
        bool player_loses_its_voice;
    } cases[] = {{950, 998, false}, {950, 1000, true}, {100, 150, false}, {100, 250, true}};
    int tree = 0;
    for (const auto& c : cases) {
        // Sounds left from the previous case would otherwise hold voices and take part in the
        // contest.
        GameEffects::SoundManager::Instance()->StopAllEffect();
        GameEffects::SoundManager::sGameSharedHandleId = 0;
        FramesToFinish(Run(Spawn(eEntityType::TYPE_MAIN_PLAYER), "player " + std::to_string(++tree),
                           loop(c.player, true)));
        const int player = GameEffects::SoundManager::sGameSharedHandleId;
        ASSERT_GT(player, 0);
        // Clearing the handle detaches the player's sound from the shared place. Otherwise the
        // last shared play would stop it as its predecessor, and priority would decide nothing.
        GameEffects::SoundManager::sGameSharedHandleId = 0;
        std::string others = R"("children": [)";
        // The player's sound holds one voice, so one less than the number of voices fills the
        // rest. These plays are not shared and so do not replace one another.
        for (int i = 0; i < GameEffects::SoundGroup::SOUND_EFFECT_NUM - 1; ++i) {
            others += (i == 0 ? "" : ", ") + loop(c.others, false);
        }
        const auto monster = Spawn();
        FramesToFinish(
            Run(monster, "others " + std::to_string(tree), support::ActionNode("Parallel", others + "]")));
        // No voice is free now, so this sound has to take one over. It is shared so that its
        // handle, and from it the voice, can be read.
        FramesToFinish(Run(monster, "one more " + std::to_string(tree), loop(c.others, true)));
        EXPECT_EQ(voice_of(GameEffects::SoundManager::sGameSharedHandleId) == voice_of(player),
                  c.player_loses_its_voice)
            << c.player << " against " << c.others;
    }
}

TEST_F(SoundNodes, AMaskedSoundPlaysOnlyInTheTreesOfThePlayerAndItsPet) {
    // The false first item together with true in slot 1 makes the node look at the type of the
    // creature whose tree it runs in.
    const std::string masked =
        Leaf("PlaySoundEffect", Data({Bool(false), Int(5), Bool(true)}),
             R"("slots": ["local", "local"], "locals": [{"slot": 0, "int": 1}, {"slot": 1, "bool": true}])");
    const std::pair<eEntityType, bool> cases[] = {
        {eEntityType::TYPE_MONSTER, false},
        {eEntityType::TYPE_MAIN_PLAYER, true},
        {eEntityType::TYPE_PLAYER_PET, true},
    };
    int tree = 0;
    for (const auto& [type, plays] : cases) {
        // A handle from the main player's case would still be above 0 and would count as a play
        // for the pet.
        GameEffects::SoundManager::sGameSharedHandleId = 0;
        FramesToFinish(Run(Spawn(type), "masked " + std::to_string(++tree), masked));
        EXPECT_EQ(GameEffects::SoundManager::sGameSharedHandleId > 0, plays) << static_cast<int>(type);
    }
}

}  // namespace
}  // namespace ActionSystem::testing
