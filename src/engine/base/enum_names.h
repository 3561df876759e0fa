#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A scoped enumeration gives its own names, for the values from -1 to 254.

namespace engine {

struct Enumerator {
    std::string name;
    int value = 0;
};

namespace detail {

inline constexpr int kFirstNamedValue = -1;
inline constexpr int kNamedValueCount = 256;

/// The compiler spells a value that has an enumerator by its name, and any other as a cast.
template <auto... Values>
const char* SpellValues() {
    return __PRETTY_FUNCTION__;
}

std::vector<Enumerator> ParseEnumerators(std::string_view spelling);

}  // namespace detail

/// In ascending order of value.
template <class E>
const std::vector<Enumerator>& Enumerators() {
    static const std::vector<Enumerator> enumerators = []<int... I>(std::integer_sequence<int, I...>) {
        return detail::ParseEnumerators(
            detail::SpellValues<static_cast<E>(I + detail::kFirstNamedValue)...>());
    }(std::make_integer_sequence<int, detail::kNamedValueCount>());
    return enumerators;
}

/// The number as text for a value that has no name.
template <class E>
std::string EnumName(E value) {
    for (const Enumerator& enumerator : Enumerators<E>()) {
        if (static_cast<E>(enumerator.value) == value) {
            return enumerator.name;
        }
    }
    return std::to_string(static_cast<long long>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const Enumerator& enumerator : Enumerators<E>()) {
        if (enumerator.name == name) {
            return static_cast<E>(enumerator.value);
        }
    }
    return std::nullopt;
}

}  // namespace engine
