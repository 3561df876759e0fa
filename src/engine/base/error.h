#pragma once

#include <iterator>
#include <stdexcept>
#include <utility>

#include "engine/base/text/format.h"

namespace engine {

/// What an operation throws when it cannot go on. What it changed before stays changed.
///
///     throw Error("Reader File {0} Failed", name);
class Error : public std::runtime_error {
public:
    template <class... Args>
    explicit Error(std::string_view pattern, const Args&... args)
        : std::runtime_error(Format(pattern, args...)) {}
};

/// An object is missing or destroyed.
struct NullError : Error {
    using Error::Error;
};

struct IndexError : Error {
    using Error::Error;
};

/// A key is missing, or was added twice.
struct KeyError : Error {
    using Error::Error;
};

struct CastError : Error {
    using Error::Error;
};

/// A text is not what it should spell.
struct FormatError : Error {
    using Error::Error;
};

/// A number is out of range, or was divided by zero.
struct ArithmeticError : Error {
    using Error::Error;
};

struct IoError : Error {
    using Error::Error;
};

[[noreturn]] void ThrowBadIndex(std::int64_t index, std::size_t size);

/// The element at an index that data, a script or a peer chose; raises IndexError outside the sequence.
template <class Sequence, std::integral Index>
decltype(auto) At(Sequence&& sequence, Index index) {
    if (std::cmp_less(+index, 0) || std::cmp_greater_equal(+index, std::size(sequence))) [[unlikely]] {
        ThrowBadIndex(static_cast<std::int64_t>(index), std::size(sequence));
    }
    return sequence[static_cast<std::size_t>(index)];
}

/// What a pointer or an optional holds; raises NullError when that is nothing.
template <class Pointer>
decltype(auto) Require(Pointer&& pointer) {
    if (!pointer) [[unlikely]] {
        detail::ThrowEmptyReference();
    }
    return *std::forward<Pointer>(pointer);
}

}  // namespace engine
