#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "core/io/net_bit_stream.h"

namespace NetWorkUnit {

class Encrypt;

/// One message: a frame's header and its body. Reading past the end raises IoError.
class NetPacket final : public NetBitStream {
public:
    static constexpr std::uint16_t TAG_VALUE = 0xCCEE;
    /// The system id and the message id.
    static constexpr int kIdsLength = 2;

    NetPacket() { InitBuffer(); }

    /// Starts a message to the server. Its fields follow.
    void InitWrite(std::uint8_t sys_id, std::uint8_t msg_id, std::int32_t pack_series);
    /// Fills in the header of a written message.
    void Packet(const Encrypt& encrypt);
    /// Becomes the message of a whole received frame, with the cursor at its first field.
    void UnPacket(engine::ByteView frame);
    /// As UnPacket, reading the frame where it lies: its owner keeps it unchanged until the packet is
    /// reset or given another frame. A write first copies it. Inline, since every received message is read
    /// so.
    void ReadInPlace(engine::ByteView frame) {
        // One test finds both a frame too short for its ids and one too long for an int to count.
        constexpr std::size_t kShortest = HEADER_LENGTH + kIdsLength;
        if (frame.size() - kShortest > std::size_t{std::numeric_limits<int>::max()} - kShortest)
            [[unlikely]] {
            ReadOddFrame(frame);
            return;
        }
        LendBytes(frame, static_cast<int>(frame.size()) - HEADER_LENGTH, kIdsLength);
        SysId = frame[HEADER_LENGTH];
        MsgId = frame[HEADER_LENGTH + 1];
    }
    /// Reads the start of a written message again, which leaves the cursor at its first field.
    void Unwind();
    void reset() override;

    std::uint8_t SysId = 0;
    std::uint8_t MsgId = 0;
    /// The sequence number, after Unwind.
    std::int32_t PackSeries = 0;
    std::int32_t ChannelIndex = 0;

private:
    void ReportReadExcess(int count) override;
    void ReadIds();
    /// Raises as reading a frame too short for its ids, or lending one too long, does.
    [[gnu::noinline]] void ReadOddFrame(engine::ByteView frame);
};

/// A packet has one owner at a time, who may hand it to another thread.
using PacketPtr = std::unique_ptr<NetPacket>;

}  // namespace NetWorkUnit
