/*
 * Adapts the shared avatar to players other than the local one, mainly by keeping their camp in
 * line with the PK rules. At spawn the camp is only stored; later changes of stand point, guild,
 * team or social mask go through Recamp, which applies it and refreshes the head-over conditions.
 * Where work follows a base call that may end this life, a weak life pointer is taken before the
 * call and tested after it.
 */
#include "creatures/players/other_player.h"

#include "control/camps/pk_mode_control.h"
#include "effects/states/state_effect_manager.h"
#include "engine/scene/types/type.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "entity/script/entity_interface.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/slot_constants.h"
#include "script/facades/option_interface.h"

namespace GameLogic {

REGISTER_CLASS(OtherPlayer, Avatar);

void OtherPlayer::Describe(engine::Type<OtherPlayer>& /*type*/) {}

// Reads.

int OtherPlayer::GetSwitchPriority() const {
    return EntityInterface::OtherPlayerSwitchPriority;
}

// Spawn steps.

void OtherPlayer::InitVisible() {
    // Taken before the base call: afterwards it could no longer tell the old life from a new one.
    const CreaturePtr life = ThisWeakPtr();
    Avatar::InitVisible();
    if (life.IsVaildSafe() && OptionInterface::OtherPlayer_Enable_Dust) {
        stateEffect().EnableEffect(kDustSlot, kDustEffect, "");
    }
}

void OtherPlayer::InitAIProperty() {
    // The spawn steps apply the camp that this stores.
    _mCampValue = GameState::PKModeControl::GetCampType(*this);
    SetTeamID(TeamOthers);
}

// Attribute changes.

void OtherPlayer::Recamp() {
    // The camp is set first so that the refreshed conditions are worked out from the new one.
    SetCampValue(GameState::PKModeControl::GetCampType(*this));
    RefreshHUDCondition();
}

// Adds to the base's slots the one integer key that IntAttrChangeHandler treats specially.
void OtherPlayer::AddIntReactionSlots(IntSlotSet& slots) const {
    Avatar::AddIntReactionSlots(slots);
    slots.set(NetWorkUnit::enPropCreature::P_STAND_POINT);
}

bool OtherPlayer::IntAttrChangeHandler(int key, std::int32_t old_value) {
    // Only the stand point needs to know whether the base's reaction ended this life.
    if (key != NetWorkUnit::enPropCreature::P_STAND_POINT) {
        return Avatar::IntAttrChangeHandler(key, old_value);
    }
    const CreaturePtr life = ThisWeakPtr();
    const bool handled = Avatar::IntAttrChangeHandler(key, old_value);
    // The value is read after the base's reaction; if it equals the old one, the camp is left as
    // it is.
    if (life.IsVaildSafe() && mEntityAttr && mEntityAttr->GetInt(key) != old_value) {
        Recamp();
    }
    return handled;
}

bool OtherPlayer::UIntAttrChangeHandler(int key, std::uint32_t old_value) {
    // Only the keys of a shared group need to know whether the base's reaction ended this life.
    const bool shared_group = key == NetWorkUnit::enPropActor::P_GUILD_ID ||
                              key == NetWorkUnit::enPropActor::P_TEAM_ID ||
                              key == NetWorkUnit::enPropActor::P_SOCIAL;
    if (!shared_group) {
        return Avatar::UIntAttrChangeHandler(key, old_value);
    }
    const CreaturePtr life = ThisWeakPtr();
    const bool handled = Avatar::UIntAttrChangeHandler(key, old_value);
    if (life.IsVaildSafe() && mEntityAttr && mEntityAttr->GetUInt(key) != old_value) {
        Recamp();
    }
    // Re-camping does not alter the answer: the caller gets what the base reported.
    return handled;
}

// Commands.

void OtherPlayer::OnCommandTeleportComplete() {
    const CreaturePtr life = ThisWeakPtr();
    Avatar::OnCommandTeleportComplete();
    if (!life.IsVaildSafe()) {
        return;
    }
    // Reached only if the base's completion left this life running.
    if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
        manager->OnTeleportFinish(Handle());
    }
}

// The attack is released before the base handles the death. The base's own result is dropped and
// the answer is true in either case.
bool OtherPlayer::CommandDead(float kick, bool dispear, std::int64_t killer) {
    const CreaturePtr life = ThisWeakPtr();
    RelieveAttack();
    Avatar::CommandDead(kick, dispear, killer);
    if (life.IsVaildSafe()) {
        SetHUDVisible(true);
    }
    return true;
}

bool OtherPlayer::CommandRelive() {
    const CreaturePtr life = ThisWeakPtr();
    Avatar::CommandRelive();
    if (!life.IsVaildSafe()) {
        // The command counts as handled even if the life ended inside the base call.
        return true;
    }
    SetHUDVisible(true);
    SetSelectable(true);
    mBillBoardOffset = {0, 0, 0};
    return true;
}

// Does not call the base, so nothing of the base's birth handling runs for this player.
bool OtherPlayer::CommandBorn() {
    mBillBoardOffset = {0, 0, 0};
    return true;
}

void OtherPlayer::OnDestroy() {
    // Done while the base part is still intact, before its own teardown.
    RelieveAttack();
    Avatar::OnDestroy();
}

}  // namespace GameLogic
