/*
 * Ties the map manager to the server's obstacle state. The end of a map load sends a request for
 * the obstacles, the full list in reply goes to the manager's rectangles, and later messages
 * switch single obstacles. Walking creatures are stopped after the obstacles change, through a
 * delegate that may be unset.
 */
#include "core/loop/msg_dispatcher.h"
#include "net/messages/message_io.h"
#include "net/messages/scene_messages.h"
#include "scene/loading/map_manager.h"

// The map's messages of system 20: the server keeps the obstacles, and tells them once a map has loaded.

namespace SceneMap {

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;

void MapManager::RegisterMessages() {
    NetWorkUnit::Register<&MapManager::Recv_ObstacleList>(this);
    NetWorkUnit::Register<&MapManager::Recv_ObstacleChange>(this);
    MsgDispatcher::AddEventListener(GlobalEventType::ARPG_MAPLOAD_FINISH,
                                    {this, &MapManager::OnMessageMapLoadFinish});
}

void MapManager::UnregisterMessages() {
    MsgDispatcher::RemoveEventListener(GlobalEventType::ARPG_MAPLOAD_FINISH,
                                       {this, &MapManager::OnMessageMapLoadFinish});
}

void MapManager::OnMessageMapLoadFinish(const engine::Values& args) {
    engine::At(args, 0).As<std::int32_t>();
    engine::At(args, 1).As<bool>();
    engine::At(args, 2).As<std::string>();
    NetWorkUnit::Send(Messages::ObstacleRequest{});
    OnSceneLoadFinish();
}

void MapManager::Recv_ObstacleList(const Messages::ObstacleList& message) {
    HideAllTriggeredEffects();
    // A list that comes before the map's rectangles are read is refused with false, and then the
    // walkers keep going.
    if (SetObstacleActive(message.obstacle_ids)) {
        s_stopWalkers.CallIfSet();
    }
}

void MapManager::Recv_ObstacleChange(const Messages::ObstacleChange& message) {
    // This overload reports no result, so the walkers are stopped whatever the change did.
    SetObstacleActive(message.obstacle_id, message.active);
    s_stopWalkers.CallIfSet();
}

}  // namespace SceneMap
