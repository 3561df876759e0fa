#include "core/io/serializer.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/base/text/text.h"

namespace GameCore {
namespace {

constexpr int kGroupBits = 7;
constexpr int kMaxGroups = 5;
constexpr std::uint8_t kGroupMask = 0x7F;
constexpr std::uint8_t kMoreGroups = 0x80;

}  // namespace

Serialzer::Serialzer(int size) : m_buffer(engine::Narrow<std::size_t>(size)) {}

void Serialzer::WriteString(std::string_view text) {
    auto rest = engine::Narrow<std::uint32_t>(text.size());
    for (; rest > kGroupMask; rest >>= kGroupBits) {
        WriteByte((rest & kGroupMask) | kMoreGroups);
    }
    WriteByte(static_cast<std::uint8_t>(rest));
    Append(text.data(), text.size());
}

void Serialzer::Append(const void* bytes, std::size_t count) {
    m_buffer.resize(std::max(m_buffer.size(), m_length + count));
    std::copy_n(static_cast<const std::uint8_t*>(bytes), count, m_buffer.data() + m_length);
    m_length += count;
}

void DeSerialzer::SetData(engine::Bytes data) {
    m_data = std::move(data);
    m_position = 0;
}

std::string DeSerialzer::ReadString() {
    return engine::ToValidUtf8(engine::AsText(Take(ReadStringLength())));
}

engine::ByteView DeSerialzer::Take(std::uint64_t count) {
    if (count > BytesLeft()) {
        throw engine::IoError("end of stream: {0} bytes wanted at {1} of {2}", count, m_position,
                              m_data.size());
    }
    return engine::ByteView(m_data).subspan(std::exchange(m_position, m_position + count), count);
}

std::uint64_t DeSerialzer::ReadStringLength() {
    std::uint64_t length = 0;
    for (int group = 0; group < kMaxGroups; ++group) {
        const std::uint8_t byte = ReadByte();
        length |= static_cast<std::uint64_t>(byte & kGroupMask) << (group * kGroupBits);
        if ((byte & kMoreGroups) == 0) {
            return length;
        }
    }
    throw engine::IoError("the length of a string does not end at {0}", m_position);
}

}  // namespace GameCore
