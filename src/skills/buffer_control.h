#pragma once

#include <cstdint>

#include "config/models/game_state_listener.h"
#include "core/lifetime/singleton.h"
#include "net/messages/wire_structs.h"

namespace Messages {
struct AddBuffer;
struct DelOneBuffer;
struct DelOneTypeBuffer;
struct InitBuffers;
}  // namespace Messages

namespace GameLogic {

/// A buff record together with how long it is to live.
struct LiveBuffer {
    float liveTime = 0;
    NetWorkUnit::otherPlayerbufferStruct cfg;
};

/// Applies the server's buff messages to the entities, spawned or only known by their records, and hands out
/// the handles of buffs that exist on this client alone. Buffs end only when the server, a script or a
/// client-side owner says so. Main thread only.
class BufferControl final : public GameCore::Singleton<BufferControl>, public GameState::IGameStateListener {
public:
    /// The handle that stands for no buff.
    static constexpr std::int64_t BUFF_HANDLE_NONE = 0;

    /// -1, -2, -3, ... for the life of the process, so they never meet the server's positive handles.
    static std::int64_t GeneraterClientBufferHandle();

    void StartupApplication() override;

    void Recv_AddBuffer(const Messages::AddBuffer& message);
    void Recv_DelOneBuffer(const Messages::DelOneBuffer& message);
    void Recv_DelOneTypeBuffer(const Messages::DelOneTypeBuffer& message);
    /// The main player's buffs; dropped while there is none.
    void Recv_InitData(const Messages::InitBuffers& message);

private:
    static inline std::int64_t s_clientBuffHandle = 0;
};

}  // namespace GameLogic
