#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/math/vector.h"

namespace ActionSystem {

/// Reads the little-endian values of an action file. Whatever would run past the end raises a FormatError
/// that names the file and the offset, before anything is allocated for it.
class ActionFileReader {
public:
    /// Deeper trees are refused: every level costs stack when the tree is read, built and run.
    static constexpr int kMaxDepth = 64;

    ActionFileReader(engine::ByteView bytes, std::string_view file_name)
        : m_bytes(bytes), m_file_name(file_name) {}

    std::uint8_t ReadByte();
    std::uint16_t ReadUInt16();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    float ReadFloat();
    /// Any byte but 0 is true.
    bool ReadBool() { return ReadByte() != 0; }
    /// A length in groups of 7 bits, low group first, then that many bytes.
    std::string ReadString();
    engine::Vector3 ReadVector3();
    engine::Vector4 ReadVector4();

    /// Raises unless `count` items of at least `smallest` bytes each could still follow.
    void ExpectItems(std::size_t count, std::size_t smallest, std::string_view what) const;
    void Skip(std::size_t count);

    /// Counts one level down; raises past kMaxDepth.
    void EnterNode();
    void LeaveNode() { --m_depth; }

    std::size_t Offset() const { return m_offset; }
    std::size_t Remaining() const { return m_bytes.size() - m_offset; }
    std::string_view FileName() const { return m_file_name; }

private:
    const std::uint8_t* Take(std::size_t count);

    engine::ByteView m_bytes;
    std::string_view m_file_name;
    std::size_t m_offset = 0;
    int m_depth = 0;
};

}  // namespace ActionSystem
