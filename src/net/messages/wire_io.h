#pragma once

#include <algorithm>
#include <concepts>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/handle.h"
#include "net/messages/message.h"
#include "net/transport/net_packet.h"

// Fields are read and written by their C++ types, so a declaration is also a wire layout.

namespace NetWorkUnit {

namespace detail {

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};
template <class Count, class T>
struct IsList<CountedList<Count, T>> : std::true_type {};

template <class T>
struct ListCount {
    using type = std::uint8_t;
};
template <class Count, class T>
struct ListCount<CountedList<Count, T>> {
    using type = Count;
};

template <class T>
struct Pointee {
    using type = T;
};
template <class T>
struct Pointee<engine::Shared<T>> {
    using type = T;
};

template <class Tuple>
struct FieldTypes;
template <class... Fields>
struct FieldTypes<std::tuple<Fields...>> {
    template <template <class> class Fold>
    static constexpr int Sum() {
        return (0 + ... + Fold<std::remove_cvref_t<Fields>>::value);
    }
    /// The sum when every field has a non-zero value, else 0.
    template <template <class> class Fold>
    static constexpr int AllOrNone() {
        return sizeof...(Fields) > 0 && (... && (Fold<std::remove_cvref_t<Fields>>::value > 0)) ? Sum<Fold>()
                                                                                                : 0;
    }
};

}  // namespace detail

/// The fewest bytes that a field of type `T` takes on the wire, which bounds how many items a count can
/// honestly promise.
template <class T>
struct MinWireSize {
    using Value = typename detail::Pointee<T>::type;
    static constexpr int value = [] {
        if constexpr (std::same_as<Value, std::string>) {
            return int{sizeof(std::uint16_t)};
        } else if constexpr (detail::IsList<Value>::value) {
            return int{sizeof(typename detail::ListCount<Value>::type)};
        } else if constexpr (WireRecord<Value>) {
            using Fields = decltype(std::declval<Value&>().Fields());
            return detail::FieldTypes<Fields>::template Sum<MinWireSize>();
        } else {
            static_assert(std::integral<Value>, "a wire field is an integer, a string, a record or a list");
            return int{sizeof(Value)};
        }
    }();
};

/// The bytes that a field of type `T` always takes on the wire, or 0 when that depends on what it holds (a
/// string, a list, a record that reads itself).
template <class T>
struct FixedWireSize {
    static constexpr int value = [] {
        if constexpr (std::integral<T> || std::is_enum_v<T>) {
            return int{sizeof(T)};
        } else if constexpr (WireRecord<T> &&
                             !requires(T& record, NetPacket& packet) { record.Parse(packet); }) {
            using Fields = decltype(std::declval<T&>().Fields());
            return detail::FieldTypes<Fields>::template AllOrNone<FixedWireSize>();
        } else {
            return 0;
        }
    }();
};

template <class T>
void ReadField(NetPacket& packet, T& value);
/// A new record each time, since its readers keep it.
template <class T>
void ReadField(NetPacket& packet, engine::Shared<T>& record);

namespace detail {

/// A field of a fixed size from bytes already taken from the packet, as ReadField reads it.
template <class T>
void DecodeFixed(const std::uint8_t*& at, T& value) {
    if constexpr (WireRecord<T>) {
        std::apply([&](auto&... field) { (DecodeFixed(at, field), ...); }, value.Fields());
    } else {
        static_assert(FixedWireSize<T>::value > 0);
        using Bits = std::conditional_t<
            sizeof(T) == 1, std::uint8_t,
            std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
        Bits bits;
        std::memcpy(&bits, at, sizeof bits);
        at += sizeof bits;
        value = static_cast<T>(bits);
    }
}

/// Whether a field decodes straight from the bytes of its packet: one of a fixed size, or a list of such
/// plain items, whose count tells how many bytes it takes.
template <class T>
struct IsDirect : std::bool_constant<(FixedWireSize<T>::value > 0)> {};
template <class T>
    requires IsList<T>::value
struct IsDirect<T> : std::bool_constant<std::is_trivially_copyable_v<typename T::value_type> &&
                                        (FixedWireSize<typename T::value_type>::value > 0)> {};

template <class Tuple>
struct AllDirect;
template <class... Fields>
struct AllDirect<std::tuple<Fields...>>
    : std::bool_constant<(sizeof...(Fields) > 0) && (... && IsDirect<std::remove_cvref_t<Fields>>::value)> {};

/// The fewest bytes that the fields of `Tuple` from index `first` on take.
template <class Tuple, std::size_t first>
constexpr std::ptrdiff_t kLeastFrom = [] {
    return [&]<std::size_t... index>(std::index_sequence<index...>) {
        return (std::ptrdiff_t{0} + ... +
                std::ptrdiff_t{
                    MinWireSize<std::remove_cvref_t<std::tuple_element_t<first + index, Tuple>>>::value});
    }(std::make_index_sequence<std::tuple_size_v<Tuple> - first>());
}();

/// Whether `room` bytes, at least 0, hold `count` items of `kItemSize` bytes, for any count. A count of up to
/// 32 bits times an item's size fits 64 bits, and is cheaper than a division.
template <std::ptrdiff_t kItemSize, class Count>
bool RoomFor(Count count, std::ptrdiff_t room) {
    if constexpr (sizeof(Count) <= sizeof(std::uint32_t)) {
        static_assert(kItemSize < (std::int64_t{1} << 30));
        return static_cast<std::int64_t>(count) * kItemSize <= room;
    } else {
        return !std::cmp_greater(count, room / kItemSize);
    }
}

/// Decodes a field that IsDirect, as ReadField reads it, from bytes known to hold the least of it and
/// `kAfter` bytes more for the fields behind it. False, with nothing of the field changed, when a list
/// promises more items than that leaves room for, or more or fewer than the list holds: a reused message
/// mostly meets a list as long as the one before, and the reading field by field resizes it, which keeps
/// every call out of the decoding.
template <std::ptrdiff_t kAfter, class T>
bool DecodeDirect(const std::uint8_t*& at, const std::uint8_t* end, T& value) {
    if constexpr (IsList<T>::value) {
        using Count = typename ListCount<T>::type;
        using Item = typename T::value_type;
        constexpr std::ptrdiff_t kItemSize = FixedWireSize<Item>::value;
        const std::uint8_t* items_at = at;
        Count count{};
        DecodeFixed(items_at, count);
        if (count <= 0) {
            value.clear();
        } else if (!RoomFor<kItemSize>(count, end - items_at - kAfter)) {
            return false;
        } else {
            const auto size = static_cast<std::size_t>(count);
            if (value.size() != size) [[unlikely]] {
                return false;
            }
            Item* const items_end = value.data() + size;
            // Mostly a few items, often one: a loop unrolled would only add tests.
#pragma clang loop unroll(disable)
            for (Item* item = value.data(); item != items_end; ++item) {
                *item = Item();
                DecodeFixed(items_at, *item);
            }
        }
        at = items_at;
    } else {
        DecodeFixed(at, value);
    }
    return true;
}

template <class Tuple, std::size_t... index>
bool DecodeAllDirect(const std::uint8_t*& at, const std::uint8_t* end, Tuple& fields,
                     std::index_sequence<index...> /*indices*/) {
    return (DecodeDirect<kLeastFrom<Tuple, index + 1>>(at, end, std::get<index>(fields)) && ...);
}

}  // namespace detail

namespace detail {

/// Field by field, so that what fits is read and the first field that does not raises. Out of ReadTuple,
/// which then stays small enough to be inlined where a message is read.
template <class Tuple>
[[gnu::noinline]] void ReadEachField(NetPacket& packet, Tuple fields) {
    std::apply([&](auto&... field) { (ReadField(packet, field), ...); }, fields);
}

/// ReadEachField of a record's fields. It takes the record rather than a tuple of its fields, so that a
/// caller whose last act is a call keeps nothing of its own on the stack for it.
template <class Record>
[[gnu::noinline]] void ReadEachFieldOf(NetPacket& packet, Record& record) {
    std::apply([&](auto&... field) { (ReadField(packet, field), ...); }, record.Fields());
}

/// Fields of a fixed size, and lists of them, decode straight from the bytes left when the packet holds
/// them all. False, with nothing read, for other fields and for a packet cut short.
template <class Tuple>
[[gnu::always_inline]] inline bool DecodeTuple(NetPacket& packet, Tuple fields) {
    if constexpr (AllDirect<Tuple>::value) {
        return packet.ReadLeftBytes([&](const std::uint8_t*& at, const std::uint8_t* end) {
            return end - at >= kLeastFrom<Tuple, 0> &&
                   DecodeAllDirect(at, end, fields, std::make_index_sequence<std::tuple_size_v<Tuple>>());
        });
    } else {
        return false;
    }
}

}  // namespace detail

/// Inline, since every received message is read so.
template <class Tuple>
[[gnu::always_inline]] inline void ReadTuple(NetPacket& packet, Tuple fields) {
    // A packet cut short reads field by field.
    if (detail::DecodeTuple(packet, fields)) [[likely]] {
        return;
    }
    detail::ReadEachField(packet, fields);
}

template <class... Fields>
void ReadFields(NetPacket& packet, Fields&... fields) {
    (ReadField(packet, fields), ...);
}

/// Checks the count against the bytes left before anything is allocated. A negative count reads none.
template <class T>
void ReadItems(NetPacket& packet, std::int64_t count, std::vector<T>& items) {
    static_assert(MinWireSize<T>::value > 0, "an item that takes no bytes would let any count through");
    constexpr bool kPlain = std::is_trivially_copyable_v<T>;
    const std::int64_t least = count * MinWireSize<T>::value;
    if constexpr (kPlain && FixedWireSize<T>::value > 0) {
        // Items of a fixed size: one look at the bytes left finds them all there, and they take their bytes
        // at once, over the list before.
        static_assert(FixedWireSize<T>::value == MinWireSize<T>::value);
        if (count <= 0 || packet.BytesLeft() < least) {
            items.clear();
            // Raises when the count promises more than the bytes left, with the list emptied.
            if (count > 0) {
                packet.HasBytesLeft(least);
            }
            return;
        }
        items.resize(static_cast<std::size_t>(count));
        const std::uint8_t* at = packet.TakeBytes(static_cast<int>(least));
        for (T& item : items) {
            item = T();
            detail::DecodeFixed(at, item);
        }
    } else {
        if (!kPlain || count <= 0 || packet.BytesLeft() < least) {
            items.clear();
        }
        // Raises when the count promises more than the bytes left, with the list emptied.
        if (count <= 0 || !packet.HasBytesLeft(least)) {
            return;
        }
        // Plain items are read over the list before, which one as long as the last, the usual case, keeps
        // without constructing anything; other items are new ones.
        items.resize(static_cast<std::size_t>(count));
        for (T& item : items) {
            if constexpr (kPlain) {
                item = T();
            }
            ReadField(packet, item);
        }
    }
}

/// Reads in place: a record and a list keep what they own, so a reused message allocates no more.
template <class T>
void ReadField(NetPacket& packet, T& value) {
    if constexpr (std::same_as<T, std::string>) {
        value = packet.ReadString();
    } else if constexpr (detail::IsList<T>::value) {
        using Count = typename detail::ListCount<T>::type;
        Count count{};
        ReadField(packet, count);
        ReadItems(packet, count, value);
    } else if constexpr (requires { value.Parse(packet); }) {
        value.Parse(packet);
    } else if constexpr (WireRecord<T>) {
        ReadTuple(packet, value.Fields());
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
    ReadField(packet, *record);
}

template <class T>
void WriteField(NetPacket& packet, const T& value);
template <class T>
void WriteField(NetPacket& packet, const engine::Shared<T>& record);

template <class Tuple>
void WriteTuple(NetPacket& packet, Tuple fields) {
    std::apply([&](const auto&... field) { (WriteField(packet, field), ...); }, fields);
}

template <class... Fields>
void WriteFields([[maybe_unused]] NetPacket& packet, const Fields&... fields) {
    (WriteField(packet, fields), ...);
}

/// No more items than the count can hold, which for a count of one byte is 255.
template <class Count, class T>
void WriteItems(NetPacket& packet, std::span<const T> items) {
    const auto count = std::min<std::size_t>(items.size(), std::numeric_limits<Count>::max());
    WriteField(packet, static_cast<Count>(count));
    for (const T& item : items.first(count)) {
        WriteField(packet, item);
    }
}

template <class T>
void WriteField(NetPacket& packet, const T& value) {
    if constexpr (std::convertible_to<const T&, std::string_view>) {
        packet.WriteString(value);
    } else if constexpr (detail::IsList<T>::value) {
        using Item = typename T::value_type;
        WriteItems<typename detail::ListCount<T>::type, Item>(packet, std::span<const Item>(value));
    } else if constexpr (WireRecord<T>) {
        WriteTuple(packet, value.Fields());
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

template <class T>
void WriteField(NetPacket& packet, const engine::Shared<T>& record) {
    WriteField(packet, *record);
}

}  // namespace NetWorkUnit
