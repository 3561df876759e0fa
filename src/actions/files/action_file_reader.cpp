/*
 * Decodes the basic values of an action file from a byte view, moving one offset forward. The
 * bytes are obtained through Take, which does the bounds check, so the typed reads need none of
 * their own. ExpectItems and EnterNode add limits on counts and nesting that callers must ask for.
 */
#include "actions/files/action_file_reader.h"

#include <bit>
#include <type_traits>

#include "engine/base/error.h"

namespace ActionSystem {
namespace {

/// A length beyond this would not fit 32 bits.
constexpr int kMaxLengthBytes = 5;
constexpr std::uint8_t kMoreBit = 0x80;
constexpr std::uint8_t kGroupMask = 0x7f;
constexpr int kGroupBits = 7;

// Builds the number from its highest byte down, so the result does not depend on the byte order of
// the machine: the bytes 34 12 give 0x12 and then 0x1234. The floating-point branch goes through
// 32 bits and therefore fits float only.
template <class T>
T Little(const std::uint8_t* bytes) {
    std::uint64_t bits = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) {
        bits = (bits << 8) | bytes[i];
    }
    if constexpr (std::is_floating_point_v<T>) {
        return std::bit_cast<T>(static_cast<std::uint32_t>(bits));
    } else {
        return static_cast<T>(bits);
    }
}

}  // namespace

const std::uint8_t* ActionFileReader::Take(std::size_t count) {
    // Compared with what is left rather than by adding to the offset, so a huge count cannot
    // overflow the sum.
    if (count > Remaining()) {
        throw engine::FormatError("{0}: the file ends at byte {1}, {2} bytes short", m_file_name,
                                  m_bytes.size(), count - Remaining());
    }
    const std::uint8_t* taken = m_bytes.data() + m_offset;
    m_offset += count;
    return taken;
}

std::uint8_t ActionFileReader::ReadByte() {
    return *Take(1);
}

std::uint16_t ActionFileReader::ReadUInt16() {
    return Little<std::uint16_t>(Take(sizeof(std::uint16_t)));
}

std::int32_t ActionFileReader::ReadInt32() {
    return Little<std::int32_t>(Take(sizeof(std::int32_t)));
}

std::int64_t ActionFileReader::ReadInt64() {
    return Little<std::int64_t>(Take(sizeof(std::int64_t)));
}

float ActionFileReader::ReadFloat() {
    return Little<float>(Take(sizeof(float)));
}

std::string ActionFileReader::ReadString() {
    std::uint64_t length = 0;
    for (int group = 0;; ++group) {
        if (group == kMaxLengthBytes) {
            throw engine::FormatError("{0}: the text length at byte {1} is too long", m_file_name, m_offset);
        }
        const std::uint8_t byte = ReadByte();
        // Widened to 64 bits before the shift, since the fifth group is shifted by 28 and can pass
        // 32 bits. The bytes AC 02 give 44 + (2 << 7) = 300.
        length |= static_cast<std::uint64_t>(byte & kGroupMask) << (group * kGroupBits);
        if ((byte & kMoreBit) == 0) {
            break;
        }
    }
    const std::uint8_t* text = Take(length);
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)};
}

engine::Vector3 ActionFileReader::ReadVector3() {
    const float x = ReadFloat();
    const float y = ReadFloat();
    return {x, y, ReadFloat()};
}

engine::Vector4 ActionFileReader::ReadVector4() {
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    return {x, y, z, ReadFloat()};
}

void ActionFileReader::ExpectItems(std::size_t count, std::size_t smallest, std::string_view what) const {
    // Divides instead of multiplying, so no count can overflow. With 10 bytes left and items of 4
    // bytes, at most 2 pass; a count of 0 passes even at the end of the file.
    if (count > Remaining() / smallest) {
        throw engine::FormatError("{0}: {1} {2} at byte {3} cannot fit in the {4} bytes left", m_file_name,
                                  count, what, m_offset, Remaining());
    }
}

void ActionFileReader::Skip(std::size_t count) {
    Take(count);
}

void ActionFileReader::EnterNode() {
    // The root counts as level 1, so level 64 is still accepted and level 65 raises.
    if (++m_depth > kMaxDepth) {
        throw engine::FormatError("{0}: the tree nests deeper than {1} nodes at byte {2}", m_file_name,
                                  kMaxDepth, m_offset);
    }
}

}  // namespace ActionSystem
