/*
 * Flies transforms along lists of points and checks the pace, the resting place and the single
 * report of the end. A flight moves on by Seek, which places the transform at once, or by Play or
 * autoPlay followed by simulated time from the support helpers. The transform moved is the one
 * given to SetAnimatedObject, or the animator's own when none was given.
 */
#include "engine/anim/camera_path_animator.h"

#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "support/engine/bundle_builder.h"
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
    // The path is 20 units long and takes 2 s, so it runs at 10 units a second: 0.6 allows for
    // 0.06 s of frame timing.
    EXPECT_LT(glm::distance(flyer->GetTransform().Position(), Vector3(10, 0, 0)), 0.6f);
    const Vector3 facing = flyer->GetTransform().Forward();
    // Measured from where the flyer really is, so the slack in its position doesn't loosen this
    // check.
    EXPECT_LT(glm::distance(facing, Normalized(Vector3(0, 0, 20) - flyer->GetTransform().Position())), 1e-3f);
    support::RunFor(1.1);
    // 2.1 s have run, past the duration of 2, so the flyer rests exactly on the last point.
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
    // Points are relative to the parent, (0, 5, 0) + (0, 0, 4). Were they relative to the moving
    // node, this second seek would land at z = 8.
    path->Seek(1);
    EXPECT_EQ(path->GetTransform().Position(), Vector3(0, 5, 4));
}

// A template's own flight starts from its first point when the template comes to life, and a copy of it flies
// again from the start.
TEST(CameraPath, AnAuthoredFlightPlaysFromItsFirstPointOnceItsNodeStarts) {
    const auto path_of = [](std::string_view json) {
        return support::Instantiate(json)->FindChild("Camera")->GetComponent<CameraPathAnimator>();
    };
    const char* const json = R"({"children": [{"name": "Camera", "position": [9, 9, 9], "components": [
        {"type": "CameraPathAnimator", "points": [[0, 2, 0], [4, 2, 0]], "duration": 1, "autoPlay": %s}]}]})";
    const auto format = [json](const char* play) {
        std::string text = json;
        text.replace(text.find("%s"), 2, play);
        return text;
    };
    const auto flying = path_of(format("true"));
    const auto resting = path_of(format("false"));
    support::RunFrames(1);
    EXPECT_TRUE(flying->IsPlaying());
    // One frame in, x is still near the first point, and y has already left the authored 9 for the
    // path's 2.
    EXPECT_LT(flying->GetTransform().Position().x, 1);
    EXPECT_EQ(flying->GetTransform().Position().y, 2);
    EXPECT_FALSE(resting->IsPlaying());
    EXPECT_EQ(resting->GetTransform().Position(), Vector3(9, 9, 9));
    support::RunFor(1.1);
    EXPECT_EQ(flying->GetTransform().Position(), Vector3(4, 2, 0));
    EXPECT_FALSE(flying->IsPlaying());
}

}  // namespace
}  // namespace engine
