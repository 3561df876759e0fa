/*
 * Moves values between memory and a byte buffer through one cursor. Each write asks MakeRoom for
 * space, which may enlarge the buffer, and Store then copies the bytes and ends the data there.
 * Reads check the bytes left and go through ReportReadExcess when there are too few. Cursor and
 * data length count from behind the header area, while Tell and the InHead methods count from the
 * start of the buffer. Lent bytes are copied into the stream's own buffer before a write changes
 * anything.
 */
#include "core/io/net_bit_stream.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/text.h"

namespace NetWorkUnit {
namespace {

constexpr int kHexadecimal = 16;

void WarnOfFullPacket() {
    engine::LogWarning("unable to write packet is full");
}

}  // namespace

NetBitStream::NetBitStream(const NetBitStream& other) : engine::Object(other) {
    *this = other;
}

// The loan is copied with the other fields and then turned into bytes of the copy's own. Assigning
// a stream to itself changes nothing, so its loan goes on.
NetBitStream& NetBitStream::operator=(const NetBitStream& other) {
    if (this != &other) {
        engine::Object::operator=(other);
        m_bytes = other.m_bytes;
        m_lent = other.m_lent;
        m_header_length = other.m_header_length;
        m_max_package_length = other.m_max_package_length;
        m_cursor = other.m_cursor;
        m_length = other.m_length;
        m_writable = other.m_writable;
        m_valid = other.m_valid;
        // The lender answers for the original only.
        Own();
    }
    return *this;
}

// With the default header of 12 bytes, 52 of the 64 are free for data before the buffer has to
// grow.
void NetBitStream::InitBuffer() {
    SetBuffer(engine::Bytes(DEFAULT_PACKET_SIZE), 0);
}

void NetBitStream::reset() {
    m_writable = false;
    m_valid = true;
    m_lent = {};
    Rewind(0);
    std::ranges::fill(m_bytes, 0);
}

// Adds in 64 bits so that a large offset can't overflow, then clamps. With 10 bytes of data, End
// and -4 give 6, while End and 3 give 10.
void NetBitStream::Seek(NetBitStreamWhere where, int offset) {
    std::int64_t target = m_cursor;
    switch (where) {
        case NetBitStreamWhere::Set:
            target = offset;
            break;
        case NetBitStreamWhere::Current:
            target += offset;
            break;
        case NetBitStreamWhere::End:
            target = std::int64_t{m_length} + offset;
            break;
    }
    m_cursor = static_cast<int>(std::clamp<std::int64_t>(target, 0, m_length));
}

// With a header of 12, a cursor and data length of 50 and an offset of 10, 72 bytes are needed; a
// buffer of 64 grows first. On refusal the cursor and the data length stay. The write mode is not
// asked.
void NetBitStream::AdvanceWriteOffset(int offset) {
    const std::int64_t end = std::int64_t{m_cursor} + offset;
    const std::int64_t needed = m_header_length + end;
    if (end < 0 || (needed > ByteLength() && !EnlargeBuffer(needed))) {
        m_valid = false;
        return;
    }
    m_cursor = static_cast<int>(end);
    m_length = m_cursor;
}

void NetBitStream::AdvanceReadOffset(int offset) {
    // The check takes in the header length, so that Tell, and not just the cursor, fits an int.
    m_cursor = engine::Narrow<int>(std::int64_t{Tell()} + offset) - m_header_length;
}

void NetBitStream::WriteUShortInHead(std::uint16_t number, int index) {
    Overwrite(index, &number, sizeof number);
}

void NetBitStream::WriteIntInHead(std::int32_t number, int index) {
    Overwrite(index, &number, sizeof number);
}

void NetBitStream::CopyBytes(engine::ByteView bytes) {
    Own();
    GrowBuffer(bytes.size());
    // Every received message passes through here: one block copy, not a byte at a time.
    if (!bytes.empty()) {
        std::memcpy(m_bytes.data(), bytes.data(), bytes.size());
    }
}

// Drops one "0x" and demands that the rest is used up: "0xff" writes 255, while "12g", "-1" and an
// empty text raise. Nothing has been written by then.
void NetBitStream::WriteUInt64(std::string_view hexadecimal) {
    std::string_view digits = hexadecimal;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits.remove_prefix(2);
    }
    std::uint64_t number = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number, kHexadecimal);
    if (error != std::errc() || stop != end) {
        throw engine::FormatError("'{0}' is not a 64-bit hexadecimal number", hexadecimal);
    }
    WriteUInt64(number);
}

// "ab" is stored as 2, 0, 'a', 'b', 0. The length is checked first because the cast to 16 bits
// would cut off a larger one.
void NetBitStream::WriteString(std::string_view text) {
    if (text.size() > MAX_STRING_LENGTH) {
        WarnOfFullPacket();
        m_valid = false;
        return;
    }
    WriteUShort(static_cast<std::uint16_t>(text.size()));
    WriteStringBody(text);
}

// Asks first, so that a refused read gives an empty text and not "0". Eight bytes need at most 16
// digits, and leading zeros are left out: 255 gives "ff".
std::string NetBitStream::ReadUInt64AsString() {
    if (!CanRead(sizeof(std::uint64_t))) {
        return {};
    }
    char digits[2 * sizeof(std::uint64_t)];
    return {digits, std::to_chars(std::begin(digits), std::end(digits), ReadUInt64(), kHexadecimal).ptr};
}

std::string NetBitStream::ReadString() {
    return ReadStringBody(ReadUShort());
}

void NetBitStream::ReportReadExcess(int count) {
    engine::LogError("read excess read={0} where={1} size={2}", count, m_cursor, m_length);
}

bool NetBitStream::EnlargeBuffer(std::int64_t needed_size) {
    if (needed_size > m_max_package_length) {
        WarnOfFullPacket();
        return false;
    }
    // Adding the present package roughly doubles the buffer, so that a run of small writes seldom
    // copies it. Near the limit it grows only as far as needed: a package of 20000 that needs
    // 20100 would get 40100, above 32780, and so gets 20100.
    const std::int64_t doubled = needed_size + PackageLength();
    GrowBuffer(doubled <= m_max_package_length ? doubled : needed_size);
    return true;
}

void NetBitStream::GrowBuffer(std::size_t size) {
    Own();
    if (engine::Narrow<int>(size) > ByteLength()) {
        m_bytes.resize(size);
    }
}

void NetBitStream::SetBuffer(engine::Bytes bytes, int data_length) {
    // Every index into the buffer is an int.
    engine::Narrow<int>(bytes.size());
    m_lent = {};
    // No data is claimed while the buffers change over. Should the last Rewind raise, the stream
    // is left with the new buffer and a data length of 0.
    Rewind(0);
    m_bytes = std::move(bytes);
    Rewind(data_length);
}

void NetBitStream::RefuseToLend(engine::ByteView bytes, int data_length) {
    engine::Narrow<int>(bytes.size());
    engine::ThrowBadIndex(data_length, bytes.size());
}

// The bytes keep their indices, so the cursor and the data length stay right.
void NetBitStream::TakeLentBytes() {
    const engine::ByteView lent = std::exchange(m_lent, {});
    if (lent.size() > m_bytes.size()) {
        m_bytes.resize(lent.size());
    }
    std::memcpy(m_bytes.data(), lent.data(), lent.size());
}

// A buffer of 64 with a header of 12 takes at most 52. A buffer shorter than its header area takes
// only 0.
void NetBitStream::Rewind(int data_length) {
    if (data_length < 0 || data_length > std::max(ByteLength() - m_header_length, 0)) {
        engine::ThrowBadIndex(data_length, m_bytes.size());
    }
    m_cursor = 0;
    m_length = data_length;
}

// Asks for the text and its zero byte together, so that one is never stored without the other.
void NetBitStream::WriteStringBody(std::string_view text) {
    if (MakeRoom(std::ssize(text) + 1)) {
        Store(text.data(), text.size());
        WriteByte(0);
    }
}

// The cursor moves by the stored count, not by the size of the text, which the UTF-8 conversion
// may change.
std::string NetBitStream::ReadStringBody(int count) {
    std::string text;
    if (count > 0) {
        if (!CanRead(count)) {
            return text;
        }
        text = engine::ToValidUtf8(engine::AsText(BYTES().subspan(Tell(), count)));
    }
    // The zero byte is skipped unread, even when it is missing.
    AdvanceReadOffset(count + 1);
    return text;
}

// Room is counted from the end of the data even after a Seek backwards: with a header of 12, 20
// bytes of data and the cursor at 5, an int asks for 36. A cursor that AdvanceReadOffset put
// before the data is refused. One refusal keeps the stream invalid until reset.
bool NetBitStream::MakeRoom(std::int64_t count) {
    Own();
    if (!m_writable) {
        engine::LogWarning("unable to write packet _mIsWrite is false");
    }
    const std::int64_t needed = count + std::max(Tell(), PackageLength());
    const bool fits = needed <= ByteLength() && needed <= m_max_package_length;
    const bool accepted = m_writable && m_cursor >= 0 && (fits || EnlargeBuffer(needed));
    m_valid = m_valid && accepted;
    return accepted;
}

// The caller has made room. Data behind the cursor is dropped: an int written at 5 into 20 bytes
// leaves 9.
void NetBitStream::Store(const void* bytes, std::size_t count) {
    std::copy_n(static_cast<const std::uint8_t*>(bytes), count, m_bytes.data() + Tell());
    m_cursor += static_cast<int>(count);
    m_length = m_cursor;
}

void NetBitStream::Overwrite(int index, const void* bytes, std::size_t count) {
    Own();
    // A negative index is caught first, since the sum is unsigned. In a buffer of 64 an int fits
    // at 60 but not at 61.
    if (index < 0 || index + count > m_bytes.size()) {
        engine::ThrowBadIndex(index, m_bytes.size());
    }
    std::memcpy(m_bytes.data() + index, bytes, count);
}

}  // namespace NetWorkUnit
