/*
 * Keeps the fixtures that figures share in function-local statics, so each is built by the first
 * call that needs it. Game resources and the network connection both go through the temporary
 * folders and the manager root first, whichever is asked for earlier. Frames run through one
 * function that also moves a simulated clock.
 */
#include "game.h"

#include <memory>

#include "core/loop/looper.h"
#include "core/loop/manager_root.h"
#include "engine/base/time.h"
#include "engine/lua/state.h"
#include "engine/scene/frame/frame_loop.h"
#include "net/net_work_service.h"
#include "net/network_manager.h"
#include "support/game/game_fixture.h"
#include "support/game/loopback_server.h"
#include "support/game/resource_fixture.h"

namespace tolvane::bench {

support::GameFolders& Folders() {
    // Destroyed at exit, which removes the folders.
    static support::GameFolders folders;
    return folders;
}

std::unique_ptr<support::GameResources> MakeGameResources() {
    Folders();
    if (!GameCore::ManagerRoot::WasCreated()) {
        GameCore::ManagerRoot::Create();
    }
    return std::make_unique<support::GameResources>();
}

engine::lua::State& Lua() {
    static engine::lua::State state;
    // The comma gives the static a value to be initialised with, so binding happens once, after
    // the state is constructed.
    [[maybe_unused]] static const bool kBound = (state.BindAll(), true);
    return state;
}

support::ConnectedServer& Server() {
    struct Connection {
        engine::Handle<GameCore::Looper> looper;
        engine::Shared<NetWorkUnit::NetWorkService> service;
        std::unique_ptr<support::ConnectedServer> server;
    };
    // Never destroyed: the connection's thread must not meet the end of the process's statics.
    static Connection* const connection = [] {
        Folders();
        if (!GameCore::ManagerRoot::WasCreated()) {
            GameCore::ManagerRoot::Create();
        }
        auto* made = new Connection();
        made->looper = NetWorkUnit::CreateLooperForTest();
        made->service = NetWorkUnit::NetworkManager::Instance().GetNetWorkService();
        made->server = std::make_unique<support::ConnectedServer>();
        return made;
    }();
    NetWorkUnit::NetworkManager& network = NetWorkUnit::NetworkManager::Instance();
    // The first call finds the service it has just stored, so nothing is set; a later mismatch
    // puts the stored one back.
    if (network.GetNetWorkService() != connection->service) {
        network.SetNetWorkService(connection->service);
    }
    return *connection->server;
}

void RunFrame() {
    constexpr double kFrameSeconds = 1.0 / 30;
    // The clock moves before the frame, so that the frame's steps see the new time.
    if (engine::Time::IsSimulated()) {
        engine::Time::Advance(kFrameSeconds);
    }
    engine::RunFrame();
}

}  // namespace tolvane::bench
