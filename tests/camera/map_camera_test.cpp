/*
 * Sets up a map camera rig from table rows and checks where it stands, what it follows and how it
 * moves there. SetMapCameraParams chooses distance, angles and height offset, SetLookAt or a
 * followed creature supplies the focus, and from these the rig places its pivot and then itself.
 * Frames smooth the movement, while ResetCameraPositionNow applies it at once outside boss mode.
 * The rig, the grid, the scene model and the player avatar are shared state, so some tests put
 * them back or remove one rig before making another. Later tests run the same operations from
 * scripts.
 */
#include "camera/rig/map_camera.h"

#include <gmock/gmock.h>

#include "camera/rig/map_camera_tweener.h"
#include "camera/screen/radial_blur_animation.h"
#include "config/models/scene_model.h"
#include "control/player/player_avatar_control.h"
#include "effects/components/camera_shake.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_player.h"
#include "engine/assets/built_in.h"
#include "engine/math/rotation.h"
#include "engine/render/effects/radial_blur.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"
#include "entity/creature/creature.h"
#include "scene/grid/as_node_info.h"
#include "scene/grid/grid_map.h"
#include "scene/loading/map_manager.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fields.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

using engine::Ease;
using engine::Vector3;

constexpr float kTolerance = 1e-3f;

MATCHER_P(IsNear, wanted, "") {
    *result_listener << "which is (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return glm::distance(arg, wanted) < 2e-3f;
}

class Rig : public support::GameFixture {
protected:
    Rig() {
        engine::BuiltIn::ApplySettings();
        // Written before the rig is made. The rows differ in what they leave out: 3 has only two
        // angles, 5 has none, 3 to 6 have no distance, 4 adds a second target, and 7 has a
        // negative height offset.
        support::WriteTable("camera_config", R"([
            {"id": 1, "distance": 10, "angles": [30, 45, 0], "hightOffset": 2},
            {"id": 2, "distance": 10, "angles": [30, 350, 0], "rotatespeed": 30, "hightOffset": 1},
            {"id": 3, "angles": [30, 10], "jsonData": "{\"screenEffectID\": 1}"},
            {"id": 4, "angles": [30, 10, 0], "hightOffset": 1, "secondTarget": [0, 0, 50]},
            {"id": 5, "jsonData": "{\"screenEffectID\": 7}"},
            {"id": 6, "angles": [30, 10, 0], "rotatespeed": 30},
            {"id": 7, "distance": 10, "angles": [30, 45, 0], "hightOffset": -1}])");
        rig = MakeRig();
        // The bundle names no ChildCamera, so this is the Lens that the rig found two levels below
        // itself.
        camera = rig->ChildCamera;
    }

    static engine::Handle<MapCamera> MakeRig() {
        // The list refers to the rig's own two RadialBlur components, [1] being the second. A
        // row's screenEffectID is an index into this list.
        return support::Instantiate(R"({"name": "Rig", "id": "rig",
            "components": [{"type": "MapCamera", "mScreenEffectList": ["#rig@RadialBlur", "#rig@RadialBlur[1]"]},
                {"type": "RadialBlur", "enabled": false}, {"type": "RadialBlur", "enabled": false}],
            "children": [{"name": "Zoom", "children": [{"name": "Lens", "components": [{"type": "Camera"}]}]}]})")
            ->GetComponent<MapCamera>();
    }

    Vector3 RigPosition() const { return rig->GetTransform().Position(); }

    engine::Handle<MapCamera> rig;
    engine::Handle<engine::Camera> camera;
};

TEST_F(Rig, SnapsOntoItsFocusAndThenSmoothsTowardsIt) {
    EXPECT_EQ(MapCamera::Instance(), rig);
    EXPECT_EQ(GameCore::GameFrame::mainMapCamera(), camera);
    ASSERT_TRUE(rig->SetMapCameraParams(1, false, 0, Ease::OutQuad));
    rig->SetLookAt({10, 0, 20}, false);
    rig->ResetCameraPositionNow();
    // The pivot is the focus raised by 2, (10, 2, 20). Angles of 30 and 45 give the forward
    // direction (0.6124, -0.5, 0.6124), and 10 units back along it end at (3.876, 7, 13.876).
    EXPECT_THAT(RigPosition(), IsNear(Vector3(3.876f, 7, 13.876f)));
    EXPECT_THAT(rig->GetTransform().Forward(), IsNear(Vector3(0.6124f, -0.5f, 0.6124f)));

    rig->SetLookAt({20, 0, 20}, false);
    support::RunFrames(1);
    EXPECT_NEAR(rig->Pivot().x, 10.21f, kTolerance);
    // A frame of no time turns nothing and moves nothing.
    support::RunFrames(1, 0);
    EXPECT_NEAR(rig->Pivot().x, 10.21f, kTolerance);
    EXPECT_FALSE(std::isnan(RigPosition().x));
}

/// A creature for the rig to follow.
class Followed : public Creature {
public:
    // Left empty so that a creature can be made here without a HUD.
    void CreateHUD() override {}
};

REGISTER_CLASS(Followed, Creature);

class FollowingRig : public Rig, public support::LuaSandbox {};

TEST_F(FollowingRig, TheRigFollowsACreatureUntilItsLifeEnds) {
    ASSERT_TRUE(rig->SetMapCameraParams(1, false, 0, Ease::OutQuad));
    // Hidden first, so that the enabled camera below shows that SetupMapCamera turned it on.
    rig->EnableMapCamera(false);
    const auto wolf = engine::Node::Create("wolf")->AddComponent<Followed>();
    wolf->ThisTransform().SetPosition({10, 0, 20});
    SetGlobal("wolf", engine::Handle<Creature>(wolf));
    RunLua("GameInterface.SetupMapCamera(wolf, true)");
    EXPECT_TRUE(rig->IsMapCameraEnabled());
    EXPECT_THAT(rig->Pivot(), IsNear(Vector3(10, 2, 20))) << "placed at once, raised by the row's height";
    wolf->ThisTransform().SetPosition({20, 0, 20});
    support::RunFor(3);
    EXPECT_NEAR(rig->Pivot().x, 20, 0.05f) << "it follows";

    // The rig is not told that the creature goes; its reference has to turn invalid by itself.
    engine::DestroyNow(engine::Handle<engine::Node>(wolf->GetNode()));
    support::RunFrames(2);
    EXPECT_FALSE(rig->Target().IsVaildSafe());
    rig->SetLookAt({0, 0, 0}, true);
    support::RunFor(3);
    EXPECT_NEAR(rig->Pivot().x, 0, 0.05f) << "no longer following";
    // Passing no creature is allowed and leaves the rig without a target.
    RunLua("GameInterface.SetupMapCamera(nil, false)");
    EXPECT_FALSE(rig->Target().IsVaildSafe());
}

TEST_F(FollowingRig, ARevivedPlayerStandsAtItsPlaceAndTheRigIsThereAtOnce) {
    ASSERT_TRUE(rig->SetMapCameraParams(1, false, 0, Ease::OutQuad));
    const auto player = engine::Node::Create("player")->AddComponent<Followed>();
    GameState::PlayerAvatarControl::SetPlayerAvatar(player);
    SetGlobal("player", engine::Handle<Creature>(player));
    RunLua("GameInterface.SetupMapCamera(player, true)  GameInterface.MainPlayerRelive(1, 500, 600)");
    // The script passes hundredths: 500 and 600 become x = 5 and z = 6.
    EXPECT_FLOAT_EQ(player->GetPosition3D().x, 5);
    EXPECT_FLOAT_EQ(player->GetPosition3D().z, 6);
    EXPECT_THAT(rig->Pivot(), IsNear(Vector3(5, 2, 6))) << "no smoothing";
    // The player avatar is static and would otherwise stay set after this test.
    GameState::PlayerAvatarControl::SetPlayerAvatar(nullptr);
}

TEST_F(FollowingRig, AScriptSetsAndReadsTheFollowedCreatureWhileItLives) {
    ASSERT_TRUE(rig->SetMapCameraParams(1, false, 0, Ease::OutQuad));
    rig->SetLookAt({0, 0, 0}, true);
    const auto wolf = engine::Node::Create("wolf")->AddComponent<Followed>();
    wolf->ThisTransform().SetPosition({10, 0, 20});
    SetGlobal("wolf", engine::Handle<Creature>(wolf));
    RunLua("assert(MapCamera.Instance.Target == nil)  MapCamera.Instance.Target = wolf");
    EXPECT_EQ(rig->Target().Object(), engine::Handle<Creature>(wolf));
    EXPECT_THAT(rig->Pivot(), IsNear(Vector3(0))) << "setting the target alone does not snap";
    RunLua("assert(MapCamera.Instance.Target ~= nil)");

    engine::DestroyNow(engine::Handle<engine::Node>(wolf->GetNode()));
    // A destroyed creature reads as nil, the same as no target, so a script needs just one check.
    RunLua("assert(MapCamera.Instance.Target == nil)");
    RunLua("MapCamera.Instance.Target = nil");
    EXPECT_FALSE(rig->Target().IsVaild());
}

TEST_F(FollowingRig, ATakeOverStartsInTheOtherCamerasPoseAndBlendsToItsOwnInASecond) {
    ASSERT_TRUE(rig->SetMapCameraParams(1, false, 0, Ease::OutQuad));
    const auto wolf = engine::Node::Create("wolf")->AddComponent<Followed>();
    wolf->ThisTransform().SetPosition({10, 0, 20});
    rig->SetFollowTarget(wolf->ThisWeakPtr(), false);
    rig->ResetCameraPositionNow();
    // Taken after the snap, as the pose in which the blend has to end.
    const Vector3 own_place = RigPosition();
    const Vector3 own_forward = rig->GetTransform().Forward();

    const auto other = engine::Node::Create("other")->AddComponent<engine::Camera>();
    other->SetFieldOfView(30);
    other->GetTransform().SetPosition(own_place + Vector3(5, 0, 0));
    other->GetTransform().SetLocalRotation(engine::LookRotation({1, 0, 0}));
    rig->ResetCameraFromTransform(*other);
    support::RunFrames(1);
    // The first frame still shows the other camera's pose in full; the blend runs from there.
    EXPECT_THAT(RigPosition(), IsNear(own_place + Vector3(5, 0, 0)));
    EXPECT_THAT(rig->GetTransform().Forward(), IsNear(Vector3(1, 0, 0)));
    EXPECT_NEAR(camera->FieldOfView(), 30, kTolerance);

    support::RunFor(0.5);
    // Of the 5 units between the two cameras some must be gone and some left. The wide bounds
    // leave the shape of the curve open.
    EXPECT_GT(RigPosition().x, own_place.x + 1);
    EXPECT_LT(RigPosition().x, own_place.x + 4);
    // 0.5 and 0.6 seconds together pass the second that the blend takes, even with the first frame
    // left out.
    support::RunFor(0.6);
    EXPECT_THAT(RigPosition(), IsNear(own_place));
    EXPECT_THAT(rig->GetTransform().Forward(), IsNear(own_forward));
    EXPECT_EQ(camera->FieldOfView(), rig->ChildCameraFOV()) << "the last frame of the blend weighs nothing";
}

TEST_F(Rig, ATakeOverWithoutATargetOnlySnaps) {
    ASSERT_TRUE(rig->SetMapCameraParams(1, false, 0, Ease::OutQuad));
    rig->SetLookAt({10, 0, 20}, false);
    const auto other = engine::Node::Create("other")->AddComponent<engine::Camera>();
    other->SetFieldOfView(30);
    other->GetTransform().SetPosition({100, 0, 0});
    rig->ResetCameraFromTransform(*other);
    // There is no followed creature, so the other camera's place and its field of view of 30 are
    // both ignored and the rig stands where row 1 puts it.
    EXPECT_THAT(RigPosition(), IsNear(Vector3(3.876f, 7, 13.876f)));
    support::RunFrames(1);
    EXPECT_THAT(RigPosition(), IsNear(Vector3(3.876f, 7, 13.876f)));
    EXPECT_EQ(camera->FieldOfView(), rig->ChildCameraFOV());
}

/// A ground grid whose four nodes around (3.5, 7.5) are at height 3.
class GroundedRig : public Rig {
protected:
    GroundedRig() {
        // These are the four corners of the square that contains (3.5, 7.5). All of them have the
        // height 3, so a value blended between them is 3 as well.
        Install({{.x = 3, .y = 3, .z = 7},
                 {.x = 4, .y = 3, .z = 7},
                 {.x = 3, .y = 3, .z = 8},
                 {.x = 4, .y = 3, .z = 8}});
    }
    // NOLINTNEXTLINE(bugprone-exception-escape): a failed reset ends the run.
    ~GroundedRig() override { Install({}); }

    static void Install(std::vector<AStarPathFinder::ASNodeInfo> nodes) {
        AStarPathFinder::GridMap::Instance().initASNodeInfoList(
            {.unitLength = 1, .numCol = 10, .numRow = 10, .walkableNum = 0, .nodeArray = std::move(nodes)});
    }
};

TEST_F(GroundedRig, ANegativeHeightOffsetLooksAtTheGroundAndAPositiveOneAboveTheFocus) {
    ASSERT_TRUE(rig->SetMapCameraParams(7, false, 0, Ease::OutQuad));
    rig->SetLookAt({3.5f, 10, 7.5f}, false);
    rig->ResetCameraPositionNow();
    // Row 7 has the offset -1: on the grid the pivot takes the ground's 3, and the focus height of
    // 10 does not count.
    EXPECT_THAT(rig->Pivot(), IsNear(Vector3(3.5f, 3, 7.5f)));
    // Off the grid the height stays as it came: the focus lowered by one.
    rig->SetLookAt({50, 10, 50}, false);
    rig->ResetCameraPositionNow();
    EXPECT_NEAR(rig->Pivot().y, 9, kTolerance);

    ASSERT_TRUE(rig->SetMapCameraParams(1, false, 0, Ease::OutQuad));
    rig->SetLookAt({3.5f, 10, 7.5f}, false);
    rig->ResetCameraPositionNow();
    // A positive offset does not ask the grid: 10 + 2 = 12, over the same spot where the ground is
    // 3.
    EXPECT_NEAR(rig->Pivot().y, 12, kTolerance);
}

TEST_F(Rig, MovesTheStreamingSphereOnlyWhenTheSpotMoves) {
    const engine::Handle<SceneMap::MapManager> maps = SceneMap::MapManager::Create();
    rig->SetLookAt({10, 0, 20}, false);
    rig->ForceUpdate();
    EXPECT_THAT(maps->VisibleBoundCenter(), IsNear(Vector3(10, 0, 20)));
    EXPECT_EQ(maps->VisibleBoundRadius(), rig->VisibleSphereRadius);

    // Moves the sphere elsewhere without the rig knowing. If the rig reported again, this centre
    // would be overwritten, so finding it unchanged shows that a move of 0.005 units was too
    // little to count.
    maps->SetSceneLayerDirty(Vector3(0), 1);
    rig->SetLookAt({10.005f, 0, 20}, false);
    rig->ForceUpdate();
    EXPECT_THAT(maps->VisibleBoundCenter(), IsNear(Vector3(0)));
}

TEST_F(Rig, TurnsTheShortWayRoundAtItsRotationSpeed) {
    rig->SetMapCameraParams(2, false, 0, Ease::OutQuad);
    rig->ResetCameraPositionNow();
    ASSERT_EQ(rig->Angles().y, 350);

    rig->SetMapCameraParams(6, false, 0, Ease::OutQuad);
    // From 350 the angle 10 is 20 degrees ahead or 340 back. The end is therefore stored as 370,
    // so that a plain tween goes forward.
    EXPECT_EQ(rig->EndAngles().y, 370);
    support::RunFor(1.0 / 3);
    // 20 degrees at 30 a second take 2/3 of a second. OutQuad has covered 0.75 of the way at half
    // that time, and 350 + 15 = 365.
    EXPECT_NEAR(rig->Angles().y, 365, 0.05f);
    support::RunFor(1.0 / 3 + 0.01);
    // The angle is left at 370 and not brought back under 360.
    EXPECT_EQ(rig->Angles().y, 370);
}

TEST_F(Rig, AShortAngleListKeepsTheOldEndAndSwitchesTheScreenEffect) {
    const auto effects = rig->GetNode().GetComponents<engine::RadialBlur>();
    // An unknown row returns null, and even with the store flag set the stored id stays -1.
    EXPECT_EQ(rig->SetMapCameraParams(99, true, 0, Ease::OutQuad), nullptr);
    EXPECT_EQ(rig->StoredCameraParamsID(), -1);
    rig->SetMapCameraParams(3, true, 0, Ease::OutQuad);
    // Two angles are not enough, so the list is passed over as a whole and the end stays at 0.
    EXPECT_EQ(rig->EndAngles(), Vector3(0));
    EXPECT_EQ(rig->StoredCameraParamsID(), 3);
    EXPECT_TRUE(effects[1]->Enabled());
    EXPECT_FALSE(effects[0]->Enabled());
    rig->SetMapCameraParams(5, false, 0, Ease::OutQuad);
    // Row 5 asks for effect 7 and the list has two: the old effect goes off all the same. The
    // store flag is false this time, so 3 stays stored.
    EXPECT_FALSE(effects[1]->Enabled());
    EXPECT_EQ(rig->StoredCameraParamsID(), 3);
}

TEST_F(Rig, RestoringWithoutAStoredRowTakesTheScenesRowAndStoresIt) {
    // Without a current scene there is no row to take.
    EXPECT_EQ(rig->RestoreDefaultCameraParams(0, Ease::OutQuad), nullptr);
    auto entry = engine::MakeShared<ConfigData::SceneEnterParam>();
    entry->camera_param_id = 1;
    ConfigData::SceneModel::Instance().SetCurrentSceneConfig(entry);
    rig->RestoreStoredCameraParams(0, Ease::OutQuad);
    // The scene's row is applied with its distance 10 and offset 2, and its id is stored in place
    // of -1.
    EXPECT_EQ(rig->StoredCameraParamsID(), 1);
    EXPECT_EQ(rig->distance, 10);
    EXPECT_EQ(rig->_LookAtOffset, 2);
}

TEST_F(Rig, HidingTwiceAndShowingBringsTheFirstMaskBack) {
    const int mask = camera->CullingMask();
    EXPECT_EQ(mask & (1 << 25), 0);
    EXPECT_TRUE(rig->EnableMapCamera(false));
    // The second call finds a mask that is already 0. Saving that as the one to bring back would
    // leave the camera blank after it is shown again.
    EXPECT_TRUE(rig->EnableMapCamera(false));
    EXPECT_EQ(camera->CullingMask(), 0);
    EXPECT_FALSE(rig->IsMapCameraEnabled());
    EXPECT_TRUE(rig->EnableMapCamera(true));
    EXPECT_EQ(camera->CullingMask(), mask);
}

TEST_F(Rig, ASecondRigSwitchesItselfOff) {
    support::LogCapture log;
    const auto second = MakeRig();
    EXPECT_FALSE(second->GetNode().ActiveSelf());
    EXPECT_EQ(MapCamera::Instance(), rig);
    EXPECT_EQ(log.Count("场景镜头只能有一个"), 1);
    // The refused rig must not clear the shared instance as it goes, since that belongs to the
    // first.
    engine::DestroyNow(second->GetNode());
    EXPECT_EQ(MapCamera::Instance(), rig);
}

TEST_F(Rig, AnEffectsCameraShakeShakesTheRigWhileItLives) {
    const auto second = MakeRig();
    EXPECT_EQ(GameEffects::CameraShake::Shaker(), rig.Get()) << "a refused rig does not take it over";
    engine::DestroyNow(second->GetNode());

    // A shake runs as a tween on the rig's transform, so finding a tween there means it is
    // shaking.
    const auto rig_is_shaking = [&] {
        return !engine::Tweens::Select({.target = engine::Handle<engine::Object>(&rig->GetTransform())})
                    .empty();
    };
    support::Instantiate(R"({"name": "Quake", "components": [{"type": "CameraShake"}]})");
    EXPECT_TRUE(rig_is_shaking());

    engine::DestroyNow(rig->GetNode());
    // The shaker has to be cleared together with the rig, or the next effect would reach for a
    // destroyed one. The effect created below must cope with having none.
    EXPECT_EQ(GameEffects::CameraShake::Shaker(), nullptr);
    support::Instantiate(R"({"name": "Quake", "components": [{"type": "CameraShake"}]})");
}

TEST_F(Rig, DistanceTweensGoByTheirSpeedAndNegativeEndsMeanTheWakeTimeValue) {
    rig->SetMapCameraParams(1, false, 5, Ease::Linear);
    // The rig wakes at distance 20 and the call alone does not move it. 10 units at speed 5 take 2
    // seconds, so 1 second in it is at 15.
    EXPECT_EQ(rig->distance, 20);
    support::RunFor(1);
    EXPECT_NEAR(rig->distance, 15, 0.2f);
    support::RunFor(1.1);
    EXPECT_EQ(rig->distance, 10);

    // Both ends become 20, the distance at wake time, not the current 10. With no way to go the
    // tween is over in one frame.
    rig->Tweener()->StartTweenZoom(-1, -1, 3, Ease::Linear);
    support::RunFrames(1);
    EXPECT_EQ(rig->distance, 20);
    // No speed at all ends at once too, and leaves no NaN behind.
    rig->Tweener()->StartTweenZoom(4, 8, 0, Ease::Linear);
    support::RunFrames(1);
    EXPECT_EQ(rig->distance, 8);

    // A row without a distance keeps the distance, unless it is tweened: then it goes to 0.
    rig->SetMapCameraParams(3, false, 0, Ease::Linear);
    support::RunFrames(1);
    EXPECT_EQ(rig->distance, 8);
    // 8 units at speed 80 take 0.1 seconds, so 0.2 are enough to arrive.
    rig->SetMapCameraParams(3, false, 80, Ease::Linear);
    support::RunFor(0.2);
    EXPECT_EQ(rig->distance, 0);
}

TEST_F(Rig, BossModeSmoothsEvenASnap) {
    // Row 4 is the one with a second target. With it even ResetCameraPositionNow goes through the
    // smoothing, so the pivot ends between the old focus and the new.
    rig->SetMapCameraParams(4, false, 0, Ease::OutQuad);
    rig->SetLookAt({0, 0, 0}, true);
    rig->SetLookAt({10, 0, 0}, false);
    support::RunFrames(1);
    rig->ResetCameraPositionNow();
    EXPECT_GT(rig->Pivot().x, 0);
    EXPECT_LT(rig->Pivot().x, 10);
}

}  // namespace
}  // namespace GameLogic

#include "support/engine/lua_fixture.h"

namespace GameLogic {
namespace {

class RigScripts : public Rig, public support::LuaSandbox {};

TEST_F(RigScripts, ScriptsApplyRowsAndHideTheScene) {
    // An unknown row such as 99 comes back as nil, which is false in Lua, so a script can test the
    // result directly.
    RunLua(R"(
        local rig = MapCamera.Instance
        assert(rig:SetMapCameraParams(1, true, 0, 6))
        assert(not rig:SetMapCameraParams(99, false, 0, 6))
        assert(rig.distance == 10)
        assert(rig:EnableMapCamera(false))
        assert(not rig:IsMapCameraEnabled())
        rig.followSpeedRatio = 2
        ShaderHelper.SetSceneShaderDetialLevel(0)
        assert(ShaderHelper.SceneShaderDetialLevel == 0)
    )");
    EXPECT_EQ(rig->followSpeedRatio, 2);
    EXPECT_EQ(camera->CullingMask(), 0);
}

TEST_F(RigScripts, ScriptsSetTheRigsSettingsAndReadItsParts) {
    MapCamera& map = *rig;
    const std::vector<support::FieldCase> fields = {
        support::Field("distance", map, &MapCamera::distance, 12.5f),
        support::Field("angleX", map, &MapCamera::angleX, 35),
        support::Field("angleY", map, &MapCamera::angleY, 80),
        support::Field("angleZ", map, &MapCamera::angleZ, 5),
        support::Field("minDistance", map, &MapCamera::minDistance, 4.5f),
        support::Field("maxDistance", map, &MapCamera::maxDistance, 30),
        support::Field("zoomSpeed", map, &MapCamera::zoomSpeed, 2.5f),
        support::Field("rotationSpeed", map, &MapCamera::rotationSpeed, 90),
        support::Field("followSpeedRatio", map, &MapCamera::followSpeedRatio, 3),
        support::Field("LookAtGroundOnly", map, &MapCamera::LookAtGroundOnly, false),
        support::Field("translateSmoothTime", map, &MapCamera::translateSmoothTime, 0.5f),
        support::Field("SpotOnPosition", map, &MapCamera::SpotOnPosition, {1, 2, 3}),
        support::Field("_LookAtOffset", map, &MapCamera::_LookAtOffset, 1.5f),
        support::Field("ChildCamera", map, &MapCamera::ChildCamera,
                       engine::Node::Create("other lens")->AddComponent<engine::Camera>()),
    };
    SetGlobal("subject", rig);
    support::ExpectFieldsSetFromLua(*this, fields);
    // The field checks have put another lens in its place; the checks below need the rig's own
    // again.
    rig->ChildCamera = camera;

    SetGlobal("lens", camera);
    EXPECT_TRUE(Eval<bool>("MapCamera.Instance.mapCamera == lens"));
    EXPECT_TRUE(Eval<bool>("MapCamera.Instance.MapCameraTweener ~= nil"));
    // Authored: a script reads the flag and cannot change it.
    RunLua("MapCamera.Instance.SupportLustrel = not MapCamera.Instance.SupportLustrel");
    EXPECT_EQ(Eval<bool>("MapCamera.Instance.SupportLustrel"), rig->SupportLustrel());
    EXPECT_FALSE(rig->SupportLustrel());

    RunLua("MapCamera.Instance.distance = 10  MapCamera.Instance:SetDistance(2, 1.5)");
    // The change is multiplied by the factor and added to the distance: 10 + 2 * 1.5 = 13.
    EXPECT_FLOAT_EQ(rig->distance, 13);
    RunLua("MapCamera.Instance:StopRender(true)");
    EXPECT_FALSE(camera->Enabled());
    RunLua("MapCamera.Instance:StopRender(false)");
    EXPECT_TRUE(camera->Enabled());
}

TEST_F(RigScripts, ScriptsShakeTheRigOnceAtATime) {
    // Counts the tweens on the rig's transform, where this shake runs; the punches and
    // DOShakePosition work on the lens instead.
    const auto shakes = [&] {
        return engine::Tweens::Select({.target = engine::Handle<engine::Object>(&rig->GetTransform())})
            .size();
    };
    RunLua("MapCamera.Instance:DoShakeAction(1, 2, 10, 90)");
    EXPECT_EQ(shakes(), 1u);
    RunLua("MapCamera.Instance:DoShakeAction(1, 2, 10, 90)");
    EXPECT_EQ(shakes(), 1u) << "a running shake is not doubled";
    support::RunFor(1.2);
    EXPECT_EQ(shakes(), 0u);
}

// A script punches the lens, along the rig's own axes or towards where a source faces, and shakes it; each
// ends where it began, and a new one takes the place of the running one.
TEST_F(RigScripts, ScriptsPunchAndShakeTheLens) {
    const engine::Transform& lens = camera->GetTransform();
    const Vector3 rest = lens.LocalPosition();
    const auto lens_tweens = [&] {
        return engine::Tweens::Select({.target = engine::Handle<engine::Object>(&camera->GetTransform())})
            .size();
    };
    RunLua("MapCamera.Instance:TweenkitPunch({x = 0, y = 1, z = 0}, 0.5, 10, 1)");
    support::RunFor(0.05);
    const Vector3 punched = lens.LocalPosition() - rest;
    EXPECT_GT(std::abs(punched.y), 0.01f);
    EXPECT_EQ(punched.x, 0);
    // This goes past the 0.5 seconds of the punch. The lens must be back at rest, because the
    // offsets further down are measured from the same place.
    support::RunFor(0.6);
    EXPECT_THAT(lens.LocalPosition(), IsNear(rest));

    const engine::Handle<engine::Node> source = engine::Node::Create("Source");
    // The source faces the same way as the lens, so its z axis is the lens's z and the punch must
    // show along z alone. The tolerance on x and y covers rounding in the conversion.
    source->GetTransform().SetRotation(lens.Rotation());
    SetGlobal("source", engine::Handle(&source->GetTransform()));
    RunLua("MapCamera.Instance:TweenkitPunchRelative(source, {x = 0, y = 0, z = 2}, 0.5, 10, 1)");
    support::RunFor(0.05);
    const Vector3 towards = lens.LocalPosition() - rest;
    EXPECT_GT(std::abs(towards.z), 0.01f);
    EXPECT_NEAR(towards.x, 0, 1e-4f);
    EXPECT_NEAR(towards.y, 0, 1e-4f);
    support::RunFor(0.6);

    RunLua("MapCamera.Instance:DOShakePosition(0.5, 2, 10, 90)");
    EXPECT_EQ(lens_tweens(), 1u);
    RunLua("MapCamera.Instance:DOShakePosition(0.5, 2, 10, 90)");
    EXPECT_EQ(lens_tweens(), 1u) << "the new shake replaced the first";
    support::RunFor(0.2);
    EXPECT_GT(glm::distance(lens.LocalPosition(), rest), 0.01f);
    support::RunFor(0.5);
    EXPECT_EQ(lens_tweens(), 0u);
    EXPECT_THAT(lens.LocalPosition(), IsNear(rest));
}

// Forcing an update puts the rig where its settings say at once.
TEST_F(RigScripts, ScriptsForceTheRigOntoItsSpot) {
    ASSERT_TRUE(rig->SetMapCameraParams(1, false, 0, Ease::OutQuad));
    rig->SetLookAt({10, 0, 20}, false);
    // Guards the check below: if the rig already stood there, ForceUpdate would prove nothing.
    ASSERT_NE(RigPosition(), Vector3(3.876f, 7, 13.876f));
    RunLua("MapCamera.Instance:ForceUpdate()");
    EXPECT_THAT(RigPosition(), IsNear(Vector3(3.876f, 7, 13.876f)));
    EXPECT_THAT(rig->SpotOnPosition, IsNear(Vector3(10, 2, 20)));
}

TEST_F(RigScripts, ScriptsShapeARadialBlurAndStartItOver) {
    const auto animation = camera->GetNode().AddComponent<RadialBlurAnimation>();
    RadialBlurAnimation& blur = *animation;
    const std::vector<support::FieldCase> fields = {
        support::Field("StrengthStart", blur, &RadialBlurAnimation::StrengthStart, 0.25f),
        support::Field("StrengthMid", blur, &RadialBlurAnimation::StrengthMid, 0.5f),
        support::Field("StrengthEnd", blur, &RadialBlurAnimation::StrengthEnd, 0.125f),
        support::Field("StrengthStartEase", blur, &RadialBlurAnimation::StrengthStartEase,
                       engine::Ease::Linear),
        support::Field("StrengthEndEase", blur, &RadialBlurAnimation::StrengthEndEase, engine::Ease::InQuad),
        support::Field("StrengthStartDuration", blur, &RadialBlurAnimation::StrengthStartDuration, 2),
        support::Field("StrengthMidDuration", blur, &RadialBlurAnimation::StrengthMidDuration, 3),
        support::Field("StrengthEndDuration", blur, &RadialBlurAnimation::StrengthEndDuration, 4),
    };
    SetGlobal("subject", animation);
    support::ExpectFieldsSetFromLua(*this, fields);
    RunLua("subject:Startup()");
    EXPECT_EQ(animation->Step(), RadialBlurAnimation::eStep::eStart);
    // The test adds no RadialBlur to the lens, and the bundle's two sit on the rig's node, so this
    // one came with the animation.
    EXPECT_TRUE(camera->GetNode().GetComponent<engine::RadialBlur>()->Enabled());
}

TEST_F(RigScripts, ScriptsTweenTheRigsZoomSpeedsAndFieldOfView) {
    SetGlobal("linear", static_cast<int>(Ease::Linear));
    RunLua(R"(
        local tweener = MapCamera.Instance.MapCameraTweener
        tweener:StartTweenZoom(4, 8, 0, linear)
        tweener:StartTweenRotationSpeed(10, 20, 0, linear)
        tweener:StartTweenTranslationSpeed(0.5, 0.25, 0, linear)
        tweener:StartTweenFOV(60, 40, 1, linear))");
    // No speed ends at once; the field of view takes its second.
    support::RunFrames(1);
    EXPECT_EQ(rig->distance, 8);
    EXPECT_EQ(rig->rotationSpeed, 20);
    EXPECT_EQ(rig->translateSmoothTime, 0.25f);
    support::RunFor(0.5);
    // For the field of view the third number is a duration, not a speed: going from 60 to 40 in 1
    // second passes 50 halfway.
    EXPECT_NEAR(camera->FieldOfView(), 50, 1);
    support::RunFor(0.6);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40);
}

TEST_F(RigScripts, ScriptsRestoreTheScenesRowAndSplitTheViewInTwo) {
    auto entry = engine::MakeShared<ConfigData::SceneEnterParam>();
    entry->camera_param_id = 1;
    ConfigData::SceneModel::Instance().SetCurrentSceneConfig(entry);
    SetGlobal("ease", static_cast<int>(Ease::OutQuad));
    RunLua("MapCamera.Instance:RestoreStoredCameraParams(0, ease)");
    EXPECT_EQ(rig->StoredCameraParamsID(), 1);
    EXPECT_EQ(rig->distance, 10);
    EXPECT_EQ(rig->_LookAtOffset, 2);

    const int mask = camera->CullingMask();
    RunLua("MapCamera.Instance:EnableDoubleCameraMode(true, {r = 0.25, g = 0.5, b = 0.75, a = 1})");
    ASSERT_TRUE(rig->FrontCamera);
    // The front camera draws these layers now, so the back one must leave them out or they would
    // be drawn twice.
    EXPECT_EQ(camera->CullingMask(), mask & ~rig->FrontCameraCulling);
    EXPECT_EQ(camera->Background(), (engine::Color{0.25f, 0.5f, 0.75f, 1}));
    RunLua("MapCamera.Instance:OpenBackCamera(false)");
    EXPECT_FALSE(camera->Enabled());
    RunLua("MapCamera.Instance:OpenBackCamera(true)");
    EXPECT_TRUE(camera->Enabled());
    RunLua("MapCamera.Instance:EnableDoubleCameraMode(false, {r = 0, g = 0, b = 0, a = 1})");
    EXPECT_FALSE(rig->FrontCamera->Enabled());
    EXPECT_EQ(camera->CullingMask(), mask);
}

TEST_F(RigScripts, ScriptsZoomTheLensInAndBack) {
    SetGlobal("linear", static_cast<int>(Ease::Linear));
    // 2 units in at 1 unit a second, and back as fast.
    RunLua("MapCamera.Instance:TweenkitZoom(2, 1, true, linear, 0, 1, true, linear)");
    support::RunFor(1);
    EXPECT_NEAR(rig->CameraZoomRoot->LocalPosition().z, 1, 0.05f);
    // In and back take 2 seconds each; 1 and 3.2 seconds make 4.2.
    support::RunFor(3.2);
    EXPECT_EQ(rig->CameraZoomRoot->LocalPosition().z, 0);
}

TEST_F(RigScripts, TheMapEventsPlayTheRigsFlightWhenItHasOne) {
    // This rig has no path animation, and the event has to get through without one.
    RunLua("MapEventInterface.Instance:PlayMapCameraAnimation()");
    // The first rig must go before the next is made, since a second one switches itself off.
    engine::DestroyNow(&rig->GetNode());
    const auto flown = support::Instantiate(R"({"name": "Rig", "id": "rig",
        "components": [{"type": "MapCamera", "_PathAnimation": "#rig@ClipPlayer"}, {"type": "ClipPlayer"}],
        "children": [{"name": "Lens", "components": [{"type": "Camera"}]}]})")
                           ->GetComponent<MapCamera>();
    ASSERT_EQ(MapCamera::Instance(), flown);
    const auto clip = engine::MakeShared<engine::AnimationClip>("flight");
    // The clip has no curves, but its length of 2 seconds keeps the player busy when the check
    // comes.
    clip->ExtendTo(2);
    flown->PathAnimation()->SetClip(clip);
    // Stopped first, so that a player found playing was started by the event.
    flown->PathAnimation()->Stop();
    RunLua("MapEventInterface.Instance:PlayMapCameraAnimation()");
    EXPECT_TRUE(flown->PathAnimation()->IsPlaying());
}

}  // namespace
}  // namespace GameLogic

namespace GameLogic {
namespace {

TEST_F(Rig, TheDoubleCameraModeDrawsTheActorsOverAPlainBackground) {
    const int mask = camera->CullingMask();
    const engine::Color back{0.2f, 0.3f, 0.4f, 1};
    rig->EnableDoubleCameraMode(true, back);
    ASSERT_TRUE(rig->FrontCamera);
    EXPECT_EQ(rig->FrontCamera->GetNode().Name(), "ActorCamera");
    EXPECT_EQ(rig->FrontCamera->Depth(), 8);
    EXPECT_EQ(rig->FrontCamera->CullingMask(), rig->FrontCameraCulling);
    EXPECT_NE(rig->FrontCameraCulling, 0);
    EXPECT_EQ(camera->CullingMask(), mask & ~rig->FrontCameraCulling);
    EXPECT_EQ(camera->Background(), back);

    rig->OpenBackCamera(false);
    EXPECT_FALSE(camera->Enabled());
    // With the back camera off nothing fills the screen behind the actors, so the front camera has
    // to clear to a colour itself.
    EXPECT_EQ(rig->FrontCamera->GetClearMode(), engine::ClearMode::Color);
    rig->OpenBackCamera(true);
    EXPECT_TRUE(camera->Enabled());

    rig->EnableDoubleCameraMode(false, back);
    EXPECT_FALSE(rig->FrontCamera->Enabled());
    EXPECT_EQ(camera->CullingMask(), mask);
    rig->OpenBackCamera(false);
    // Outside the mode the call is ignored; otherwise it would switch off the camera that draws
    // the whole scene.
    EXPECT_TRUE(camera->Enabled());
}

}  // namespace
}  // namespace GameLogic

namespace GameLogic {
namespace {

TEST_F(Rig, OnlyAMouseZoomIsClampedToTheLimits) {
    rig->Zoom(0.5f, true, 0);
    // From the wake distance of 20 a zoom of 0.5 takes off 5. At that rate a zoom of 5 would take
    // off 50, and it is stopped at minDistance.
    EXPECT_EQ(rig->distance, 15);
    rig->Zoom(5, true, 0);
    EXPECT_EQ(rig->distance, rig->minDistance);
    rig->SetDistance(-10, 1);
    rig->Zoom(0, false, 0);
    // SetDistance does not clamp, and neither does a zoom without the mouse flag, so the distance
    // stays 10 below the limit.
    EXPECT_EQ(rig->distance, rig->minDistance - 10);
}

}  // namespace
}  // namespace GameLogic
