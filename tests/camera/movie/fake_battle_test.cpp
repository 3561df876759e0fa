/*
 * Plays scripted battles on a movie stage, mostly through its Lua bindings, and checks order,
 * timing and reports. Lists of steps go in through ScheduleInput; RunBattleAnimation plays them
 * from one queue per side, while JumpMovie settles them at once. Lua callbacks write what they
 * hear into the globals played and done, which the tests read back together with the calls and
 * times logged by the staged figures. Callbacks are bound to one stage, so a test that makes
 * another must bind its own to hear from it.
 */
#include <gmock/gmock.h>

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_runner.h"
#include "actions/runtime/action_shared_variables.h"
#include "camera/motion/actor_move_as_human.h"
#include "camera/movie/movie_animation_stage.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "stage_fixture.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"

namespace stage_testing {
namespace {

using GameLogic::MovieAnimationStage;
using testing::ElementsAre;

// Serves both as the step of the wait loop and as the unit of the timing tolerance.
constexpr double kFrame = support::kFrameSeconds;
/// A side plays its next step in the first frame after its wait, so each step may end up to a frame late.
constexpr double kTwoSteps = 2.5 * kFrame;

class FakeBattle : public StageFixture, public support::LuaSandbox {
protected:
    // A frame is run before the script binds its callbacks, so that the stage has had a chance to
    // start. A report is kept as text such as "A>B 0 600": who acts, on whom, the damage kind and
    // the amount.
    FakeBattle() : m_stage(MakeStage<MovieAnimationStage>("MovieAnimationStage")) {
        support::RunFrames(1);
        SetGlobal("stage", m_stage);
        RunLua(R"(
            played, done = {}, 0
            stage:BindOnPlayback(function(self, target, kind, value)
                played[#played + 1] = string.format("%s>%s %s %s", self, target, tostring(kind), tostring(value))
            end)
            stage:BindBattleComplete(function() done = done + 1 end))");
    }

    /// Runs until the battle is settled, or for `seconds`, giving the time of completion from now.
    double RunToCompletion(double seconds) {
        // done must be 0 on entry, or the first frame already counts as the end. It is looked at
        // after each frame, so the result can be about a frame late; -1 means that the time ran
        // out.
        const float start = engine::Time::Now();
        for (double t = 0; t < seconds; t += kFrame) {
            support::RunFrames(1, kFrame);
            if (Eval<int>("done") > 0) {
                return engine::Time::Now() - start;
            }
        }
        return -1;
    }

    // Counts from `start` to the figure's first death animation; -1 means it played none, so a
    // survivor can be checked with the same call.
    static double DeathTime(const StagedFigure& figure, float start) {
        for (const auto& [animation, when] : figure.animations) {
            if (animation == MovieAnimationStage::kDeathAnimation) {
                return when - start;
            }
        }
        return -1;
    }

    // The handle turns false once the stage is destroyed, which the test that takes the stage down
    // relies on.
    engine::Handle<MovieAnimationStage> m_stage;
};

// A has two steps of skill 501 and B one of 502. The expected times amount to 3.0 seconds for A,
// 1.5 a step, and 2.0 for B. A losing B therefore dies at 2.0 and a losing A at 3.0, while the
// battle is complete at 3.0 either way, when the longer side is done.
TEST_F(FakeBattle, EachSideWaitsForItsSkillAndTheLoserDiesWhenItsSideRunsOut) {
    struct Case {
        int win;
        int loser;
        double death;
    };
    for (const Case& each : {Case{1, 1, 2.0}, Case{0, 0, 3.0}}) {
        SCOPED_TRACE(each.win);
        // Each round gets its own stage and resets the Lua globals, so no queue, log or count
        // carries over from the round before.
        const engine::Handle<MovieAnimationStage> stage =
            MakeStage<MovieAnimationStage>("MovieAnimationStage");
        support::RunFrames(1);
        SetGlobal("stage", stage);
        RunLua(R"(
            done, played = 0, {}
            stage:BindOnPlayback(function(self, target, kind, value) played[#played + 1] = self .. ">" .. target end)
            stage:BindBattleComplete(function() done = done + 1 end))");
        const std::string loser = each.loser == 0 ? "A" : "B";
        RunLua(
            "stage:ScheduleInput({{'A', 'B', 1, 501, 0, 0, 0}, {'B', 'A', 1, 502, 0, 0, 0},"
            " {'A', 'B', 1, 501, 0, 0, 0}, {'" +
            loser + "', '', 0, 1080, 0, 1, 0}}, 2, " + std::to_string(each.win) + ")");
        EXPECT_EQ(stage->QueueA().size(), 2);
        EXPECT_EQ(stage->QueueB().size(), 1) << "the death step goes to neither side";
        const float start = engine::Time::Now();
        RunLua("stage:RunBattleAnimation()");
        // No frame has run since the start, so both first steps are played within the call itself,
        // A before B.
        EXPECT_EQ(Eval<std::string>("table.concat(played, ' ')"), "A>B B>A");

        EXPECT_NEAR(RunToCompletion(4), 3.0, kTwoSteps);
        // One more second shows that the end is not reported twice and that no further step
        // follows.
        support::RunFor(1);
        EXPECT_EQ(Eval<int>("done"), 1);
        EXPECT_EQ(Eval<std::string>("table.concat(played, ' ')"), "A>B B>A A>B");
        EXPECT_NEAR(DeathTime(Figure(*stage, each.loser), start), each.death, kTwoSteps);
        EXPECT_EQ(DeathTime(Figure(*stage, 1 - each.loser), start), -1);
        EXPECT_FALSE(stage->ActorAt(each.loser).GetNode().GetComponent<ActionSystem::ActionManager>())
            << "the loser's behaviour is gone";
        EXPECT_TRUE(stage->ActorAt(1 - each.loser).GetNode().GetComponent<ActionSystem::ActionManager>());
        EXPECT_TRUE(stage->IsSettled());
    }
}

TEST_F(FakeBattle, AStepThatNamesNoSkillWaitsTwoSecondsAndAnEmptyBattleSettlesAtOnce) {
    // Without steps there is no wait to sit out, so the end is reported inside this very call.
    RunLua("stage:RunBattleAnimation()");
    EXPECT_EQ(Eval<int>("done"), 1);

    RunLua("stage:ScheduleInput({{'A', '', 0, 7, 0, 1.5, 0}}, 2, 1)");
    EXPECT_FALSE(m_stage->IsSettled());
    RunLua("stage:RunBattleAnimation()");
    EXPECT_THAT(Figure(*m_stage, 0).calls, ElementsAre("play 7 leave 1 speed 1.5"));
    // Read before another frame runs, while the wait is still whole.
    EXPECT_EQ(m_stage->selfNextActionTime, MovieAnimationStage::kUnknownSkillTime);
    EXPECT_EQ(m_log.Count("7"), 1) << "the skill table's warning";
}

TEST_F(FakeBattle, SkippingReportsEachSideOnceWithTheSumOfItsDamage) {
    RunLua(R"(stage:ScheduleInput({
        {'A', 'B', 1, 501, 0, 0, 0, {0, 100}}, {'B', 'A', 1, 502, 0, 0, 0, {1, 40}},
        {'A', 'B', 1, 501, 0, 0, 0, {0, '200'}}, {'B', '', 0, 1080, 0, 1, 0},
        {'A', 'B', 1, 501, 0, 0, 0, {0, 300.0}}}, 2, 1))");
    // A's amounts 100, '200' and 300.0 become one report of 600, text and float included, and B's
    // single 40 becomes another. The loser's death animation is still played.
    RunLua("stage:JumpMovie()");
    EXPECT_EQ(Eval<std::string>("table.concat(played, ' ')"), "A>B 0 600 B>A 1 40");
    EXPECT_EQ(Eval<int>("done"), 1);
    EXPECT_TRUE(m_stage->QueueA().empty());
    EXPECT_THAT(Figure(*m_stage, 1).calls, ElementsAre("play 1080 leave 1 speed 1"));
    support::RunFor(3);
    EXPECT_EQ(Eval<int>("done"), 1) << "a settled battle plays no more";
}

TEST_F(FakeBattle, TheEndIsReportedOncePerBattleEvenWhenItsCallbackAsksForItAgain) {
    // The fixture's own callback stays bound beside the new one and does the counting; binding nil
    // does not remove it. The new callback calls back into the stage while the end is being
    // reported, so the battle must already count as reported by then, or the calls would recurse.
    RunLua(R"(
        stage:BindBattleComplete(nil)
        stage:BindBattleComplete(function() stage:JumpMovie(); stage:RunBattleAnimation() end)
        stage:ScheduleInput({{'A', 'B', 1, 501, 0, 0, 0, {0, 1}}}, 2, 1)
        stage:JumpMovie()
        stage:RunBattleAnimation())");
    EXPECT_EQ(Eval<int>("done"), 1);
    // Even an empty list opens a new battle, so its end is reported again.
    RunLua("stage:ScheduleInput({}, 2, 1); stage:RunBattleAnimation()");
    EXPECT_EQ(Eval<int>("done"), 2) << "a new battle ends anew";
}

TEST_F(FakeBattle, ACallbackMayTakeTheStageDown) {
    RunLua(R"(
        stage:BindOnPlayback(function() stage:KillSelf() end)
        stage:ScheduleInput({{'A', 'B', 1, 501, 0, 0, 0, {0, 1}}, {'B', 'A', 1, 502, 0, 0, 0, {0, 2}}}, 2, 1))");
    // A's report kills the stage, so neither B's report nor the end of the battle is sent.
    RunLua("stage:JumpMovie()");
    EXPECT_EQ(Eval<std::string>("table.concat(played, ' ')"), "A>B 0 1");
    EXPECT_EQ(Eval<int>("done"), 0);
    support::RunFrames(2);
    EXPECT_FALSE(m_stage);
}

TEST_F(FakeBattle, StepsTakeTheirNumbersFromAnyNumericTypeAndAMovePoint) {
    // Elements are read by position: self, target, action, event id, three parameters, then an
    // optional damage pair and an optional move point. Numbers may also come as text, so "4.5"
    // gives 4.5. The target 7 is no string and leaves the target unset.
    const MovieAnimationStage::Playback step =
        MovieAnimationStage::ParseInput({"A", 7, std::int64_t{1}, 501.0, 2, std::uint32_t{3}, "4.5",
                                         engine::Values{0, 9}, engine::Values{1, 2.0f, 3}});
    EXPECT_EQ(step.self, "A");
    EXPECT_EQ(step.target, std::nullopt);
    EXPECT_EQ(step.action, MovieAnimationStage::ePlaybackAction::eSkill);
    EXPECT_EQ(step.eventID, 501);
    EXPECT_EQ(step.event_param1, 3);
    EXPECT_EQ(step.event_param2, 4.5f);
    EXPECT_TRUE(step._is_move);
    EXPECT_EQ(step.move_pos, engine::Vector3(1, 2, 3));
    // Seven elements are enough and mean no move; four are too few and throw.
    EXPECT_FALSE(MovieAnimationStage::ParseInput({"A", "B", 0, 1, 0, 0, 0})._is_move);
    EXPECT_THROW(MovieAnimationStage::ParseInput({"A", "B", 0, 1}), engine::IndexError);
}

TEST_F(FakeBattle, AMovedActorWalksAThirdOfTheWayAndItsBehaviourEndsTheMove) {
    const engine::Vector3 goal(9, 1, 0);
    SetGlobal("goal", goal);
    RunLua("stage:MoveActor('A', goal, 3, 4, 1)");
    engine::Node& actor = m_stage->ActorAt(0).GetNode();
    // The walk must be over and the actor's behaviour enabled again before the position is read,
    // or the actor would be measured on its way.
    ASSERT_TRUE(support::RunUntil([&] {
        return actor.GetComponent<ActionSystem::ActionManager>()->IsActiveAndEnabled() &&
               !m_stage->ActorAt(0).MoveCtrl()->IsMoving();
    }));
    EXPECT_NEAR(glm::distance(actor.GetTransform().Position(), engine::Vector3(2, 1, 0)), 0, 0.15f);
    const auto runner = actor.GetComponent<ActionSystem::ActionManager>()->CurrentActionRunner();
    ASSERT_TRUE(runner);
    // The behaviour is given the full goal (9, 1, 0), not the point near x 2 where the walk
    // stopped.
    EXPECT_EQ(runner->GetSharedVariable<engine::Vector3>(
                  static_cast<std::int32_t>(ActionSystem::ActionSharedVariables::V_MOVETO)),
              goal);
    EXPECT_FALSE(runner->GetSharedVariable<bool>(
        static_cast<std::int32_t>(ActionSystem::ActionSharedVariables::B_ISDETECTGROUND)));
}

TEST_F(FakeBattle, PredefinedStepsPlayByIdAndActorsAreFoundByName) {
    const auto stage = MakeStage<MovieAnimationStage>(
        "MovieAnimationStage",
        R"(, "PreDefineEventList": [{"id": "wave", "self": "#a", "action": 0, "eventID": 7,
        "event_param0": 2, "event_param1": 0}])");
    support::RunFrames(1);
    SetGlobal("other", stage);
    // The step "wave" comes from the component's own data, with its event_param0 of 2 as the
    // speed. The unknown id logs an error and plays nothing, so a single play call is left.
    RunLua("other:RunPreDefineAction('wave'); other:RunPreDefineAction('none')");
    EXPECT_THAT(Figure(*stage, 0).calls, ElementsAre("play 7 leave 1 speed 2"));
    EXPECT_THAT(m_log.Errors(), testing::Contains("RunPreDefineAction unable to find id none"));

    // false as the third argument shows up as leave 0. The name 'x' belongs to neither actor, and
    // asking for its next playback adds no call to B's log.
    RunLua(
        "other:PlayTargetAniamtor('B', 4, false, 0.5); other:SetIsRealWorld(true); "
        "other:RunNextPlayback('x')");
    EXPECT_THAT(Figure(*stage, 1).calls, ElementsAre("play 4 leave 0 speed 0.5"));
    EXPECT_TRUE(stage->ActorAt(0).IsRealWorld);
    EXPECT_TRUE(Eval<bool>("other.IsRealWorld"));
    RunLua("other.delay = 1; other.rate = 3; other.selfNextActionTime = 5; other.enemyNextActionTime = 6");
    EXPECT_EQ(stage->rate, 3);
    EXPECT_EQ(stage->enemyNextActionTime, 6);
    EXPECT_NE(Eval<std::string>("tostring(CastHelper.GetMovieAnimationStage(other.GameObject))"), "nil");
}

}  // namespace
}  // namespace stage_testing
