#include "entity/manager/entity_manager.h"
#include "net/messages/entity_messages.h"
#include "net/messages/message_io.h"

namespace GameLogic {

void EntityManager::RegisterMessages() {
    NetWorkUnit::Register(this, &EntityManager::Recv_RemoveEntity);
}

void EntityManager::Recv_RemoveEntity(const Messages::RemoveEntity& message) {
    ClearCurrentTarget(message.handle);
    RemoveEntity(message.handle, 0);
}

}  // namespace GameLogic
