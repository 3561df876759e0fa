#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/timing/date_time.h"
#include "engine/base/bytes.h"

// A sequence of little-endian values without any marks, so that writer and reader must agree on the order.
// Unlike in messages and data files, a string is a count in groups of seven bits and then the bytes alone.

namespace GameCore {

class Serialzer {
public:
    explicit Serialzer(int size);

    void WriteInt(std::int32_t value) { Append(&value, sizeof value); }
    void WriteUInt(std::uint32_t value) { Append(&value, sizeof value); }
    void WriteLong(std::int64_t value) { Append(&value, sizeof value); }
    void WriteByte(std::uint8_t value) { Append(&value, sizeof value); }
    void WriteUShort(std::uint16_t value) { Append(&value, sizeof value); }
    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteFloat(float value) { Append(&value, sizeof value); }
    void WriteDouble(double value) { Append(&value, sizeof value); }
    void WriteString(std::string_view text);
    void WriteDateTime(DateTime time) { WriteString(FormatDateTime(time)); }

    /// What was written, padded with zeros to the size given at first. So a format begins with a count.
    const engine::Bytes& GetBuffer() const { return m_buffer; }

private:
    void Append(const void* bytes, std::size_t count);

    engine::Bytes m_buffer;
    std::size_t m_length = 0;
};

/// A read past the end raises IoError.
class DeSerialzer {
public:
    /// Reading starts over at its first byte.
    void SetData(engine::Bytes data);
    /// What a count read from the data must be checked against.
    std::size_t BytesLeft() const { return m_data.size() - m_position; }

    std::int32_t ReadInt() { return Read<std::int32_t>(); }
    std::uint32_t ReadUInt() { return Read<std::uint32_t>(); }
    std::int64_t ReadLong() { return Read<std::int64_t>(); }
    std::uint8_t ReadByte() { return Read<std::uint8_t>(); }
    std::uint16_t ReadUShort() { return Read<std::uint16_t>(); }
    bool ReadBool() { return ReadByte() != 0; }
    float ReadFloat() { return Read<float>(); }
    double ReadDouble() { return Read<double>(); }
    std::string ReadString();
    DateTime ReadDateTime() { return ParseDateTime(ReadString()); }

private:
    template <class T>
    T Read() {
        T value;
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }

    engine::ByteView Take(std::uint64_t count);
    std::uint64_t ReadStringLength();

    engine::Bytes m_data;
    std::size_t m_position = 0;
};

}  // namespace GameCore
