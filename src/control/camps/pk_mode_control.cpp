/*
 * Turns the main player's stored mode into camp values for the other players, either for everyone
 * present or for one player on request. MainPlayerChangePkMode stores the mode and re-assigns the
 * players in the entity manager's registry, while GetCampType answers for a single player from the
 * same stored mode. Both share the small relation predicates below, so a rule changed there
 * changes in both. Camps are compared from the main player's point of view, so the group rules
 * need its record as well as the other player's.
 */
#include "control/camps/pk_mode_control.h"

#include <functional>

#include "control/player/player_avatar_control.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"

namespace GameState {

using ConfigData::EntityDefines;
using GameLogic::Creature;
using NetWorkUnit::actor_attr;

namespace {

/// The record of a player, or null when it has none or is no player's.
const actor_attr* PlayerRecord(const Creature& player) {
    // The cast also gives null for a null attribute pointer, so one check by the caller covers
    // both a missing record and one of another kind.
    return dynamic_cast<const actor_attr*>(player.EntityAttr().get());
}

/// The main player's record, or null without a main player.
const actor_attr* MainPlayerRecord() {
    // Asked first because the player is dereferenced below.
    if (!GameState::PlayerAvatarControl::HasPlayer()) {
        return nullptr;
    }
    return PlayerRecord(*GameState::PlayerAvatarControl::PlayerAvatar());
}

/// Inside the shared group: neutral; outside: a foe. A player without a record is outside.
std::uint32_t GroupCamp(bool inside) {
    return inside ? EntityDefines::Values().CampNeutralValue : EntityDefines::Values().CampPlayerFoeValue;
}

using Relation = bool (*)(const actor_attr& main, const actor_attr& other);

bool SameTeam(const actor_attr& main, const actor_attr& other) {
    return EntityDefines::IsSameTeam(main, other);
}

// Either bond is enough: a teammate from another guild stays neutral in guild mode, and so does a
// guild member outside the team.
bool SameGuildOrTeam(const actor_attr& main, const actor_attr& other) {
    return EntityDefines::IsSameGuild(main, other) || EntityDefines::IsSameTeam(main, other);
}

bool SameServer(const actor_attr& main, const actor_attr& other) {
    return EntityDefines::IsSameServer(main, other);
}

bool SameStandPoint(const actor_attr& main, const actor_attr& other) {
    return EntityDefines::IsSameStandPoint(main, other);
}

// Looks only at the other player's name colour, so it needs no main player. A player without a
// record counts as unmarked and becomes neutral, whereas the group rules make such a player a foe.
std::uint32_t GoodEvilCamp(const Creature& other) {
    const actor_attr* record = PlayerRecord(other);
    const bool marked = record && (EntityDefines::IsGrayName(*record) || EntityDefines::IsRedName(*record));
    return marked ? EntityDefines::Values().CampPlayerFoeValue : EntityDefines::Values().CampNeutralValue;
}

std::uint32_t RelationCamp(Relation relation, const actor_attr& main, const Creature& other) {
    const actor_attr* record = PlayerRecord(other);
    // The null check comes before the relation, which takes a reference. With a record and
    // SameTeam true this gives the neutral value; with no record it gives the foe value.
    return GroupCamp(record && relation(main, *record));
}

/// Gives every other player present the camp `camp_of` answers. Camp changes reach scripts and the selection:
/// walk the players that were there when the walk began.
void ForEachOtherPlayer(const std::function<std::uint32_t(const Creature&)>& camp_of) {
    const engine::Handle<GameLogic::EntityManager> world = GameLogic::EntityManager::Instance();
    if (!world) {
        return;
    }
    for (const GameLogic::EntityRegistry::Entry& entry : world->Entities().Snapshot()) {
        // The snapshot may outlive a creature that a camp change removed, so each handle is
        // resolved only when its turn comes.
        Creature* player = entry.creature.Get();
        if (player && player->EntityType() == ConfigData::eEntityType::TYPE_OTHER_PLAYER) {
            player->SetCampValue(camp_of(*player));
        }
    }
}

// Applies a group rule to everyone present. Without a main player's record there is nothing to
// compare with, and all camps stay as they are.
void ApplyRelation(Relation relation) {
    if (!MainPlayerRecord()) {
        return;
    }
    ForEachOtherPlayer([relation](const Creature& other) {
        // Asked again for each player: a camp change may reach a script that changes the main player.
        const actor_attr* main = MainPlayerRecord();
        // If the main player is lost midway, the remaining players are given the camp they already
        // have, so the walk finishes without changing them.
        return main ? RelationCamp(relation, *main, other) : other.CampValue();
    });
}

}  // namespace

std::uint32_t PKModeControl::MainPlayerChangePkMode(std::int32_t mode) {
    // Stored before any camp changes, so a script reached by those changes that calls GetCampType
    // already gets the answer of the new mode.
    _mainPlayerPKMode = mode;
    switch (static_cast<ePKMode>(mode)) {
        case ePKMode::fpPeaceful:
            SetOtherPlayerCamp(EntityDefines::Values().CampPlayerFriendlyValue);
            break;
        case ePKMode::fpPK:
            SetOtherPlayerCamp(EntityDefines::Values().CampPlayerFoeValue);
            break;
        case ePKMode::fpTeam:
            SetTeamModeOhterPlayerCamp();
            break;
        case ePKMode::fpGuild:
            SetGuildModeOtherPlayerCamp();
            break;
        case ePKMode::fpGoodEvil:
            SetGoodAndEvilOtherPlayerCamp();
            break;
        case ePKMode::fpServer:
            SetServerOtherPlayerCamp();
            break;
        case ePKMode::fpStandPoint:
            SetStandPointOtherPlayerCamp();
            break;
        default:
            break;
    }
    return EntityDefines::Values().CampPlayerFriendlyValue;
}

// The main player's record is checked before the mode, so without one even peaceful mode answers
// foe. Mode 4, fpPK, has no case of its own and takes the default, which is also foe.
std::uint32_t PKModeControl::GetCampType(const Creature& otherPlayer) {
    const actor_attr* main = MainPlayerRecord();
    if (!main) {
        return EntityDefines::Values().CampPlayerFoeValue;
    }
    switch (static_cast<ePKMode>(_mainPlayerPKMode)) {
        case ePKMode::fpPeaceful:
            return EntityDefines::Values().CampPlayerFriendlyValue;
        case ePKMode::fpTeam:
            return RelationCamp(SameTeam, *main, otherPlayer);
        case ePKMode::fpGuild:
            return RelationCamp(SameGuildOrTeam, *main, otherPlayer);
        case ePKMode::fpGoodEvil:
            return GoodEvilCamp(otherPlayer);
        case ePKMode::fpServer:
            return RelationCamp(SameServer, *main, otherPlayer);
        case ePKMode::fpStandPoint:
            return RelationCamp(SameStandPoint, *main, otherPlayer);
        default:
            return EntityDefines::Values().CampPlayerFoeValue;
    }
}

void PKModeControl::SetOtherPlayerCamp(std::uint32_t camp) {
    ForEachOtherPlayer([camp](const Creature&) { return camp; });
}

void PKModeControl::SetTeamModeOhterPlayerCamp() {
    ApplyRelation(SameTeam);
}

void PKModeControl::SetGuildModeOtherPlayerCamp() {
    ApplyRelation(SameGuildOrTeam);
}

// Hands the rule over directly instead of through ApplyRelation, so it also runs while there is no
// main player.
void PKModeControl::SetGoodAndEvilOtherPlayerCamp() {
    ForEachOtherPlayer(GoodEvilCamp);
}

void PKModeControl::SetServerOtherPlayerCamp() {
    ApplyRelation(SameServer);
}

void PKModeControl::SetStandPointOtherPlayerCamp() {
    ApplyRelation(SameStandPoint);
}

}  // namespace GameState
