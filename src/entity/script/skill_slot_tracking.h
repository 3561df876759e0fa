#pragma once

namespace GameLogic {

/// Lets the skill slots ask a creature whether it can use their skill; the entity manager calls it at
/// start-up.
void InstallSkillSlotTracking();

}  // namespace GameLogic
