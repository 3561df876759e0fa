/*
 * Runs small scenes and checks where the motion components put their nodes, and which camera a
 * switcher leaves enabled. A scene is built from bare nodes, its component gets its fields, and
 * then either frames are run or a method is called directly. Where a component should find its
 * settings or neighbours on waking, its node stays inactive until they are in place.
 */
#include <gmock/gmock.h>

#include "camera/motion/motion_components.h"
#include "camera/rig/camera_switcher.h"
#include "engine/math/rotation.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type_info.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

using engine::Vector3;

class Motions : public support::GameFixture {};

TEST_F(Motions, AFollowerTakesOnlyHeightStepsAboveItsThreshold) {
    const auto leader = engine::Node::Create("Leader");
    const auto node = engine::Node::Create("Follower");
    node->GetTransform().SetPosition({3, 0, 4});
    node->SetActive(false);
    const auto follower = node->AddComponent<Common::FollowPositionY>();
    follower->followNode = leader->GetTransform();
    node->SetActive(true);
    support::RunFrames(1);
    EXPECT_EQ(node->GetTransform().Position(), Vector3(3, 0, 4));
    leader->GetTransform().SetPosition({0, 0.2f, 0});
    support::RunFrames(1);
    EXPECT_EQ(node->GetTransform().Position().y, 0);
    // Height 0.4 is only 0.2 above the leader's last height but 0.4 above the follower's, so the
    // step is measured from the follower's own height and small steps add up. The two 9s show that
    // x and z are not taken over.
    leader->GetTransform().SetPosition({9, 0.4f, 9});
    support::RunFrames(1);
    EXPECT_EQ(node->GetTransform().Position(), Vector3(3, 0.4f, 4));
}

TEST_F(Motions, TemplatesCallAnOrbitStepByName) {
    const auto parent = engine::Node::Create("Centre");
    const auto node = engine::Node::Create("Moon", parent);
    const auto around = node->AddComponent<Motion::EasyRotationAxis>();
    around->AroundSpeed = 0;
    around->AroundRadius = 2;
    around->AroundOffset = {0, 5, 0};
    // At speed 0 the step adds no angle: the parent's origin plus the offset (0, 5, 0) plus radius
    // 2 along z gives (0, 5, 2).
    EXPECT_TRUE(engine::CallMethod(*around, "RotateAround"));
    EXPECT_EQ(node->GetTransform().Position(), Vector3(0, 5, 2)) << "without a target, about the parent";
    EXPECT_TRUE(engine::CallMethod(*node->AddComponent<PositionRotateAboutAxis>(), "RotateAround"));
}

TEST_F(Motions, TheStartAngleTakesThePlaceOfTheFirstStep) {
    const auto parent = engine::Node::Create("Centre");
    const auto node = engine::Node::Create("Moon", parent);
    const auto orbit = node->AddComponent<PositionRotateAboutAxis>();
    orbit->axisVector = {0, 1, 0};
    orbit->radiusVect = {0, 0, 1};
    orbit->startAngle = 90;
    orbit->speedAround = 300;
    // The first frame turns (0, 0, 1) by 90 degrees about y to (1, 0, 0) and adds no speed yet.
    support::RunFrames(1);
    EXPECT_LT(glm::distance(node->GetTransform().LocalPosition(), Vector3(1, 0, 0)), 1e-5f);
    support::RunFrames(3);
    // 10 degrees a frame further round.
    const Vector3 expected = engine::AngleAxis(120, {0, 1, 0}) * Vector3(0, 0, 1);
    EXPECT_LT(glm::distance(node->GetTransform().LocalPosition(), expected), 1e-4f);
}

TEST_F(Motions, WithoutATargetAnOrbitGoesRoundTheParentsOrigin) {
    const auto parent = engine::Node::Create("Centre");
    parent->GetTransform().SetPosition({10, 0, 0});
    const auto node = engine::Node::Create("Moon", parent);
    node->SetActive(false);
    const auto orbit = node->AddComponent<Motion::EasyRotationAxis>();
    orbit->AroundSpeed = 90;
    orbit->AroundRadius = 2;
    node->SetActive(true);
    // 90 degrees take the moon from 2 along z to 2 along x, which is x 12 in the world with the
    // parent at 10.
    support::RunFor(1);
    EXPECT_LT(glm::distance(node->GetTransform().LocalPosition(), Vector3(2, 0, 0)), 0.01f);
    EXPECT_LT(glm::distance(node->GetTransform().Position(), Vector3(12, 0, 0)), 0.01f);
}

TEST_F(Motions, ASwitcherGivesBackTheCameraThatWasMainAtWake) {
    const auto main_node = engine::Node::Create("Main");
    main_node->SetTag(std::string(engine::Camera::kMainTag));
    const auto main = main_node->AddComponent<engine::Camera>();

    const auto node = engine::Node::Create("Switcher");
    // Waking remembers the main camera and turns the switcher's own off, so both cameras have to
    // exist before the node becomes active.
    node->SetActive(false);
    const auto own = node->AddComponent<engine::Camera>();
    const auto switcher = node->AddComponent<GameCore::CameraSwitcher>();
    node->SetActive(true);
    EXPECT_FALSE(own->Enabled());
    // With the main camera off, the switcher has to turn on the one it remembered.
    main->SetEnabled(false);
    switcher->EnableMainCamera();
    EXPECT_TRUE(main->Enabled());
    switcher->DisableMainCamera();
    EXPECT_TRUE(own->Enabled());
    EXPECT_FALSE(main->Enabled());
    switcher->EnableMainCamera();
    EXPECT_FALSE(own->Enabled());
    EXPECT_TRUE(main->Enabled());
}

}  // namespace
}  // namespace GameLogic
