/*
 * Publishes the game facade to the scripts as the static table GameInterface. The latency fields
 * are bound by address, so scripts and the native latency check work on the same variables. Static
 * methods are bound as they are, while the members that need the facade object go through small
 * lambdas that fetch the singleton. The rest are helpers without facade state: clocks, a node's
 * layer, the main camera, lower-casing and the profiler switches.
 */
#include "core/timing/unix_helper.h"
#include "engine/base/profiler.h"
#include "engine/base/text/text.h"
#include "engine/lua/bindings.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "script/facades/game_interface.h"

// The game facade's own members. The folders that own the rest bind them there: sound, local data, device,
// detail and shaders, the map, the old figure stage, the player control and the quitting.

namespace GameLogic {

// The strings are the names that scripts call, so renaming a C++ member must leave its string
// alone, odd spellings such as EnableTimoutCheck included. A field bound here has no setter in
// between: a script that changes LatencyTimeout from 30 to 10 changes the limit that the next
// Req_Latency compares with.
LUA_BINDINGS(lua) {
    lua.Statics("GameInterface")
        .StaticField("CantWalkNotifyCD", &GameInterface::CantWalkNotifyCD)
        .StaticField("GatewayLatency", &GameInterface::GatewayLatency)
        .StaticField("GameServerLatency", &GameInterface::GameServerLatency)
        .StaticField("CurrentLatency", &GameInterface::CurrentLatency)
        .StaticField("NeverTimeout", &GameInterface::NeverTimeout)
        .StaticField("EnableTimoutCheck", &GameInterface::EnableTimoutCheck)
        .StaticField("TimeoutCheckInterval", &GameInterface::TimeoutCheckInterval)
        .StaticField("TimeoutCheckStarted", &GameInterface::TimeoutCheckStarted)
        .StaticField("LatencyTimeout", &GameInterface::LatencyTimeout)
        .StaticField("WaitingForResponse", &GameInterface::WaitingForResponse)
        .StaticField("LastLatencySendGameTime", &GameInterface::LastLatencySendGameTime)
        .StaticField("LastLatencySendUnixTime", &GameInterface::LastLatencySendUnixTime)
        .StaticField("ClientLatency", &GameInterface::ClientLatency)
        .StaticField("PingTime", &GameInterface::PingTime)
        .Static("StartTimeoutCheck", &GameInterface::StartTimeoutCheck)
        .Static("StopTimeoutCheck", &GameInterface::StopTimeoutCheck)
        .Static("TimeoutCheckTick", &GameInterface::TimeoutCheckTick)
        .Static("StartupApplicationNetwork", &GameInterface::StartupApplicationNetwork)
        .Static("Req_ObstacleChange", &GameInterface::Req_ObstacleChange)
        .Static("UnixTimestamp", &GameCore::UnixHelper::UnixTimestamp)
        .Static("UnixShortTimestamp", &GameCore::UnixHelper::UnixShortTimestamp)
        .Static("LeaveGameState", [] { GameInterface::Instance().LeaveGameState(); })
        .Static(
            "AddEntityEventListener",
            [](std::int64_t handle, int type, NetWorkUnit::OnIntChangeEVT::Listener on_int,
               NetWorkUnit::OnUIntChangeEVT::Listener on_uint, NetWorkUnit::OnLongChangeEVT::Listener on_long,
               NetWorkUnit::OnUlongChangeEVT::Listener on_ulong) {
                // The callbacks arrive by value and are moved on, as the record takes them over.
                // When the handle already has a record, the call is refused and these callbacks
                // are dropped.
                GameInterface::Instance().AddEntityEventListener(handle, type, std::move(on_int),
                                                                 std::move(on_uint), std::move(on_long),
                                                                 std::move(on_ulong));
            })
        .Static("RemoveEntityEventListener",
                [](std::int64_t handle) { GameInterface::Instance().RemoveEntityEventListener(handle); })
        .Static("GetGameObjectLayer", [](engine::Node& node) { return node.Layer(); })
        .Static("GetMainCamera",
                []() -> engine::Handle<engine::Camera> {
                    // Searched anew at each call and not kept, so a camera root that is replaced
                    // is found the next time. Without a node of this tag the script gets an empty
                    // handle, and must check for it before use.
                    const engine::Handle<engine::Node> root = engine::Node::FindWithTag("MainCameraRoot");
                    return root ? root->GetComponentInChildren<engine::Camera>()
                                : engine::Handle<engine::Camera>();
                })
        .Static("StringToLower", [](std::string_view text) { return engine::ToLower(text); })
        .Static("Profiler_Enable", [](bool value) { engine::Profiler::SetEnabled(value); })
        .Static("ProfilerSample_Init", [](bool enable_sample, bool enable_format) {
            engine::ProfilerSample::Init(enable_sample, enable_format);
        });
    // entity/ binds the target and entity queries, the client NPCs and ChangeMainPlayerName.
    // camera/ binds SetupMapCamera.
    // hud/ binds the head-over display conditions and the notices.
}

}  // namespace GameLogic
