/*
 * Plays small behavior trees, written as JSON, whose tasks drive weather, fog, sky, shaders,
 * effects, sound, cameras and models, and checks what they leave in the scene, on creatures and in
 * tree variables. Prepare builds a tree, Play also starts it and runs one frame, and the frame
 * helpers then advance time to a point worth measuring or to the tree's end. Several tasks act
 * when the whole tree completes, even if they were never reached, so many tests stop a tree early
 * or put a task behind a branch that is not taken. Process-wide state is reset in the fixture
 * constructors.
 */
#include <gmock/gmock.h>

#include "../nodes/node_fixture.h"
#include "actions/nodes/camera/action_camera.h"
#include "actions/nodes/effects/effect_actions.h"
#include "actions/trees/fx/scene_tasks.h"
#include "actor/actor_fixture.h"
#include "actor/model/actor.h"
#include "actor/model/attachment_behavior.h"
#include "camera/rig/map_camera.h"
#include "camera/screen/radial_blur_animation.h"
#include "config/models/scene_model.h"
#include "effects/effect_object_base.h"
#include "effects/game_effect_mgr.h"
#include "effects/lines/thunder.h"
#include "effects/materials/material_switcher.h"
#include "effects/states/state_effect_base.h"
#include "effects/states/state_effect_manager.h"
#include "engine/base/time.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/radial_blur.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/meshes/skinned_renderer.h"
#include "engine/render/shading/material.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/environment.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/manager/entity_lookup.h"
#include "entity/manager/entity_manager.h"
#include "graphics/shaders/shader_helper.h"
#include "graphics/shaders/shader_manager.h"
#include "scene/loading/map_manager.h"
#include "script/facades/option_interface.h"
#include "sound/sound_data_model.h"
#include "sound/sound_manager.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/sound.h"
#include "support/engine/vectors.h"
#include "support/game/action_trees.h"
#include "support/game/table_builder.h"

namespace ActionSystem::testing {
namespace {

using ConfigData::eEntityType;
using engine::BehaviorTree;
using engine::TaskStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Prepare gives these to each tree it builds, all without an initial value. A field such as
// {"var": "Handle"} is bound to the entry of that name; Who is a long because it holds an entity
// handle, which is set as a std::int64_t.
const std::string kVariables = R"([{"name": "Handle", "type": "int"}, {"name": "Second", "type": "int"},
    {"name": "Target", "type": "object"}, {"name": "Who", "type": "long"}, {"name": "Speed", "type": "int"}])";

/// Stands in for the camera rig where only the short moves and the camera rows matter.
class RecordingCamera final : public IActionCamera {
public:
    // A task that asks first has to hear that there is a map camera, or it could leave without a
    // call to record.
    bool HasMapCamera() const override { return true; }
    void TweenkitZoom(float zoom, float, bool, engine::Ease, float, float, bool, engine::Ease) override {
        // Cut to a whole number to keep the expected text short: 3.0 is recorded as "zoom 3",
        // where std::to_string on the float would give "3.000000".
        calls.push_back("zoom " + std::to_string(static_cast<int>(zoom)));
    }
    void DOShakePosition(float, float, int, float) override { calls.emplace_back("shake"); }
    void TweenkitPunch(engine::Vector3, float, int, float) override { calls.emplace_back("punch"); }
    // Recorded under a name of its own, so a test can tell which of the two punches a task chose.
    void TweenkitPunchRelative(const engine::Transform&, engine::Vector3, float, int, float) override {
        calls.emplace_back("punch relative");
    }
    void StartRadialBlur(const RadialBlur&) override { calls.emplace_back("blur"); }
    void SetMapCameraParams(int cameraID, bool, float, engine::Ease) override {
        calls.push_back("row " + std::to_string(cameraID));
    }
    // This and the next method record different words, because the row test has to see which of
    // the two ways back a task took on completion.
    void RestoreDefaultCameraParams(float, engine::Ease) override { calls.emplace_back("default"); }
    void RestoreStoredCameraParams(float, engine::Ease) override { calls.emplace_back("stored"); }
    void ForceUpdate() override { calls.emplace_back("placed"); }

    // Kept in the order of the calls, which the tests compare as a whole; they clear it before
    // checking another case.
    std::vector<std::string> calls;
};

class FxTasks : public NodeFixture {
protected:
    // Runs before a derived fixture's constructor and before the test body. Without these resets,
    // a load in progress, a failure count, a shared sound handle or the fog of an earlier test in
    // the same process would carry over into the next.
    FxTasks() {
        // Shared by every tree of the process.
        TreeTasks::Weather::sThunderLoading = false;
        TreeTasks::Weather::sThunderFailures = 0;
        GameEffects::SoundManager::sGameSharedHandleId = 0;
        engine::Environment::Current().fog = {};
    }

    /// The tree on `node` (a node of its own when none), not started.
    static engine::Handle<BehaviorTree> Prepare(const std::string& root,
                                                engine::Handle<engine::Node> node = {}) {
        if (!node) {
            node = engine::Node::Create("owner");
        }
        // Nothing has ticked yet, so the caller can still set variables such as Target before it
        // calls Start.
        return support::AddTaskTree(*node, kVariables, root);
    }

    /// Starts the tree; its first tick has run.
    static engine::Handle<BehaviorTree> Play(const std::string& root,
                                             engine::Handle<engine::Node> node = {}) {
        const auto tree = Prepare(root, std::move(node));
        tree->Start();
        // A tree whose tasks end at once already has its final status when Play returns, which is
        // why many tests read ExecutionStatus straight from the result.
        support::RunFrames(1);
        return tree;
    }

    // Both arguments are pasted in as they are: fields has to be a complete JSON object, and the
    // default of "{}" leaves the task on its own default values.
    static std::string Task(const std::string& kind, const std::string& fields = "{}") {
        return R"({"task": ")" + kind + R"(", "fields": )" + fields + "}";
    }

    // The comma goes before each child but the first, so children a and b give "a, b" and an empty
    // vector gives an empty list.
    static std::string Sequence(const std::vector<std::string>& children) {
        std::string list;
        for (const std::string& child : children) {
            list += (list.empty() ? "" : ", ") + child;
        }
        return R"({"task": "Sequence", "children": [)" + list + "]}";
    }

    // For the variables declared as int. An effect handle of 0 means here that no task stored an
    // effect.
    static int IntOf(const engine::Handle<BehaviorTree>& tree, const char* name) {
        return tree->GetVariable(name)->Get().As<std::int32_t>();
    }

    // Tells only that the tree is no longer running; a failed or stopped tree counts as well, so
    // success has to be read from ExecutionStatus.
    static bool Finished(const engine::Handle<BehaviorTree>& tree) { return !tree->IsRunning(); }
};

// The parameter is the way the bundle arrives, so the whole weather test runs once for each
// arrival listed below.
class WeatherTasks : public FxTasks, public ::testing::WithParamInterface<support::Arrival> {};

TEST_P(WeatherTasks, TheThunderIsLoadedOnceAndEveryWeatherTaskEndsWhenItIsThereOrCannotBe) {
    AddBundle(TreeTasks::Weather::kThunderBundle,
              {{"scene_thunder.template", R"({"components": [{"type": "Thunder"}]})"}}, GetParam());
    // Two tasks start while nothing is loaded: one load serves both.
    const auto first = Play(Task("Weather", R"({"bThunder": true})"));
    const auto second = Play(Task("Weather", R"({"bThunder": true})"));
    // Both trees have to end in each mode. When the bundle never arrives, a task that went on
    // waiting for it would make this fail instead of reaching the checks below.
    ASSERT_TRUE(support::RunUntil([&] { return Finished(first) && Finished(second); }, 0.1));
    if (GetParam() == support::Arrival::Never) {
        EXPECT_EQ(first->ExecutionStatus(), TaskStatus::Failure);
        EXPECT_EQ(second->ExecutionStatus(), TaskStatus::Failure);
        // The flag has to be down again after the failed load, or a later task would take the load
        // to be still under way.
        EXPECT_FALSE(TreeTasks::Weather::sThunderLoading);
        return;
    }
    EXPECT_EQ(first->ExecutionStatus(), TaskStatus::Success);
    EXPECT_EQ(second->ExecutionStatus(), TaskStatus::Success);
    const auto thunders = engine::Node::FindAllComponents<GameEffects::Thunder>();
    // Two tasks asked for a thunder, but only one node may exist; a second one would mean that
    // each task had loaded its own.
    ASSERT_EQ(thunders.size(), 1u);
    EXPECT_EQ(thunders[0]->GetNode().Name(), "thunder");
    EXPECT_TRUE(thunders[0]->IsOpenThunder);

    // Once destroyed, the scene needs a new one: a later task loads it again instead of waiting for ever.
    engine::DestroyNow(&thunders[0]->GetNode());
    // Switching the thunder off also needs one to act on: with none in the scene, the task loads a
    // new node and leaves it closed, which the checks below look for.
    const auto closing = Play(Task("Weather", R"({"bThunder": false})"));
    ASSERT_TRUE(support::RunUntil([&] { return Finished(closing); }, 0.1));
    EXPECT_EQ(closing->ExecutionStatus(), TaskStatus::Success);
    const engine::Handle<engine::Node> again = engine::Node::Find("thunder");
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->GetComponent<GameEffects::Thunder>()->IsOpenThunder);
}

INSTANTIATE_TEST_SUITE_P(EveryArrival, WeatherTasks,
                         ::testing::Values(support::Arrival::Warm, support::Arrival::Cold,
                                           support::Arrival::Never));

TEST_F(FxTasks, FogStartsFromItsStartValuesAndAnUnreachedTaskStillAppliesItsEndValues) {
    const std::string fog = Task("SetFogParameter", R"({"duration": 1, "startNearDistance": 10,
        "startFarDistance": 20, "endNearDistance": 30, "endFarDistance": 60})");
    // A reference to the live fog of the environment, not a copy, so assigning to it further down
    // resets or changes what the tasks themselves work on.
    engine::Fog& current = engine::Environment::Current().fog;
    const auto running = Play(fog);
    EXPECT_TRUE(current.enabled);
    // The near distance moves from 10 to 30 in one second, so the margin of 0.7 allows for about
    // 0.035 seconds of blending in the first tick.
    EXPECT_NEAR(current.start, 10, 0.7) << "the first tick starts and updates";
    // Switched off by hand in the middle of the blend, to show that the task turns the fog on
    // while it updates and not only when it starts.
    current.enabled = false;
    support::RunFor(0.5, 0.05);
    EXPECT_TRUE(current.enabled) << "switched on again";
    // Half of the duration has passed: 10 + 0.5 * (30 - 10) = 20.
    EXPECT_NEAR(current.start, 20, 0.8);
    EXPECT_TRUE(support::RunUntil([&] { return Finished(running); }, 0.05));
    EXPECT_NEAR(current.end, 60, 1e-4);

    // The tree stops before the fog task is reached: its completion still applies the end values.
    current = {};
    const auto stopped = Play(Sequence(
        {Task("StopThisBehavior"), Task("SetFogParameter", R"({"endWithCloseFog": false, "duration": 2,
        "endNearDistance": 5, "endFarDistance": 50, "endFogColor": [1, 0.5, 0]})")}));
    EXPECT_TRUE(Finished(stopped));
    EXPECT_TRUE(current.enabled);
    EXPECT_EQ(current.color, (engine::Color{1, 0.5f, 0, 1}));
    // The end values are there within the first frame although the duration is 2 seconds, so they
    // were written by the completion and not by a blend.
    EXPECT_EQ(current.start, 5);
    EXPECT_EQ(current.end, 50);

    // With no duration the tree is over after its first tick. The far distance of 40 is still
    // written, even though the same completion switches the fog off.
    const auto closing =
        Play(Task("SetFogParameter", R"({"endWithCloseFog": true, "duration": 0, "endFarDistance": 40})"));
    EXPECT_TRUE(Finished(closing));
    EXPECT_FALSE(current.enabled);
    EXPECT_EQ(current.end, 40);
}

TEST_F(FxTasks, TheSkyModelsTintBlendsAndEndsOnItsEndValueWhenTheTreeCompletes) {
    // The task is given no target and its owner has no tie to the sky, so it has to find the
    // renderer in the scene, through this chain of named nodes.
    const auto map = engine::Node::Create("ThisMapOnly");
    const auto lod = engine::Node::Create("LOD2", map);
    const auto hide = engine::Node::Create("HideWhenChangeMovie", lod);
    const auto sky = engine::Node::Create("N_XSC_Sky", hide)->AddComponent<engine::MeshRenderer>();
    // The colors are given as single numbers in this test, so the red channel is enough to follow
    // them.
    const auto tint = [&] { return sky->OwnMaterial()->GetColor("_Tint").r; };
    const auto instant =
        Play(Task("SetShaderColor", R"({"duration": 0, "startColor": 0.2, "endColor": 0.8})"));
    EXPECT_TRUE(Finished(instant)) << "no duration: done at once";
    EXPECT_NEAR(tint(), 0.8f, 1e-5) << "the completion applies the end value";

    // The tint stands at 0.8 from the tree before, yet the blend has to run from its own start
    // value of 0; halfway it is therefore near 0.5.
    const auto blend = Play(Task("SetShaderColor", R"({"duration": 1, "startColor": 0, "endColor": 1})"));
    support::RunFor(0.5, 0.05);
    EXPECT_NEAR(tint(), 0.5f, 0.06f);
    EXPECT_FALSE(Finished(blend));
    EXPECT_TRUE(support::RunUntil([&] { return Finished(blend); }, 0.05));
    EXPECT_NEAR(tint(), 1, 1e-5);
}

TEST_F(FxTasks, TheSkysMultiplierBlendsOnTheEnvironmentsSkyAndKeepsItsEndValue) {
    // This task works on the environment's sky material and not on a model in the scene. The test
    // keeps its own reference, so the value can still be read after the environment has let go of
    // the sky.
    const auto sky = engine::MakeShared<engine::Material>(engine::Shader::Find("Custom/Scene/Sky"));
    engine::Environment::Current().sky = sky;
    const auto multiplier = [&] { return sky->GetFloat("_AMultiplier"); };
    const auto blend = Play(Task("SetSkyBoxColor", R"({"duration": 1, "startColor": 1, "endColor": 0})"));
    support::RunFor(0.5, 0.05);
    EXPECT_NEAR(multiplier(), 0.5f, 0.06f);
    EXPECT_FALSE(Finished(blend));
    EXPECT_TRUE(support::RunUntil([&] { return Finished(blend); }, 0.05));
    EXPECT_EQ(multiplier(), 0);
    support::RunFrames(2);
    EXPECT_EQ(multiplier(), 0) << "the change outlives the tree";

    // No duration: the start value at once, and the end value only when the tree completes.
    const auto instant = Play(Sequence({Task("SetSkyBoxColor", R"({"duration": 0, "startColor": 0.2,
        "endColor": 0.8})"),
                                        Task("Wait", R"({"waitTime": 0.5})")}));
    // The sky task is already over here and has written only its start value; the Wait behind it
    // keeps the tree from completing, and so keeps the end value of 0.8 away.
    EXPECT_EQ(multiplier(), 0.2f);
    EXPECT_TRUE(support::RunUntil([&] { return Finished(instant); }, 0.05));
    EXPECT_EQ(multiplier(), 0.8f);

    // A story that dims the sky and brightens it again gives it back when it is stopped in the middle: the
    // later task completes last.
    const auto story = Play(Sequence({Task("SetSkyBoxColor", R"({"duration": 0.2, "startColor": 1,
        "endColor": 0.4})"),
                                      Task("Wait", R"({"waitTime": 5})"),
                                      Task("SetSkyBoxColor", R"({"duration": 0.2, "startColor": 0.4,
        "endColor": 1})")}));
    // After 0.5 seconds the first blend of 0.2 seconds is done and the tree is inside its wait of
    // 5 seconds, so the brightening task has not been reached.
    support::RunFor(0.5, 0.05);
    EXPECT_FLOAT_EQ(multiplier(), 0.4f);
    story->Stop();
    // Both sky tasks apply their end values on the stop, first 0.4 and then 1. In the opposite
    // order the sky would stay dimmed at 0.4.
    EXPECT_EQ(multiplier(), 1);

    // Created only at this point, so that the check for an empty log covers the tree without a sky
    // and nothing before it.
    const support::LogCapture log;
    engine::Environment::Current().sky = nullptr;
    // Without a sky the task still takes its time and ends in success, without a message.
    const auto skyless = Play(Task("SetSkyBoxColor", R"({"duration": 0.2, "startColor": 1, "endColor": 0})"));
    EXPECT_TRUE(support::RunUntil([&] { return Finished(skyless); }, 0.05));
    EXPECT_EQ(skyless->ExecutionStatus(), TaskStatus::Success);
    EXPECT_EQ(multiplier(), 1) << "untouched";
    EXPECT_THAT(log.All(), IsEmpty());
}

TEST_F(FxTasks, FlashColorFadesOutAndInOnceEachAndOnlyOnceATreeLife) {
    const auto figure = engine::Node::Create("figure");
    const auto body = engine::Node::Create("body", figure)->AddComponent<engine::MeshRenderer>();
    body->OwnMaterial();
    const auto opacity = [&] { return body->OwnMaterial()->GetFloat("_MainTexOpacity"); };
    // The duration counts for each direction: 0.5 seconds out and 0.5 seconds in make the whole
    // second measured below.
    const auto tree = Play(Task("FlashColor", R"({"Duration": 0.5})"), figure);
    const float start = engine::Time::Now();
    support::RunFor(0.25, 0.05);
    // Halfway through the fade-out the opacity has gone from 1 to about 0.5; the margin covers one
    // step of 0.05 seconds, which is 0.1 of opacity.
    EXPECT_NEAR(opacity(), 0.5f, 0.11f);
    // Brings the total to about 0.55 seconds, 0.05 into the fade-in, where the opacity is near
    // 0.05 / 0.5 = 0.1. A single fade would have ended by now.
    support::RunFor(0.3, 0.05);
    EXPECT_LT(opacity(), 0.2f) << "fading in again";
    EXPECT_FALSE(Finished(tree));
    EXPECT_TRUE(support::RunUntil([&] { return Finished(tree); }, 0.05));
    EXPECT_NEAR(engine::Time::Now() - start, 1.0f, 0.11f);
    EXPECT_NEAR(opacity(), 1, 1e-5);
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);

    // Played on a new owner node, which carries no renderer.
    const auto bare = Play(Task("FlashColor", R"({"Duration": 0.5})"));
    EXPECT_EQ(bare->ExecutionStatus(), TaskStatus::Failure) << "no renderer to flash";
}

TEST_F(FxTasks, AShaderFloatEasesOverItsDurationOnTheObjectsRenderer) {
    const auto figure = engine::Node::Create("figure");
    const auto body = figure->AddComponent<engine::MeshRenderer>();
    body->OwnMaterial();
    const auto glow = [&] { return body->OwnMaterial()->GetFloat("_Glow"); };
    const std::string tween = R"({"ValueName": "_Glow", "StartValue": 2, "EndValue": 4, "Duration": 1})";
    const auto tree = Play(Task("TweenShaderFloat", tween), figure);
    support::RunFor(0.5, 0.05);
    // Half the time gives half the way: 2 + 0.5 * (4 - 2) = 3.
    EXPECT_NEAR(glow(), 3, 0.15f);
    EXPECT_TRUE(support::RunUntil([&] { return Finished(tree); }, 0.05));
    EXPECT_EQ(glow(), 4);
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);

    const auto instant = Play(Task("TweenShaderFloat", R"({"ValueName": "_Glow", "StartValue": 1,
        "EndValue": 7, "Duration": 0})"),
                              figure);
    EXPECT_EQ(instant->ExecutionStatus(), TaskStatus::Success) << "no duration: over at once";
    // The end value is written even when there is no time to blend, so the start value of 1 does
    // not remain.
    EXPECT_EQ(glow(), 7);
    EXPECT_EQ(Play(Task("TweenShaderFloat", tween))->ExecutionStatus(), TaskStatus::Failure)
        << "no renderer to tween";
}

TEST_F(FxTasks, ADissolveGivesTheShadersBackOnceItStopsEvenAfterAnAbortedRun) {
    GameLogic::ShaderHelper::Initialize();
    const auto target = engine::Node::Create("target");
    const auto body = engine::Node::Create("Body", target)->AddComponent<engine::MeshRenderer>();
    // Only the names tell this renderer from the one on Body: both sit on direct children of the
    // target. The dissolve has to pass this one over.
    const auto shadow = engine::Node::Create("BodyShadow", target)->AddComponent<engine::MeshRenderer>();
    // Taken before a task has run, so the last check compares with the shader the body truly began
    // with.
    const engine::Shared<engine::Shader> original = body->OwnMaterial()->GetShader();
    const engine::Shared<engine::Shader> shadows = shadow->OwnMaterial()->GetShader();
    const std::string dissolve = R"({"task": "Dissolve_Real", "fields": {"Duration": 0.5, "bStop": true,
        "EdgeColor": [1, 0, 0], "target": {"var": "Target"}}})";
    const auto node = engine::Node::Create("owner");
    // Target is not set in this run either, so the failure alone would not show its reason; the
    // logged message ties it to the shader that has not been added yet.
    const auto without = Play(dissolve, node);
    EXPECT_EQ(without->ExecutionStatus(), TaskStatus::Failure);
    EXPECT_EQ(m_log.Count("Not Exit Custom/Character/CH_Reappear"), 1);

    GameLogic::ShaderManager::AddShader(engine::Shader::Find("Custom/Character/CH_Reappear"));
    // The target has to be in its variable before the first tick, hence Prepare and a separate
    // Start.
    const auto tree = Prepare(dissolve);
    tree->SetVariableValue("Target", target);
    tree->Start();
    support::RunFor(0.25, 0.05);
    // A quarter of a second out of half a second: the dissolve is at about 0.5.
    EXPECT_NEAR(body->OwnMaterial()->GetFloat(GameLogic::ShaderHelper::_DissolvePercent), 0.5f, 0.11f);
    EXPECT_EQ(body->OwnMaterial()->GetColor(GameLogic::ShaderHelper::_EdgeColor),
              (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(shadow->OwnMaterial()->GetShader(), shadows) << "shadows are left alone";
    // Stopped in mid-dissolve, and run again: the shader to give back is still the first one.
    tree->Stop();
    tree->Start();
    EXPECT_TRUE(support::RunUntil([&] { return Finished(tree); }, 0.05));
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
    // The completed dissolve also switches its target off.
    EXPECT_FALSE(target->ActiveSelf());
    // A second start that took the dissolve shader for the original would hand that one back, and
    // the comparison would fail.
    EXPECT_EQ(body->OwnMaterial()->GetShader(), original);
}

TEST_F(FxTasks, ACreatureSinksByItsHeightAtItsSpeed) {
    const auto creature = Spawn(eEntityType::TYPE_MONSTER, {0, 30, 0});
    // The height is what limits the sinking: from 30 the creature goes down by 2 and ends at 28.
    creature->InitCharacterController()->SetHeight(2);
    const auto tree = Play(Task("Sink", R"({"SinkSpeed": 100})"), &creature->GetNode());
    support::RunFor(1, 0.05);
    // One second at a SinkSpeed of 100 lowers the creature by 1, so the speed counts hundredths of
    // a unit per second and the whole way takes 2 seconds. The margin is a little more than one
    // step of 0.05.
    EXPECT_NEAR(creature->ThisTransform().Position().y, 29, 0.06f);
    EXPECT_TRUE(support::RunUntil([&] { return Finished(tree); }, 0.05));
    EXPECT_NEAR(creature->ThisTransform().Position().y, 28, 0.001f);
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
}

TEST_F(FxTasks, BulletTimeBesideAWaitEndsItAfterTheSlowSecondAndTheRest) {
    // Measured in real time, because the game time that the Wait counts is itself slowed down.
    const float started = engine::Time::Real();
    const auto tree = Play(R"({"task": "Parallel", "children": [)" +
                           Task("BulletTime", R"({"ScaleTime": 0.2, "Duration": 1})") + ", " +
                           Task("Wait", R"({"waitTime": 0.5})") + "]}");
    EXPECT_TRUE(support::RunUntil([&] { return Finished(tree); }, 0.05));
    // The slow second takes only 0.2 of the wait's 0.5 seconds; the other 0.3 pass at normal
    // speed, which makes 1 + 0.3 = 1.3 real seconds.
    EXPECT_NEAR(engine::Time::Real() - started, 1.3f, 0.11f) << "0.2 s of game time in the slow second";
    // The time scale is global, so a task that did not set it back would slow down whatever runs
    // afterwards.
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(FxTasks, VisibilityComesBackOnlyFromATaskThatNeverStarted) {
    const auto creature = Spawn();
    const std::string hide = Task("SetCreatureVisible", R"({"IsVisible": false})");
    Play(hide, &creature->GetNode());
    // This tree has completed as well, yet the creature stays hidden: a task that did start does
    // not undo its change.
    EXPECT_FALSE(creature->GetRendererEnable());

    // Its branch never runs: at completion the creature gets back what it had when the tree started.
    creature->SetRendererEnable(true, true, true, true);
    // The Wait succeeds, so the Selector ends with it and never tries its second child, the hiding
    // task.
    const auto skipped = Play(
        R"({"task": "Selector", "children": [{"task": "Wait", "fields": {"waitTime": 0.2}}, )" + hide + "]}",
        &creature->GetNode());
    // Hidden by hand after the tree has started. Becoming visible at the end therefore proves that
    // the value was noted at the start and not read on completion.
    creature->SetRendererEnable(false, true, true, true);
    EXPECT_TRUE(support::RunUntil([&] { return Finished(skipped); }, 0.05));
    EXPECT_TRUE(creature->GetRendererEnable());
}

TEST_F(FxTasks, AMaterialSwitchReachesEverySwitcherOfTheCreatureHiddenOrNot) {
    const auto creature = Spawn();
    const auto shown = engine::Node::Create("Body", &creature->GetNode())
                           ->AddComponent<GameState::Effect::MaterialSwitcher>();
    const auto hidden = engine::Node::Create("Wings", &creature->GetNode());
    const auto folded = hidden->AddComponent<GameState::Effect::MaterialSwitcher>();
    // Switched off before the task runs, so a search limited to active nodes would miss this
    // switcher and leave its id unchanged.
    hidden->SetActive(false);
    EXPECT_EQ(Play(Task("SwitchMaterial", R"({"MaterialID": 2})"), &creature->GetNode())->ExecutionStatus(),
              TaskStatus::Success);
    EXPECT_EQ(shown->MaterialID(), 2);
    EXPECT_EQ(folded->MaterialID(), 2);
}

TEST_F(FxTasks, TheSharedSoundIsReplacedByTheNextAndStoppedByItsTask) {
    support::WriteTable("soundconfig",
                        R"([{"id": 1, "bundleName": "a.ab"}, {"id": 3, "bundleName": "c.ab"}])");
    // The two sounds differ in level, 0.1 against 0.3, so the level that is heard tells which of
    // them is playing.
    AddBundle("a.ab", {{"a.wav", support::ToneWav(5, 0.1f)}});
    AddBundle("c.ab", {{"c.wav", support::ToneWav(5, 0.3f)}});
    const auto root = support::Instantiate(R"({"name": "SoundRoot", "children": [{"name": "BgMusic"},
        {"name": "PreloadSound"}]})");
    root->AddComponent<GameEffects::SoundManager>()->SetAssetDataSource(
        std::make_unique<GameEffects::SoundDataModel>());
    // Builds the task text for one sound id; shared(3) is a PlaySoundEffect with SoundID 3 that
    // uses the shared handle.
    const auto shared = [](int id) {
        return Task("PlaySoundEffect",
                    R"({"UseGameSharedSound": true, "SoundID": )" + std::to_string(id) + "}");
    };
    Play(Sequence({shared(1), shared(3)}));
    // The sounds come out of bundles, so they are given time to arrive before the test listens.
    Settle();
    EXPECT_NEAR(support::Listen(), 0.3f, 0.02f) << "the second stopped the first";
    EXPECT_GT(GameEffects::SoundManager::sGameSharedHandleId, 0);

    // HandleId is 0 here, so the sound to stop can only come from the shared handle, which the
    // task also has to set back to 0.
    Play(Task("StopSoundEffect", R"({"UseGameSharedSound": true, "HandleId": 0})"));
    Settle();
    EXPECT_EQ(GameEffects::SoundManager::sGameSharedHandleId, 0);
    EXPECT_NEAR(support::Listen(), 0, 0.02f);
}

class FxEffectTasks : public FxTasks {
protected:
    // Effects are started here because Live and the tasks of these tests go through the effect
    // manager.
    FxEffectTasks() { StartEffects(); }

    // An unknown or removed handle gives an empty result, so the same call serves to check that an
    // effect exists and that it is gone.
    static engine::Handle<GameEffects::EffectObjectBase> Live(int handle) {
        engine::Handle<GameEffects::EffectObjectBase> effect;
        GameEffects::GameEffectMgr::Instance()->FindEffect(handle, effect);
        return effect;
    }
};

TEST_F(FxEffectTasks, AnEffectIsRemovedAfterItsDelayOrWhenTheTreeCompletes) {
    const auto creature = Spawn(eEntityType::TYPE_MONSTER, {1, 0, 2});
    const auto delayed =
        Play(Task("PlayEffectOnSelfActor", R"({"EffectID": 5, "EffectHandle": {"var": "Handle"},
            "DelayRemoveTime": 0.5})"),
             &creature->GetNode());
    const float start = engine::Time::Now();
    // The task has stored the handle during the first tick, which Play has already run.
    const auto effect = Live(IntOf(delayed, "Handle"));
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetTransform().Parent().Get(), &creature->ThisTransform());
    EXPECT_TRUE(support::RunUntil([&] { return Finished(delayed); }, 0.05));
    // The tree does not end when the effect appears: the task keeps running until its delay of 0.5
    // seconds has passed.
    EXPECT_NEAR(engine::Time::Now() - start, 0.5f, 0.11f);
    // The effect does not have to vanish in the frame in which the tree ends, so it gets another
    // second before the check.
    support::RunFor(1);
    EXPECT_FALSE(Live(IntOf(delayed, "Handle")));

    // Each run counts its own delay.
    const auto twice = Play(Task("PlayEffectBase", R"({"EffectID": 5, "DelayRemoveTime": 0.3})"));
    EXPECT_TRUE(support::RunUntil([&] { return Finished(twice); }, 0.05));
    twice->Start();
    // Only 0.2 of the 0.3 seconds have passed since the restart. If the delay of the first run
    // still counted, the tree would already be over.
    support::RunFor(0.2, 0.05);
    EXPECT_TRUE(twice->IsRunning());
    EXPECT_TRUE(support::RunUntil([&] { return Finished(twice); }, 0.05));

    // Who is unset and reads as 0, so in this first run there is no creature to carry the effect.
    const auto held = Play(Sequence({Task("PlayEffect", R"({"EffectID": 5, "EffectHandle": {"var": "Handle"},
            "TargetHandle": {"var": "Who"}, "RemoveWhenComplete": true})"),
                                     R"({"task": "Idle"})"}),
                           engine::Node::Create("stage"));
    EXPECT_EQ(IntOf(held, "Handle"), 0) << "no creature of handle 0";
    const auto manager = engine::Node::Create("EntityManager")->AddComponent<GameLogic::EntityManager>();
    creature->SetHandle(42);
    manager->AddEntity(42, creature);
    held->Stop();
    // The effect task was already passed in the first run, so the tree is stopped and started
    // again to make it look up the new handle. The value is given as a 64-bit integer because Who
    // is declared as a long.
    held->SetVariableValue("Who", std::int64_t{42});
    held->Start();
    support::RunFrames(1);
    // Kept in a local, so the check after the stop does not depend on what the variable holds by
    // then.
    const int handle = IntOf(held, "Handle");
    ASSERT_TRUE(Live(handle));
    held->Stop();
    support::RunFor(1);
    EXPECT_FALSE(Live(handle)) << "asleep once the tree completed";
}

TEST_F(FxEffectTasks, AMarkedEffectKeepsItsBareMarkWhichTheFindingTaskDoesNotLookFor) {
    const auto creature = Spawn();
    // With accessor 1 the first task plays an effect and marks it; with accessor 2 the second has
    // no EffectID and only looks for an effect with the same text.
    const auto tree = Play(Sequence({Task("PlayEffectOnSelfActor", R"({"EffectID": 5, "EffectGUIDAccessor": 1,
            "EffectGUID": "aura", "EffectHandle": {"var": "Handle"}})"),
                                     Task("PlayEffectOnSelfActor", R"({"EffectGUIDAccessor": 2,
            "EffectGUID": "aura", "EffectHandle": {"var": "Second"}})")}),
                           &creature->GetNode());
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
    const int marked = IntOf(tree, "Handle");
    ASSERT_NE(marked, 0);
    engine::Handle<GameEffects::EffectObjectBase> found;
    // The manager finds the effect under the plain "aura", so the mark was stored without an
    // addition.
    EXPECT_TRUE(GameEffects::GameEffectMgr::Instance()->FindEffectByGUID("aura", found));
    EXPECT_EQ(found->Handle(), marked);
    // The lookup leaves its variable at 0, and still the task does not fail, since the sequence
    // around it ended in success.
    EXPECT_EQ(IntOf(tree, "Second"), 0);
}

// Lives at namespace scope, so the lambda stored in s_addEffectID can reach it without a capture.
std::vector<std::int32_t> g_story_effects;

TEST_F(FxEffectTasks, AnEffectOnAnObjectGoesUnderItsNamedChildAndMayBeLeftToTheStory) {
    ActionStoryEffects::s_addEffectID = [](std::int32_t handle) { g_story_effects.push_back(handle); };
    const auto object = engine::Node::Create("prop");
    const auto socket = engine::Node::Create("socket", object);
    const std::string play =
        R"({"EffectID": 5, "EffectHandle": {"var": "Handle"}, "InputGameObject": {"var": "Target"},
        "EffectHPName": "socket", "Position": [1, 2, 3], "needRemove": true})";
    const auto tree = Prepare(Task("PlayEffectOnGameObject", play));
    tree->SetVariableValue("Target", object);
    tree->Start();
    support::RunFrames(1);
    const int handle = IntOf(tree, "Handle");
    const auto effect = Live(handle);
    ASSERT_TRUE(effect);
    // The effect hangs under the child named by EffectHPName and not under the target itself.
    EXPECT_EQ(effect->GetTransform().Parent().Get(), &socket->GetTransform());
    // Neither the prop nor the socket has been moved, so the Position of the task is also the
    // position in the world.
    support::ExpectNear(effect->GetTransform().Position(), {1, 2, 3});
    // With needRemove set, the handle is passed on to the story's hook, once for the one effect.
    EXPECT_THAT(g_story_effects, ElementsAre(handle));
    // The hook is static: left in place, it would go on collecting the handles of effects played
    // by later tests.
    ActionStoryEffects::s_addEffectID = nullptr;
}

TEST_F(FxEffectTasks, AnEffectOnAnActorIsKeptByItsWorldAndOneOnNoObjectGoesOnTheOwner) {
    const auto creature = Spawn(eEntityType::TYPE_MONSTER, {3, 0, 0});
    const auto world = engine::Node::Create("world")->AddComponent<Framework::EntityLookup>();
    world->SetRecordingObjects(true);
    // Ties the creature to a world whose recording is already on; the handle of the effect has to
    // turn up there once the task has played it.
    creature->SetEntityWorld(world);
    const auto tree = Prepare(Task("PlayEffectOnActorGameObject", R"({"EffectID": 5,
        "EffectHandle": {"var": "Handle"}, "InputGameObject": {"var": "Target"}})"));
    tree->SetVariableValue("Target", engine::Handle<engine::Node>(&creature->GetNode()));
    tree->Start();
    support::RunFrames(1);
    const int handle = IntOf(tree, "Handle");
    const auto effect = Live(handle);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetTransform().Parent().Get(), &creature->ThisTransform());
    EXPECT_THAT(world->RecordedEffects(), ElementsAre(handle));

    const auto owner = engine::Node::Create("owner");
    owner->GetTransform().SetPosition({5, 0, 0});
    // Target is left unset on purpose. The owner stands at (5, 0, 0), so both the parent and the
    // position show that the effect fell back to it.
    const auto unaimed =
        Play(Task("PlayEffectOnGameObject", R"({"EffectID": 5, "EffectHandle": {"var": "Handle"}})"), owner);
    const auto placed = Live(IntOf(unaimed, "Handle"));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->GetTransform().Parent().Get(), &owner->GetTransform());
    support::ExpectNear(placed->GetTransform().Position(), {5, 0, 0});
}

TEST_F(FxEffectTasks, StopEffectSleepsTheEffectAndClearsItsHandleAgainAtCompletion) {
    // The first effect is played, stopped and its handle cleared; the third task then stores the
    // handle of a new effect in the same variable, and Idle keeps the tree from completing.
    const auto tree =
        Play(Sequence({Task("PlayEffectBase", R"({"EffectID": 5, "EffectHandle": {"var": "Handle"}})"),
                       Task("StopEffect", R"({"EffectHandle": {"var": "Handle"}})"),
                       Task("PlayEffectBase", R"({"EffectID": 5, "EffectHandle": {"var": "Handle"}})"),
                       R"({"task": "Idle"})"}));
    // The handle of the second effect, since the first one was cleared by the stop task before
    // this one was stored.
    const int late = IntOf(tree, "Handle");
    ASSERT_NE(late, 0);
    EXPECT_TRUE(Live(late));
    tree->Stop();
    EXPECT_EQ(IntOf(tree, "Handle"), 0) << "the stop task ran again when the tree completed";
    support::RunFor(1);
    // When the tree completes, the stop task reads the variable once more and finds the later
    // handle there, so this effect goes to sleep as well.
    EXPECT_FALSE(Live(late));
}

class FxCameraTasks : public FxTasks {
protected:
    // The tasks reach the camera through the installed pointer, which refers to a member of this
    // fixture.
    FxCameraTasks() { IActionCamera::Install(&camera); }
    // The pointer has to be taken back here: the body of the destructor runs before the camera
    // member is destroyed, so the interface never keeps the address of a dead object.
    ~FxCameraTasks() override { IActionCamera::Install(nullptr); }

    RecordingCamera camera;
};

TEST_F(FxCameraTasks, ShortCameraMovesPlayForAnyCreatureThatSupportsThem) {
    // PunchCamera appears twice, since a punch is relative unless the task says otherwise; the
    // expected list shows both kinds.
    const std::string moves = Sequence({Task("ShakeCamera"), Task("ZoomCamera", R"({"zoom": 3})"),
                                        Task("PunchCamera"), Task("PunchCamera", R"({"relative": false})")});
    const auto monster = Spawn();
    monster->SetSupportCameraAction(true);
    Play(moves, &monster->GetNode());
    EXPECT_THAT(camera.calls, ElementsAre("shake", "zoom 3", "punch relative", "punch"));

    camera.calls.clear();
    const auto refusing = Spawn();
    // The same moves on a creature that refuses camera actions must not reach the camera at all.
    refusing->SetSupportCameraAction(false);
    Play(moves, &refusing->GetNode());
    EXPECT_THAT(camera.calls, IsEmpty());

    // The task is still on its relative default, but without a creature there is no transform to
    // be relative to.
    Play(Task("PunchCamera"));
    EXPECT_THAT(camera.calls, ElementsAre("punch")) << "no creature: the plain punch";
}

TEST_F(FxCameraTasks, CameraRowsAreTheMainPlayersUnlessTheTaskSaysOtherwise) {
    const std::string row = Task("SetCameraParams", R"({"CameraID": 12, "CameraStoreValue": true,
        "CompleteAction": 2})");
    const auto player = Spawn(eEntityType::TYPE_MAIN_PLAYER);
    const auto monster = Spawn();
    SetMainPlayer(player);
    // The owner is a creature but not the main player, so neither the row nor its way back at
    // completion may be called.
    Play(row, &monster->GetNode());
    EXPECT_THAT(camera.calls, IsEmpty());

    // Idle keeps the tree open, so the row and the way back on completion can be checked one after
    // the other.
    const auto for_player = Play(Sequence({row, R"({"task": "Idle"})"}), &player->GetNode());
    EXPECT_THAT(camera.calls, ElementsAre("row 12"));
    for_player->Stop();
    EXPECT_THAT(camera.calls, ElementsAre("row 12", "default"));

    camera.calls.clear();
    // Nothing holds this tree open, so it completes at once and both calls are already there.
    // CameraStoreValue is left out, and the way back goes to the stored parameters instead of the
    // default ones.
    Play(Task("SetCameraParams", R"({"CameraID": 3, "onlyPlayer": false})"), &monster->GetNode());
    EXPECT_THAT(camera.calls, ElementsAre("row 3", "stored")) << "a row not stored goes back to the stored";
}

class FxMapCameraTasks : public FxTasks {
protected:
    FxMapCameraTasks() {
        // A real map camera instead of the recorder, because these tests read the rig's own fields
        // after a task has run.
        rig = support::Instantiate(R"({"name": "Rig", "components": [{"type": "MapCamera"}],
            "children": [{"name": "Lens", "components": [{"type": "Camera"}]}]})")
                  ->GetComponent<GameLogic::MapCamera>();
    }

    engine::Handle<GameLogic::MapCamera> rig;
};

TEST_F(FxMapCameraTasks, AZoomLockIsOnTargetAtOnceAndALockOnCompletionWaitsForIt) {
    rig->distance = 20;
    const auto zoom = Play(Task("MapCameraLockAt", R"({"ZoomDistance": 10, "ZoomSpeed": 5, "ZoomEase": 1})"));
    // The task reports success in its first tick while the zoom itself goes on for about two more
    // seconds.
    EXPECT_EQ(zoom->ExecutionStatus(), TaskStatus::Success);
    support::RunFor(1, 0.05);
    // The rig was put at 20, but the zoom runs up from 0: one second at a speed of 5 gives 5.
    EXPECT_NEAR(rig->distance, 5, 0.3f) << "from the remembered distance, 0 for a first zoom, at 5 a second";
    EXPECT_TRUE(support::RunUntil([&] { return rig->distance == 10; }, 0.05));

    // The id is there so that FindTask can reach this task and read its status apart from that of
    // the tree.
    const auto later = Play(R"({"task": "Sequence", "children": [{"task": "MapCameraLockAt", "id": 1,
        "fields": {"CallOnComplete": true, "TargetType": 5, "LookAtPosition": [4, 0, 6]}}, {"task": "Idle"}]})");
    EXPECT_EQ(later->FindTask(1)->Status(), TaskStatus::Success) << "on target at once";
    // The task has succeeded but has not moved anything yet; with CallOnComplete the position is
    // set only by the stop below.
    EXPECT_NE(rig->SpotOnPosition, engine::Vector3(4, rig->_LookAtOffset, 6));
    later->Stop();
    // The height is the 0 given by the task plus the look-at offset of the rig.
    EXPECT_EQ(rig->SpotOnPosition, engine::Vector3(4, rig->_LookAtOffset, 6))
        << "moved when the tree completed";
}

TEST_F(FxMapCameraTasks, ALockOnAPositionRunsUntilTheCameraReportsArriving) {
    const auto lock = Play(Task("MapCameraLockAt", R"({"TargetType": 5, "LookAtPosition": [1, 0, 2],
        "TranslateSmoothTime": 0.5})"));
    support::RunFrames(3);
    EXPECT_TRUE(lock->IsRunning());
    EXPECT_EQ(rig->translateSmoothTime, 0.5f);
    EXPECT_EQ(rig->SpotOnPosition, engine::Vector3(1, rig->_LookAtOffset, 2));
    ASSERT_TRUE(rig->OnSpotOnCallback);
    // The test plays the part of the arriving camera. Until this call the lock keeps its tree
    // running, however many frames pass.
    rig->OnSpotOnCallback();
    // The callback alone does not end the tree; it takes another tick for the task to report
    // success.
    support::RunFrames(1);
    EXPECT_EQ(lock->ExecutionStatus(), TaskStatus::Success);
}

TEST_F(FxMapCameraTasks, ARadialBlurPlaysOnAnActiveCameraForACreatureThatSupportsIt) {
    support::WriteTable("sceneconfig", R"([{"id": 4, "effect_switch": true}])");
    auto entry = engine::MakeShared<ConfigData::SceneEnterParam>();
    // Makes the row written above, with its effect_switch on, the configuration of the current
    // scene before a blur is asked for.
    entry->Scene_id = 4;
    ConfigData::SceneModel::Instance().SetCurrentSceneConfig(entry);
    engine::Node& lens = rig->ChildCamera->GetNode();
    lens.AddComponent<engine::RadialBlur>();
    // The animation component may be missing on a camera that has not been blurred, so a null
    // result counts as not blurring.
    const auto blurring = [](const engine::Node& camera) {
        const auto animation = camera.GetComponent<GameLogic::RadialBlurAnimation>();
        return animation && animation->Step() != GameLogic::RadialBlurAnimation::eStep::eNone;
    };
    const std::string blur = Task("RadialBlurCamera", R"({"StrengthMid": 0.5})");
    const auto refusing = Spawn();
    refusing->SetSupportCameraAction(false);
    // A refusing creature makes the task skip the blur, but not fail.
    EXPECT_EQ(Play(blur, &refusing->GetNode())->ExecutionStatus(), TaskStatus::Success);
    EXPECT_FALSE(blurring(lens)) << "skipped for a creature without camera moves";
    Play(blur);
    EXPECT_TRUE(blurring(lens)) << "no creature: nothing skips it";
    EXPECT_FLOAT_EQ(lens.GetComponent<GameLogic::RadialBlurAnimation>()->StrengthMid, 0.5f);

    const auto other = engine::Node::Create("Other");
    other->AddComponent<engine::RadialBlur>();
    const std::string elsewhere = Task("RadialBlurOtherCamera", R"({"CameraGameObject": {"var": "Target"}})");
    // The camera is inactive while the first tree runs and is switched on afterwards, which shows
    // that the blur is skipped for good and not put off until the camera wakes up.
    other->SetActive(false);
    auto tree = Prepare(elsewhere);
    tree->SetVariableValue("Target", other);
    tree->Start();
    support::RunFrames(1);
    other->SetActive(true);
    EXPECT_FALSE(blurring(*other)) << "the camera must be active";
    // The same task in a new tree, now with the camera active.
    tree = Prepare(elsewhere);
    tree->SetVariableValue("Target", other);
    tree->Start();
    support::RunFrames(1);
    EXPECT_TRUE(blurring(*other));
}

TEST_F(FxMapCameraTasks, TheSpawnCameraTakesOverAndTheMapCameraComesBackOnceWhenTheTreeCompletes) {
    const engine::Handle<SceneMap::MapManager> maps = SceneMap::MapManager::Create();
    // A reference such as "#spawn@MapCameraRootBase" names a node by its id and the component
    // wanted on it; this is how the entry settings get to know the spawn rig.
    const auto figure = support::Instantiate(R"({"name": "Figure", "children": [
        {"name": "Entry", "components": [{"type": "ActorEntryAnimationSettings", "SpawnCamera": "#spawn@MapCameraRootBase"}]},
        {"name": "SpawnRig", "id": "spawn", "components": [{"type": "MapCameraRootBase", "ChildCamera": "#eye@Camera"}],
         "children": [{"name": "Eye", "id": "eye", "components": [{"type": "Camera"}]}]}]})");
    // SpawnRig is the second child in the text above, so its index is 1.
    engine::Node& spawn_rig = figure->GetTransform().Child(1)->GetNode();
    const std::string cameras =
        Sequence({Task("SwitchToSpawnCamera"), Task("SwitchToMapCamera"), R"({"task": "Idle"})"});
    const auto tree = Play(cameras, figure);
    // SwitchToMapCamera has been passed as well by now, and still the spawn camera is on: that
    // task acts only when the tree completes.
    EXPECT_TRUE(spawn_rig.ActiveSelf());
    EXPECT_FALSE(rig->IsMapCameraEnabled());
    tree->Stop();
    EXPECT_FALSE(spawn_rig.ActiveSelf());
    EXPECT_TRUE(rig->IsMapCameraEnabled());

    // Switched back once since the last reset: a second run's completion leaves the spawn camera on.
    tree->Start();
    support::RunFrames(1);
    tree->Stop();
    EXPECT_TRUE(spawn_rig.ActiveSelf());
    EXPECT_FALSE(rig->IsMapCameraEnabled());

    // Without entry settings neither task switches anything.
    maps->EnableMapCamera(true);
    // This owner has no entry settings. The map camera was put back on by hand, since the second
    // run left it off, and it has to stay on through both the start and the stop.
    Play(cameras)->Stop();
    EXPECT_TRUE(rig->IsMapCameraEnabled());
}

TEST_F(FxMapCameraTasks, SwitchCameraSwitchesOncePerStartAndBackWhenItsTreeCompletes) {
    // The task names no object; the root is recognized by its tag. The lens starts inactive, so
    // the switch can be seen on it.
    const auto root = support::Instantiate(R"({"name": "SpawnRoot", "tag": "SpawnCameraRoot",
        "components": [{"type": "MapCameraRootBase", "ChildCamera": "#lens@Camera"}],
        "children": [{"name": "Lens", "id": "lens", "active": false, "components": [{"type": "Camera"}]}]})");
    engine::Node& lens = root->GetTransform().Child(0)->GetNode();
    Play(Task("SwitchCamera", R"({"SwitchDirection": 1})"));
    EXPECT_TRUE(lens.ActiveSelf());
    EXPECT_FALSE(rig->IsMapCameraEnabled());

    // The task's branch never runs; the switch back happens when the tree completes.
    Play(R"({"task": "Selector", "children": [{"task": "Wait", "fields": {"waitTime": 0}}, )" +
         Task("SwitchCamera") + "]}");
    // The Wait has no time to wait but may need another tick to end, and only the completion of
    // the tree switches the cameras back.
    support::RunFrames(1);
    EXPECT_FALSE(lens.ActiveSelf());
    EXPECT_TRUE(rig->IsMapCameraEnabled());

    const auto missing = Play(Task("SwitchCamera", R"({"Tag": "Nowhere"})"));
    EXPECT_EQ(missing->ExecutionStatus(), TaskStatus::Failure);
    // The number in the message is the switch direction, which is 0 when the task does not set it.
    EXPECT_EQ(m_log.Count("skip switching Camera [0]"), 1);
}

/// The look and node tasks on a creature that wears the actor tests' figure.
class FxModelTasks : public ActorSystem::ActorFixture {
protected:
    FxModelTasks() {
        GameLogic::ShaderHelper::Initialize();
        creature = engine::Node::Create("hero")->AddComponent<TreeCreature>();
        const engine::Handle<ActorSystem::Actor> actor = MakeActor();
        actor->LoadMainAsset(100, false);
        // The main asset has to be there before the next statement reaches into it, so the load
        // gets time to finish.
        Settle();
        // The figure's body does not say which group it renders in; a game body is one of the body's.
        actor->mainAsset()->GetComponent<ActorSystem::AttachmentBehavior>()->IsRenderBody =
            ActorSystem::eRenderBody::eBody;
        creature->SetActor(actor);
    }

    // In contrast to FxTasks::Play, the node is required and the tree has no variables, so a task
    // played here cannot bind one.
    static engine::Handle<BehaviorTree> Play(const std::string& root, engine::Node& node) {
        const auto tree = support::AddTaskTree(node, "[]", root);
        tree->Start();
        support::RunFrames(1);
        return tree;
    }

    // Called by the tests themselves and not by the constructor, because one of them first checks
    // how a task fails while its shader is missing.
    static void AddShader(const char* name) {
        GameLogic::ShaderManager::AddShader(engine::Shader::Find(name));
    }

    // Looks at the first skinned renderer below the model root. The creature needs an actor with a
    // loaded model, since no step of the chain is checked.
    engine::Shared<engine::Material> BodyMaterial() const {
        return creature->actor()
            ->GetModelRoot()
            ->GetNode()
            .GetComponentInChildren<engine::SkinnedRenderer>()
            ->OwnMaterial();
    }

    // Looks only at the shader slot of the creature's state effects, which the fades and the
    // dissolve take for as long as they run.
    bool LookRunning() const {
        return creature->stateEffect().IsEffestSlotRunning(
            GameEffects::SlotId(GameEffects::StateEffectSlotType::eShader));
    }

    engine::Handle<TreeCreature> creature;
    // A member, so it already listens while the body of the constructor sets up the actor.
    support::LogCapture m_log;
};

TEST_F(FxModelTasks, TheBodyReappearsByItsShaderFromTheTaskStart) {
    const std::string reappear =
        R"({"task": "ReappearShader", "fields": {"Duration": 0.8, "EdgeWidth": 0.3, "EdgeColor": [0, 1, 0]}})";
    EXPECT_EQ(Play(reappear, creature->GetNode())->ExecutionStatus(), TaskStatus::Failure);
    EXPECT_EQ(m_log.Count("Not Exit Custom/Character/CH_Reappear"), 1);

    AddShader("Custom/Character/CH_Reappear");
    EXPECT_EQ(Play(reappear, creature->GetNode())->ExecutionStatus(), TaskStatus::Success);
    // No frame has passed since the task started, so the current time is still the start time that
    // the task wrote into the material.
    const float start = engine::Time::Now();
    const engine::Shared<engine::Material> body = BodyMaterial();
    EXPECT_EQ(body->GetShader()->Name(), "Custom/Character/CH_Reappear");
    // The duration of the task goes into the shader's speed property as it is.
    EXPECT_FLOAT_EQ(body->GetFloat("_DissolveSpeed"), 0.8f);
    EXPECT_FLOAT_EQ(body->GetFloat("_StartTime"), start);
    EXPECT_FLOAT_EQ(body->GetFloat(GameLogic::ShaderHelper::_EdgeWidth), 0.3f);
    EXPECT_EQ(body->GetColor(GameLogic::ShaderHelper::_EdgeColor), (engine::Color{0, 1, 0, 1}));

    // The creature exists and the shader has been added, so only the missing actor can make this
    // run fail.
    const auto bare = engine::Node::Create("bare")->AddComponent<TreeCreature>();
    EXPECT_EQ(Play(reappear, bare->GetNode())->ExecutionStatus(), TaskStatus::Failure) << "no model";
}

TEST_F(FxModelTasks, TheFadesAndTheDissolveStartTheCreaturesLookAtTheirMoment) {
    // The fades use the first shader and the dissolve the second, so both have to be there before
    // the trees start.
    for (const char* shader : {"Custom/Character/CH_Fade", "Custom/Character/CH_Reappear"}) {
        AddShader(shader);
    }
    // The fade-in starts when the tree starts, long before its task is reached.
    const auto fading_in =
        Play(R"({"task": "Sequence", "children": [{"task": "Wait", "fields": {"waitTime": 5}},
        {"task": "FadeInShader", "fields": {"Duration": 0.2, "FadeInTime": 0.4}}]})",
             creature->GetNode());
    EXPECT_TRUE(LookRunning());
    EXPECT_EQ(BodyMaterial()->GetShader()->Name(), "Custom/Character/CH_Fade");
    // The duration of 0.2 seconds is over but the fade-in time of 0.4 is not, so the look has to
    // be running still.
    support::RunFor(0.3, 0.05);
    EXPECT_TRUE(LookRunning()) << "for the longer of its two times";
    EXPECT_TRUE(support::RunUntil([&] { return !LookRunning(); }, 0.05));
    // The tree is still in its wait of 5 seconds; stopped here, it cannot reach its fade-in during
    // the second half of the test.
    fading_in->Stop();

    const std::string out = R"({"task": "FadeOutShader", "fields": {"Duration": 1}})";
    Play(R"({"task": "Sequence", "children": [{"task": "DissolveShader", "fields": {"Duration": 0.5}}, )" +
             out + "]}",
         creature->GetNode());
    EXPECT_TRUE(LookRunning());
    EXPECT_EQ(BodyMaterial()->GetShader()->Name(), "Custom/Character/CH_Reappear")
        << "the fade-out does not replace the running dissolve";
}

TEST_F(FxModelTasks, ANodeOfTheModelIsSwitchedAtItsMomentAndAsToldWhenTheTreeCompletes) {
    // Each target starts switched on; while_running is its state after the first tick and after
    // its state once the tree has stopped. TriggerState 2 leaves the node alone while the tree
    // runs. CompleteFlag 0 changes nothing at the end, 1 and 3 leave the node on, and 2 leaves it
    // off. The first row therefore goes from on to off, and back to on with the stop.
    const struct {
        std::string fields;
        std::string node;
        bool while_running;
        bool after;
    } cases[] = {
        {R"("TriggerState": 1, "CompleteFlag": 3)", "Figure/Body", false, true},
        {R"("TriggerState": 0, "CompleteFlag": 0)", "Figure/Body", false, false},
        {R"("TriggerState": 2, "CompleteFlag": 2, "IsActive": true)", "Figure/Body", true, false},
        {R"("TriggerState": 2, "CompleteFlag": 0)", "Figure/Body", true, true},
        {R"("TriggerState": 1, "CompleteFlag": 1, "IsFindNode": false)", "HP_HEAD", false, true},
    };
    // The tree runs on a child of the creature's object.
    const auto holder = engine::Node::Create("holder", &creature->GetNode());
    for (const auto& [fields, node, while_running, after] : cases) {
        // HP_HEAD is an attachment point and the other names are paths in the model, so the test
        // looks them up in two ways, as the task does according to IsFindNode.
        engine::Node& target = node == "HP_HEAD"
                                   ? creature->actor()->GetAttachmentPoint(node, true)->GetNode()
                                   : creature->actor()->FindNode(node)->GetNode();
        // An earlier row may have left the same node switched off, as the second one does, so each
        // row begins by switching it on.
        target.SetActive(true);
        // Idle holds the tree open, so the state while it runs can be told from the state its
        // completion leaves.
        const auto tree = Play(R"({"task": "Sequence", "children": [{"task": "SetCreatureNodeActive",
            "fields": {"HPName": ")" +
                                   node + R"(", )" + fields + R"(}}, {"task": "Idle"}]})",
                               *holder);
        EXPECT_EQ(target.ActiveSelf(), while_running) << fields;
        tree->Stop();
        EXPECT_EQ(target.ActiveSelf(), after) << fields;
    }
}

TEST_F(FxModelTasks, HideModelDeactivatesTheModelRoot) {
    Play(R"({"task": "HideModel"})", creature->GetNode());
    EXPECT_FALSE(creature->actor()->GetModelRoot()->GetNode().ActiveSelf());
    // Only the model disappears; the creature's own node has to stay active, or its other
    // components would stop with it.
    EXPECT_TRUE(creature->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace ActionSystem::testing
