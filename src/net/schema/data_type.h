#pragma once

#include <cstdint>
#include <unordered_map>

namespace NetWorkUnit {

/// What a parameter is on the wire. A schema file may hold other codes.
enum class eDataType : std::uint8_t {
    None,
    Bool,
    Char,
    UChar,
    Short,
    UShort,
    Int,
    UInt,
    Int64,
    UInt64,
    Float,
    Unknow0,
    Struct,
    Unknow1,
    String,
    Array,
    /// As a subtype, it ends the attributes of an announcement.
    EndOfAttr = 255,
};

/// The type of each attribute slot.
using TypeLookup = std::unordered_map<int, eDataType>;

}  // namespace NetWorkUnit
