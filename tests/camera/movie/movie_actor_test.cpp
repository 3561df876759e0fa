/*
 * Casts skills and moves on a stage of two actors, through Lua, the tree-task interface and a
 * running behaviour tree, and checks the actor's fields and the floating numbers that follow. The
 * fixture builds a map camera, a text canvas with two styles and a stage with its own canvas, then
 * hands the stage, its first actor and the second actor's node to Lua. A test casts a skill from
 * the tables that StageFixture writes, lets game time pass and reads the numbers back through
 * Shown(). The run times are chosen around the delays in those tables, so the two must change
 * together.
 */
#include "camera/movie/movie_actor.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_runner.h"
#include "actions/runtime/action_shared_variables.h"
#include "actions/trees/movie_stages.h"
#include "camera/motion/actor_move_as_human.h"
#include "camera/movie/movie_animation_stage.h"
#include "core/loop/game_frame.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/authored.h"
#include "engine/scene/types/type.h"
#include "hud/floating/hud_controller.h"
#include "hud/floating/hud_text_canvas.h"
#include "hud/headover/hud_context.h"
#include "stage_fixture.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"

namespace stage_testing {

/// The camera that the floating texts need to show.
class MapEye : public engine::Component, public GameCore::IMapCameraRoot {
public:
    engine::Handle<engine::Camera> mapCamera() const override { return camera; }
    engine::Handle<engine::Camera> camera;
};

REGISTER_CLASS(MapEye, engine::Component);

namespace {

using CSGUI::CSGUIHUDController;

/// A stage whose own canvas shows floating texts of the styles 0 and 1 as they are.
class StagedSkills : public StageFixture, public support::LuaSandbox {
protected:
    // The stage takes over the root of the floating texts when it shows itself in its first frame,
    // so the camera root and the text canvas are set up before that frame runs.
    StagedSkills() {
        HUDContext::Reset();
        const engine::Handle<engine::Node> eye = engine::Node::Create("map camera");
        const engine::Handle<MapEye> root = eye->AddComponent<MapEye>();
        root->camera = eye->AddComponent<engine::Camera>();
        GameCore::GameFrame::SetMainMapCameraRoot(engine::Handle<GameCore::IMapCameraRoot>(root.Get()));

        const engine::Handle<engine::Node> holder = engine::Node::Create("ui");
        // The style list is filled while the node is dormant, and the node is parented under the
        // holder last, once the list is complete.
        const engine::Handle<engine::Node> node = engine::Node::CreateDormant("Texts");
        node->AddComponent<engine::Canvas>();
        const auto texts = node->AddComponent<CSGUI::CSGUIHUDTextCanvas>();
        for (const int style : {0, 1}) {
            const engine::Handle<engine::Node> kind =
                engine::Node::Create("Style" + std::to_string(style), node);
            // The style prefabs stay inactive and sit under the Texts node, not under m_own, so
            // Shown() does not count them.
            kind->SetActive(false);
            kind->AddComponent<engine::RectTransform>();
            const auto controller = kind->AddComponent<CSGUIHUDController>();
            controller->HUDText = kind->AddComponent<engine::Text>();
            controller->PunchScaleDuration = 0;
            texts->SpriteTextPrefabsData.push_back({.controller = controller, .type = style});
        }
        node->SetParent(holder);

        m_stage = MakeStage<GameLogic::MovieStage>("MovieAnimationStage");
        m_own = engine::Node::Create("Own")->AddComponent<engine::Canvas>();
        // The canvas must be set before the frame below, because the stage starts and shows itself
        // in that frame.
        m_stage->mCanvas = m_own;
        support::RunFrames(1);
        SetGlobal("stage", m_stage);
        SetGlobal("actor", engine::Handle<GameLogic::MovieActor>(&m_stage->ActorAt(0)));
        // The target global is a node while the actor global is the MovieActor itself, as UseSkill
        // is given its target as a node.
        SetGlobal("target", engine::Handle<engine::Node>(&m_stage->ActorAt(1).GetNode()));
    }

    /// The texts on the stage's canvas, oldest first.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& text : m_own->GetNode().GetComponentsInChildren<CSGUIHUDController>()) {
            shown.push_back(text->HUDText->GetText());
        }
        return shown;
    }

    engine::Handle<GameLogic::MovieStage> m_stage;
    engine::Handle<engine::Canvas> m_own;
};

TEST_F(StagedSkills, ASkillPlaysItsBehaviourAndItsDamageOnceItsSlowestActionIsDue) {
    // The arguments land in AnimationtorID (2), SkillID (601), IsMoving and MovePosition; the
    // target and the damage pair follow. The pair {1, 250} shows as 暴250 below, while {0, 9} in
    // the next test shows a bare 9.
    RunLua("actor:UseSkill(2, 601, true, {x = 1, y = 2, z = 3}, target, {1, 250})");
    GameLogic::MovieActor& actor = m_stage->ActorAt(0);
    EXPECT_EQ(actor.SkillID, 601);
    EXPECT_EQ(actor.AnimationtorID, 2);
    EXPECT_TRUE(actor.IsMoving);
    EXPECT_EQ(actor.MovePosition, engine::Vector3(1, 2, 3));
    // The behaviour of skill 601 is a tree with a single Wait that is given 2, so its runner is
    // still current right after the call.
    const auto runner = actor.ActionManagerOf().CurrentActionRunner();
    ASSERT_TRUE(runner);
    EXPECT_FALSE(runner->GetSharedVariable<bool>(
        static_cast<std::int32_t>(ActionSystem::ActionSharedVariables::B_ISDETECTGROUND)));
    EXPECT_TRUE(actor.ActionManagerOf().Enabled());
    engine::Handle<GameLogic::Creature> entered;
    EXPECT_TRUE(actor.FindEntity(m_stage->ActorAt(1).thisHandle, entered))
        << "the target joins the caster's world";
    EXPECT_EQ(entered.Get(), &m_stage->CreatureAt(1));

    // Skill 601 lists its main action at 200 and at 500 ms. At 0.4 s the first is past and the
    // second is not, so the empty canvas shows that the number waits for the later one; 0.6 s lies
    // past both.
    support::RunFor(0.4);
    EXPECT_THAT(Shown(), testing::IsEmpty());
    support::RunFor(0.2);
    EXPECT_THAT(Shown(), testing::ElementsAre("暴250"));
}

TEST_F(StagedSkills, ANumberWaitsForTheSlowestOfTheMainAndTheExtraActions) {
    RunLua("actor:UseSkill(0, 604, false, {x = 0, y = 0, z = 0}, target, {0, 9})");
    // Skill 604 has main action 11 at 200 ms and extra action 13 at 700 ms. At 0.5 s just the main
    // one is past; the second run reaches 0.9 s, past both.
    support::RunFor(0.5);
    EXPECT_THAT(Shown(), testing::IsEmpty()) << "the extra action is due after the main one";
    support::RunFor(0.4);
    EXPECT_THAT(Shown(), testing::ElementsAre("9"));
}

TEST_F(StagedSkills, ANumberWaitsForNoDelayUnlessTheMainActionDamagesAndASkillWithoutBehaviourShowsNone) {
    // Skill 602 delays its main action by 500 ms, but action 12 has result type 5, not the 3 of
    // action 11, so the number is up within three frames.
    RunLua("actor:UseSkill(0, 602, false, {x = 0, y = 0, z = 0}, target, {0, 250})");
    support::RunFrames(3);
    EXPECT_THAT(Shown(), testing::ElementsAre("250"));
    // Skill 501 has no behaviorid. The actor still takes its id, but the 7 does not reach the
    // canvas, and the 250 of the first cast stays the single entry.
    RunLua("actor:UseSkill(0, 501, false, {x = 0, y = 0, z = 0}, target, {0, 7})");
    EXPECT_EQ(m_stage->ActorAt(0).SkillID, 501);
    support::RunFor(1);
    EXPECT_THAT(Shown(), testing::ElementsAre("250"));
}

TEST_F(StagedSkills, TheMainAndTheExtraActionsStartEachWithoutTheOther) {
    GameLogic::MovieActor& actor = m_stage->ActorAt(0);
    // Skill 602 has just a main action, due at 500 ms, and 603 just an extra one, due at 300 ms.
    // The run of 0.6 s outlasts both, so the actor is disabled again before the next round checks
    // it.
    for (const int skill : {602, 603}) {
        SCOPED_TRACE(skill);
        EXPECT_FALSE(actor.Enabled()) << "nothing is due in the actor's world yet";
        RunLua("actor:UseSkill(0, " + std::to_string(skill) + ", false, {x = 0, y = 0, z = 0}, target, nil)");
        EXPECT_TRUE(actor.Enabled()) << "the action waits for its delay in the actor's world";
        support::RunFor(0.6);
        EXPECT_FALSE(actor.Enabled()) << "and then it started";
    }
}

TEST_F(StagedSkills, TreeTasksReachTheActorOnANode) {
    ActionSystem::IMovieStages& stages = *ActionSystem::IMovieStages::Get();
    stages.UseSkill(m_stage->ActorAt(0).GetNode(), 4, 602, true, {1, 0, 0}, &m_stage->ActorAt(1).GetNode());
    EXPECT_EQ(m_stage->ActorAt(0).SkillID, 602);
    EXPECT_EQ(m_stage->ActorAt(0).AnimationtorID, 4);
    // The stage's own node carries no MovieActor, so these two calls have no actor to reach there.
    stages.UseSkill(m_stage->GetNode(), 4, 601, true, {1, 0, 0}, {});
    stages.ProcessQueue(m_stage->GetNode(), 0);
    support::RunFor(1);
    EXPECT_THAT(Shown(), testing::IsEmpty()) << "no damage description";
}

TEST_F(StagedSkills, ATreeHasTheActorOfItsObjectCastAtItsTarget) {
    // Caster and Target are declared without a value and are set on the tree below. The other
    // fields come from variables with defaults, except AnimatorID, which is the literal 4.
    const nlohmann::json document = nlohmann::json::parse(R"({"variables": [
        {"name": "Caster", "type": "object"}, {"name": "Target", "type": "object"},
        {"name": "Skill", "type": "int", "value": 602}, {"name": "Moving", "type": "bool", "value": true},
        {"name": "To", "type": "vector3", "value": [1, 2, 3]}],
        "root": {"task": "MovieActorUseSkill", "fields": {"SkillID": {"var": "Skill"}, "IsMoving": {"var": "Moving"},
            "MoveTo": {"var": "To"}, "InputGameObject": {"var": "Caster"}, "TargetGameObject": {"var": "Target"},
            "AnimatorID": 4}}})");
    const auto asset = engine::BehaviorTreeAsset::Read(engine::Authored(document, "cast.tree"), "cast");
    GameLogic::MovieActor& caster = m_stage->ActorAt(0);
    GameLogic::MovieActor& target = m_stage->ActorAt(1);
    const auto tree = m_stage->GetNode().AddComponent<engine::BehaviorTree>();
    tree->SetTreeAsset(asset);
    tree->SetVariableValue("Caster", engine::Handle<engine::Node>(&caster.GetNode()));
    tree->SetVariableValue("Target", engine::Handle<engine::Node>(&target.GetNode()));
    tree->Start();
    support::RunFrames(1);
    EXPECT_EQ(tree->ExecutionStatus(), engine::TaskStatus::Success);
    EXPECT_EQ(caster.SkillID, 602);
    EXPECT_EQ(caster.AnimationtorID, 4);
    EXPECT_TRUE(caster.IsMoving);
    EXPECT_EQ(caster.MovePosition, engine::Vector3(1, 2, 3));
    engine::Handle<GameLogic::Creature> entered;
    EXPECT_TRUE(caster.FindEntity(target.thisHandle, entered)) << "cast at the target";
    support::RunFor(1);
    EXPECT_THAT(Shown(), testing::IsEmpty()) << "with no damage";

    // Without an object of its own the task's tree's node is the caster.
    const auto own = target.GetNode().AddComponent<engine::BehaviorTree>();
    // The same asset runs here with Caster and Target unset. The values given to the first tree
    // must not carry over, or the skill would go to the first actor and the target's SkillID would
    // not become 602.
    own->SetTreeAsset(asset);
    own->Start();
    support::RunFrames(1);
    EXPECT_EQ(target.SkillID, 602);
}

TEST_F(StagedSkills, AnActorWalksToItsPointAndCallsBack) {
    RunLua("arrived = 0; actor:Move({x = 0, y = 1, z = 2}, 3, 4, function() arrived = arrived + 1 end)");
    // The actor starts at (-1, 1, 0) in the world, as its plate lies at height 1, so the walk to
    // (0, 1, 2) is about 2.24 long. Arrival is accepted within 0.15 of the point.
    ASSERT_TRUE(support::RunUntil([&] { return Eval<int>("arrived") == 1; }));
    EXPECT_NEAR(glm::distance(m_stage->ActorAt(0).GetTransform().Position(), engine::Vector3(0, 1, 2)), 0,
                0.15f);
    // The authored actor has no ActorMoveAsHuman, so the move brings its own, and there must be
    // one, not several.
    EXPECT_EQ(m_stage->ActorAt(0).GetNode().GetComponents<GameLogic::ActorMoveAsHuman>().size(), 1);
}

TEST_F(StagedSkills, TheWorldsFloatingTextsMakeWayWhileTheStageShows) {
    const engine::Handle<CSGUI::CSGUIHUDTextCanvas> texts = CSGUI::CSGUIHUDTextCanvas::Instance();
    EXPECT_EQ(texts->Root(2).Get(), &m_own->GetTransform());
    EXPECT_FALSE(texts->Root(0));
    // Fini hands the roots back: Root(2) has led to the stage's canvas and Root(0) to nothing, and
    // now Root(0) is the text canvas itself and Root(2) is empty. A later cast therefore adds
    // nothing to m_own.
    RunLua("stage:Fini()");
    EXPECT_FALSE(texts->Root(2));
    EXPECT_EQ(texts->Root(0).Get(), &texts->GetTransform());
    RunLua("actor:UseSkill(0, 602, false, {x = 0, y = 0, z = 0}, target, {0, 250})");
    support::RunFrames(3);
    EXPECT_THAT(Shown(), testing::IsEmpty());
}

TEST_F(StagedSkills, FakeBattleDamageStepsFloatOverTheActorOnTheStagesCanvas) {
    SetGlobal("battle", m_stage.As<GameLogic::MovieAnimationStage>());
    // The names A and B are the node names that the fixture gives the two actors. The 42.9 must
    // show as 42, so the fraction is cut off; rounding would give 43.
    RunLua("battle:ScheduleInput({{'A', 'B', 2, 1, 42.9, 0, 0}, {'B', '', 2, 0, 5, 0, 0}}, 2, 1)");
    RunLua("battle:RunBattleAnimation()");
    support::RunFrames(3);
    EXPECT_THAT(Shown(), testing::ElementsAre("42")) << "a damage step without a target shows nothing";
}

}  // namespace
}  // namespace stage_testing
