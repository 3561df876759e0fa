#include <vector>

#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "creatures/monsters/monster.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "net/messages/entity_messages.h"
#include "net/messages/message_io.h"
#include "script/facades/game_interface.h"
#include "script/facades/player_control.h"
#include "script/facades/scene/scene_history.h"

namespace GameLogic {

namespace {

using ConfigData::eEntityType;

/// Wire positions are centimetres.
constexpr float kCentimetre = GameInterface::CMETER_TO_METER;
/// A stop farther than this from the creature places the main player by server order, and stops even a dead
/// creature. Squared, as the distance is only compared.
constexpr float kStopNearDistanceSqr = 2 * 2;

}  // namespace

void EntityManager::RegisterMessages() {
    NetWorkUnit::Register<&EntityManager::Recv_RemoveEntity>(this);
    NetWorkUnit::Register<&EntityManager::Recv_NPCAttributeChanged>(this);
    NetWorkUnit::Register<&EntityManager::Recv_EntityStopMove>(this);
    NetWorkUnit::Register<&EntityManager::Recv_EntityMove>(this);
    NetWorkUnit::Register<&EntityManager::Recv_EntityChangeBZ>(this);
    NetWorkUnit::Register<&EntityManager::Recv_EntityChangeDir>(this);
    NetWorkUnit::Register<&EntityManager::Recv_EntityTeleport>(this);
    NetWorkUnit::Register<&EntityManager::Recv_EntityDead>(this);
    NetWorkUnit::Register<&EntityManager::Recv_ChangeName>(this);
}

void EntityManager::RecordInHistory(const Creature& creature) {
    const engine::Handle<SceneHistory> history = SceneHistory::Instance();
    if (!history) {
        return;
    }
    const engine::Shared<NetWorkUnit::entity_attr>& record = creature.EntityAttr();
    const auto id = record ? static_cast<std::uint32_t>(record->id()) : 0u;
    history->RecordEntity(id, creature.Handle(), static_cast<std::int32_t>(creature.EntityType()),
                          creature.GetPosition3D());
}

void EntityManager::Recv_RemoveEntity(const Messages::RemoveEntity& message) {
    const std::int64_t handle = message.handle;
    ClearCurrentTarget(handle);
    RemoveEntity(handle, 0);
}

void EntityManager::Recv_NPCAttributeChanged(const Messages::NPCAttributeChanged& message) {
    const auto& listeners = GameInterface::Instance().EntityEventListeners;
    // A listener record that the entity's callbacks open meanwhile hears nothing of this message, so without
    // one now the entity's record is all there is to change.
    if (listeners.empty() || !listeners.contains(message.handle)) [[likely]] {
        // The record holds itself while it applies the changes, which a callback may drop from the cache.
        if (const engine::Shared<NetWorkUnit::entity_attr>* const found = mEntityAttrs.Find(message.handle);
            found && *found) {
            [[clang::always_inline]] (*found)->OnAttributeChanged(message.changes);
        }
        return;
    }
    ApplyAttributeChangesHeard(message);
}

[[gnu::noinline]] void EntityManager::ApplyAttributeChangesHeard(
    const Messages::NPCAttributeChanged& message) {
    const std::int64_t handle = message.handle;
    const auto& listeners = GameInterface::Instance().EntityEventListeners;
    // The record's callbacks may reach a script that lets another message be read into the same list, so
    // the listener record gets a copy of it.
    const std::vector<NetWorkUnit::attributeStruct> changes = message.changes;
    ApplyAttributeChanges(handle, changes);
    // Found again: the entity's callbacks may have removed or replaced the listener record.
    if (const auto found = listeners.find(handle); found != listeners.end()) {
        const engine::Shared<NetWorkUnit::entity_attr> listener = found->second;
        listener->OnAttributeChanged(changes);
    }
}

void EntityManager::ApplyAttributeChanges(std::int64_t handle,
                                          std::span<const NetWorkUnit::attributeStruct> changes) {
    // The record holds itself while it applies the changes, which a callback may drop from the cache.
    if (const EntityManager* const manager = Instance().Get()) {
        if (const engine::Shared<NetWorkUnit::entity_attr>* const found = manager->mEntityAttrs.Find(handle);
            found && *found) {
            (*found)->OnAttributeChanged(changes);
        }
    }
}

void EntityManager::Recv_EntityStopMove(const Messages::EntityStopMove& message) {
    engine::Handle<Creature> found;
    if (!FindEntity(message.handle, found)) {
        return;
    }
    // Only asked until the stop, which is the one call that may reach a script.
    Creature& creature = *found;
    const float x = static_cast<float>(message.x) * kCentimetre;
    const float z = static_cast<float>(message.z) * kCentimetre;
    const float distance_sqr = creature.Distance2DSqr({x, 0, z});
    if (distance_sqr == 0) {
        return;
    }
    if (creature.EntityType() == eEntityType::TYPE_MAIN_PLAYER) {
        // Far away it is set by server order, with its stop and event; near it is only moved there.
        if (IPlayerControl* control = IPlayerControl::Installed()) {
            control->ResetLocation(message.x, message.z, distance_sqr > kStopNearDistanceSqr);
        }
        return;
    }
    if (distance_sqr <= kStopNearDistanceSqr && creature.IsDead()) {
        return;
    }
    creature.StopMoveAtXZByServer(x, z);
}

void EntityManager::Recv_EntityMove(const Messages::EntityMove& message) {
    engine::Handle<Creature> creature;
    if (FindEntity(message.handle, creature)) {
        const engine::Vector3 target{static_cast<float>(message.target_x) * kCentimetre, 0,
                                     static_cast<float>(message.target_z) * kCentimetre};
        creature->CommandServerWalk(target, 1, false);
        return;
    }
    if (const engine::Shared<NetWorkUnit::entity_attr> record = FindAttr(message.handle)) {
        record->UpdateMovePosition(message.source_x, message.source_z, message.target_x, message.target_z);
    }
}

void EntityManager::Recv_EntityChangeBZ(const Messages::EntityChangeBZ& message) {
    engine::Handle<Creature> creature;
    if (!FindEntity(message.handle, creature)) {
        return;
    }
    if (const auto* monster = dynamic_cast<const Monster*>(creature.Get()); monster && monster->attribute()) {
        // The record's own setter: no change event.
        monster->attribute()->set_placeholder0(message.bz_value);
    }
}

void EntityManager::Recv_EntityChangeDir(const Messages::EntityChangeDir& message) {
    engine::Handle<Creature> creature;
    if (FindEntity(message.handle, creature)) {
        creature->ChangeDir(message.direction, false);
    }
}

void EntityManager::Recv_EntityTeleport(const Messages::EntityTeleport& message) {
    HandleEntityTeleport(message.handle, message.teleport_id, message.x, message.z, message.direction,
                         message.kind);
}

void EntityManager::Recv_EntityDead(const Messages::EntityDead& message) {
    // Copied: the calls below may let the next death be read into the message.
    const Messages::EntityDead death = message;
    engine::Handle<Creature> creature;
    if (!FindEntity(death.handle, creature)) {
        return;
    }
    // Each call may reach a script that removes the creature, recycles it into another life or kills the
    // whole world: the next one runs only on the same life.
    const CreaturePtr life = creature->ThisWeakPtr();
    creature->StopMove(false, true);
    if (life.IsVaildSafe()) {
        creature->CommandDead(static_cast<float>(death.kick), false, death.killer);
    }
    if (life.IsVaildSafe()) {
        RecordInHistory(*creature);
    }
    ClearCurrentTarget(death.handle);
    GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::GAMELOGIC_ENTITY_DEAD_BROACAST,
                                         {death.handle});
}

void EntityManager::Recv_ChangeName(const Messages::ChangeName& message) {
    engine::Handle<Creature> creature;
    if (!FindEntity(message.handle, creature)) {
        return;
    }
    const CreaturePtr life = creature->ThisWeakPtr();
    creature->SetEntityName(message.name);
    if (life.IsVaildSafe()) {
        creature->SetHUDName(creature->EntityName(), false);
    }
}

}  // namespace GameLogic
