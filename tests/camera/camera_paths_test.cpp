/*
 * Flies cameras along authored paths and checks what starting, ending and clearing them does to
 * the scene. The first tests drive a CameraPathManager by index and read the end from a callback,
 * the fog, the rig and the path's node. Later ones build path cameras by hand with Init, OnPlay
 * and then CallPathEnd, with a Recorder in the manager's place to hear the states.
 * CameraFuncManager makes cameras from records, and the tests let frames run before they expect a
 * cleared one to be gone.
 */
#include <gmock/gmock.h>

#include "camera/paths/camera_path_manager.h"
#include "camera/rig/map_camera.h"
#include "engine/anim/camera_path_animator.h"
#include "engine/assets/built_in.h"
#include "engine/math/vector.h"
#include "engine/render/view/environment.h"
#include "engine/scene/node.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace CameraPathFunc {
namespace {

using engine::Vector3;

/// Hears what the path cameras report.
struct Recorder : engine::Component, ICameraPathManager {
    void INotifyCameraState(CameraState state, engine::Transform&) override { states.push_back(state); }
    // The node that carries the recorder counts as the main camera, so a test decides where a
    // flight returns to by placing that node.
    engine::Handle<engine::Transform> IGetMainCameraTrans() override { return GetTransform(); }

    std::vector<CameraState> states;
};
REGISTER_CLASS(Recorder, engine::Component);

class Paths : public support::GameFixture {
protected:
    Paths() {
        engine::BuiltIn::ApplySettings();
        // The order of _cameraPathAnims gives the index that StartPathAnim takes: 0 is A, 10 units
        // along z in 1 second, and 1 is B, 5 units along x in 2 seconds. Both nodes begin
        // inactive, so a test can see a start activate them.
        manager = support::Instantiate(R"({"name": "Paths", "id": "paths",
            "components": [{"type": "CameraPathManager", "_cameraPathAnims": ["#a@CameraPathAnimator", "#b@CameraPathAnimator"]}],
            "children": [
                {"name": "A", "id": "a", "active": false, "components": [{"type": "CameraPathAnimator", "duration": 1,
                    "curved": false, "points": [[0, 0, 0], [0, 0, 10]]}]},
                {"name": "B", "id": "b", "active": false, "components": [{"type": "CameraPathAnimator", "duration": 2,
                    "points": [[0, 0, 0], [5, 0, 0]]}]}]})")
                      ->GetComponent<CameraPathManager>();
        rig = support::Instantiate(R"({"name": "Rig", "components": [{"type": "MapCamera"}]})")
                  ->GetComponent<GameLogic::MapCamera>();
    }

    engine::Handle<CameraPathManager> manager;
    engine::Handle<GameLogic::MapCamera> rig;
    std::vector<int> finished;
};

TEST_F(Paths, APathFliesToItsEndAndHandsTheCameraBack) {
    // Switched off here so that finding it enabled at the end shows the finished path turned it
    // on.
    rig->SetEnabled(false);
    manager->StartPathAnim(0, [this](int index) { finished.push_back(index); });
    EXPECT_FALSE(engine::Environment::Current().fog.enabled);
    const auto a = engine::Node::Find("Paths")->FindChild("A");
    EXPECT_TRUE(a->ActiveSelf());
    support::RunFor(0.5);
    // Half of the 1 second covers half of the 10 units. At 10 units a second the tolerance of 0.4
    // allows for 0.04 seconds of frame timing.
    EXPECT_NEAR(a->GetTransform().Position().z, 5, 0.4f);
    support::RunFor(0.6);
    EXPECT_EQ(finished, std::vector{0});
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(engine::Environment::Current().fog.enabled);
    EXPECT_TRUE(rig->Enabled());
}

TEST_F(Paths, StartingAnotherFinishesTheFirstAndKeepsACallbackSetMeanwhile) {
    // The manager has to let go of the finished path's callback before it calls it. Clearing it
    // afterwards would wipe the one that this callback sets, and the 1 would never arrive.
    manager->StartPathAnim(0, [this](int index) {
        finished.push_back(index);
        // Chains the next path from inside the callback.
        manager->StartPathAnim(1, [this](int next) { finished.push_back(next); });
    });
    support::RunFor(1.1);
    EXPECT_EQ(finished, std::vector{0});
    EXPECT_TRUE(manager->IsPlaying());
    support::RunFor(2.1);
    EXPECT_EQ(finished, (std::vector{0, 1}));
}

TEST_F(Paths, AnUnknownIndexIsLoggedAndFinishesWhatPlayed) {
    support::LogCapture log;
    manager->StartPathAnim(1, [this](int index) { finished.push_back(index); });
    // The list holds two paths, so 5 finds none. The running path is finished all the same, within
    // the call: no frame runs before its callback is checked. The null callback is accepted.
    manager->StartPathAnim(5, nullptr);
    EXPECT_EQ(finished, std::vector{1});
    EXPECT_EQ(log.Count("Not found CameraPath 5"), 1);
    EXPECT_FALSE(manager->IsPlaying());
}

TEST_F(Paths, EndingAPathReportsItEvenThoughThePanelIsTheScripts) {
    const auto node = engine::Node::Create("Path camera");
    const auto recorder = node->AddComponent<Recorder>();
    const auto path = node->AddComponent<AbsCamerPath>();
    // The recorder takes the manager's role and the animator handle stays empty, so the states
    // checked below come from OnPlay and CallPathEnd alone, without a path being flown.
    path->Init(engine::Handle<ICameraPathManager>(recorder.Get()), {._IsDebug = true}, {});
    path->OnPlay();
    path->CallPathEnd();
    EXPECT_EQ(recorder->states, (std::vector{CameraState::Start, CameraState::End}));
    EXPECT_TRUE(path->IsPathEnd());
}

TEST_F(Paths, AnExplorationPathWithoutItsCharacterEndsAtOnce) {
    const auto funcs = engine::Node::Create("Funcs")->AddComponent<CameraFuncManager>();
    funcs->mPathFXList.push_back(
        {.mPathType = PathType::Exploration,
         .mPrefab = support::MakeTemplate(R"({"components": [{"type": "CameraPathExp"}]})"),
         .mPathAnimator = support::MakeTemplate(R"({"components": [{"type": "CameraPathAnimator"}]})")});
    // The first argument decides whether a camera is made at all: false returns none even though a
    // record for the type exists.
    EXPECT_FALSE(funcs->CallExcute(false, PathType::Exploration, Vector3(0), CameraEnterState::FirstEnter));
    const auto camera =
        funcs->CallExcute(true, PathType::Exploration, Vector3(0), CameraEnterState::FirstEnter);
    ASSERT_TRUE(camera);
    // A second call for the same type returns nothing while the first camera has not been cleared.
    EXPECT_FALSE(funcs->CallExcute(true, PathType::Exploration, Vector3(0), CameraEnterState::FirstEnter));
    funcs->Clearn();
    support::RunFor(0.2);
    EXPECT_FALSE(camera);
    EXPECT_TRUE(funcs->CallExcute(true, PathType::Exploration, Vector3(0), CameraEnterState::FirstEnter));
}

class ScriptedPaths : public Paths, public support::LuaSandbox {};

// A script flies a path and ends it early, hearing the end; it calls an exploration camera once and clears
// it.
TEST_F(ScriptedPaths, AScriptFliesAndEndsAPathAndCallsAndClearsAPathCamera) {
    SetGlobal("paths", manager);
    RunLua("paths:StartPathAnim(0, function(index) finished = index end)");
    const auto a = engine::Node::Find("Paths")->FindChild("A");
    EXPECT_TRUE(a->ActiveSelf());
    support::RunFor(0.3);
    // This is 0.3 seconds into a path of 1 second, so the end reported next comes from this call
    // and not from arrival.
    RunLua("paths:PathFinish()");
    EXPECT_EQ(Eval<int>("finished"), 0);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(engine::Environment::Current().fog.enabled);

    const auto funcs = engine::Node::Create("Funcs")->AddComponent<CameraFuncManager>();
    funcs->mPathFXList.push_back(
        {.mPathType = PathType::Exploration,
         .mPrefab = support::MakeTemplate(R"({"components": [{"type": "CameraPathExp"}]})"),
         .mPathAnimator = support::MakeTemplate(R"({"components": [{"type": "CameraPathAnimator"}]})")});
    SetGlobal("funcs", funcs);
    // Scripts pass the enums as numbers: the 1 matches the record stored under
    // PathType::Exploration.
    RunLua(R"(
        camera = funcs:CallExcute(true, 1, {x = 0, y = 0, z = 0}, 0)
        again = funcs:CallExcute(true, 1, {x = 0, y = 0, z = 0}, 0))");
    EXPECT_TRUE(Eval<bool>("camera ~= nil and again == nil"));
    const engine::Handle<engine::Node> camera = Eval<engine::Handle<engine::Node>>("camera");
    RunLua("funcs:Clearn()");
    support::RunFor(0.2);
    EXPECT_FALSE(camera);
    EXPECT_TRUE(Eval<bool>("funcs:CallExcute(true, 1, {x = 0, y = 0, z = 0}, 0) ~= nil"));
}

TEST(SmoothFollower, ResetsExactlyAndStandsStillWithoutTime) {
    SmoothFollowerObj follower(0.5f, 0);
    // The reset flag puts the follower exactly on the target and leaves it without velocity, so
    // the next steps start from rest.
    EXPECT_EQ(follower.Update({1, 2, 3}, 0.1f, true), Vector3(1, 2, 3));
    EXPECT_EQ(follower.GetVelocity(), Vector3(0));
    EXPECT_EQ(follower.Update({9, 9, 9}, 0), Vector3(1, 2, 3));
    EXPECT_EQ(follower.Update({9, 9, 9}, -1), Vector3(1, 2, 3));
    // A step as long as the smoothing time heads at half the distance a second.
    follower.Update({11, 2, 3}, 0.5f);
    EXPECT_EQ(follower.GetVelocity(), Vector3(5, 0, 0));
}

}  // namespace
}  // namespace CameraPathFunc

namespace CameraPathFunc {
namespace {

TEST_F(Paths, AnExplorationFlightGlidesBackToTheMainCameraAndSaysSoOnce) {
    const auto main_camera = engine::Node::Create("Main camera");
    main_camera->GetTransform().SetPosition({0, 10, -10});
    const auto recorder = main_camera->AddComponent<Recorder>();
    const auto seeker = engine::Node::Create("Seeker");
    seeker->GetTransform().SetPosition({4, 0, 4});
    const auto animator = engine::Node::Create("Path")->AddComponent<engine::CameraPathAnimator>();
    const auto node = engine::Node::Create("Flyer");
    node->GetTransform().SetPosition({3, 1, 3});
    const auto flight = node->AddComponent<CameraPathExp>();
    CameraPathFX record{._IsDebug = true,
                        ._DebugObj = seeker,
                        .mSwanpPosHight = 6,
                        .mPathAnimator = support::MakeTemplate("{}")};
    flight->Init(engine::Handle<ICameraPathManager>(recorder.Get()), record, animator);
    EXPECT_EQ(animator->OrientationTarget(), engine::Handle<engine::Transform>(seeker->GetTransform()));
    // The path is placed over the seeker: x and z are taken over, and mSwanpPosHight raises y from
    // 0 to 6.
    EXPECT_EQ(animator->GetTransform().Position(), Vector3(4, 6, 4));
    flight->OnPlay();
    flight->CallPathEnd();
    // Drops what OnPlay and CallPathEnd reported, so the single End left at the bottom belongs to
    // the glide back to the recorder's node.
    recorder->states.clear();
    support::RunFor(2);
    EXPECT_LE(glm::distance(node->GetTransform().Position(), main_camera->GetTransform().Position()), 0.01f);
    EXPECT_EQ(recorder->states, std::vector{CameraState::End});
}

}  // namespace
}  // namespace CameraPathFunc

namespace CameraPathFunc {
namespace {

TEST_F(Paths, AFreeCameraSettlesBehindAndAboveTheCharacterAndLooksAheadOfIt) {
    const auto seeker = engine::Node::Create("Explore_Seeker");
    seeker->GetTransform().SetPosition({10, 0, 0});
    const auto node = engine::Node::Create("Free camera");
    node->GetTransform().SetPosition({10, 0, -5});
    // The node is inactive while the vectors are set, so the component first becomes active with
    // these values and not with its defaults.
    node->SetActive(false);
    const auto free = node->AddComponent<NoGravityCamera>();
    free->positionVector = {0, 2, -4};
    // The y of this vector counts downwards: with the character at (10, 0, 0) the camera looks at
    // (10, -1, 3).
    free->lookVector = {0, 1, 3};
    node->SetActive(true);
    free->Init(nullptr, {}, {});
    support::RunFor(10);
    // Four units away on the level it came from, two up; looking three ahead of the character and one down.
    EXPECT_LT(glm::distance(node->GetTransform().Position(), Vector3(10, 2, -4)), 1e-2f);
    const Vector3 look = engine::Normalized(Vector3(10, -1, 3) - Vector3(10, 2, -4));
    EXPECT_LT(glm::distance(node->GetTransform().Forward(), look), 1e-3f);

    // Walking along x, it turns its look the way the character goes and trails behind.
    for (int frame = 0; frame < 300; ++frame) {
        // One small step per frame, 30 units in all, so that the camera sees a steady walk from x
        // = 10 to 40 rather than a jump.
        seeker->GetTransform().SetPosition(seeker->GetTransform().Position() + Vector3(0.1f, 0, 0));
        support::RunFrames(1);
    }
    EXPECT_GT(node->GetTransform().Forward().x, 0.5f);
    EXPECT_LT(node->GetTransform().Position().x, seeker->GetTransform().Position().x);
}

}  // namespace
}  // namespace CameraPathFunc
