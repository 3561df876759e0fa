#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/object.h"

namespace NetWorkUnit {

/// What Seek counts from.
enum class NetBitStreamWhere { Set, Current, End };

/// The byte encoding of network messages and data files: little-endian values without gaps, behind a header
/// area that the cursor and the data length do not count. One thread at a time may use a stream.
///
/// A refused write stores nothing and marks the stream invalid. A refused read gives 0 and does not move.
class NetBitStream : public engine::Object {
public:
    static constexpr int HEADER_LENGTH = 12;
    static constexpr int TAG_OFFSET = 0;
    static constexpr int DATALEN_OFFSET = 4;
    static constexpr int DATASUM_OFFSET = 8;
    static constexpr int HDRSUM_OFFSET = 10;
    static constexpr int ENCODE_PART_SIZE = 4;
    static constexpr int DEFAULT_PACKET_SIZE = 64;
    static constexpr int MAX_PACKET_LENGTH = 32780;
    // The widths of the values, in bytes.
    static constexpr int BYTE_LEN = 1;
    static constexpr int SHORT16_LEN = 2;
    static constexpr int INT32_LEN = 4;
    static constexpr int FLOAT_LEN = 4;
    static constexpr int INT64_LEN = 8;
    static constexpr int DOUBLE_LEN = 8;
    static constexpr int MAX_STRING_LENGTH = 65535;

    NetBitStream() = default;
    /// A copy holds its bytes itself, also that of a stream that reads lent bytes.
    NetBitStream(const NetBitStream& other);
    NetBitStream& operator=(const NetBitStream& other);
    ~NetBitStream() override = default;

    /// A fresh buffer of the default size, with no data in it.
    void InitBuffer();
    /// Back to a valid, empty stream in read mode. The buffer is zeroed and keeps its size.
    virtual void reset();

    bool IsValid() const { return m_valid; }
    /// The whole buffer: header area, data and spare room; or the lent bytes, while the stream reads them.
    engine::ByteView BYTES() const { return m_lent.data() ? m_lent : engine::ByteView(m_bytes); }
    /// Header area and data.
    engine::ByteView Package() const { return BYTES().first(BYTES().empty() ? 0 : PackageLength()); }
    int ByteLength() const { return static_cast<int>(BYTES().size()); }
    int DataLength() const { return m_length; }
    int PackageLength() const { return m_header_length + m_length; }
    /// The cursor's index in the buffer.
    int Tell() const { return m_header_length + m_cursor; }
    int BytePtr() const { return Tell(); }
    /// What a count read from the data must be checked against.
    int BytesLeft() const {
        // The data length is never negative, so one unsigned test also finds a cursor before the data.
        return static_cast<unsigned>(m_cursor) < static_cast<unsigned>(m_length) ? m_length - m_cursor : 0;
    }
    /// Reports a read excess, as a read past the end would, unless so many bytes are left.
    bool HasBytesLeft(std::int64_t count) {
        return CanRead(static_cast<int>(std::min<std::int64_t>(count, std::numeric_limits<int>::max())));
    }

    /// Stays within the data.
    void Seek(NetBitStreamWhere where, int offset);
    /// Ends the data at the new cursor, leaving bytes for a later write to fill.
    void AdvanceWriteOffset(int offset);
    /// May leave the data; reads are refused there.
    void AdvanceReadOffset(int offset);

    /// At an index of the buffer, whatever the mode. Raises IndexError outside the buffer.
    void WriteUShortInHead(std::uint16_t number, int index);
    void WriteIntInHead(std::int32_t number, int index);
    /// Over the start of the buffer, which grows to fit. The cursor and the data length stay.
    void CopyBytes(engine::ByteView bytes);

    // A write ends the data where it ends, also after a Seek backwards.
    void WriteByte(std::uint8_t value) { WriteValue(value); }
    void WriteSByte(std::int8_t value) { WriteValue(value); }
    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteShort(std::int16_t value) { WriteValue(value); }
    void WriteUShort(std::uint16_t value) { WriteValue(value); }
    void WriteInt(std::int32_t value) { WriteValue(value); }
    void WriteUInt(std::uint32_t value) { WriteValue(value); }
    void WriteInt64(std::int64_t value) { WriteValue(value); }
    void WriteUInt64(std::uint64_t value) { WriteValue(value); }
    void WriteFloat(float value) { WriteValue(value); }
    /// Both take hexadecimal digits, and raise FormatError for anything else.
    void WriteInt64(std::string_view hexadecimal) { WriteUInt64(hexadecimal); }
    void WriteUInt64(std::string_view hexadecimal);
    /// A 16-bit count of bytes, the bytes and a zero byte.
    virtual void WriteString(std::string_view text);

    std::uint8_t ReadByte() { return ReadValue<std::uint8_t>(); }
    std::int8_t ReadSByte() { return ReadValue<std::int8_t>(); }
    std::int8_t ReadChar() { return ReadSByte(); }
    bool ReadBool() { return ReadByte() != 0; }
    std::int16_t ReadShort() { return ReadValue<std::int16_t>(); }
    std::uint16_t ReadUShort() { return ReadValue<std::uint16_t>(); }
    std::int32_t ReadInt() { return ReadValue<std::int32_t>(); }
    std::uint32_t ReadUInt() { return ReadValue<std::uint32_t>(); }
    std::int64_t ReadInt64() { return ReadValue<std::int64_t>(); }
    std::uint64_t ReadUInt64() { return ReadValue<std::uint64_t>(); }
    float ReadFloat() { return ReadValue<float>(); }
    /// Lets `read(at, end)` take bytes from the cursor on, where they lie: it moves `at` past what it takes,
    /// never past `end`, and answers whether it read, which moves the cursor as far. With no bytes left, both
    /// are null.
    template <class Read>
    [[gnu::always_inline]] bool ReadLeftBytes(Read&& read) {
        const int left = BytesLeft();
        const std::uint8_t* const begin = left == 0 ? nullptr : BYTES().data() + Tell();
        const std::uint8_t* at = begin;
        if (!read(at, begin + left)) {
            return false;
        }
        m_cursor += static_cast<int>(at - begin);
        return true;
    }
    /// Passes over the next `count` bytes and gives where they lie, until the stream next changes; null, with
    /// the excess reported as a read past the end would, when fewer are left.
    const std::uint8_t* TakeBytes(int count) {
        if (!CanRead(count)) {
            return nullptr;
        }
        const std::uint8_t* const at = BYTES().data() + Tell();
        m_cursor += count;
        return at;
    }
    /// Both give lower-case hexadecimal digits.
    std::string ReadInt64AsString() { return ReadUInt64AsString(); }
    std::string ReadUInt64AsString();
    virtual std::string ReadString();

protected:
    /// A stream that no write may take past `max_package_length` bytes, its header area included.
    NetBitStream(int header_length, int max_package_length)
        : m_header_length(header_length), m_max_package_length(max_package_length) {}

    /// Logs an error. An override may raise one instead.
    virtual void ReportReadExcess(int count);
    /// Makes the buffer at least this long, or refuses with a warning. Packages have an upper limit.
    virtual bool EnlargeBuffer(std::int64_t needed_size);

    int Cursor() const { return m_cursor; }
    void SetWritable(bool writable) { m_writable = writable; }
    /// For filling in the header area.
    std::span<std::uint8_t> MutableBytes() {
        Own();
        return m_bytes;
    }
    /// Never shrinks the buffer.
    void GrowBuffer(std::size_t size);
    /// Takes over a buffer that holds so much data, and rewinds. Raises as Rewind does.
    void SetBuffer(engine::Bytes bytes, int data_length);
    /// Puts the cursor at the start of so much data. Raises IndexError when the buffer has less.
    void Rewind(int data_length);
    /// Reads `bytes` where they lie, in place of the buffer, with so much data and the cursor `cursor` bytes
    /// into it, until the stream is reset or given a buffer: a write first copies them into the buffer.
    /// Whoever lends them keeps them unchanged meanwhile. Raises IndexError, and changes nothing, when they
    /// hold less. Inline, since every received message is read so.
    void LendBytes(engine::ByteView bytes, int data_length, int cursor = 0) {
        // Every index into the bytes is an int.
        if (data_length < 0 || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
            static_cast<std::size_t>(data_length) + static_cast<std::size_t>(m_header_length) >
                bytes.size() ||
            cursor < 0 || cursor > data_length) [[unlikely]] {
            RefuseToLend(bytes, data_length);
        }
        m_lent = bytes;
        m_cursor = cursor;
        m_length = data_length;
    }

    /// The part of a string behind its count: the bytes and the zero byte.
    void WriteStringBody(std::string_view text);
    std::string ReadStringBody(int count);

private:
    static_assert(std::endian::native == std::endian::little, "values are copied as they lie in memory");

    bool CanRead(int count) {
        if (count > BytesLeft()) [[unlikely]] {
            ReportReadExcess(count);
            return false;
        }
        return true;
    }

    template <class T>
    T ReadValue() {
        T value{};
        if (CanRead(sizeof value)) {
            std::memcpy(&value, BYTES().data() + Tell(), sizeof value);
            m_cursor += sizeof value;
        }
        return value;
    }

    template <class T>
    void WriteValue(T value) {
        if (MakeRoom(sizeof value)) {
            Store(&value, sizeof value);
        }
    }

    /// Makes lent bytes the stream's own, before anything writes.
    void Own() {
        if (m_lent.data()) [[unlikely]] {
            TakeLentBytes();
        }
    }
    void TakeLentBytes();
    [[noreturn]] static void RefuseToLend(engine::ByteView bytes, int data_length);
    bool MakeRoom(std::int64_t count);
    void Store(const void* bytes, std::size_t count);
    void Overwrite(int index, const void* bytes, std::size_t count);

    /// Whenever there is data, it lies inside the buffer, or inside the lent bytes.
    engine::Bytes m_bytes;
    /// Somebody else's bytes, read in place of m_bytes; empty when the stream reads its own.
    engine::ByteView m_lent;
    int m_header_length = HEADER_LENGTH;
    /// Also where the buffer is longer: a packet keeps the buffer of a longer frame that it once received.
    int m_max_package_length = MAX_PACKET_LENGTH;
    int m_cursor = 0;
    int m_length = 0;
    bool m_writable = false;
    bool m_valid = true;
};

}  // namespace NetWorkUnit
