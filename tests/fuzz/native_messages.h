#pragma once

#include "net/messages/buff_messages.h"
#include "net/messages/chat_messages.h"
#include "net/messages/drop_messages.h"
#include "net/messages/entity_messages.h"
#include "net/messages/game_state_messages.h"
#include "net/messages/move_messages.h"
#include "net/messages/pet_messages.h"
#include "net/messages/scene_messages.h"
#include "net/messages/skill_messages.h"

namespace fuzz {

/// A list of message types.
template <class... Messages>
struct MessageList {};

/// The messages that native code reads itself.
using NativeMessages = MessageList<
    Messages::PlayerSetPosition, Messages::RemoveEntity, Messages::NPCAttributeChanged,
    Messages::PlayerAttributeChanged, Messages::EntityStopMove, Messages::EntityMove,
    Messages::EntityChangeBZ, Messages::EntityChangeDir, Messages::EntityTeleport, Messages::EntityDead,
    Messages::ChangeName, Messages::LatencyAnswer, Messages::ObjMove, Messages::AddBuffer,
    Messages::DelOneBuffer, Messages::DelOneTypeBuffer, Messages::InitBuffers, Messages::IsPlayerCastSkillOK,
    Messages::Protocol_5_4_recv, Messages::SkillText, Messages::SkillDamage, Messages::PlayerCastSkillRet,
    Messages::EntityCastSkillActionResult, Messages::EntityStartSing, Messages::EntityStopSing,
    Messages::EntityCastSkill, Messages::EntityCastSkillActionStart, Messages::PublicChatMsg,
    Messages::SystemMsg, Messages::PrivateChatMsg, Messages::Protocol_9_4_recv, Messages::ServiceChatMsg,
    Messages::Protocol_9_6_recv, Messages::PrivateSendResult, Messages::Protocol_9_8_recv,
    Messages::Protocol_9_9_recv, Messages::Protocol_9_10_recv, Messages::Protocol_9_11_recv,
    Messages::Protocol_9_12_recv, Messages::PickupDropObjectResult, Messages::RemoveDropObject,
    Messages::UpdateDropTimeOut, Messages::ObstacleList, Messages::ObstacleChange,
    Messages::Protocol_20_15_recv, Messages::ServerTime, Messages::EnterFlowableState, Messages::EnterAIState,
    Messages::LeaveAIState, Messages::PetUseSkill, Messages::Protocol_34_25_recv>;

}  // namespace fuzz
