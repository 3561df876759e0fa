/*
 * Checks how an ActorBehavior drives the behavior tree beside it: start, restart and end notices
 * reach a callback, trees are exchanged by name, and values pass in and out, from C++ and from
 * Lua. The component has its tree only after a frame has run, so tests either run that frame first
 * or leave it out to see how the calls behave without a tree. One fixture sets a tree asset
 * directly, another loads a stored one through the tree manager, and the script tests add a Lua
 * sandbox to the first.
 */
#include "actor/anim/actor_behavior.h"

#include <stdexcept>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "engine/scene/types/authored.h"
#include "resources/preload/external_behavior_tree_manager.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/resource_fixture.h"

namespace ActorSystem {
namespace {

using testing::ElementsAre;

class ActorBehaviors : public support::GameFixture {
protected:
    // The frame between adding the component and using it is needed: until then there is no
    // current tree to give an asset to. The Idle root does not finish by itself, so an end notice
    // comes from something the test did.
    engine::Handle<ActorBehavior> Make() {
        const auto behavior = engine::Node::Create("model")->AddComponent<ActorBehavior>();
        support::RunFrames(1);
        const nlohmann::json idle = nlohmann::json::parse(R"({"root": {"task": "Idle"}})");
        behavior->CurrentBehaviorTree()->SetTreeAsset(
            engine::BehaviorTreeAsset::Read(engine::Authored(idle, "idle.tree"), "idle"));
        return behavior;
    }

    // The callback appends notices in the order they arrive and answers 0. It keeps a pointer to
    // the fixture, whose `events` it fills.
    ActorBehavior::OnBehaviorTreeEvent Recorder() {
        return [this](const std::string& event) {
            events.push_back(event);
            return 0;
        };
    }

    std::vector<std::string> events;
};

TEST_F(ActorBehaviors, ItAddsAWaitingTreeAndReportsTheEndAFrameLateAfterARestart) {
    const auto behavior = Make();
    const auto tree = behavior->CurrentBehaviorTree();
    EXPECT_EQ(tree->BehaviorName(), "ActionRunner");
    EXPECT_FALSE(tree->IsRunning());
    EXPECT_EQ(behavior->GetBehaviorState(), 0);

    behavior->SetBehaviorEvent(Recorder(), true, true, true);
    // Setting a callback again replaces the earlier one; if both stayed, the list below would hold
    // two bt_start entries.
    behavior->SetBehaviorEvent(Recorder(), true, true, true);
    EXPECT_TRUE(behavior->EnableBehavior());
    EXPECT_THAT(events, ElementsAre("bt_start"));
    events.clear();
    // The restart is reported at once, but the end of the run it interrupted is held back: after
    // one frame there is still nothing new, and bt_end comes with the second.
    tree->Restart();
    EXPECT_THAT(events, ElementsAre("bt_restart"));
    support::RunFrames(1);
    EXPECT_THAT(events, ElementsAre("bt_restart"));
    support::RunFrames(1);
    EXPECT_THAT(events, ElementsAre("bt_restart", "bt_end"));
}

// No frame runs after the component is added, so there is no tree. The state is then -1, where a
// tree that is not running gives 0, and an event with no callback set is answered with 1.
TEST_F(ActorBehaviors, WithoutATreeEveryOperationIsSkipped) {
    const auto behavior = engine::Node::Create("model")->AddComponent<ActorBehavior>();
    EXPECT_EQ(behavior->GetBehaviorState(), -1);
    EXPECT_FALSE(behavior->EnableBehavior());
    EXPECT_FALSE(behavior->SetCurrentBehavior("idle"));
    EXPECT_EQ(behavior->GetBehaviorValueVector3("Where"), engine::Vector3(0, 0, 0));
    EXPECT_EQ(behavior->OnBehaviorEvent("bt_start"), 1);

    // Any error of the callback's counts as handled, not only the engine's own.
    support::LogCapture log;
    // Throws a different type for each event. Both are caught inside OnBehaviorEvent, logged once
    // with their text and answered with 1, so the exception does not reach whoever raised the
    // event.
    behavior->SetBehaviorEvent(
        [](const std::string& event) -> int {
            if (event == "bt_start") {
                throw engine::Error("broken");
            }
            throw std::out_of_range("out of range");
        },
        true, true, true);
    EXPECT_EQ(behavior->OnBehaviorEvent("bt_start"), 1);
    EXPECT_EQ(behavior->OnBehaviorEvent("bt_end"), 1);
    EXPECT_EQ(log.Count("broken"), 1);
    EXPECT_EQ(log.Count("out of range"), 1);
}

TEST_F(ActorBehaviors, AnEndWhileTheModelIsHiddenIsNeverReported) {
    const auto behavior = Make();
    behavior->SetBehaviorEvent(Recorder(), false, true, false);
    behavior->GetNode().SetActive(false);
    // Called by hand while the node is inactive. The late report is dropped and not put off: three
    // frames after the node is active again, nothing has arrived.
    behavior->OnBehaviorEnd(*behavior->CurrentBehaviorTree());
    behavior->GetNode().SetActive(true);
    support::RunFrames(3);
    EXPECT_TRUE(events.empty());
}

/// With the trees of "behavior.ab" loaded, among them "idle".
class ActorBehaviorsWithStoredTrees : public support::ResourceFixture {
protected:
    // Waits for the loading to finish, so that the manager knows "idle" before a test asks for it.
    ActorBehaviorsWithStoredTrees() {
        AddBundle("behavior.ab", {{"idle.tree", R"({"root": {"task": "Idle"}})"}}, support::Arrival::Cold);
        Loaders::ExternalBehaviorTreeManager::Init();
        Settle();
    }
};

// Setting the asset to null makes a second binding visible, because it would bring the stored
// asset back. An unknown name returns false and keeps both the current name and the asset.
TEST_F(ActorBehaviorsWithStoredTrees, AStoredTreeIsTakenByNameOnceAndAnUnknownNameChangesNothing) {
    const auto behavior = engine::Node::Create("model")->AddComponent<ActorBehavior>();
    support::RunFrames(1);
    const auto tree = behavior->CurrentBehaviorTree();
    const auto stored = Loaders::ExternalBehaviorTreeManager::GetExternalBehaviorTree("idle");
    ASSERT_TRUE(stored);

    EXPECT_TRUE(behavior->SetCurrentBehavior("idle"));
    EXPECT_EQ(behavior->CurrentBehaviorName(), "idle");
    EXPECT_EQ(tree->TreeAsset(), stored->ebt);
    // The same name again leaves the tree as it is, though its asset was replaced meanwhile.
    tree->SetTreeAsset(nullptr);
    EXPECT_TRUE(behavior->SetCurrentBehavior("idle"));
    EXPECT_EQ(tree->TreeAsset(), nullptr);

    tree->SetTreeAsset(stored->ebt);
    EXPECT_FALSE(behavior->SetCurrentBehavior("nowhere"));
    EXPECT_EQ(behavior->CurrentBehaviorName(), "idle");
    EXPECT_EQ(tree->TreeAsset(), stored->ebt);
}

// Takes Make from one base and the Lua state from the other.
class ActorBehaviorsFromScripts : public ActorBehaviors, public support::LuaSandbox {};

// A value goes only to a variable that the tree declares.
TEST_F(ActorBehaviorsFromScripts, AScriptHearsTheTreesNoticesAndReadsBackAVectorItSet) {
    const auto made = Make();
    const nlohmann::json tree = nlohmann::json::parse(
        R"({"variables": [{"name": "Where", "type": "vector3"}], "root": {"task": "Idle"}})");
    made->CurrentBehaviorTree()->SetTreeAsset(
        engine::BehaviorTreeAsset::Read(engine::Authored(tree, "where.tree"), "where"));
    SetGlobal("behavior", made);
    // The callback has to be set before EnableBehavior, which sends bt_start while it runs. Of the
    // three flags the first alone is true, and bt_start is all that is heard.
    RunLua(R"(
        heard = {}
        assert(behavior:HasBehaviorTree())
        behavior:SetBehaviorEvent(function(event) heard[#heard + 1] = event return 0 end, true, false, false)
        assert(behavior:EnableBehavior())
        behavior:SetBehaviorValueVector3("Where", {x = 1, y = 2, z = 3}))");
    EXPECT_EQ(Eval<std::string>("table.concat(heard, ' ')"), "bt_start");
    EXPECT_EQ(Eval<engine::Vector3>(R"(behavior:GetBehaviorValueVector3("Where"))"),
              engine::Vector3(1, 2, 3));
    // The tree does not declare this name, so the write is dropped without a Lua error and reading
    // gives the zero vector.
    RunLua(R"(behavior:SetBehaviorValueVector3("Nowhere", {x = 1, y = 2, z = 3}))");
    EXPECT_EQ(Eval<engine::Vector3>(R"(behavior:GetBehaviorValueVector3("Nowhere"))"),
              engine::Vector3(0, 0, 0));
    EXPECT_FALSE(Eval<bool>(R"(behavior:SetCurrentBehavior("no such tree"))"));
}

}  // namespace
}  // namespace ActorSystem
