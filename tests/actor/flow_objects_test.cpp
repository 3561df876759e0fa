/*
 * Checks the objects that move around or along with a target, and the badge that rises when
 * enabled, by running frames and measuring where things end up. Configuration rows are built in
 * code, handed over through SetAroundInfo, and followed by a target where the test needs one;
 * positions are then read back as a bearing, a ground distance and a height. The targets stand
 * away from the origin, so an object placed round the origin instead would fail.
 */
#include "actor/looks/flow_objects.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "support/engine/frames.h"
#include "support/engine/vectors.h"

namespace ActorSystem {
namespace {

using engine::Handle;
using engine::Node;
using engine::Vector3;

/// Degrees about the vertical axis from the target's forward direction to the object.
float BearingOf(const engine::Transform& object, Vector3 target) {
    // The height difference plays no part. atan2 gives -180 to 180 degrees with 0 along +z and 90
    // along +x; adding 360 and taking the remainder brings that to 0 up to 360. An offset of (-1,
    // 0, 0) gives -90, which becomes 270.
    const Vector3 to = object.Position() - target;
    return std::fmod(glm::degrees(std::atan2(to.x, to.z)) + 360.0f, 360.0f);
}

// Fills the fields these tests need, with no extra model rotation. The list of show times stays
// empty unless a test passes one.
ConfigData::zhibaomodelconfig Treasure(std::vector<float> revolve, int speed, std::vector<int> show = {}) {
    ConfigData::zhibaomodelconfig row;
    row.RevolvePos = std::move(revolve);
    row.RevolveVel = speed;
    row.ModelRotate = {0, 0, 0};
    row.ShowTime = std::move(show);
    return row;
}

TEST(FlowObjects, CopiesOfATreasureKeepTheirSpacingRoundTheTarget) {
    const Handle<Node> target = Node::Create("Avatar");
    target->GetTransform().SetPosition({5, 0, 5});
    const ConfigData::zhibaomodelconfig row = Treasure({0, 0.5f, 2}, 90);
    // The division drops the remainder: 3 copies stand 120 degrees apart, 4 stand 90, and 7 stand
    // 51 with a last gap of 54. The largest bearing expected below is 6 * 51 + 10 = 316, so no
    // expected value passes 360.
    for (const int count : {3, 4, 7}) {
        // Whole degrees apart.
        const int step = 360 / count;
        std::vector<Handle<FlowObject>> copies;
        for (int k = 0; k < count; ++k) {
            copies.push_back(Node::Create("Treasure")->AddComponent<FlowObject>());
            copies.back()->SetAroundInfo(row, static_cast<float>(k * step));
            copies.back()->SetTargetTransform(&target->GetTransform());
        }
        // The first frame has to put each copy at its starting angle without turning it yet; the
        // next one lasts a ninth of a second and adds 90 / 9 = 10 degrees.
        support::RunFrames(1);
        for (int k = 0; k < count; ++k) {
            EXPECT_NEAR(BearingOf(copies[k]->GetTransform(), {5, 0, 5}), k * step, 1e-2) << count;
            EXPECT_NEAR(copies[k]->GetTransform().Position().y, 0.5f, 1e-4);
        }
        support::RunFrames(1, 1.0 / 9);
        for (int k = 0; k < count; ++k) {
            EXPECT_NEAR(BearingOf(copies[k]->GetTransform(), {5, 0, 5}), k * step + 10, 1e-2)
                << "a ninth of a second at 90 degrees a second";
        }
    }
}

TEST(FlowObjects, ATreasureBlinksItsChildrenAndStaysHiddenWhileSwitchedOff) {
    const Handle<Node> treasure = Node::Create("Treasure");
    const Handle<Node> model = Node::Create("Model", treasure);
    const Handle<Node> glow = Node::Create("Glow", treasure);
    const Handle<FlowObject> flow = treasure->AddComponent<FlowObject>();
    // The show times are milliseconds, 1500 shown and then 500 hidden. The samples below fall at
    // 1.4 seconds (shown), 1.6 (hidden) and 2.1 (shown again, in the second cycle).
    flow->SetAroundInfo(Treasure({0, 0, 1}, 0, {1500, 500}), 0);
    const auto shown = [&] { return model->ActiveSelf() && glow->ActiveSelf(); };
    EXPECT_TRUE(shown());
    support::RunFor(1.4);
    EXPECT_TRUE(shown());
    support::RunFor(0.2);
    // Each child is checked by itself, because shown() is already false when just one of them is
    // hidden.
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_FALSE(glow->ActiveSelf());
    support::RunFor(0.5);
    EXPECT_TRUE(shown()) << "half a second hidden";

    flow->SetEnabled(false);
    EXPECT_FALSE(shown());
    // This brings the time to about 5.1 seconds. With a cycle of 2 seconds that lies 1.1 into a
    // show phase, so the children would be visible if being disabled did not hold them back. After
    // enabling, they wait for the phase that starts at 6.
    support::RunFor(3);
    EXPECT_FALSE(shown()) << "the cycle goes on and changes nothing";
    flow->SetEnabled(true);
    EXPECT_FALSE(shown()) << "until the next show phase";
    EXPECT_TRUE(support::RunUntil(shown));
}

// Gives each test a fresh target and a follower already tied to it. The handles are initialised
// where they are declared, target first, before the constructor's body uses them. From the row {2,
// 1.5, 4}, the checks expect 2 as the ground distance and 1.5 as the height.
class Trailing : public testing::Test {
protected:
    Trailing() {
        m_target->GetTransform().SetPosition({5, 0, 5});
        m_follower->SetAroundInfo(Treasure({2, 1.5f, 4}, 3), 360);
        m_follower->SetTargetTransform(&m_target->GetTransform());
    }

    /// Where the follower stands from the target: on the ground, and its height.
    void ExpectBehindTheTarget() const {
        const Vector3 at = m_follower->GetTransform().Position();
        const Vector3 target = m_target->GetTransform().Position();
        EXPECT_NEAR(glm::distance(Vector3(at.x, 0, at.z), Vector3(target.x, 0, target.z)), 2, 1e-3);
        EXPECT_NEAR(at.y - target.y, 1.5f, 1e-3);
        // The target is not turned and faces +z, so straight behind is 180 and 15 degrees to its
        // right is 165.
        EXPECT_NEAR(BearingOf(m_follower->GetTransform(), target), 165, 1e-2)
            << "behind, 15 degrees to the right of straight behind";
    }

    Handle<Node> m_target = Node::Create("Avatar");
    Handle<FollowObject> m_follower = Node::Create("Treasure")->AddComponent<FollowObject>();
};

TEST_F(Trailing, ItGlidesBehindTheTargetAndCirclesItOnceAfterItHasStoodStill) {
    support::RunFor(1);
    ExpectBehindTheTarget();

    // It waits four seconds, then turns 119 steps of 3 degrees, one a frame, and rests in the 120th.
    int resting = 0;
    // Counts the frames in which the follower stays put. The limit ends the loop if it never
    // starts, and the second already run is added back in the check below.
    while (resting < 200) {
        const Vector3 before = m_follower->GetTransform().Position();
        support::RunFrames(1);
        if (glm::distance(before, m_follower->GetTransform().Position()) > 1e-5f) {
            break;
        }
        ++resting;
    }
    EXPECT_NEAR(resting * support::kFrameSeconds + 1, 4, 0.2);
    // The frame that ended the loop above was the first step of the turn, so counting starts at 1.
    int turning = 1;
    for (;;) {
        const Vector3 before = m_follower->GetTransform().Position();
        support::RunFrames(1);
        // A step of 3 degrees at a radius of 2 moves the follower about 0.1 units, far above this
        // threshold, so the loop ends only at a real rest.
        if (glm::distance(before, m_follower->GetTransform().Position()) < 1e-5f) {
            break;
        }
        ++turning;
    }
    EXPECT_EQ(turning, 119);
    // The steps add to the bearing: 165 + 119 * 3 = 522, which is 162 after one full round.
    EXPECT_NEAR(BearingOf(m_follower->GetTransform(), {5, 0, 5}), 162, 1e-2) << "3 degrees short of round";
}

TEST_F(Trailing, ItJumpsToATargetFarAway) {
    support::RunFor(1);
    m_target->GetTransform().SetPosition({2005, 0, 5});
    // Three frames must be enough to cover 2000 units and arrive at the usual place behind the
    // target.
    support::RunFrames(3);
    ExpectBehindTheTarget();
}

TEST(UpgradeFlow, RisesAndGrowsOnceEachTimeItIsEnabled) {
    const Handle<Node> node = Node::Create("Badge");
    // The node is inactive while it is set up, so the flow is first enabled with the anchored
    // position already at (3, 4).
    node->SetActive(false);
    node->AddComponent<engine::RectTransform>()->SetAnchoredPosition({3, 4});
    node->AddComponent<UpgradeFlow>();
    node->SetActive(true);
    const auto rect = node->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 0.5f);
    support::RunFor(0.5);
    // The rise is 10 units and the scale goes from 0.5 to 1. Halfway that makes 4 + 5 = 9 and
    // 0.75; the tolerances leave room for whole frames.
    EXPECT_NEAR(rect->AnchoredPosition().y, 9, 0.2);
    EXPECT_NEAR(rect->LocalScale().x, 0.75f, 0.02);
    node->SetActive(false);
    node->SetActive(true);
    // Enabling again goes back to the first position even though the rise was cut short. The run
    // therefore ends at 14 once more and does not add to the height already reached.
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2(3, 4));
    support::RunFor(2);
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2(3, 14));
    EXPECT_FLOAT_EQ(rect->LocalScale().y, 1);
}

}  // namespace
}  // namespace ActorSystem
