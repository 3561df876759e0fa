/*
 * Loads a stage and a background from bundles into one scene object and checks when the callback
 * runs, what is kept, and what is dropped. The bundles arrive some frames after the request, so a
 * test calls Load through Lua, sees that the count has not moved, and then runs frames until it
 * has. A repeated request for names already loaded finishes without any frame, which is how the
 * tests tell a kept part from a fresh one. The Lua counter runs on through a whole test, so each
 * expected count builds on the ones before it.
 */
#include "camera/movie/movie_stage_scene.h"

#include <gmock/gmock.h>

#include "camera/movie/movie_animation_stage.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "stage_fixture.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"

namespace stage_testing {
namespace {

using GameLogic::MovieStageScene;

// The #a and #plate references point at the ids of the children below, so an id and its reference
// must change together. This stage has one actor.
constexpr const char* kStage = R"({"name": "Battle", "components": [{"type": "MovieAnimationStage",
    "Actors": ["#a@MovieActor"], "ActorPlane": "#plate@Transform"}],
    "children": [{"name": "Plate", "id": "plate", "children": [{"name": "A", "id": "a",
        "components": [{"type": "StagedFigure"}, {"type": "MovieActor"}]}]}]})";
// This text also serves as bare.ab, where it stands for a template without a MovieAnimationStage.
constexpr const char* kBackground = R"({"name": "Backdrop", "children": [{"name": "Eye",
    "components": [{"type": "Camera"}]}]})";

/// Bundles "stage.ab" with a fake-battle stage, "bg.ab" with a camera and "bare.ab" with no stage, all
/// arriving frames after they are asked for; "gone.ab" does not exist.
class StageScene : public StageFixture, public support::LuaSandbox {
protected:
    StageScene() {
        AddBundle("stage.ab", {{"stage.template", kStage}}, support::Arrival::Cold);
        AddBundle("bg.ab", {{"bg.template", kBackground}}, support::Arrival::Cold);
        AddBundle("bare.ab", {{"bare.template", kBackground}}, support::Arrival::Cold);
        RunLua(R"(
            scene = MovieStageScene.Create({x = 0, y = 0, z = 5}, {x = 0, y = 90, z = 0})
            finished = 0
            count = function() finished = finished + 1 end)");
        m_scene = Eval<engine::Handle<MovieStageScene>>("scene");
    }

    int Finished() { return Eval<int>("finished"); }

    engine::Handle<MovieStageScene> m_scene;
};

TEST_F(StageScene, BothPartsComeBeforeTheCallbackAndTheSameNamesKeepThem) {
    RunLua("scene:Load('bg.ab', 'stage.ab', count)");
    EXPECT_EQ(Finished(), 0);
    ASSERT_TRUE(support::RunUntil([&] { return Finished() == 1; }));
    GameLogic::MovieAnimationStage* stage = m_scene->GetMovieAnimationStage();
    ASSERT_NE(stage, nullptr);
    engine::Node* background = m_scene->Background();
    ASSERT_NE(background, nullptr);
    EXPECT_NE(stage->GetNode().ActiveSelf(), background->ActiveSelf()) << "the first to come waits for Show";
    // The background may be the part that came first and is still inactive, so the lookup has to
    // include inactive nodes.
    EXPECT_EQ(stage->StageCamera.Get(),
              background->GetComponentInChildren<engine::Camera>(engine::Inactive::Include).Get());
    EXPECT_FALSE(stage->IsRealWorld);
    EXPECT_EQ(stage->GetNode().Parent().Get(), &m_scene->GetNode());

    RunLua("scene:Show()");
    EXPECT_TRUE(stage->GetNode().ActiveSelf() && background->ActiveSelf());
    // No frame runs between this call and the check, so a count of 2 means that the callback ran
    // inside Load.
    RunLua("scene:Load('bg.ab', 'stage.ab', count)");
    EXPECT_EQ(Finished(), 2) << "at once";
    EXPECT_EQ(m_scene->GetMovieAnimationStage(), stage);
    EXPECT_EQ(
        Eval<bool>("scene:GetMovieAnimationStage() == CastHelper.GetMovieAnimationStage(scene.GameObject)"),
        true);

    RunLua("scene:Hide()");
    EXPECT_FALSE(stage->GetNode().ActiveSelf() || background->ActiveSelf());
    // The stage is kept and the background goes, again without a frame. Asking for bg.ab
    // afterwards needs frames once more, because its template was dropped.
    RunLua("scene:Load('', 'stage.ab', count)");
    EXPECT_EQ(Finished(), 3);
    EXPECT_EQ(m_scene->Background(), nullptr);
    EXPECT_EQ(m_scene->LoadedBackground(), "");
    RunLua("scene:Load('bg.ab', 'stage.ab', count)");
    ASSERT_TRUE(support::RunUntil([&] { return Finished() == 4; }));
    RunLua("scene:UnLoadBG()");
    EXPECT_EQ(m_scene->Background(), nullptr);
    EXPECT_EQ(m_scene->GetMovieAnimationStage(), stage);

    // The stage has to be unloaded first: a kept stage would not show that a fresh one is set to
    // the real world, actors included.
    RunLua("scene:UnLoadStage(); scene:Load('', 'stage.ab', count)");
    ASSERT_TRUE(support::RunUntil([&] { return Finished() == 5; }));
    EXPECT_TRUE(m_scene->GetMovieAnimationStage()->IsRealWorld)
        << "without a background it plays in the world";
    EXPECT_TRUE(m_scene->GetMovieAnimationStage()->ActorAt(0).IsRealWorld);
    RunLua("scene:UnLoad()");
    EXPECT_EQ(m_scene->GetMovieAnimationStage(), nullptr);
}

TEST_F(StageScene, ATemplateThatDidNotComeIsAskedForAgain) {
    for (const char* bundle : {"gone.ab", "bare.ab"}) {
        SCOPED_TRACE(bundle);
        RunLua(std::string("scene:Load('', '") + bundle + "', count)");
        support::RunFor(1);
        EXPECT_EQ(Finished(), 0);
        EXPECT_EQ(m_scene->LoadedStage(), "");
        // A failed load must leave LoadedStage empty. If the name were kept, this second request
        // would count as already loaded and raise the count at once, as in the test above.
        RunLua(std::string("scene:Load('', '") + bundle + "', count)");
        EXPECT_EQ(Finished(), 0) << "not reported as loaded";
        support::RunFor(1);
        EXPECT_EQ(m_scene->GetMovieAnimationStage(), nullptr);
    }
    EXPECT_THAT(m_log.Errors(), testing::Contains("the stage bare.ab has no MovieAnimationStage"));
}

TEST_F(StageScene, TheSceneMayBeTakenDownFromItsOwnCallback) {
    // The callback destroys the scene while its own load is finishing, so the handle turning empty
    // is the sign that the callback ran. The two extra frames give work left over from the load a
    // chance to run.
    RunLua("scene:Load('bg.ab', 'stage.ab', function() scene:KillSelf() end)");
    ASSERT_TRUE(support::RunUntil([&] { return !m_scene; }));
    support::RunFrames(2);
    EXPECT_FALSE(engine::Node::Find("MovieStageScene"));
}

}  // namespace
}  // namespace stage_testing
