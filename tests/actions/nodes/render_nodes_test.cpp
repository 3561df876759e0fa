/*
 * Runs the nodes that change what the player sees (bullet time, sinking, material looks,
 * visibility, after-images, scene objects) and checks their timing and what they leave behind.
 * Each test builds a tree as JSON, starts it on a spawned creature and steps frames by hand, so
 * durations are compared with simulated time or with frame counts. Several tests look past the end
 * of the run, because some effects outlive their tree while others are undone at its completion.
 * The fixture also records the bullet time events in the order they are sent.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/nodes/render/bullet_time.h"
#include "actor/looks/effect_ghost_motion.h"
#include "actor/model/actor.h"
#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "effects/materials/material_modifier.h"
#include "effects/states/state_effect_manager.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "node_fixture.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"

namespace ActionSystem::testing {
namespace {

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;
using ::testing::ElementsAre;

/// A node whose slots are local, with these values: `{R"("float": 0.5)", ...}`.
std::string WithLocals(std::string_view kind, std::string_view data, const std::vector<std::string>& values) {
    // Slot i is declared local and gets values[i]. Two values A and B give "slots": ["local",
    // "local"] and "locals": [{"slot": 0, A}, {"slot": 1, B}], so a value must be a bare member
    // without braces.
    std::string slots = R"("slots": [)";
    std::string locals = R"("locals": [)";
    for (std::size_t i = 0; i < values.size(); ++i) {
        slots += std::string(i == 0 ? "" : ", ") + R"("local")";
        locals +=
            std::string(i == 0 ? "" : ", ") + R"({"slot": )" + std::to_string(i) + ", " + values[i] + "}";
    }
    return Leaf(kind, data, slots + "], " + locals + "]");
}

std::string Wait(float seconds) {
    // The seconds travel in the node's one local slot; the data items stay at false, 0 and 0.
    return WithLocals("Wait", Data({Bool(false), Float(0), Float(0)}),
                      {R"("float": )" + std::to_string(seconds)});
}

std::string Children(std::string_view kind, const std::vector<std::string>& nodes) {
    std::string list;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        list += (i == 0 ? "" : ", ") + nodes[i];
    }
    return support::ActionNode(kind, R"("children": [)" + list + "]");
}

// Listens to both bullet time events for the length of a test, so a test can compare the numbers
// and the order of what was sent.
class RenderNodes : public NodeFixture {
protected:
    RenderNodes() {
        for (const GlobalEventType type :
             {GlobalEventType::BULLETTIME_START, GlobalEventType::BULLETTIME_END}) {
            MsgDispatcher::AddEventListener(
                type, [this, type](const engine::Values&) { heard.push_back(static_cast<int>(type)); });
        }
    }

    // Event numbers in the order of arrival; in the tests below 64 is the start and 63 the end.
    std::vector<int> heard;
};

TEST_F(RenderNodes, BulletTimeSlowsTheGameForRealSecondsAndSaysSo) {
    const auto creature = Spawn();
    const float started = engine::Time::Real();
    const auto manager =
        Run(creature, "slow",
            Children("Parallel", {Leaf("BulletTime", Data({Float(0.2f), Float(1)})), Wait(0.5f)}));
    float finished = 0;
    // The limit of 100 frames keeps a tree that never ends from hanging the test; finished then
    // stays 0 and the comparison below fails.
    for (int frame = 0; frame < 100 && finished == 0; ++frame) {
        support::RunFrames(1, 0.05);
        if (IsFinished(manager->CurrentActionStatus())) {
            finished = engine::Time::Real() - started;
        }
    }
    // One real second at scale 0.2 advances the wait by 0.2 s, and the remaining 0.3 s pass at
    // full speed: 1 + 0.3 = 1.3. The tolerance covers about two frames of 0.05 s.
    EXPECT_NEAR(finished, 1.3f, 0.11f) << "0.2 s of game time in the slow second, then 0.3 s";
    EXPECT_THAT(heard, ElementsAre(64, 63));
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(RenderNodes, ABulletTimeOfNoDurationLastsOneFrameWithoutAnEnd) {
    Run(Spawn(), "blink", Leaf("BulletTime", Data({Float(0.5f), Float(0)})));
    // The scale is still lowered after the first frame, so a duration of zero does not skip the
    // effect; it is back to 1 after the next frames, and no 63 is sent.
    support::RunFrames(1, 0.1);
    EXPECT_EQ(engine::Time::Scale(), 0.5f);
    support::RunFrames(2, 0.1);
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_THAT(heard, ElementsAre(64));
}

TEST_F(RenderNodes, ASecondBulletTimeReplacesTheFirst) {
    Run(Spawn(), "first", Leaf("BulletTime", Data({Float(0.5f), Float(1)})));
    support::RunFor(0.5, 0.05);
    Run(Spawn(), "second", Leaf("BulletTime", Data({Float(0.25f), Float(2)})));
    // The first would end 1 s after its start, which is 0.5 s into this stretch. The second runs
    // from 0.5 s to 2.5 s, so it is active at 2 s and over at 3 s. Compounded scales would give
    // 0.125 here.
    support::RunFor(1.5, 0.05);
    EXPECT_EQ(engine::Time::Scale(), 0.25f) << "not compounded, and not ended by the first's second";
    support::RunFor(1, 0.05);
    EXPECT_EQ(engine::Time::Scale(), 1);
    // Two starts but a single end: the replaced bullet time does not announce one.
    EXPECT_THAT(heard, ElementsAre(64, 64, 63));
}

TEST_F(RenderNodes, ACreatureSinksByItsOwnHeightWhereverItStands) {
    const auto creature = Spawn(ConfigData::eEntityType::TYPE_MONSTER, {0, 30, 0});
    // The controller's height is the distance to sink, so the creature goes from 30 to 28.
    // Starting away from zero shows that the target is relative to where it stands.
    creature->InitCharacterController()->SetHeight(2);
    const auto manager = Run(creature, "sink", WithLocals("Sink", "[]", {R"("int": 100)"}));
    support::RunFor(1, 0.05);
    // At 0.05 s a frame the creature moves 0.05 m per step, so 0.06 allows for one frame more or
    // less.
    EXPECT_NEAR(creature->ThisTransform().Position().y, 29, 0.06f) << "one metre a second";
    support::RunFor(1.2, 0.05);
    EXPECT_NEAR(creature->ThisTransform().Position().y, 28, 0.001f);
    EXPECT_EQ(manager->CurrentActionStatus(), ActionStatus::Success);
}

TEST_F(RenderNodes, MaterialEffectsRunTheirFullDurationInEveryRun) {
    struct Case {
        const char* what;
        std::string root;
        int frames;
    };
    // The frame counts are exact and not the same for equal durations: one second takes the
    // dissolve 6 frames and the reappearance 5. The two fade-in rows swap their times and must
    // still agree.
    const Case cases[] = {
        {"a fade-in, the longer of its two times",
         WithLocals("FadeInShader", "[]", {R"("float": 0.5)", R"("float": 1.25)"}), 6},
        {"a fade-in, either way round",
         WithLocals("FadeInShader", "[]", {R"("float": 1.25)", R"("float": 0.5)"}), 6},
        {"a fade-out of 1500 ms", WithLocals("FadeOutShader", "[]", {R"("int": 1500)"}), 8},
        {"a dissolve", Leaf("DissolveShader", Data({Float(1)})), 6},
        {"a reappearance", Leaf("ReappearShader", Data({Float(1)})), 5},
    };
    const auto creature = Spawn();
    int tree = 0;
    for (const Case& test : cases) {
        // The counter gives each tree its own name, as Run files a new root every time, while the
        // creature and its manager are shared by the cases.
        const auto manager = Run(creature, "look " + std::to_string(++tree), test.root);
        EXPECT_EQ(FramesToFinish(manager), test.frames) << test.what;
        // Enabling again without setting the root reruns the same tree. Elapsed time kept from the
        // first run would make this one end early.
        manager->EnableAction();
        EXPECT_EQ(FramesToFinish(manager), test.frames) << test.what << ", run again";
    }
}

TEST_F(RenderNodes, MaterialEffectsStartTheLookOfTheCreaturesShaderSlot) {
    constexpr int kShaderSlot = GameEffects::SlotId(GameEffects::StateEffectSlotType::eShader);
    const std::string red_edge = R"({"vector4": [1, 0, 0, 1]})";
    struct Case {
        const char* what;
        std::string root;
        std::function<bool(GameEffects::StateEffectBase*)> started;
    };
    const auto edge_of = [](GameEffects::StateEffectBase* state) {
        const auto* edge = dynamic_cast<GameEffects::EdgeShaderModifier*>(state);
        // A state of another class casts to null and gives false. The colour and width match
        // exactly because they are the values written into the JSON, not results of a calculation.
        return edge && edge->EdgeColor == engine::Color(1, 0, 0, 1) && edge->EdgeWidth == 0.3f;
    };
    const Case cases[] = {
        {"a fade-in", WithLocals("FadeInShader", "[]", {R"("float": 0.5)", R"("float": 1.25)"}),
         [](GameEffects::StateEffectBase* state) {
             return dynamic_cast<GameEffects::FadeInMaterialModifier*>(state) != nullptr;
         }},
        {"a fade-out", WithLocals("FadeOutShader", "[]", {R"("int": 1500)"}),
         [](GameEffects::StateEffectBase* state) {
             return dynamic_cast<GameEffects::FadeOutMaterialModifier*>(state) != nullptr;
         }},
        {"a dissolve", Leaf("DissolveShader", Data({Float(1), red_edge, Float(0.3f)})),
         [&](GameEffects::StateEffectBase* state) {
             // The cast tells the dissolve from the reappearance, and edge_of then checks that the
             // node's data reached it; both looks share the edge fields.
             return dynamic_cast<GameEffects::DissolveShaderlModifier*>(state) && edge_of(state);
         }},
        {"a reappearance", Leaf("ReappearShader", Data({Float(1), red_edge, Float(0.3f)})),
         [&](GameEffects::StateEffectBase* state) {
             return dynamic_cast<GameEffects::ReappearShaderlModifier*>(state) && edge_of(state);
         }},
    };
    int tree = 0;
    for (const Case& test : cases) {
        // A new creature for each case, since a look stays in its slot and would keep the next one
        // out, as the last part of this test shows.
        const auto creature = Spawn();
        creature->SetActor(engine::Node::Create("model")->AddComponent<ActorSystem::Actor>());
        Run(creature, "look " + std::to_string(++tree), test.root);
        support::RunFrames(1);
        // A model without a body gives the look no materials, so it ends at once; it stays in its slot.
        EXPECT_TRUE(test.started(engine::Require(creature->stateEffect().Slot(kShaderSlot)).State()))
            << test.what;
    }

    const auto busy = Spawn();
    busy->SetActor(engine::Node::Create("model")->AddComponent<ActorSystem::Actor>());
    // The fade-out takes the shader slot before the tree runs, so the fade-in from cases[0] finds
    // it occupied.
    busy->stateEffect().EnableFadeOut(5, true);
    Run(busy, "fade in over a fade-out", cases[0].root);
    support::RunFrames(1);
    EXPECT_TRUE(dynamic_cast<GameEffects::FadeOutMaterialModifier*>(
        engine::Require(busy->stateEffect().Slot(kShaderSlot)).State()))
        << "a busy slot is not taken over";
}

TEST_F(RenderNodes, VisibilityLeavesStealthedCreaturesAloneAndRestoresWhatARunNeverReached) {
    const auto stealthed = Spawn();
    stealthed->SetIsStealth(true);
    // Read after stealth is set, so that the tree asks for the opposite of the present state. If
    // the node did act, the comparison below would see it.
    const bool was_visible = stealthed->IsVisible();
    const std::string show = Leaf(
        "SetCreatureVisible", Data({Bool(!was_visible), Bool(false), Bool(true), Bool(true), Bool(false)}));
    FramesToFinish(Run(stealthed, "show", show));
    EXPECT_EQ(stealthed->IsVisible(), was_visible);

    const auto creature = Spawn();
    FramesToFinish(Run(creature, "hide", Leaf("HideCreature", "[]")));
    EXPECT_FALSE(creature->IsVisible());

    // A creature without a model hides its own node, and with it its action manager: the tree runs on a
    // runner of its own.
    AddRoots({{"restore",
               Children("Sequence", {Leaf("EvalIsEntityType", Data({Bool(true), Int(99)})),
                                     Leaf("SetCreatureVisible", Data({Bool(false), Bool(true), Bool(true),
                                                                      Bool(true), Bool(false)}))})}});
    // The creature is a monster, so the check for type 99 fails and the sequence ends before
    // SetCreatureVisible has run. The creature can become visible only through that node's
    // completion step.
    const auto runner = PoolSystem::ContainerObjectPoolManager::Alloc<ActionRunner>();
    // The owner is given before the root is set and enabled, since the nodes work on the creature
    // they get from it.
    runner->SetOwner(creature->ThisWeakPtr());
    runner->SetRootAction("restore");
    runner->Enable();
    EXPECT_EQ(runner->OnUpdate(), ActionStatus::Failure);
    EXPECT_TRUE(creature->IsVisible()) << "shown again at completion";
}

TEST_F(RenderNodes, AnAfterImageWithoutTheRunnerOutlivesTheTree) {
    const auto creature = Spawn();
    // The data reads: not tied to the run, 3 s long, two further floats, then a count of 2
    // followed by parts 0 and 5, which come out as BODY and HP_RH.
    const std::string ghost =
        Leaf("GhostMotion", Data({Bool(false), Float(3), Float(0.1f), Float(0.5f), Int(2), Int(0), Int(5)}));
    const auto manager = Run(creature, "ghost", Children("Sequence", {ghost, Wait(1)}));
    const auto trail = creature->GetComponent<ActorSystem::EffectGhostMotion>();
    ASSERT_TRUE(trail) << "added when the tree is enabled";
    EXPECT_TRUE(trail->Enabled());
    EXPECT_THAT(*trail->includeParts,
                ElementsAre(ActorSystem::eBodyParts::BODY, ActorSystem::eBodyParts::HP_RH));
    // The tree is done after about 1 s, yet at 2 s the trail is still on; at 3.5 s its own 3 s
    // have passed.
    support::RunFor(2);
    EXPECT_EQ(manager->CurrentActionStatus(), ActionStatus::Success);
    EXPECT_TRUE(trail->Enabled());
    support::RunFor(1.5);
    EXPECT_FALSE(trail->Enabled());
}

TEST_F(RenderNodes, AnAfterImageTakesNoMorePartsThanItsRecordLists) {
    const auto creature = Spawn();
    // The count says 3 but just two parts follow. Reading stops at the end of the record, leaving
    // parts 2 and 5.
    Run(creature, "ghost",
        Leaf("GhostMotion", Data({Bool(true), Float(1), Float(0.1f), Float(0.5f), Int(3), Int(2), Int(5)})));
    const auto trail = creature->GetComponent<ActorSystem::EffectGhostMotion>();
    ASSERT_TRUE(trail);
    EXPECT_THAT(*trail->includeParts,
                ElementsAre(ActorSystem::eBodyParts::HP_HAIR, ActorSystem::eBodyParts::HP_RH));
}

TEST_F(RenderNodes, AnAfterImageUntilCompletionEndsWithTheRun) {
    const auto creature = Spawn();
    const std::string ghost =
        Leaf("GhostMotion", Data({Bool(true), Float(0.5f), Float(0.1f), Float(0.5f), Int(0)}));
    // Idle keeps the sequence running, so the 2 s below go well past the 0.5 s duration while the
    // run is still open.
    const auto manager = Run(creature, "ghost", Children("Sequence", {ghost, Leaf("Idle", "[]")}));
    support::RunFor(2);
    const auto trail = creature->GetComponent<ActorSystem::EffectGhostMotion>();
    ASSERT_TRUE(trail);
    EXPECT_TRUE(trail->Enabled()) << "its duration does not count";
    manager->DisableAction();
    EXPECT_FALSE(trail->Enabled());
}

TEST_F(RenderNodes, TheSkyThatANodeHidCanBeShownAgain) {
    // The handle to the inner node is taken before it is hidden. The second tree then has to reach
    // a node that is already inactive.
    const auto sky = support::Instantiate(
                         R"({"name": "ThisMapOnly", "children": [{"name": "LOD2", "children": [
                             {"name": "SkyTexture"}]}]})")
                         ->FindChild("LOD2/SkyTexture");
    const auto creature = Spawn();
    FramesToFinish(Run(creature, "hide", Leaf("ShowSceneObjects", Data({Bool(false)}))));
    EXPECT_FALSE(sky->ActiveSelf());
    FramesToFinish(Run(creature, "show", Leaf("ShowSceneObjects", Data({Bool(true)}))));
    EXPECT_TRUE(sky->ActiveSelf());
}

TEST_F(RenderNodes, SetActiveSwitchesTheObjectOfItsSlots) {
    const auto target = engine::Node::Create("lamp");
    const auto creature = Spawn();
    AddRoots({{"off", support::ActionNode("SetActive", R"("slots": [163, 1])")}});
    const auto manager = creature->GetNode().GetOrAddComponent<ActionManager>();
    manager->SetRootAction("off");
    // Slot 163 carries the object and slot 1 the state. Both are written before EnableAction,
    // because the node reads them in its first frame.
    manager->SetSharedVariable(163, GameObjectRef(target));
    manager->SetSharedVariable(1, false);
    manager->EnableAction();
    EXPECT_EQ(FramesToFinish(manager), 1);
    EXPECT_FALSE(target->ActiveSelf());
}

}  // namespace
}  // namespace ActionSystem::testing
