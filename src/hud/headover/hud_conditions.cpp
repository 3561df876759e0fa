/*
 * Chooses the name colour and health bar sprite of a creature from configured lists of conditions.
 * A group holds two ordered lists for one entity type, one for names and one for bars, and each
 * list runs until a condition returns true. A condition may write a look and still return false,
 * which leaves a provisional value that a later one can replace, so list order is part of the
 * configuration. The component publishes itself and its timings to the current HUD context when it
 * wakes. Switching or resetting conditions touches no creature; the new look appears when a
 * refresh applies the group again.
 */
#include "hud/headover/hud_conditions.h"

#include <cmath>

#include "control/player/player_avatar_control.h"
#include "creatures/monsters/monster.h"
#include "creatures/players/avatar.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/types/type.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "hud/headover/hud_context.h"
#include "net/attributes/actor_attr.h"

namespace CSGUI {

REGISTER_CLASS(HUDCondition, engine::Asset);
REGISTER_CLASS(NameColor_Condition, HUDCondition);
REGISTER_CLASS(GoodEvil_Condition, NameColor_Condition);
REGISTER_CLASS(AttackState_Condition, GoodEvil_Condition);
REGISTER_CLASS(HPBar_FriendCondition, HUDCondition);
REGISTER_CLASS(HPBar_TeamCondition, HUDCondition);
REGISTER_CLASS(NameColor_CampCondition, HUDCondition);
REGISTER_CLASS(MonsterNameColor_Condition, HUDCondition);
REGISTER_CLASS(HUDConditionCommon, HUDCondition);
REGISTER_CLASS(HUDConditionAsset, engine::Asset);
REGISTER_CLASS(HUDCanvasConditionConfig, engine::Component);

namespace {

using GameLogic::Creature;
using GameState::PlayerAvatarControl;

constexpr float kTransparent = 1e-5f;

// Null for a creature that is not an Avatar, and also when its attributes are absent or of another
// record type, so callers must test the result.
const NetWorkUnit::actor_attr* PlayerRecordOf(const Creature& creature) {
    if (!dynamic_cast<const GameLogic::Avatar*>(&creature)) {
        return nullptr;
    }
    return dynamic_cast<const NetWorkUnit::actor_attr*>(creature.EntityAttr().get());
}

bool IsPlayerCharacter(const Creature& creature) {
    return dynamic_cast<const GameLogic::Avatar*>(&creature) != nullptr;
}

bool IsGrayName(const Creature& creature) {
    const NetWorkUnit::actor_attr* record = PlayerRecordOf(creature);
    return record && ConfigData::EntityDefines::IsGrayName(*record);
}

bool IsRedName(const Creature& creature) {
    const NetWorkUnit::actor_attr* record = PlayerRecordOf(creature);
    return record && ConfigData::EntityDefines::IsRedName(*record);
}

// Returns true only for a grey name, which ends the list. Another player still gets nameColor, but
// the false result lets later conditions overwrite it. Creatures that are not players are left
// untouched.
bool ApplyAttackState(const AttackState_Condition& cnd, Creature& so) {
    if (!IsPlayerCharacter(so)) {
        return false;
    }
    if (IsGrayName(so)) {
        so.SetNameColor(cnd.AttackColor);
        return true;
    }
    so.SetNameColor(cnd.nameColor);
    return false;
}

// Unlike the attack state, this writes nothing when it does not match, so a colour set by an
// earlier condition survives.
bool ApplyGoodEvil(const GoodEvil_Condition& cnd, Creature& so) {
    if (!IsPlayerCharacter(so) || !IsRedName(so)) {
        return false;
    }
    so.SetNameColor(cnd.nameColor);
    return true;
}

// Returns true for every creature except the local player, so a condition placed after this one is
// reached only for that player. With no local player there is nothing to compare against: the list
// ends and the sprite stays as it was.
bool ApplyFriend(const HPBar_FriendCondition& cnd, Creature& so) {
    const engine::Handle<Creature> player = PlayerAvatarControl::PlayerAvatar();
    if (!player) {
        return true;
    }
    if (player == engine::Handle<Creature>(&so)) {
        so.SetHPBarSprite(cnd.friendHPSprite);
        return false;
    }
    const auto* monster = dynamic_cast<const GameLogic::Monster*>(&so);
    const bool friend_monster = monster && monster->GetIsFriendMonster();
    // A friend monster is ruled out before IsEnemy is asked, so it shows the friend sprite even if
    // the player would count it as an enemy. Neutral is what remains when neither test holds.
    if (!friend_monster && player->IsEnemy(so)) {
        so.SetHPBarSprite(cnd.enemyHPSprite);
    } else if (friend_monster || player->IsFriendly(so)) {
        so.SetHPBarSprite(cnd.friendHPSprite);
    } else {
        so.SetHPBarSprite(cnd.neutralHPSprite);
    }
    return true;
}

// Has to stand before the friend condition in the list, because that one ends the list for other
// creatures and a team mate would never get this sprite.
bool ApplyTeam(const HPBar_TeamCondition& cnd, Creature& so) {
    const engine::Handle<Creature> player = PlayerAvatarControl::PlayerAvatar();
    if (!player) {
        return true;
    }
    const NetWorkUnit::actor_attr* record = PlayerRecordOf(so);
    const auto* own = dynamic_cast<const NetWorkUnit::actor_attr*>(player->EntityAttr().get());
    // The local player is excluded by handle. A teamId of 0 is refused before the comparison, so
    // two records that both hold 0 are not matched as a team here.
    if (record && own && player->Handle() != so.Handle() && record->teamId() != 0 &&
        ConfigData::EntityDefines::IsSameTeam(*record, *own)) {
        so.SetHPBarSprite(cnd.sameTeamHPSprite);
        return true;
    }
    return false;
}

// Only an enemy ends the list. Everyone else, neutral creatures included, gets the same-camp
// colour provisionally, and a later condition may replace it. The local player keeps its present
// colour.
bool ApplyCamp(const NameColor_CampCondition& cnd, Creature& so) {
    const engine::Handle<Creature> player = PlayerAvatarControl::PlayerAvatar();
    if (!player || player == engine::Handle<Creature>(&so)) {
        return false;
    }
    if (player->IsEnemy(so)) {
        so.SetNameColor(cnd.otherCampNameColor);
        return true;
    }
    so.SetNameColor(cnd.sameCampNameColor);
    return false;
}

// An almost zero alpha means that no colour is configured: alpha 0 is below 0.00001 and selects
// the creature's own mEntityNameColor, while alpha 0.5 selects nameColor. It always returns true,
// so it works as the fallback at the end of a list.
bool ApplyNameColor(const NameColor_Condition& cnd, Creature& so) {
    so.SetNameColor(std::abs(cnd.nameColor.a) < kTransparent ? so.mEntityNameColor : cnd.nameColor);
    return true;
}

// Casts to a reference, so a condition whose ConditionType disagrees with its real class throws
// std::bad_cast instead of being misread.
template <class Condition>
const Condition& As(const HUDCondition& cnd) {
    return dynamic_cast<const Condition&>(cnd);
}

}  // namespace

void HUDCondition::Describe(engine::Type<HUDCondition>& type) {
    type.Field("Enable", &HUDCondition::Enable);
}

void NameColor_Condition::Describe(engine::Type<NameColor_Condition>& type) {
    type.Field("nameColor", &NameColor_Condition::nameColor);
}

void AttackState_Condition::Describe(engine::Type<AttackState_Condition>& type) {
    type.Field("AttackColor", &AttackState_Condition::AttackColor);
}

void HPBar_FriendCondition::Describe(engine::Type<HPBar_FriendCondition>& type) {
    type.Field("enemyHPSprite", &HPBar_FriendCondition::enemyHPSprite)
        .Field("neutralHPSprite", &HPBar_FriendCondition::neutralHPSprite)
        .Field("friendHPSprite", &HPBar_FriendCondition::friendHPSprite);
}

void HPBar_TeamCondition::Describe(engine::Type<HPBar_TeamCondition>& type) {
    type.Field("sameTeamHPSprite", &HPBar_TeamCondition::sameTeamHPSprite);
}

void NameColor_CampCondition::Describe(engine::Type<NameColor_CampCondition>& type) {
    type.Field("sameCampNameColor", &NameColor_CampCondition::sameCampNameColor)
        .Field("otherCampNameColor", &NameColor_CampCondition::otherCampNameColor);
}

void HUDConditionCommon::Describe(engine::Type<HUDConditionCommon>& type) {
    type.Field("m_ConditionType", &HUDConditionCommon::m_ConditionType)
        .Field("m_Colors", &HUDConditionCommon::m_Colors)
        .Field("m_Sprites", &HUDConditionCommon::m_Sprites)
        .Field("m_Texts", &HUDConditionCommon::m_Texts)
        .Field("m_Values", &HUDConditionCommon::m_Values);
}

// False means that the list goes on. That covers null entries, disabled conditions and every
// HUDConditionCommon, whatever its type value, as well as types without a case below.
bool HUDCondition_Handler::Apply(const HUDCondition* cnd, Creature& so) {
    if (!cnd || dynamic_cast<const HUDConditionCommon*>(cnd) || !cnd->Enable) {
        return false;
    }
    switch (cnd->ConditionType()) {
        case HUDConditionType::AttackState_Condition:
            return ApplyAttackState(As<AttackState_Condition>(*cnd), so);
        case HUDConditionType::GoodEvil_Condition:
            return ApplyGoodEvil(As<GoodEvil_Condition>(*cnd), so);
        case HUDConditionType::HPBar_FriendCondition:
            return ApplyFriend(As<HPBar_FriendCondition>(*cnd), so);
        case HUDConditionType::HPBar_TeamCondition:
            return ApplyTeam(As<HPBar_TeamCondition>(*cnd), so);
        case HUDConditionType::NameColor_CampCondition:
            return ApplyCamp(As<NameColor_CampCondition>(*cnd), so);
        case HUDConditionType::NameColor_Condition:
            return ApplyNameColor(As<NameColor_Condition>(*cnd), so);
        case HUDConditionType::MonsterNameColor_Condition:
            so.SetNameColor(so.mEntityNameColor);
            return true;
        default:
            return false;
    }
}

void HUDConditionAsset::Describe(engine::Type<HUDConditionAsset>& type) {
    type.Field("entityType", &HUDConditionAsset::entityType)
        .Field("hpBarConditions", &HUDConditionAsset::hpBarConditions)
        .Field("nameConditions", &HUDConditionAsset::nameConditions);
}

// The break leaves only the current list, so a settled name never stops the bar conditions. Take
// the names AttackState, GoodEvil, NameColor and a player who is red but not grey: the first
// writes its nameColor and returns false, the second overwrites it and returns true, and the third
// is not reached.
void HUDConditionAsset::Apply(Creature& so) const {
    for (const auto* list : {&nameConditions, &hpBarConditions}) {
        for (const engine::Shared<HUDCondition>& cnd : *list) {
            if (HUDCondition_Handler::Apply(cnd.get(), so)) {
                break;
            }
        }
    }
}

namespace {

// Changes only the first condition of the given type; a second one of that type in the same list
// keeps its flag. A type number that matches nothing is ignored.
void Switch(std::vector<engine::Shared<HUDCondition>>& list, const HUDCondtionSwitch& sw) {
    for (const engine::Shared<HUDCondition>& cnd : list) {
        if (cnd && static_cast<int>(cnd->ConditionType()) == sw.type) {
            cnd->Enable = sw.enable;
            return;
        }
    }
}

}  // namespace

void HUDConditionAsset::EnableHUDNameCondition(const HUDCondtionSwitch& sw) {
    Switch(nameConditions, sw);
}

void HUDConditionAsset::EnableHUDHpbarCondition(const HUDCondtionSwitch& sw) {
    Switch(hpBarConditions, sw);
}

void HUDConditionAsset::ResetHUDCondition() {
    for (const auto* list : {&nameConditions, &hpBarConditions}) {
        for (const engine::Shared<HUDCondition>& cnd : *list) {
            if (cnd) {
                cnd->Reset();
            }
        }
    }
}

void HUDCanvasConditionConfig::Describe(engine::Type<HUDCanvasConditionConfig>& type) {
    type.Field("HUDConditionGroupConfig", &HUDCanvasConditionConfig::HUDConditionGroupConfig)
        .Field("HPDisplayTime", &HUDCanvasConditionConfig::HPDisplayTime)
        .Field("NameDisplayTime", &HUDCanvasConditionConfig::NameDisplayTime)
        .Field("FadeOutTime", &HUDCanvasConditionConfig::FadeOutTime);
}

engine::Handle<HUDCanvasConditionConfig> HUDCanvasConditionConfig::Instance() {
    return HUDContext::Current().conditions;
}

// The last configuration to wake replaces an earlier one in the same context. The times are handed
// over only here, in the order health, name, fade, which must match the order of the members of
// timings.
void HUDCanvasConditionConfig::DidWake() {
    HUDContext& context = HUDContext::Current();
    context.conditions = this;
    context.timings = {HPDisplayTime, NameDisplayTime, FadeOutTime};
}

// The first group with the type wins and later duplicates are never used. Empty entries are
// skipped, and null means that the type has no group.
HUDConditionAsset* HUDCanvasConditionConfig::GroupOf(int entityType) const {
    for (const engine::Shared<HUDConditionAsset>& group : HUDConditionGroupConfig) {
        if (group && group->entityType == entityType) {
            return group.get();
        }
    }
    return nullptr;
}

// A creature whose type has no group keeps the colour and sprite it already has.
void HUDCanvasConditionConfig::RefreshHUDCondition(Creature& so) {
    if (const HUDConditionAsset* group = GroupOf(static_cast<int>(so.EntityType()))) {
        group->Apply(so);
    }
}

void HUDCanvasConditionConfig::RefreshHUDCondition() {
    const engine::Handle<GameLogic::EntityManager> manager = GameLogic::EntityManager::Instance();
    if (!manager) {
        return;
    }
    for (const engine::Handle<Creature>& creature : manager->RegisteredCreatures()) {
        if (creature) {
            RefreshHUDCondition(*creature);
        }
    }
}

// Switches apply in order, so for a repeated type the last one decides. An entity type without a
// group is ignored. Call RefreshHUDCondition afterwards to show the change.
void HUDCanvasConditionConfig::EnableHUDNameCondition(int entityType,
                                                      const std::vector<HUDCondtionSwitch>& switchs) {
    if (HUDConditionAsset* group = GroupOf(entityType)) {
        for (const HUDCondtionSwitch& sw : switchs) {
            group->EnableHUDNameCondition(sw);
        }
    }
}

void HUDCanvasConditionConfig::EnableHUDHpbarCondition(int entityType,
                                                       const std::vector<HUDCondtionSwitch>& switchs) {
    if (HUDConditionAsset* group = GroupOf(entityType)) {
        for (const HUDCondtionSwitch& sw : switchs) {
            group->EnableHUDHpbarCondition(sw);
        }
    }
}

void HUDCanvasConditionConfig::ResetHUDCondition() {
    for (const engine::Shared<HUDConditionAsset>& group : HUDConditionGroupConfig) {
        if (group) {
            group->ResetHUDCondition();
        }
    }
}

}  // namespace CSGUI
