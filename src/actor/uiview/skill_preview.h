#pragma once

namespace ActorSystem {

class Actor;

/// Plays a skill's behaviour on a figure of the UI, through an action manager that the figure's node gets at
/// first use. Nothing for an unknown skill or one without a behaviour. A figure that does not stand on the
/// ground is not held to it.
void PreviewSkill(Actor& figure, int skillId, bool on_ground);

}  // namespace ActorSystem
