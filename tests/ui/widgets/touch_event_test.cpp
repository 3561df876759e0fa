/*
 * Sends simulated mouse and finger input to a touch tracker on a 100 by 100 image and compares the
 * callbacks it fires, in order, as one string. The fixture hooks a note to the press, click,
 * long-press and release callbacks, and the tests read the notes through Heard(). That read also
 * empties them, so a later expectation lists just what came since the last one.
 */
#include "ui/widgets/pointer/touch_event.h"

#include "engine/canvas/graphics/image.h"
#include "input_fixture.h"
#include "support/engine/frames.h"
#include "support/engine/pointer.h"

namespace CSGUI {
namespace {

using engine::TouchPhase;

class Touches : public InputFixture {
protected:
    Touches() {
        m_touch->OnPressDown = Note("down");
        m_touch->OnClickListen = Note("click");
        m_touch->OnPressUp = Note("up");
        m_touch->OnUp.Add(Note("OnUp"));
        m_touch->OnLongClick.Add(Note("long"));
        support::RunFrames(1);
    }

    engine::Handle<TouchEvent> m_touch =
        Add<engine::Image>({0, 0, 100, 100})->GetNode().AddComponent<TouchEvent>();
};

TEST_F(Touches, TapAndHoldWithTheMouse) {
    support::Click(m_touch);
    support::RunFor(1);
    EXPECT_EQ(Heard(), "down click up OnUp ");

    // With this listener set, a hold of 0.7 s ends without a click; the next test shows that the
    // click stays when it is missing.
    m_touch->OnLongKeyListen = Note("long-key");
    support::Press(m_touch);
    support::RunFor(0.7);
    support::Release(m_touch);
    EXPECT_EQ(Heard(), "down long-key long up OnUp ");
}

TEST_F(Touches, HoldWithoutALongKeyListenerStillClicks) {
    support::Press(m_touch);
    support::RunFor(0.7);
    support::Release(m_touch);
    EXPECT_EQ(Heard(), "down long click up OnUp ");
}

TEST_F(Touches, MovingTooFarIsNoClick) {
    support::Press({50, 50});
    support::MoveMouse({65, 50});
    support::Release({65, 50});
    EXPECT_EQ(Heard(), "down click up OnUp ");

    support::Press({50, 50});
    // A move of 15 units still clicked above; 16 units lose the click, and the long press too,
    // even after a full second.
    support::MoveMouse({66, 50});
    support::RunFor(1);
    support::Release({66, 50});
    EXPECT_EQ(Heard(), "down up OnUp ");
}

TEST_F(Touches, FingerReportsItsPressOnce) {
    int began = 0;
    m_touch->OnTouchListener = [&](engine::Handle<TouchEvent> touch) {
        began += touch->phase() == TouchPhase::Began ? 1 : 0;
    };
    support::Touch(0, TouchPhase::Began, {50, 50});
    support::Touch(0, TouchPhase::Ended, {50, 50});
    EXPECT_EQ(began, 1);
    EXPECT_EQ(Heard(), "down click up OnUp ");
}

TEST_F(Touches, SecondFingerCancelsWithoutALateLongPressAndRestoresTheScale) {
    m_touch->doAction = true;
    support::Touch(0, TouchPhase::Began, {50, 50});
    // The second finger lands outside the image and still cancels the first.
    support::Touch(1, TouchPhase::Began, {300, 300});
    EXPECT_EQ(m_touch->phase(), TouchPhase::Canceled);
    EXPECT_EQ(m_touch->position(), engine::Vector2(0, 0));
    support::RunFor(1);
    EXPECT_EQ(Heard(), "down ");
    EXPECT_EQ(m_touch->GetTransform().LocalScale(), engine::Vector3(1));
}

}  // namespace
}  // namespace CSGUI
