#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/handle.h"
#include "net/messages/message.h"
#include "net/messages/wire_structs.h"

// System 4: buffs, all from the server. A buff is shared, since entity records and buff displays keep it.

namespace Messages {

struct AddBuffer {
    std::int64_t handle = 0;
    engine::Shared<NetWorkUnit::otherPlayerbufferStruct> buff;

    MESSAGE(4, 1, handle, buff);
};

struct DelOneBuffer {
    std::int64_t handle = 0;
    std::int64_t buff_handle = 0;

    MESSAGE(4, 2, handle, buff_handle);
};

/// Removes the buffs of a type.
struct DelOneTypeBuffer {
    std::int64_t handle = 0;
    std::uint8_t buff_type = 0;

    MESSAGE(4, 3, handle, buff_type);
};

/// The main player's first buffs.
struct InitBuffers {
    std::vector<engine::Shared<NetWorkUnit::otherPlayerbufferStruct>> buffs;

    MESSAGE(4, 4, buffs);
};

}  // namespace Messages
