/*
 * Turns the plate by timer or swipe and passes taps on to script handlers. The `show` flag links
 * the two ways of turning: a swipe clears it to hold the automatic steps, and the end of the swipe
 * sets it again. Flags remember which gesture handlers are registered, so repeated enable or
 * disable calls do not add or remove them twice, and DisbaleTouch undoes them together.
 */
#include <glm/gtc/quaternion.hpp>

#include "camera/movie/movie_stage.h"
#include "engine/input/gestures.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"

// Turning the plate, and the taps and swipes that the scripts ask for.

namespace GameLogic {

void MovieStage::UpdateAutoRotation() {
    if (showAuto && show && ActorPlane) {
        TurnPlate(autoSpeed);
    }
}

void MovieStage::TurnPlate(float degrees) {
    engine::Transform& plate = engine::Require(ActorPlane, GetNode());
    // The turn is multiplied on the right, so it goes around the plate's own y axis even when the
    // plate is tilted; on the left it would use the parent's axis.
    plate.SetLocalRotation(plate.LocalRotation() *
                           glm::angleAxis(glm::radians(degrees), engine::Vector3(0, 1, 0)));
}

void MovieStage::SetAutoRotaion(float speed, bool isAuto) {
    // Also ends a pause left by a swipe, so the new setting applies from the next step.
    show = true;
    autoSpeed = speed;
    showAuto = isAuto;
}

void MovieStage::SetRotationSpeed(float speed) {
    _rotationSpeed = speed;
    // Later calls change just the speed; adding the handlers again could turn the plate twice per
    // swipe.
    if (!_enableRotaion) {
        _enableRotaion = true;
        engine::Gestures::On(engine::GestureKind::Swipe).Add({this, &MovieStage::OnSwipe});
        engine::Gestures::On(engine::GestureKind::SwipeEnd).Add({this, &MovieStage::OnSwipeEnd});
    }
}

void MovieStage::UnRotationTouch() {
    if (std::exchange(_enableRotaion, false)) {
        engine::Gestures::On(engine::GestureKind::Swipe).Remove({this, &MovieStage::OnSwipe});
        engine::Gestures::On(engine::GestureKind::SwipeEnd).Remove({this, &MovieStage::OnSwipeEnd});
    }
}

void MovieStage::OnSwipe(const engine::Gesture& gesture) {
    show = false;
    if (ActorPlane) {
        // At 0.5 degrees per pixel, a swipe of 40 pixels to the right turns the plate by -20
        // degrees.
        TurnPlate(-(_rotationSpeed * gesture.swipe_vector.x));
    }
}

void MovieStage::OnSwipeEnd(const engine::Gesture& /*gesture*/) {
    show = true;
}

void MovieStage::EnableTouch(bool isUIModel) {
    _isUIModel = isUIModel;
    if (isUIModel) {
        engine::Gestures::SetDeliversUiTouches(true);
    }
}

void MovieStage::DisbaleTouch() {
    // UI delivery is a setting of the gesture system as a whole, so it is switched off only if
    // this stage had switched it on.
    if (std::exchange(_isUIModel, false)) {
        engine::Gestures::SetDeliversUiTouches(false);
    }
    DisbaleActorSimpleTab();
    DisbaleActorDoubleTab();
    UnRotationTouch();
}

void MovieStage::EnableActorSimpleTab() {
    if (!_enableSimpleTab) {
        _enableSimpleTab = true;
        // The handler must be set by now, as a later assignment does not register anything by
        // itself.
        if (OnSimpleTap) {
            engine::Gestures::On(engine::GestureKind::Tap).Add({this, &MovieStage::HandleSimpleTap});
        }
    }
}

void MovieStage::DisbaleActorSimpleTab() {
    if (std::exchange(_enableSimpleTab, false)) {
        engine::Gestures::On(engine::GestureKind::Tap).Remove({this, &MovieStage::HandleSimpleTap});
    }
}

void MovieStage::EnableActorDoubleTab() {
    if (!_enableDoubleTab) {
        _enableDoubleTab = true;
        if (OnDoubleTap) {
            engine::Gestures::On(engine::GestureKind::DoubleTap).Add({this, &MovieStage::HandleDoubleTap});
        }
    }
}

void MovieStage::DisbaleActorDoubleTab() {
    if (std::exchange(_enableDoubleTab, false)) {
        engine::Gestures::On(engine::GestureKind::DoubleTap).Remove({this, &MovieStage::HandleDoubleTap});
    }
}

void MovieStage::HandleSimpleTap(const engine::Gesture& gesture) {
    // A copy: the handler may change the field or destroy the stage.
    const TapHandler handler = OnSimpleTap;
    handler.CallIfSet(gesture.position);
}

void MovieStage::HandleDoubleTap(const engine::Gesture& gesture) {
    // Copied for the same reason as in HandleSimpleTap.
    const TapHandler handler = OnDoubleTap;
    handler.CallIfSet(gesture.position);
}

}  // namespace GameLogic
