/*
 * Publishes entity lookups and a few player commands to Lua as static functions of GameInterface.
 * Two helpers fetch the main player and the entity manager at the moment of the call, so neither
 * is kept between script calls. The searches are built in layers: one template runs a manager
 * search around a given entity, a second supplies the player's handle as the origin, and a twin of
 * each turns the found entity into its number. The search method is a template argument, which
 * gives each combination its own plain function to bind.
 */
#include <cstdint>
#include <string>

#include "config/rows/combat/behavior_rows.h"
#include "control/player/player_avatar_control.h"
#include "creatures/pets/pet_ai_params.h"
#include "engine/lua/bindings.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"

// The game facade's calls on the player's target and on the entities around the player or an entity.
// Without a main player, or before the world stands, they do nothing and answer null, 0, false or -1.

namespace GameLogic {
namespace {

using GameState::PlayerAvatarControl;

/// Null without a main player.
Creature* Player() {
    // The check comes first, so the avatar is asked for only while a player exists. The result is
    // a bare pointer meant for the current call; each user tests it for null.
    return PlayerAvatarControl::HasPlayer() ? PlayerAvatarControl::PlayerAvatar().Get() : nullptr;
}

EntityManager* Manager() {
    return EntityManager::Instance().Get();
}

using Search = Creature* (EntityManager::*)(std::int64_t origin, std::int32_t what, float limit,
                                            float& distance) const;

/// The search around the entity `origin`; null with a distance of 0 before the world stands.
template <Search Find>
engine::Handle<Creature> Closest(std::int64_t origin, std::int32_t what, float sqr_distance,
                                 float& distance) {
    // Cleared before anything can return, so the out value is defined even when no search runs.
    distance = 0;
    EntityManager* manager = Manager();
    return manager ? engine::Handle<Creature>((manager->*Find)(origin, what, sqr_distance, distance))
                   : engine::Handle<Creature>();
}

template <Search Find>
std::int64_t ClosestHandle(std::int64_t origin, std::int32_t what, float sqr_distance, float& distance) {
    const engine::Handle<Creature> found = Closest<Find>(origin, what, sqr_distance, distance);
    return found ? found->Handle() : 0;
}

/// The same around the main player.
template <Search Find>
engine::Handle<Creature> PlayerClosest(std::int32_t what, float sqr_distance, float& distance) {
    // Cleared here as well, since Closest is not reached without a player.
    distance = 0;
    const Creature* player = Player();
    return player ? Closest<Find>(player->Handle(), what, sqr_distance, distance)
                  : engine::Handle<Creature>();
}

template <Search Find>
std::int64_t PlayerClosestHandle(std::int32_t what, float sqr_distance, float& distance) {
    const engine::Handle<Creature> found = PlayerClosest<Find>(what, sqr_distance, distance);
    return found ? found->Handle() : 0;
}

/// Centimetres to metres.
constexpr float kCentimetre = 0.01f;

/// Whether the player's target stands within the automatic-wake range of the player's AI while no skill
/// runs.
bool CheckAutoAwakeRange() {
    const Creature* player = Player();
    if (!player || player->RunningSkillCommand()) {
        return false;
    }
    const Creature* target = player->CurrentTarget();
    const PetAIParams* ai = player->GetAIConfig();
    // The player needs both a target and an AI config with its row behind it; if one is absent the
    // answer is false, not an error.
    if (!target || !ai || !ai->mAIConfig) {
        return false;
    }
    // The row holds centimetres and positions are in metres: an autoAwakeRange of 1500 becomes 15,
    // and the next line compares the squared ground distance with 225. Comparing squares saves a
    // root, and a target exactly at the range counts as inside.
    const float range = static_cast<float>(ai->mAIConfig->autoAwakeRange) * kCentimetre;
    return player->Distance2DSqr(*target) <= range * range;
}

/// The record's name and the entity's own; the head-over name stays.
void ChangeMainPlayerName(std::int64_t handle, const std::string& name) {
    EntityManager* manager = Manager();
    // The entity is looked up by the handle given, not through Player(). An unknown handle leaves
    // everything as it was.
    Creature* creature = manager ? manager->Entities().Find(handle) : nullptr;
    if (!creature) {
        return;
    }
    // An entity can be without a record; its own name is still set below, so the second write does
    // not depend on the first.
    if (const engine::Shared<NetWorkUnit::entity_attr>& record = creature->EntityAttr()) {
        record->set_name(name);
    }
    creature->SetEntityName(name);
}

}  // namespace

LUA_BINDINGS(lua) {
    using World = EntityManager;
    // The strings are the names scripts call, so changing one breaks its callers, while the C++
    // functions behind them can be renamed freely.
    lua.Statics("GameInterface")
        .Static("GetPlayerLockedHandle",
                [] {
                    const Creature* player = Player();
                    return player ? player->CurrentTargetHandle() : 0;
                })
        .Static("SetPlayerLockedHandle",
                [](std::int64_t target, bool post_message) {
                    if (Creature* player = Player()) {
                        player->SetCurrentTarget(target, post_message);
                    }
                })
        .Static("Player_FindClosestEntity", &PlayerClosest<&World::FindClosestEntity>)
        .Static("Player_FindClosestEntityHandle", &PlayerClosestHandle<&World::FindClosestEntity>)
        .Static("Player_FindClosestEntityByType", &PlayerClosest<&World::FindClosestEntityByType>)
        .Static("Player_FindClosestEntityHandleByType", &PlayerClosestHandle<&World::FindClosestEntityByType>)
        .Static("EntityManager_FindClosestEntity", &Closest<&World::FindClosestEntity>)
        .Static("EntityManager_FindClosestEntityHandle", &ClosestHandle<&World::FindClosestEntity>)
        .Static("EntityManager_FindClosestEntityByType", &Closest<&World::FindClosestEntityByType>)
        .Static("EntityManager_FindClosestEntityHandleByType",
                &ClosestHandle<&World::FindClosestEntityByType>)
        .Static("EntityManager_KillAllEntities",
                [] {
                    if (EntityManager* manager = Manager()) {
                        manager->KillAllEntities();
                    }
                })
        .Static("GetSceneObjectHandleFromGameObject",
                [](const engine::Node& node) -> std::int64_t {
                    // A node need not carry a SceneObject, so the component is tested before its
                    // handle is read.
                    const engine::Handle<SceneObject> object = node.GetComponent<SceneObject>();
                    return object ? object->Handle() : 0;
                })
        .Static("GetHumanMonsterVocationID",
                [](std::int64_t handle) {
                    const EntityManager* manager = Manager();
                    return manager ? manager->GetHumanMonsterVocationID(handle) : -1;
                })
        .Static("GetOtherPlayerVocationID",
                [](std::int64_t handle) {
                    const EntityManager* manager = Manager();
                    return manager ? manager->GetOtherPlayerVocationID(handle) : -1;
                })
        .Static("ChangeMainPlayerName", &ChangeMainPlayerName)
        .Static("CheckAutoAwakeRange", &CheckAutoAwakeRange)
        .Static("PlayerSendNextPosToServer", [](engine::Vector3 start) {
            if (Creature* player = Player()) {
                player->SendNextPosToServer(start);
            }
        });
    // creatures/ binds PlayerTargetNextEnemy and PlayerTargetNextEnemyEx on the main player's targeting.
}

}  // namespace GameLogic
