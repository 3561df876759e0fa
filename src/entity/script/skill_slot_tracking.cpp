/*
 * Answers, for a skill slot, why its creature cannot use the skill right now, or 0 when it can.
 * The slots know only a plain component and a function hook; installing puts SkillUsability in
 * that hook, and the Lua methods hand a slot the creature to track as a component.
 */
#include "entity/script/skill_slot_tracking.h"

#include "control/player/player_avatar_control.h"
#include "engine/base/error.h"
#include "engine/lua/bindings.h"
#include "entity/creature/creature.h"
#include "ui/slots/skill_slots.h"

// A skill slot greys its icon while the creature it tracks cannot use the slot's skill.

namespace GameLogic {
namespace {

using CSGUI::eSkillUsableFlag;

/// The priority up to which a new skill may cut a running main command short.
constexpr int kSkillOverridePriority = 3;

// The first hindrance that applies is the answer, and the slot's own cooldown comes last. A
// cooling slot therefore reports CD only if nothing else stands in the way.
int SkillUsability(engine::Component& component, int skill_id, bool cooling) {
    const auto* creature = dynamic_cast<const Creature*>(&component);
    if (!creature) {
        throw engine::CastError("a skill slot tracks {0}, which is no creature", component.GetNode().Name());
    }
    if (!creature->CanUseSkill()) {
        return eSkillUsableFlag::CanNotUse;
    }
    // After an attack the pose and common cooldown checks are skipped, so a skill can follow it
    // directly if the usage check below passes.
    if (!creature->LastSkillIsAttack()) {
        if (!creature->CanOverrideCommand(kSkillOverridePriority)) {
            return eSkillUsableFlag::PostSkillPose;
        }
        if (creature->IsInCommonCD()) {
            return eSkillUsableFlag::CommonCD;
        }
    }
    const engine::Shared<SkillUsage> usage = creature->FindUsableSkill(skill_id);
    if (!usage || !creature->IsSkillUsable(*usage, false)) {
        return eSkillUsableFlag::CanNotUse;
    }
    return cooling ? eSkillUsableFlag::CD : 0;
}

}  // namespace

void InstallSkillSlotTracking() {
    CSGUI::CSUISkillSlot::s_skillUsability = &SkillUsability;
}

LUA_BINDINGS(lua) {
    using Slot = CSGUI::CSUISkillSlot;
    lua.Class<Slot>("CSUISkillSlot")
        .Method("TrackCreature",
                [](Slot& slot, const engine::Handle<Creature>& creature) {
                    slot.TrackCreature(engine::Handle<engine::Component>(creature));
                })
        .Method("TrackPlayer", [](Slot& slot) {
            slot.TrackCreature(
                engine::Handle<engine::Component>(GameState::PlayerAvatarControl::PlayerAvatar()));
        });
}

}  // namespace GameLogic
