/*
 * Drags the mouse from Lua and checks the swipes that a native listener receives from the gesture
 * recognizer. Frames run after each fed event, so the drag arrives as separate steps.
 */
#include <gmock/gmock.h>

#include "engine/input/gestures.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

using InputBindings = support::LuaFixture;

struct SwipeWitness : Object {
    SwipeWitness() {
        Gestures::On(GestureKind::Swipe).Add({this, &SwipeWitness::OnSwipe});
        Gestures::On(GestureKind::SwipeEnd).Add({this, &SwipeWitness::OnEnd});
    }
    // Removes the same object and method pairs that the constructor added, so the subscriptions
    // end with the witness.
    ~SwipeWitness() override {
        Gestures::On(GestureKind::Swipe).Remove({this, &SwipeWitness::OnSwipe});
        Gestures::On(GestureKind::SwipeEnd).Remove({this, &SwipeWitness::OnEnd});
    }
    void OnSwipe(const Gesture& gesture) { swiped += gesture.swipe_vector.x; }
    void OnEnd(const Gesture& /*gesture*/) { ++ended; }

    float swiped = 0;
    int ended = 0;
};

// A player who is not there drags with the mouse, frame by frame, as a swipe across a window would.
TEST_F(InputBindings, AScriptedDragSwipesFrameByFrame) {
    Node::Create("gestures")->AddComponent<GestureRecognizer>();
    const SwipeWitness witness;

    Run("Input.FeedMouseButton(0, true, {x = 100, y = 100})");
    support::RunFrames();
    for (const char* step :
         {"Input.FeedMouseMove({x = 130, y = 100})", "Input.FeedMouseMove({x = 190, y = 104})"}) {
        Run(step);
        support::RunFrames();
    }
    EXPECT_EQ(Eval<float>("Input.mousePosition.x"), 190);
    Run("Input.FeedMouseButton(0, false, Input.mousePosition)");
    support::RunFrames();
    // The moves from 100 to 130 and on to 190 add 30 and 60; the release at the last position adds
    // nothing, and the 4 pixels of height are not summed.
    EXPECT_FLOAT_EQ(witness.swiped, 90);
    EXPECT_EQ(witness.ended, 1);
}

}  // namespace
}  // namespace engine
