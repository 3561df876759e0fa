/*
 * Encoders return bytes as a string, which the script joins into a message. Decoders copy
 * `position` to `next` and let Take move it forward, so the bounds check lies in one place and
 * truncated data raises FormatError. Tags and byte strings are built on varints.
 */
#include <bit>

#include "engine/lua/runtime.h"

// The module "pb": the primitives of the protocol-buffer wire format. A decoder takes the data and a position
// that counts from 1, and gives the value and the position after it.

namespace engine::lua {
namespace {

constexpr int kVarintBits = 7;
constexpr std::uint8_t kMoreFollows = 0x80;
constexpr int kWireTypeBits = 3;
constexpr int kLastWireType = 5;
// A tag fits in 32 bits, and the wire type uses three of them, which leaves 29 for the field
// number.
constexpr int kMaxFieldNumber = (1 << 29) - 1;

std::string_view Take(std::string_view data, int& position, std::uint64_t size) {
    const auto offset = static_cast<std::size_t>(position) - 1;
    // For position 0 the offset wraps to a huge number, so `position` is tested first. The size is
    // compared with what is left instead of being added to the offset, where a huge length could
    // overflow. In five bytes, position 4 with size 3 fails, as only two are left.
    if (position < 1 || offset > data.size() || size > data.size() - offset) {
        throw FormatError("the data ends inside a value");
    }
    position += static_cast<int>(size);
    return data.substr(offset, size);
}

// Seven bits go out at a time, lowest first, with the top bit set on each byte but the last. 300
// becomes AC 02, and 0 still gives one byte.
std::string EncodeVarint(std::uint64_t value) {
    std::string bytes;
    for (; value >= kMoreFollows; value >>= kVarintBits) {
        bytes += static_cast<char>(value | kMoreFollows);
    }
    return bytes + static_cast<char>(value);
}

std::uint64_t ReadVarint(std::string_view data, int& position) {
    std::uint64_t value = 0;
    // The shift runs from 0 to 63 in steps of seven, which makes ten bytes at most. AC 02 reads as
    // 44 + (2 << 7) = 300.
    for (int shift = 0; shift < 64; shift += kVarintBits) {
        const auto byte = static_cast<std::uint8_t>(Take(data, position, 1).front());
        value |= static_cast<std::uint64_t>(byte & ~kMoreFollows) << shift;
        if (byte < kMoreFollows) {
            return value;
        }
    }
    throw FormatError("a varint is longer than ten bytes");
}

template <class T>
T DecodeVarint(std::string_view data, int position, int& next) {
    next = position;
    // The whole varint is read and then cut to T, so a negative int32 that was written as ten
    // bytes comes back right.
    return static_cast<T>(ReadVarint(data, next));
}

template <class Signed, class Unsigned = std::make_unsigned_t<Signed>>
Unsigned EncodeZigZag(Signed value) {
    // Small negatives stay short: 0, -1, 1, -2 become 0, 1, 2, 3. The shift is done unsigned so
    // that no bit runs into the sign.
    return (static_cast<Unsigned>(value) << 1) ^ (value < 0 ? ~Unsigned{0} : Unsigned{0});
}

template <class Signed, class Unsigned = std::make_unsigned_t<Signed>>
Signed DecodeZigZag(Unsigned value) {
    // The low bit tells the sign; 0 - 1 gives all ones, which flips the rest. 3 becomes 1, then
    // -2.
    return static_cast<Signed>((value >> 1) ^ (Unsigned{0} - (value & 1)));
}

// The fixed-size values are copied as they lie in memory, and the wire format is little-endian.
static_assert(std::endian::native == std::endian::little);

template <class T>
std::string EncodeFixed(T value) {
    return {reinterpret_cast<const char*>(&value), sizeof(value)};
}

template <class T>
T DecodeFixed(std::string_view data, int position, int& next) {
    next = position;
    T value;
    // memcpy, because the bytes may lie at an address that is not aligned for T.
    std::memcpy(&value, Take(data, next, sizeof(T)).data(), sizeof(T));
    return value;
}

std::string EncodeBytes(std::string_view bytes) {
    return EncodeVarint(bytes.size()).append(bytes);
}

std::string_view DecodeBytes(std::string_view data, int position, int& next) {
    next = position;
    const std::uint64_t size = ReadVarint(data, next);
    // The result is a view into `data` and must not outlive it.
    return Take(data, next, size);
}

std::string EncodeTag(int field, int wire_type) {
    if (field < 1 || field > kMaxFieldNumber || wire_type < 0 || wire_type > kLastWireType) {
        throw FormatError("there is no tag for field {0} and wire type {1}", field, wire_type);
    }
    // Field 1 with wire type 2 gives 10, a single byte; from field 16 on a tag takes two or more.
    return EncodeVarint((static_cast<std::uint64_t>(field) << kWireTypeBits) | wire_type);
}

std::uint32_t DecodeTag(std::string_view data, int position, std::uint32_t& wire_type, int& next) {
    const auto tag = DecodeVarint<std::uint32_t>(data, position, next);
    // 18 splits into wire type 2 and field 2.
    wire_type = tag & ((1U << kWireTypeBits) - 1);
    return tag >> kWireTypeBits;
}

}  // namespace

// The signed and unsigned fixed decoders read the same bytes and differ only in the type they give
// back.
void BindProtocolBuffers(Binder& lua) {
    lua.Module("pb")
        .Static("encode_varint", &EncodeVarint)
        .Static("decode_int32", &DecodeVarint<std::int32_t>)
        .Static("decode_uint32", &DecodeVarint<std::uint32_t>)
        .Static("decode_int64", &DecodeVarint<std::int64_t>)
        .Static("decode_uint64", &DecodeVarint<std::uint64_t>)
        .Static("encode_zigzag32", &EncodeZigZag<std::int32_t>)
        .Static("decode_zigzag32", &DecodeZigZag<std::int32_t>)
        .Static("encode_zigzag64", &EncodeZigZag<std::int64_t>)
        .Static("decode_zigzag64", &DecodeZigZag<std::int64_t>)
        .Static("encode_fixed32", &EncodeFixed<std::uint32_t>)
        .Static("decode_fixed32", &DecodeFixed<std::uint32_t>)
        .Static("decode_sfixed32", &DecodeFixed<std::int32_t>)
        .Static("encode_fixed64", &EncodeFixed<std::uint64_t>)
        .Static("decode_fixed64", &DecodeFixed<std::uint64_t>)
        .Static("decode_sfixed64", &DecodeFixed<std::int64_t>)
        .Static("encode_float", &EncodeFixed<float>)
        .Static("decode_float", &DecodeFixed<float>)
        .Static("encode_double", &EncodeFixed<double>)
        .Static("decode_double", &DecodeFixed<double>)
        .Static("encode_bytes", &EncodeBytes)
        .Static("decode_bytes", &DecodeBytes)
        .Static("encode_tag", &EncodeTag)
        .Static("decode_tag", &DecodeTag);
}

}  // namespace engine::lua
