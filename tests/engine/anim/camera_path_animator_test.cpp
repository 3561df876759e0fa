#include "engine/anim/camera_path_animator.h"

#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "support/engine/frames.h"

namespace engine {
namespace {

TEST(CameraPath, AFlightPassesThroughItsPointsAtAnEvenPaceAndEndsOnce) {
    const auto path = Node::Create("Path")->AddComponent<CameraPathAnimator>();
    path->Points() = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    path->SetDuration(2);
    const auto flyer = Node::Create("Flyer");
    const auto target = Node::Create("Target");
    target->GetTransform().SetPosition({0, 0, 20});
    path->SetAnimatedObject(flyer->GetTransform());
    path->SetOrientationTarget(target->GetTransform());
    int finished = 0;
    path->Finished().Add([&finished] { ++finished; });

    // Half the length is the middle point, curve or not.
    EXPECT_LT(glm::distance(path->PointAt(0.5f), Vector3(10, 0, 0)), 1e-4f);
    path->Seek(0);
    path->Play();
    support::RunFor(1.0);
    EXPECT_LT(glm::distance(flyer->GetTransform().Position(), Vector3(10, 0, 0)), 0.6f);
    const Vector3 facing = flyer->GetTransform().Forward();
    EXPECT_LT(glm::distance(facing, Normalized(Vector3(0, 0, 20) - flyer->GetTransform().Position())), 1e-3f);
    support::RunFor(1.1);
    EXPECT_EQ(flyer->GetTransform().Position(), Vector3(10, 0, 10));
    EXPECT_FALSE(path->IsPlaying());
    support::RunFor(0.5);
    EXPECT_EQ(finished, 1);
}

TEST(CameraPath, AnAnimatorThatFliesItselfKeepsItsPointsInPlace) {
    const auto parent = Node::Create("Parent");
    parent->GetTransform().SetPosition({0, 5, 0});
    const auto path = Node::Create("Path", parent)->AddComponent<CameraPathAnimator>();
    path->Points() = {{0, 0, 0}, {0, 0, 4}};
    path->Seek(1);
    EXPECT_EQ(path->GetTransform().Position(), Vector3(0, 5, 4));
    path->Seek(1);
    EXPECT_EQ(path->GetTransform().Position(), Vector3(0, 5, 4));
}

}  // namespace
}  // namespace engine
