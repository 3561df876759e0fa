/*
 * Carries script calls over to the managers and to single creatures. Calls on one creature look it
 * up by id first, and the lookup decides how a missing one is treated: CreatureOfCall raises,
 * while CreatureOrLog logs and returns null so that the caller can give up quietly. Calls on the
 * whole world go through Manager and CullManager, which fetch the current instance on each call
 * and raise if there is none. The binding block at the end ties these functions, and short lambdas
 * for the culling, to their script names.
 */
#include <cmath>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "config/models/buffer_model.h"
#include "config/models/common_config_model.h"
#include "config/models/player_avatar_model.h"
#include "config/rows/combat/buff_rows.h"
#include "control/player/player_avatar_control.h"
#include "effects/states/state_effect_manager.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/lua/bindings.h"
#include "engine/scene/transform.h"
#include "entity/culling/entity_attr_condition_eval.h"
#include "entity/culling/entity_cull_manager.h"
#include "entity/culling/entity_cull_rules.h"
#include "entity/manager/entity_manager.h"
#include "entity/script/creature_call.h"
#include "entity/script/entity_interface.h"
#include "net/attributes/actor_attr.h"
#include "net/messages/wire_structs.h"
#include "scene/helpers/map_helper.h"
#include "skills/buffer_control.h"

// The entity facade's calls on the registry, the culling, the buffs and the commands of one creature.

namespace GameLogic {

// The name in call is used just for the error text. The handle is local, and the reference
// returned keeps nothing alive, so a caller uses it during its own call and does not store it.
Creature& CreatureOfCall(std::string_view call, int id) {
    engine::Handle<Creature> creature;
    if (!Creature::GetObject(id, creature)) {
        throw engine::NullError("{0} object not found{1}", call, id);
    }
    return *creature;
}

Creature* CreatureOrLog(std::string_view call, int id) {
    engine::Handle<Creature> creature;
    if (!Creature::GetObject(id, creature)) {
        engine::LogError(std::string(call) + " unable to find creatue {0}", id);
        return nullptr;
    }
    return creature.Get();
}

namespace {

using GameState::PlayerAvatarControl;

// Looks the instance up on every call rather than keeping it, so that a call made when there is no
// manager raises instead of using a stale reference.
EntityManager& Manager() {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager) {
        throw engine::NullError("there is no entity manager");
    }
    return *manager;
}

EntityCullManager& CullManager() {
    const engine::Handle<EntityCullManager> culling = EntityCullManager::Instance();
    if (!culling) {
        throw engine::NullError("there is no entity cull manager");
    }
    return *culling;
}

/// The reach beyond both collision radii at which the main player stops beside a creature.
constexpr float kNearbyGap = 0.5f;
/// How far from a candidate point the walk grid may find open ground.
constexpr float kNearbyOpenGround = 0.25f;

/// A ground point beside the creature where the main player can stand: on the way from it to the player,
/// else a step in front of it, else its own place; the player's own place when it stands that near already.
void NearbyPosition(int id, float& x, float& z) {
    if (!PlayerAvatarControl::HasPlayer()) {
        throw engine::NullError("Creaute_NearbyPosition player = null");
    }
    engine::Handle<Creature> found;
    if (!Creature::GetObject(id, found)) {
        throw engine::NullError("Creaute_NearbyPosition o = null");
    }
    const Creature& player = *PlayerAvatarControl::PlayerAvatar();
    const engine::Vector3 target = found->GetPosition3D();
    const engine::Vector3 origin = player.GetPosition3D();
    const float reach = found->CollisionRadius() + player.CollisionRadius() + kNearbyGap;
    // Measured in three dimensions, so a difference in height counts towards the distance, though
    // just x and z are returned.
    const float distance = glm::length(target - origin);
    // Nearer than the reach, the player stays where it is; on the very spot too, where the fraction of the
    // way would be infinite. At the reach exactly, the point beside is the player's own, and is tested.
    if (distance < reach) {
        x = origin.x;
        z = origin.z;
        return;
    }
    // The fraction runs from the creature to the player and is at most 1 here. With the creature
    // at x = 10, the player at x = 3 and a reach of 1.4, it is 1.4 / 7 = 0.2, which gives x = 8.6,
    // a point 1.4 from the creature.
    const engine::Vector3 beside = glm::mix(target, origin, reach / distance);
    if (Helpers::MapHelper::CanMove(beside.x, beside.z, kNearbyOpenGround)) {
        x = beside.x;
        z = beside.z;
        return;
    }
    // Adds the forward vector as it is, not scaled by the reach, so the radii play no part in this
    // second choice.
    const engine::Vector3 ahead = target + found->ThisTransform().Forward();
    if (Helpers::MapHelper::CanMove(ahead.x, ahead.z, kNearbyOpenGround)) {
        x = ahead.x;
        z = ahead.z;
        return;
    }
    // The last choice is not tested with CanMove, so the caller gets a position even when both
    // others are blocked.
    x = target.x;
    z = target.z;
}

/// The attribute id of the first registered creature of the type, in the order registered; 0 for none.
std::int32_t HasEntityOfType(std::int32_t type) {
    // The first one answers even when its id is 0.
    std::optional<std::int32_t> found;
    // The callback has no way to stop the walk, so the !found test keeps the first match. With
    // types 2, 3, 3 and ids 11, 12, 13, asking for 3 gives 12. A result of 0 can mean no match or
    // a first match whose id is 0.
    Manager().Entities().ForEach([&](std::int64_t /*handle*/, const engine::Handle<Creature>& creature) {
        if (!found && creature && static_cast<std::int32_t>(creature->EntityType()) == type) {
            found = creature->EntityID();
        }
    });
    return found.value_or(0);
}

/// Replaces what a type's script options copy into tables and which changes they report; a missing array
/// keeps its field.
void SetEntityDataControl(std::int32_t type, std::optional<std::vector<std::int32_t>> totable,
                          std::optional<std::vector<std::int32_t>> change) {
    ConfigData::entityscriptoptions* options = ConfigData::CommonConfigModel::GetEntityscriptoptions(type);
    if (!options) {
        throw engine::KeyError("entity type {0} has no script options", type);
    }
    // An empty array is not a missing one: it replaces the list with an empty one. The change is
    // made in place on the options that the model returned, not on a local copy.
    if (totable) {
        options->totable_options = std::move(*totable);
    }
    if (change) {
        options->attr_change_event_lookup = std::unordered_set<int>(change->begin(), change->end());
    }
}

bool AddBuff(int id, std::int32_t buff_id, std::int64_t buff_handle, std::int32_t layer) {
    Creature* creature = CreatureOrLog("Creature_AddBuff", id);
    if (!creature) {
        return false;
    }
    auto buff = engine::MakeShared<NetWorkUnit::otherPlayerbufferStruct>();
    buff->buff_handle = buff_handle;
    buff->id = buff_id;
    // The record holds the layer in one byte, so just 0 to 255 fit; Narrow does the conversion
    // from the script's number.
    buff->layer = engine::Narrow<std::uint8_t>(layer);
    creature->AddBuffer(std::move(buff));
    return true;
}

bool RemoveBuff(int id, std::int64_t buff_handle) {
    Creature* creature = CreatureOrLog("Creature_RemoveBuff", id);
    if (!creature) {
        return false;
    }
    // The result true says that the creature was found, not that it had a buff with this handle.
    creature->RemoveBuffer(buff_handle);
    return true;
}

/// Shows a buff's looks with no server buff behind it, under a new client handle; 0 for no creature.
std::int64_t StartBuffEffect(int id, std::int32_t buff_id) {
    Creature* creature = CreatureOrLog("Creature_StartBuffEffect", id);
    if (!creature) {
        return 0;
    }
    const ConfigData::buffconfig* row = ConfigData::BufferModel::Instance().GetBuffer(buff_id);
    // The script has to keep this handle, since EndBuffEffect needs it to end the effect. It is
    // made only after the creature was found.
    const std::int64_t handle = BufferControl::GeneraterClientBufferHandle();
    creature->stateEffect().StartBuff(handle, row, true, -1, 0, 0);
    return handle;
}

bool EndBuffEffect(int id, std::int64_t buff_handle) {
    Creature* creature = CreatureOrLog("Creature_EndBuffEffect", id);
    if (!creature) {
        return false;
    }
    creature->stateEffect().EndBuff(buff_handle);
    return true;
}

void CommandAny(int id, int behaviour, int priority, AnyCommand::UpdateCallback on_update,
                AnyCommand::CompleteCallback on_end, AnyCommand::CompleteCallback on_complete) {
    // Nothing is returned, so for a missing creature the script gets no sign beyond the log line,
    // and its three callbacks are dropped without being called.
    if (Creature* creature = CreatureOrLog("Creature_CommandAny", id)) {
        creature->CommandAny(behaviour, priority, std::move(on_update), std::move(on_end),
                             std::move(on_complete));
    }
}

bool IsChatDialogueAvailable(int id) {
    engine::Handle<Creature> creature;
    // Does its own lookup and logs under the name Creature_IsChatAble, which is the text to search
    // for in a log. False covers three cases: no creature, IsChatDialogue being true, and
    // IsChatDialogueCool being true.
    if (!Creature::GetObject(id, creature)) {
        engine::LogError("Creature_IsChatAble unable to find creatue {0}", id);
        return false;
    }
    return !creature->IsChatDialogue() && !creature->IsChatDialogueCool();
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Statics("EntityInterface")
        .StaticField("OtherPlayerSwitchPriority", &EntityInterface::OtherPlayerSwitchPriority)
        .Static("SetPlayerAvatarAttr",
                [](engine::Shared<NetWorkUnit::actor_attr> record) {
                    ConfigData::PlayerAvatarModel::Instance().SetAttribute(std::move(record));
                })
        .Static("Creaute_NearbyPosition", &NearbyPosition)
        .Static("HasEntityOfType", &HasEntityOfType)
        .Static("KillAllEntities", [] { Manager().KillAllEntities(); })
        .Static("SetEntityDataControl", &SetEntityDataControl)
        .Static("Creature_AddBuff", &AddBuff)
        .Static("Creature_RemoveBuff", &RemoveBuff)
        .Static("Creature_StartBuffEffect", &StartBuffEffect)
        .Static("Creature_EndBuffEffect", &EndBuffEffect)
        .Static("Creature_CommandAny", &CommandAny)
        .Static("Creature_IsChatDialogueAvailable", &IsChatDialogueAvailable);

    // The lambdas that need the cull manager fetch it when a script calls them, not while binding,
    // so the manager need not exist yet at this point.
    lua.Statics("EntityInterface")
        .Static("EntityCullManager_Intialize",
                [](const std::vector<std::int32_t>& settings) { CullManager().Intialize(settings); })
        .Static("EntityCullManager_EnableBlockRule",
                [](const std::string& name, bool enable) { CullManager().EnableBlockRule(name, enable); })
        .Static("EntityCullManager_EnableCullRule",
                [](const std::string& name, bool enable) { CullManager().EnableCullRule(name, enable); })
        .Static("EntityCullManager_SetBlockRule",
                [](const std::string& name, std::int32_t type, const std::optional<std::string>& condition) {
                    // A nil condition becomes a null pointer. Otherwise the pointer refers to the
                    // string inside the argument, which this lambda does not own and which is only
                    // sure to live for this call.
                    CullManager().SetBlockRule(name, type, condition ? &*condition : nullptr);
                })
        .Static("EntityCullManager_SetMonsterCullRule",
                [](const std::string& name, bool enabled, std::int32_t radius, std::int32_t most,
                   const std::optional<std::string>& condition) {
                    CullManager().SetMonsterCullRule(name, enabled, radius, most,
                                                     condition ? &*condition : nullptr);
                })
        .Static("EntityCullManager_SetMonsterCullTypes",
                [](const std::vector<std::int32_t>& types) {
                    // Replaces the whole set instead of adding to it. The set is a static member,
                    // so this call works without a cull manager, unlike the others in this group.
                    EntityMonsterCullRule::s_cullAbleMonsterType =
                        std::unordered_set<std::int32_t>(types.begin(), types.end());
                })
        .Static("EntityAttrCondition_ApplyRules",
                [](std::int32_t un_cull_limit) { CullManager().ApplyRules(un_cull_limit); })
        .Static("EntityCullManager_SetOtherPlayerCullRule",
                [](const std::string& name, bool enabled, std::int32_t radius, std::int32_t most) {
                    CullManager().SetOtherPlayerCullRule(name, enabled, radius, most);
                })
        .Static("EntityCullManager_SetIsCullAllEntity",
                [](bool cull, bool with_shadow) { CullManager().SetIsCullAllEntity(cull, with_shadow); })
        .Static("EntityCullManager_EnabledCull", [](bool cull) { CullManager().EnabledCull(cull); })
        .Static("EntityCullManager_SetEntityCreateCondition",
                [](std::int32_t type, const std::optional<std::string>& condition) {
                    CullManager().SetEntityCreateCondition(type, condition ? &*condition : nullptr);
                })
        .Static("EntityCullManager_SetIsQueueCullVisible",
                [](bool queue) { CullManager().SetIsQueueCullVisible(queue); })
        .Static("EntityCullManager_SetCullVisibleInterval",
                [](float seconds) { CullManager().SetCullVisibleInterval(seconds); })
        .Static("EntityCullManager_SetQueueVisibleFilterTypes", [](const std::vector<std::int32_t>& types) {
            CullManager().SetQueueVisibleFilterTypes(types);
        });
}

}  // namespace GameLogic
