/*
 * Reads one buff record, stamps its arrival, and counts the time left down from that stamp.
 */
#include "net/messages/wire_structs.h"

#include "engine/base/time.h"
#include "net/messages/wire_io.h"

namespace NetWorkUnit {

void otherPlayerbufferStruct::Parse(NetPacket& packet) {
    ReadTuple(packet, Fields());
    recv_time = engine::Time::Now();
}

float otherPlayerbufferStruct::GetRemainTime() const {
    const float seconds = static_cast<float>(reset_time) * MSEC_TO_SEC;
    // A reset_time of 5000 gives 3 two seconds after reading, and 0 after six.
    return reset_time < 0 ? seconds : std::max(0.0f, seconds - (engine::Time::Now() - recv_time));
}

}  // namespace NetWorkUnit
