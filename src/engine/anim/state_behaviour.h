#pragma once

#include "engine/anim/animator_id.h"
#include "engine/base/object.h"

namespace engine {

class Animator;

/// Where one layer of an animator stands.
struct StateInfo {
    /// AnimatorId() before the layer's first step.
    AnimatorId state;
    int layer = 0;
    /// 1 at the clip's end. It goes on rising, so a looping state counts its loops in the integer part.
    float normalized_time = 0;
    /// Of one pass through the clip, in seconds at speed 1.
    float length = 0;
};

/// Code that a controller attaches to a state or a sub-machine. A subclass has
/// REGISTER_CLASS(Class, engine::StateBehaviour) and describes its authored fields. Every animator has its
/// own copies, which last until it gets a controller of another base.
///
/// The hooks run at the end of the animator's step. They may do anything, and their errors are logged.
class StateBehaviour : public Object {
public:
    // On a sub-machine, these two are called for every state inside it.
    virtual void DidEnterState(Animator& /*animator*/, const StateInfo& /*state*/) {}
    /// When a transition away begins, an interrupting one too. Not when the node is deactivated.
    virtual void DidExitState(Animator& /*animator*/, const StateInfo& /*state*/) {}

    /// The sub-machine was left through its exit. A transition straight to a state outside does not count.
    virtual void DidExitMachine(Animator& /*animator*/) {}
};

}  // namespace engine
