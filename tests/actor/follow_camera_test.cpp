/*
 * Checks the camera that frames an actor, then several small components: one that changes layers,
 * one that turns a banner to the map camera, one that switches an entry's camera and one that
 * restarts particles. Each test builds a little node tree, calls the component or runs frames, and
 * reads back transforms, layers or active flags. The map camera root is set through a static call,
 * so the test that sets it also clears it.
 */
#include "actor/uiview/follow_camera.h"

#include <gtest/gtest.h>

#include "actor/anim/actor_entry_animation_settings.h"
#include "actor/uiview/camera_look_at_xz_locker.h"
#include "camera/rig/map_camera_root_base.h"
#include "core/loop/game_frame.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/vectors.h"

namespace ActorSystem {
namespace {

using engine::Handle;
using engine::Node;
using engine::Vector3;

using support::ExpectNear;

// The position and rotation passed to SetCamera, and the local position the camera should then
// have.
struct Placement {
    Vector3 position;
    Vector3 rotation;
    Vector3 expected;
};

TEST(FollowCamera, StandsInFrontAtAClampedDistance) {
    const Handle<Node> owner = Node::Create("Owner");
    const Handle<FollowCamera> camera = Node::Create("FollowCamera", owner)->AddComponent<FollowCamera>();
    // All cases use one camera, so each call must fully replace the placement before it. The
    // distance is held between 1 and 10: 0.5 becomes 1 and 25 becomes 10. The sideways offset
    // changes sign, 1 to -1, and a turn of 90 degrees about y moves a distance of 2 onto -x.
    for (const Placement& test :
         {Placement{{0, 0, 0.5f}, {}, {0, 0, 1}}, Placement{{0, 0, 25}, {}, {0, 0, 10}},
          Placement{{1, 2, 3}, {}, {-1, 2, 3}}, Placement{{0, 0, 2}, {0, 90, 0}, {-2, 0, 0}}}) {
        camera->SetCamera(1, test.position, test.rotation, {});
        ExpectNear(camera->GetTransform().LocalPosition(), test.expected);
        EXPECT_FALSE(camera->FollowMode());
    }
    EXPECT_TRUE(camera->GetCamera()->IsOrthographic());
    // The angle is brought within one turn before it is limited: -400 + 360 = -40, which lies in
    // the range. Limiting it first would give -90.
    EXPECT_EQ(FollowCamera::ClampAngle(-400, -90, 90), -40);
}

TEST(FollowCamera, FollowsItsPointBeyondTheThresholdAndKeepsItsPictureWhenTheOwnerWalks) {
    const Handle<Node> owner = Node::Create("Owner");
    const Handle<Node> head = Node::Create("Head", owner);
    head->GetTransform().SetLocalPosition({0, 1.5f, 0});
    const Handle<FollowCamera> camera = Node::Create("FollowCamera", owner)->AddComponent<FollowCamera>();
    camera->SetCamera(2, {0, 0, 5}, {}, &head->GetTransform());
    const Vector3 placed = camera->GetTransform().LocalPosition();
    ExpectNear(placed, {0, 1.5f, 5});

    // The threshold is 0.4 on the squared distance.
    head->GetTransform().SetLocalPosition({0.6f, 1.5f, 0});
    support::RunFrames(1);
    ExpectNear(camera->GetTransform().LocalPosition(), placed);
    head->GetTransform().SetLocalPosition({0.7f, 1.5f, 0});
    support::RunFrames(1);
    ExpectNear(camera->GetTransform().LocalPosition(), placed + Vector3(0.7f, 0, 0));

    // The owner walks and turns with its head: nothing moves in the owner's space.
    const Vector3 before = camera->GetTransform().LocalPosition();
    // In world space the head moves by at least 4 units, far beyond the threshold, so this passes
    // only if the following is measured in the owner's space.
    owner->GetTransform().SetPosition({3, 0, 4});
    owner->GetTransform().SetEulerAngles({0, 90, 0});
    support::RunFrames(2);
    ExpectNear(camera->GetTransform().LocalPosition(), before);

    // This overload is given no point to follow, and it must end the following that the earlier
    // call set up.
    camera->SetCamera(2, 30);
    EXPECT_FALSE(camera->FollowMode());
}

}  // namespace
}  // namespace ActorSystem

#include "actor/anim/actor_particle_control.h"
#include "actor/uiview/camera_look_at_xz_locker.h"
#include "engine/base/error.h"
#include "engine/render/meshes/mesh_renderer.h"

namespace ActorSystem {
namespace {

// The two children start on different layers, 5 and 0, so the test can tell that each gets its own
// layer back. Both exist before the setting is added. The node made after Apply was not there at
// the start, and Revert has to cope with meeting it.
TEST(LayerSetting, PutsBackWhatItFoundAtTheStartInactiveOnesToo) {
    const Handle<Node> root = Node::Create("Stand");
    const Handle<Node> hidden = Node::Create("Hidden", root);
    hidden->SetLayer(5);
    hidden->AddComponent<engine::MeshRenderer>();
    hidden->SetActive(false);
    Node::Create("Shown", root)->AddComponent<engine::MeshRenderer>();
    const Handle<GameObjectLayerSetting> setting = root->AddComponent<GameObjectLayerSetting>();
    setting->Apply(20);
    EXPECT_EQ(hidden->Layer(), 20);
    Node::Create("Later", root)->AddComponent<engine::MeshRenderer>();
    setting->Revert();
    EXPECT_EQ(hidden->Layer(), 5);
    EXPECT_EQ(root->FindChild("Shown")->Layer(), 0);
}

TEST(CameraLookAtXZLocker, StandsUprightFacingTheWayTheMapCameraFaces) {
    const Handle<Node> banner = support::Instantiate(
        R"({"name": "Banner", "components": [{"type": "CameraLookAtXZLocker", "AngleOffset": 5}]})");
    banner->GetTransform().SetEulerAngles({10, 20, 30});
    // With no map camera set, the banner must keep the rotation it was given.
    support::RunFrames(1);
    // It waits for a map camera.
    ExpectNear(banner->GetTransform().EulerAngles(), {10, 20, 30});

    const auto rig = Node::Create("MapCamera")->AddComponent<GameLogic::MapCameraRootBase>();
    rig->ChildCamera = Node::Create("Lens")->AddComponent<engine::Camera>();
    rig->ChildCamera->GetTransform().SetEulerAngles({40, 120, 0});
    GameCore::GameFrame::SetMainMapCameraRoot(engine::Handle<GameCore::IMapCameraRoot>(rig.Get()));
    support::RunFrames(1);
    // Only the heading is taken over: the camera's 120 plus the offset of 5. The camera's pitch of
    // 40 is ignored, and the banner's own tilts of 10 and 30 are cleared.
    ExpectNear(banner->GetTransform().EulerAngles(), {0, 125, 0});
    // The root would otherwise stay set after this test. The checks above do not leave the test
    // when they fail, so this line is still reached.
    GameCore::GameFrame::SetMainMapCameraRoot({});
}

TEST(EntrySettings, KeepTheSpawnCameraOffUntilTheEntrySwitchesToIt) {
    const Handle<Node> model = Node::Create("Model");
    model->SetActive(false);
    const auto settings = model->AddComponent<ActorAnimator::ActorEntryAnimationSettings>();
    // With no spawn camera assigned, the call reports false.
    EXPECT_FALSE(settings->EnableSpawnCamera(true));
    const Handle<Node> rig_node = Node::Create("SpawnCamera", model);
    const auto rig = rig_node->AddComponent<GameLogic::MapCameraRootBase>();
    // The lens has no parent, so switching the rig's node does not reach it; its own flag must be
    // switched too.
    const Handle<Node> lens = Node::Create("Camera");
    rig->ChildCamera = lens->AddComponent<engine::Camera>();
    // The camera is assigned before the model becomes active, and the checks that follow expect
    // both nodes to be off by then.
    settings->SpawnCamera = rig;
    model->SetActive(true);
    EXPECT_FALSE(rig_node->ActiveSelf());
    EXPECT_FALSE(lens->ActiveSelf());
    EXPECT_TRUE(settings->EnableSpawnCamera(true));
    EXPECT_TRUE(rig_node->ActiveSelf());
    EXPECT_TRUE(lens->ActiveSelf());
}

TEST(ParticleControl, RestartsAnEntryAndRefusesOneItDoesNotHave) {
    const Handle<Node> owner = Node::Create("Owner");
    const Handle<Node> sparks = Node::Create("Sparks", owner);
    sparks->SetActive(false);
    const auto control = owner->AddComponent<ActorAnimator::ActorParticleControl>();
    control->ActiveControllers = {sparks};
    control->ResetActiveObjcet(0);
    EXPECT_TRUE(sparks->ActiveSelf());
    // With a single entry, 1 is the first index out of range, and it must throw instead of being
    // ignored.
    EXPECT_THROW(control->ResetActiveObjcet(1), engine::IndexError);
}

}  // namespace
}  // namespace ActorSystem
