#pragma once

namespace ConfigData {
struct skillaction;
struct skillconfig;
}  // namespace ConfigData

namespace ActorSystem {

class Actor;

/// The action row of a skill's row when it names one (an id of 1 or more); a missing one is logged. Null for
/// none.
const ConfigData::skillaction* SkillActionOf(const ConfigData::skillconfig* skill);

/// Plays a skill's behaviour on a figure of the UI, through an action manager that the figure's node gets at
/// first use; true when a tree started. Nothing for an unknown skill or one without a behaviour. A figure
/// that does not stand on the ground is not held to it, and one that stays in place is not moved by it.
bool PreviewSkill(Actor& figure, int skillId, bool on_ground, bool moves = true);

}  // namespace ActorSystem
