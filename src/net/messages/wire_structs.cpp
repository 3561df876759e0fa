#include "net/messages/wire_structs.h"

#include "engine/base/time.h"
#include "net/messages/wire_io.h"

namespace NetWorkUnit {

void attributeStruct::Parse(NetPacket& packet) {
    ReadFields(packet, attr_type, attr_value);
}

void awardStruct::Parse(NetPacket& packet) {
    ReadFields(packet, type, id, count);
}

void chatvipinfo::Parse(NetPacket& packet) {
    ReadFields(packet, type, level);
}

void effectStruct::Parse(NetPacket& packet) {
    ReadFields(packet, type, id, left_time);
}

void JueXueStruct::Parse(NetPacket& packet) {
    ReadFields(packet, juexueId, level, exp);
}

void locationStruct::Parse(NetPacket& packet) {
    ReadFields(packet, handle, x, y);
}

void otherPlayerbufferStruct_Effect::Parse(NetPacket& packet) {
    ReadFields(packet, type, data_type, combi_data);
}

void otherPlayerbufferStruct::Parse(NetPacket& packet) {
    ReadFields(packet, src_handle, buff_handle, id, reset_time, interval, layer, level, effects);
    recv_time = engine::Time::Now();
}

float otherPlayerbufferStruct::GetRemainTime() const {
    const float seconds = static_cast<float>(reset_time) * MSEC_TO_SEC;
    return reset_time < 0 ? seconds : std::max(0.0f, seconds - (engine::Time::Now() - recv_time));
}

void locationStruct::Write(NetPacket& packet) const {
    WriteFields(packet, handle, x, y);
}

}  // namespace NetWorkUnit
