#pragma once

namespace ActorSystem {

class Actor;

/// Plays a skill's behaviour on a figure of the UI, through an action manager that the figure's node gets at
/// first use; true when a tree started. Nothing for an unknown skill or one without a behaviour. A figure
/// that does not stand on the ground is not held to it, and one that stays in place is not moved by it.
bool PreviewSkill(Actor& figure, int skillId, bool on_ground, bool moves = true);

}  // namespace ActorSystem
