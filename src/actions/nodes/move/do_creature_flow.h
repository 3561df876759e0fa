#pragma once

#include <cstdint>

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Transform;
}

namespace GameLogic {
class Creature;
}

namespace ActionSystem {

/// The knock-up of a hit: lifts a creature's model root to a height, lets it fall back to 0, and plays the
/// flight and landing animations. The creature counts as flowing from the lift until its model falls below
/// the landing height, which comes before the fall ends. It lives on the creature's node once added.
class DOCreatureFlow final : public engine::Component {
public:
    static void Describe(engine::Type<DOCreatureFlow>& type);

    /// A new lift from the model's current height; a running one is dropped. Times are seconds, heights
    /// metres of the model's local height, eases ease codes; a negative animation id plays none.
    void StartTween(float JumpHeight, float JumpTime, float LandingY, int UpEase, int DownEase,
                    float UpTimePercent, int FlowAnimationID, int LandAnimationID);

    /// Plays the flight and landing animations.
    engine::Handle<GameLogic::Creature> m_AnimatorTarget;
    /// The model root, whose local height moves.
    engine::Handle<engine::Transform> m_TweenTarget;
    bool IsFlowing = false;
    float m_JumpHeight = 1;
    /// Rise and fall together.
    float m_JumpTime = 0.7f;
    float m_LandingY = 0.5f;
    int m_UpEase = 21;
    int m_DownEase = 2;
    /// The share of the time spent rising.
    float m_UpTimePercent = 0.5f;
    float m_MaxJumpHeight = 5;
    int m_FlowAnimationID = 1051;
    int m_LandAnimationID = 1053;
    /// The landing is being watched.
    bool m_IsDownward = true;
    engine::Tween m_JumpTween;
    /// Seconds the fall takes.
    float m_DownSpeed = 0;

protected:
    void LateStep() override;
    void WillDestroy() override;

private:
    void Upward();
    void Downward();
    void End();
    void PlayAnimation(int animation) const;
};

}  // namespace ActionSystem
