#pragma once

#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "net/transport/net_packet.h"

// Fields are read and written by their C++ types, so a declaration is also a wire layout.

namespace NetWorkUnit {

template <class T>
void ReadField(NetPacket& packet, T& value) {
    if constexpr (std::same_as<T, std::string>) {
        value = packet.ReadString();
    } else if constexpr (!std::integral<T>) {
        value.Parse(packet);
    } else if constexpr (sizeof(T) == 1) {
        value = static_cast<T>(packet.ReadByte());
    } else if constexpr (sizeof(T) == 2) {
        value = static_cast<T>(packet.ReadUShort());
    } else if constexpr (sizeof(T) == 4) {
        value = static_cast<T>(packet.ReadUInt());
    } else {
        value = static_cast<T>(packet.ReadUInt64());
    }
}

template <class T>
void ReadField(NetPacket& packet, engine::Shared<T>& record) {
    record = engine::MakeShared<T>();
    record->Parse(packet);
}

/// Grows with what is really there, so a false count raises before it allocates. A negative one reads none.
template <class T>
void ReadItems(NetPacket& packet, int count, std::vector<T>& items) {
    items.clear();
    for (int i = 0; i < count; ++i) {
        T item{};
        ReadField(packet, item);
        items.push_back(std::move(item));
    }
}

/// Behind a count of one byte.
template <class T>
void ReadField(NetPacket& packet, std::vector<T>& items) {
    ReadItems(packet, packet.ReadByte(), items);
}

template <class... Fields>
void ReadFields(NetPacket& packet, Fields&... fields) {
    (ReadField(packet, fields), ...);
}

template <class T>
void WriteField(NetPacket& packet, const T& value) {
    if constexpr (std::same_as<T, std::string_view>) {
        packet.WriteString(value);
    } else if constexpr (!std::integral<T>) {
        value.Write(packet);
    } else if constexpr (sizeof(T) == 1) {
        packet.WriteByte(static_cast<std::uint8_t>(value));
    } else if constexpr (sizeof(T) == 2) {
        packet.WriteUShort(static_cast<std::uint16_t>(value));
    } else if constexpr (sizeof(T) == 4) {
        packet.WriteUInt(static_cast<std::uint32_t>(value));
    } else {
        packet.WriteUInt64(static_cast<std::uint64_t>(value));
    }
}

/// Behind a count of one byte, and no more items than that can count.
template <class T>
void WriteField(NetPacket& packet, const std::span<const T>& items) {
    const auto count = std::min<std::size_t>(items.size(), std::numeric_limits<std::uint8_t>::max());
    packet.WriteByte(static_cast<std::uint8_t>(count));
    for (const T& item : items.first(count)) {
        WriteField(packet, item);
    }
}

template <class... Fields>
void WriteFields([[maybe_unused]] NetPacket& packet, const Fields&... fields) {
    (WriteField(packet, fields), ...);
}

}  // namespace NetWorkUnit
