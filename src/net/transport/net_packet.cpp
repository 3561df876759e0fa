/*
 * Builds and reads one message in a byte stream. A written message goes from InitWrite through its
 * fields to Packet, which completes the header last because its length and checksums depend on the
 * body.
 */
#include "net/transport/net_packet.h"

#include "engine/base/error.h"
#include "net/transport/encrypt.h"

namespace NetWorkUnit {

void NetPacket::InitWrite(std::uint8_t sys_id, std::uint8_t msg_id, std::int32_t pack_series) {
    SetWritable(true);
    WriteInt(pack_series);
    WriteByte(sys_id);
    WriteByte(msg_id);
    SysId = sys_id;
    MsgId = msg_id;
}

void NetPacket::Packet(const Encrypt& encrypt) {
    WriteIntInHead(TAG_VALUE, TAG_OFFSET);
    WriteIntInHead(DataLength(), DATALEN_OFFSET);
    WriteUShortInHead(CRC16(Package().subspan(HEADER_LENGTH)), DATASUM_OFFSET);
    // HeadSum's value stands in the checksum field while the header is summed, and the sum then
    // replaces it. Encoding comes last, since both checksums are taken before it.
    WriteUShortInHead(encrypt.HeadSum(), HDRSUM_OFFSET);
    WriteUShortInHead(CRC16(Package().first(HEADER_LENGTH)), HDRSUM_OFFSET);
    encrypt.EncodeRange(MutableBytes(), DATASUM_OFFSET, ENCODE_PART_SIZE);
}

void NetPacket::UnPacket(engine::ByteView frame) {
    CopyBytes(frame);
    Rewind(static_cast<int>(frame.size()) - HEADER_LENGTH);
    ReadIds();
}

void NetPacket::ReadOddFrame(engine::ByteView frame) {
    LendBytes(frame, static_cast<int>(frame.size()) - HEADER_LENGTH);
    ReadIds();
}

void NetPacket::Unwind() {
    Seek(NetBitStreamWhere::Set, 0);
    // InitWrite puts the sequence number ahead of the ids; a received frame starts at its ids, so
    // this suits written messages alone.
    PackSeries = ReadInt();
    ReadIds();
}

void NetPacket::reset() {
    SysId = 0;
    MsgId = 0;
    NetBitStream::reset();
}

void NetPacket::ReportReadExcess(int count) {
    throw engine::IoError("read excess sys={0} func={1} read={2} where={3} size={4} arg={5}", SysId, MsgId,
                          count, Cursor(), DataLength(), -1);
}

void NetPacket::ReadIds() {
    SysId = ReadByte();
    MsgId = ReadByte();
}

}  // namespace NetWorkUnit
