#pragma once

namespace ActorAnimator {

/// The action ids that the game's own code plays. Ids are plain integers: the data names the rest.
struct ActorAnimationID {
    static constexpr int eIdle = 0;
    static constexpr int eStand = 0;
    static constexpr int eRun = 1;
    static constexpr int eWingEnter = 10000;
    static constexpr int eWingIdle = 10001;
};

}  // namespace ActorAnimator
