/*
 * Moves one transform with tweens in frames of a quarter second and compares its x after each
 * frame with values worked out by hand. The fixture gives a test a fresh transform and a callback
 * counter; the test starts tweens, steps the clock, then checks the course, the callbacks and the
 * handle. Settings chained after a tween is made still count, because nothing moves before a frame
 * runs. The easing curves are evaluated directly, without frames.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

class Tweening : public testing::Test {
protected:
    static void Step(int quarters = 1) { support::RunFrames(quarters, 0.25); }

    Tween MoveX(float end, float duration) {
        return Tweens::MoveAxis(*transform, Space::Local, Axis::X, end, duration).SetEase(Ease::Linear);
    }
    float X() const { return transform->LocalPosition().x; }

    // Steps before it samples, so the first expected value belongs to the end of the next frame
    // and each value uses up one frame.
    void ExpectCourse(const std::vector<float>& expected) {
        std::vector<float> course;
        while (course.size() < expected.size()) {
            Step();
            course.push_back(X());
        }
        EXPECT_THAT(course, Pointwise(FloatNear(1e-3f), expected));
    }

    Handle<Transform> transform = Node::Create("thing")->GetTransform();
    int calls = 0;
};

TEST(Eases, MatchTheirKnownValuesAndNeverJump) {
    const struct {
        Ease ease;
        float time;
        float value;
    } cases[] = {
        {Ease::Unset, 0.5f, 0.75f},          {Ease::InSine, 0.5f, 0.29289f},
        {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::OutExpo, 0.1f, 0.5f},
        {Ease::InBack, 0.5f, -0.0877f},      {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutElastic, 0.15f, 1.35355f}, {static_cast<Ease>(99), 0.5f, 0.75f},
    };
    for (const auto& [ease, time, value] : cases) {
        EXPECT_NEAR(Evaluate(ease, time), value, 1e-4) << static_cast<int>(ease);
    }
    // Neighbouring samples 0.001 apart must differ by less than 0.05; a curve with a break between
    // two of its pieces would exceed that.
    for (int code = 0; code <= static_cast<int>(Ease::InOutFlash); ++code) {
        for (float time = 0; time < 1; time += 0.001f) {
            const auto ease = static_cast<Ease>(code);
            ASSERT_NEAR(Evaluate(ease, time), Evaluate(ease, time + 0.001f), 0.05) << code << " at " << time;
        }
    }
}

TEST_F(Tweening, ReadsTheStartWhenTheDelayEndsAndTakesASpeed) {
    // 8 is a speed here: from 4 to 10 takes 0.75 s, three frames of 2 units. The delay covers the
    // first two frames.
    const Tween tween = MoveX(10, 8).SetSpeedBased().SetDelay(0.5f).OnComplete([this] { ++calls; });
    Step();
    // Moved during the delay; a start read at creation would give a course from 0 instead of 4.
    transform->SetLocalPosition({4, 0, 0});
    ExpectCourse({4, 6, 8, 10, 10});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tween.IsAlive());
    EXPECT_FALSE(tween.Restart());
}

TEST_F(Tweening, OneWithoutTimeEndsInTheNextUpdateAndAnInactiveObjectStillMoves) {
    for (const float duration : {0.0f, -1.0f}) {
        transform->SetLocalPosition({});
        calls = 0;
        MoveX(5, duration).OnComplete([this] { ++calls; });
        EXPECT_EQ(X(), 0);
        EXPECT_EQ(calls, 0);
        Step();
        EXPECT_EQ(X(), 5);
        EXPECT_EQ(calls, 1);
    }

    transform->GetNode().SetActive(false);
    // Three frames fill the 0.75 s, and the end must be exactly 0.7f, with no rounding left from
    // the curve.
    Tweens::MoveAxis(*transform, Space::Local, Axis::X, 0.7f, 0.75f).SetEase(Ease::InOutSine);
    Step(3);
    EXPECT_EQ(X(), 0.7f);
}

TEST_F(Tweening, LoopsInEachKind) {
    // One loop is two frames of 1 unit. At the loop boundary Restart already shows the start, 0,
    // while the others show 2; the repeated last value proves the tween has stopped.
    const std::pair<LoopKind, std::vector<float>> cases[] = {
        {LoopKind::Restart, {1, 0, 1, 2, 2}},
        {LoopKind::Yoyo, {1, 2, 1, 0, 0}},
        {LoopKind::Incremental, {1, 2, 3, 4, 4}},
    };
    for (const auto& [kind, course] : cases) {
        transform->SetLocalPosition({});
        MoveX(2, 0.5f).SetLoops(2, kind);
        ExpectCourse(course);
    }
}

TEST_F(Tweening, ObeysControlsByTargetAndId) {
    // Without auto-kill the tween outlives its completion, so the later Restart finds it alive.
    const Tween tween = MoveX(4, 1).SetAutoKill(false).SetId("slide");
    Step(2);
    EXPECT_EQ(Tweens::Control({.id = "slide"}, &Tween::Pause), 1);
    // The count covers tweens that changed, so one already paused adds nothing.
    EXPECT_EQ(Tweens::Control({.id = "slide"}, &Tween::Pause), 0);
    ExpectCourse({2});
    tween.SmoothRewind();
    ExpectCourse({1, 0, 0});
    EXPECT_FALSE(tween.IsPlaying());
    tween.Complete();
    EXPECT_EQ(X(), 4);
    tween.Restart();
    ExpectCourse({1});

    // The tween's target is the transform, not its node. Killing leaves x where it was, at 1.
    EXPECT_EQ(Tweens::Kill(transform->GetNode()), 0);
    EXPECT_EQ(Tweens::Kill(transform), 1);
    ExpectCourse({1});
}

TEST_F(Tweening, SequencesPlayInTurnAndLoopWithTheirCallbacks) {
    // Inside a sequence the 0.5 stays a duration although the tween is speed based: x reaches 2
    // after two frames. A loop lasts 1.25 s, five frames, and the fifth shows 0 because the next
    // loop has begun.
    Sequence::Create()
        .Append(MoveX(2, 0.5f).SetSpeedBased())
        .AppendCallback([this] { ++calls; })
        .AppendInterval(0.25f)
        .Append(MoveX(6, 0.5f))
        .SetLoops(2);
    ExpectCourse({1, 2, 2, 4, 0, 1, 2, 2, 4, 6, 6});
    EXPECT_EQ(calls, 2);
}

TEST_F(Tweening, CallbacksMayKillDestroyAndFail) {
    const support::LogCapture log;
    Time::SetScale(0);
    MoveX(1, 0).OnComplete([] { throw Error("failed"); });
    // Runs before the orphan completes and destroys the target they share, so the orphan's
    // callback must not run. Unscaled time lets its 0.25 s pass while the scale is 0.
    MoveX(2, 0.25f).SetUnscaled().OnComplete([this] {
        EXPECT_EQ(X(), 2);
        MoveX(9, 0);
        DestroyNow(transform->GetNode());
    });
    const Tween orphan = MoveX(3, 0).OnComplete([this] { ++calls; });
    const Sequence sequence = Sequence::Create();
    sequence.AppendCallback([sequence] { sequence.Kill(); }).AppendCallback([this] { ++calls; });
    Step(2);

    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(orphan.IsAlive());
    EXPECT_THAT(log.Errors(), ElementsAre("failed"));
}

TEST_F(Tweening, RotatesByMode) {
    // From 20 to 350 the short way is -30, halfway 5; the long way is +330, halfway 185; adding
    // 350 gives 195.
    const std::pair<RotateMode, float> cases[] = {
        {RotateMode::Shortest, 5}, {RotateMode::Beyond360, 185}, {RotateMode::LocalAxisAdd, 195}};
    for (const auto& [mode, halfway] : cases) {
        transform->SetLocalEulerAngles({0, 20, 0});
        Tweens::Rotate(*transform, Space::Local, {0, 350, 0}, 0.5f, mode).SetEase(Ease::Linear);
        Step();
        EXPECT_NEAR(transform->LocalEulerAngles().y, halfway, 0.01);
        Step();
    }
}

TEST_F(Tweening, BlendsAddUpAndSwingsComeHome) {
    Tweens::BlendMoveBy(*transform, Space::Local, {1, 0, 0}, 0.5f);
    Tweens::BlendMoveBy(*transform, Space::Local, {2, 0, 0}, 1);
    Step(4);
    EXPECT_NEAR(X(), 3, 1e-5);

    const Vector3 home = transform->LocalPosition();
    Tweens::ShakePosition(*transform, Vector3(1), 1);
    Tweens::PunchScale(*transform, Vector3(1), 1);
    Step();
    EXPECT_NE(transform->LocalPosition(), home);
    EXPECT_NE(transform->LocalScale(), Vector3(1));
    Step(3);
    EXPECT_EQ(transform->LocalPosition(), home);
    EXPECT_EQ(transform->LocalScale(), Vector3(1));
}

TEST_F(Tweening, PathsKeepAnEvenPaceAndJumpsAnArc) {
    // The legs measure 1, 1 and 2, so at speed 4 each frame covers one unit; the second runs along
    // z and leaves x at 1.
    Tweens::MoveThrough(*transform, Space::World, {{1, 0, 0}, {1, 0, 1}, {3, 0, 1}}, 4, PathShape::Straight)
        .SetSpeedBased()
        .SetEase(Ease::Linear);
    ExpectCourse({1, 1, 2, 3});

    Tweens::MoveThrough(*transform, Space::World, {{5, 0, 3}, {7, 0, 1}}, 0.5f, PathShape::Curved)
        .SetEase(Ease::Linear);
    ExpectCourse({5, 7});

    Tweens::Jump(*transform, {9, 0, 1}, 2, 1, 0.5f);
    Step();
    EXPECT_EQ(transform->Position(), Vector3(8, 2, 1));
}

}  // namespace
}  // namespace engine
