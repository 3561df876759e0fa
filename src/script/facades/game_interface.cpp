/*
 * Starts the native side of the game facade, keeps the scripts' attribute listener records and
 * sends a few requests to the server. Start-up registers the network handlers first and then
 * starts PetInterface. The records sit in one map by entity handle, which AddEntityEventListener
 * fills and which is emptied handle by handle, or as a whole on leaving the game state. The flag
 * of an outstanding latency request is shared with the latency check, so entering and leaving both
 * clear it.
 */
#include "script/facades/game_interface.h"

#include "engine/base/log.h"
#include "net/messages/entity_messages.h"
#include "net/messages/message_io.h"
#include "net/messages/scene_messages.h"
#include "net/schema/protocol_info.h"
#include "net/schema/protocol_parser.h"
#include "script/facades/pet_interface.h"

namespace GameLogic {

void GameInterface::StartupApplication() {
    StartupApplicationNetwork();
    PetInterface::StartupApplication();
}

void GameInterface::QuitApplication() {}

void GameInterface::EnterGameState() {
    // A request left over from the last stay would count against this one.
    WaitingForResponse = false;
}

void GameInterface::LeaveGameState() {
    EntityEventListeners.clear();
    WaitingForResponse = false;
}

void GameInterface::AddEntityEventListener(std::int64_t handle, int type,
                                           NetWorkUnit::OnIntChangeEVT::Listener on_int,
                                           NetWorkUnit::OnUIntChangeEVT::Listener on_uint,
                                           NetWorkUnit::OnLongChangeEVT::Listener on_long,
                                           NetWorkUnit::OnUlongChangeEVT::Listener on_ulong) {
    // Checked before anything is built, so a refused call leaves the first record and its
    // callbacks as they were.
    if (EntityEventListeners.contains(handle)) {
        engine::LogWarning("AddEntityEventListener already listenered call remove first");
        return;
    }
    auto record = engine::MakeShared<NetWorkUnit::entity_attr>();
    // Without a loaded schema the record has no lookup, and reports each change that it cannot decode.
    if (const auto& schema = NetWorkUnit::NetWorkProtocolParser::Instance().netWorkProtocolInfo()) {
        // Type 0 picks the actor lookup, and any other value, such as 3 or -1, the monster one.
        if (const auto* lookup = schema->attrstruct_typelookup.Find(type != 0 ? "monster" : "actor")) {
            record->SetTypeLookup(*lookup);
        }
    }
    // Empty callbacks are not added.
    record->OnIntChangeEvent->AddListener(std::move(on_int));
    record->OnUIntChangeEvent->AddListener(std::move(on_uint));
    record->OnLongChangeEvent->AddListener(std::move(on_long));
    record->OnUlongChangeEvent->AddListener(std::move(on_ulong));
    EntityEventListeners.emplace(handle, std::move(record));
}

void GameInterface::RemoveEntityEventListener(std::int64_t handle) {
    // A handle without a record is ignored, so removing twice has no further effect.
    EntityEventListeners.erase(handle);
}

void GameInterface::Req_ObstacleChange() {
    NetWorkUnit::Send(Messages::ObstacleRequest{});
}

void GameInterface::Req_JumpToServer(std::int32_t teleport_id) {
    NetWorkUnit::Send(Messages::JumpToServer{.teleport_id = teleport_id});
}

void GameInterface::Req_TransferToServer() {
    NetWorkUnit::Send(Messages::TransferToServer{});
}

void GameInterface::StartupApplicationNetwork() {
    RegisterEntityMessages();
    RegisterLatencyMessages();
}

}  // namespace GameLogic
