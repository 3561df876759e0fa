#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// A natively handled message is a struct whose members are its fields in wire order, declared once:
//
//     /// An entity turns.
//     struct EntityChangeDir {
//         std::int64_t handle = 0;
//         std::uint16_t direction = 0;
//
//         MESSAGE(0, 25, handle, direction);
//     };
//
// The list gives its reader and its writer, the client's and the sample server's alike. A field is an integer
// of the wire's width, a std::string, a record that lists its own fields with WIRE_FIELDS, or a list of one
// of these: a std::vector behind a count of one byte, or a CountedList behind a wider count. A message holds
// nothing but its fields, and the build checks that the list names them all. A message is named after what it
// does, or after its ids and its direction (`Protocol_9_4_send`) while nobody handles it.

/// Lists the fields of a record inside a message, in wire order.
#define WIRE_FIELDS(...)              \
    auto Fields() {                   \
        return std::tie(__VA_ARGS__); \
    }                                 \
    auto Fields() const {             \
        return std::tie(__VA_ARGS__); \
    }                                 \
    static_assert(true, "a declaration ends with a semicolon")

/// Gives a message its system and message ids, then lists its fields in wire order.
#define MESSAGE(sys_id, msg_id, ...)                 \
    static constexpr std::uint8_t kSystem = sys_id;  \
    static constexpr std::uint8_t kMessage = msg_id; \
    WIRE_FIELDS(__VA_ARGS__)

namespace NetWorkUnit {

/// A list behind a count of type `Count` in place of one byte. A negative count reads as no items.
template <class Count, class T>
struct CountedList : std::vector<T> {
    using count_type = Count;
    using std::vector<T>::vector;
};

template <class T>
concept WireRecord = requires(const T& record) { record.Fields(); };

template <class T>
concept Message = WireRecord<T> && requires {
    T::kSystem;
    T::kMessage;
};

namespace detail {

/// Stands in for any member when counting the members of an aggregate.
struct AnyMember {
    template <class T>
    operator T() const;
};

template <class T, class... Members>
consteval std::size_t MemberCount(Members... members) {
    if constexpr (requires { T{members..., AnyMember{}}; }) {
        return MemberCount<T>(members..., AnyMember{});
    } else {
        return sizeof...(Members);
    }
}

}  // namespace detail

/// Whether the field list of `T` names every member.
template <WireRecord T>
constexpr bool kListsEveryField =
    !std::is_aggregate_v<T> ||
    detail::MemberCount<T>() == std::tuple_size_v<decltype(std::declval<const T&>().Fields())>;

}  // namespace NetWorkUnit
