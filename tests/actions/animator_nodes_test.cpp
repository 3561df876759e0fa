/*
 * Plays small trees that start animations, hide a creature or switch on a clip, and checks how
 * many frames they take and how they end. A creature from MakeCreature writes down the calls it
 * gets, and its current animation can be set by hand to stand for an animation that has run out.
 * Each tree is added under a name, bound to a manager, given its variables and then enabled; the
 * status is read afterwards.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/runtime/action_shared_variables.h"
#include "creature_nodes_fixture.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"

namespace ActionSystem::testing {
namespace {

using enum ActionStatus;

using AnimatorNodes = CreatureNodes;

constexpr int kAnimation = static_cast<int>(ActionSharedVariables::N_ANIM0);

TEST_F(AnimatorNodes, APlayedAnimationSucceedsAtOnceOrOnceTheCreatureIsBackInIdle) {
    const auto tree = [](bool wait) {
        // fmt turns the doubled braces into single ones and fills the lone pair with true or
        // false. Local slot 1 holds 1.5, the speed that turns up in the noted calls.
        return fmt::format(R"("data": [{{"bool": {}}}, {{"bool": true}}], "slots": ["#ANIM0", "local"],
            "locals": [{{"slot": 1, "float": 1.5}}])",
                           wait);
    };
    AddNode("play", "RunAnimator", tree(false));
    AddNode("play and wait", "RunAnimator", tree(true));
    const struct {
        const char* tree;
        int animation;
        /// The creature's current animation after the first frame; -1 keeps what the play made it.
        int current_then;
        ActionStatus after_first;
        std::vector<std::string> calls;
    } cases[] = {
        {"play", 5, -1, Success, {"play 5 leave 1 speed 1.5"}},
        {"play", -1, -1, Failure, {}},
        {"play and wait", 0, -1, Success, {"play 0 leave 1 speed 1.5"}},
        {"play and wait", 1101, -1, Running, {"play 1101 leave 1 speed 1.5"}},
    };
    for (const auto& c : cases) {
        const auto creature = MakeCreature();
        const auto manager = PlayOn(creature, c.tree, {{kAnimation, c.animation}});
        // A tree that does not finish in the one frame allowed counts as Running. Animation 0
        // finishes at once even with the wait, because the creature is then already back in idle,
        // while 1101 keeps the node waiting.
        EXPECT_EQ(FramesToFinish(manager, 1) == 1 ? manager->CurrentActionStatus() : Running, c.after_first)
            << c.tree << " " << c.animation;
        EXPECT_EQ(creature->calls, c.calls) << c.tree << " " << c.animation;
        if (c.after_first == Running) {
            // Nothing changes current_animation during these frames, so the wait has to hold; the
            // 0 written after them is what ends it in the next frame.
            support::RunFrames(3);
            EXPECT_EQ(manager->CurrentActionStatus(), Running);
            creature->current_animation = 0;
            EXPECT_EQ(FramesToFinish(manager, 1), 1);
            EXPECT_EQ(manager->CurrentActionStatus(), Success);
        }
    }
}

TEST_F(AnimatorNodes, APlayFailsWithoutACreatureAndAWaitEndsAtOnceWithoutAModel) {
    // Slot 0 holds the animation 5, so the failure of the loose tree comes from the missing
    // creature and not from a missing animation.
    AddNode("play and wait", "RunAnimator",
            R"("data": [{"bool": true}], "slots": ["local", "local"], "locals": [{"slot": 0, "int": 5}])");
    const auto loose = Play("play and wait");
    EXPECT_EQ(FramesToFinish(loose, 1), 1);
    EXPECT_EQ(loose->CurrentActionStatus(), Failure);

    const auto creature = engine::Node::Create("modelless")->AddComponent<GameLogic::Creature>();
    creature->InitialBehaviorTree(1);
    const auto manager = creature->MainActionManager();
    manager->SetRootAction("play and wait");
    manager->EnableAction();
    EXPECT_EQ(FramesToFinish(manager, 1), 1);
    EXPECT_EQ(manager->CurrentActionStatus(), Success);
}

TEST_F(AnimatorNodes, TheBornSwitchHidesTheCreatureFromTheEnableUntilItsFirstUpdate) {
    // Idle keeps the sequence running, so the creature does not reappear merely because its tree
    // has ended.
    AddNode("born", "Sequence", R"("children": [{"kind": "SwitchToBornAnimator"}, {"kind": "Idle"}])");
    const auto creature = MakeCreature();
    PlayOn(creature, "born");
    // No frame has run since PlayOn, so enabling the tree is what hid the creature.
    EXPECT_FALSE(creature->GetRendererEnable());
    support::RunFrames(1);
    EXPECT_TRUE(creature->GetRendererEnable());
}

TEST_F(AnimatorNodes, AnObjectsAnimationIsSwitchedOnThroughItsClipPlayer) {
    constexpr int kObject = static_cast<int>(ActionSharedVariables::G_STORE_VALUE0);
    AddNode("animate", "EnableAnimator", R"("slots": ["#STORE_VALUE0"])");
    const auto flag = engine::Node::Create("flag");
    const auto player = flag->AddComponent<engine::ClipPlayer>();
    // Off beforehand, so that finding it on at the end shows the node's work.
    player->SetEnabled(false);
    const auto manager = AddManager();
    manager->SetRootAction("animate");
    // The variable refers to the node, not to the player, which the action has to reach through
    // it.
    manager->SetSharedVariable(kObject, GameObjectRef(flag));
    manager->EnableAction();
    EXPECT_EQ(FramesToFinish(manager, 1), 1);
    EXPECT_EQ(manager->CurrentActionStatus(), Success);
    EXPECT_TRUE(player->Enabled());
}

}  // namespace
}  // namespace ActionSystem::testing
