/*
 * Walks an ActorMoveAsHuman along lists of points frame by frame and checks its steps, its facing
 * and its arrival callback. MoveTo starts a walk with the speed as its third argument, and the
 * position changes only as frames run, so the tests compare positions between frames. Count
 * supplies the callback that tallies arrivals.
 */
#include "camera/motion/actor_move_as_human.h"

#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

using engine::Vector3;

class Walker : public support::GameFixture {
protected:
    Walker() : m_walker(engine::Node::Create("Walker")->AddComponent<ActorMoveAsHuman>()) {}

    Vector3 Position() const { return m_walker->GetTransform().Position(); }
    ActorMoveAsHuman::OnArrive Count() {
        return [this] { ++m_arrivals; };
    }

    engine::Handle<ActorMoveAsHuman> m_walker;
    int m_arrivals = 0;
};

TEST_F(Walker, ArrivesOnceByTheGroundDistanceWhateverTheHeight) {
    // On the ground the ends lie 0.05 and 0 away, so both count as reached, although the second is
    // 3 units up.
    for (const Vector3& end : {Vector3(0.05f, 0, 0), Vector3(0, 3, 0)}) {
        m_arrivals = 0;
        m_walker->MoveTo({end}, 1, 2, Count());
        support::RunFrames(3);
        EXPECT_EQ(m_arrivals, 1) << end.x;
        EXPECT_FALSE(m_walker->IsMoving());
        EXPECT_EQ(Position(), Vector3(0)) << "arrived on the first frame";
    }
}

TEST_F(Walker, KeepsItsSpeedBetweenAFifthAndNineTenthsMoreAndTurnsWhereItGoes) {
    constexpr float kFrame = static_cast<float>(support::kFrameSeconds);
    // The middle leg of 0.05 is shorter than a full step of 2/30, about 0.067, which puts the
    // lower speed limit to the test.
    m_walker->MoveTo({{0, 0, 1}, {0, 0, 1.05f}, {3, 0, 1.05f}}, 1, 2, Count());
    Vector3 last = Position();
    float shortest = 10;
    float longest = 0;
    while (m_walker->IsMoving()) {
        support::RunFrames(1);
        const float step = glm::distance(last, Position());
        last = Position();
        // The frame that ends the walk is left out, so its step does not count towards either
        // limit.
        if (m_walker->IsMoving()) {
            shortest = std::min(shortest, step);
            longest = std::max(longest, step);
        }
        ASSERT_LT(longest, 1) << "it never arrives";
    }
    EXPECT_EQ(m_arrivals, 1);
    EXPECT_LE(longest, 2 * kFrame + 1e-5f);
    EXPECT_GE(shortest, 0.2f * 2 * kFrame - 1e-5f);
    EXPECT_NEAR(Position().x, 3, 0.1f);
    EXPECT_GT(m_walker->GetTransform().Forward().x, 0.9f) << "it faces along the last leg";
}

TEST_F(Walker, TheLastBitToAPointStillTakesAFifthOfTheSpeed) {
    constexpr float kFrame = static_cast<float>(support::kFrameSeconds);
    // Without skipping, the point 0.07 ahead leaves a remainder of 0.0033 after one full step of 2/30.
    m_walker->moveNextDist = 0;
    m_walker->MoveTo({{0, 0, 0.07f}, {0, 0, 3}}, 1, 2, Count());
    support::RunFrames(1);
    const Vector3 first = Position();
    support::RunFrames(1);
    // The remaining 0.0033 is below the least step, 0.2 * 2/30 or about 0.0133, so the second
    // frame covers that least step instead.
    EXPECT_NEAR(glm::distance(first, Position()), 0.2f * 2 * kFrame, 1e-5f);
}

TEST_F(Walker, SkipsPointsCloserThanATenthAndStopsWithoutCallingBack) {
    m_walker->MoveTo({{0, 0, 0.03f}, {0, 0, 0.06f}, {1, 0, 0.06f}}, 1, 3, Count());
    support::RunFrames(1);
    // Both near points have x = 0, so any gain in x comes from heading for the third.
    EXPECT_GT(Position().x, 0) << "both near points were passed over at once";
    m_walker->Pause();
    const Vector3 paused = Position();
    support::RunFrames(3);
    EXPECT_EQ(Position(), paused);
    m_walker->Resume();
    support::RunFrames(1);
    EXPECT_NE(Position(), paused);
    // The second call finds the walk already stopped and must change nothing.
    m_walker->StopMove();
    m_walker->StopMove();
    // Two seconds at speed 3 would cover 6 units, far more than the last leg of 1, so a walk still
    // running would have arrived and been counted.
    support::RunFor(2);
    EXPECT_EQ(m_arrivals, 0);
    EXPECT_FALSE(m_walker->IsMoving());
}

}  // namespace
}  // namespace GameLogic
