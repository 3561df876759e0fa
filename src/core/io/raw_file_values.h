#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/io/raw_file.h"
#include "engine/math/vector.h"

namespace engine {
class Transform;
}

/// Decodes the values of data files.
namespace ConfigData::RawFileReader {

inline int intRead(RawFile& file) {
    return file.ReadInt();
}

inline float floatRead(RawFile& file) {
    return file.ReadFloat();
}

inline bool boolRead(RawFile& file) {
    return file.ReadBool();
}

inline std::string stringRead(RawFile& file) {
    return file.ReadString();
}

engine::Vector2 ReadVector2(RawFile& file);
engine::Vector3 ReadVector3(RawFile& file);
engine::Vector4 ReadVector4(RawFile& file);
/// Stored as three Euler angles in degrees.
engine::Quaternion ReadQuaternion(RawFile& file);
/// Sets the local position, rotation and scale.
void ReadTransform(RawFile& file, engine::Transform& transform);

template <class T>
inline constexpr bool kIsList = false;
template <class T>
inline constexpr bool kIsList<std::vector<T>> = true;

template <class Item>
std::vector<Item> ReadList(RawFile& file);

/// Any of the kinds above, an enumeration, a record with a `Read(RawFile&)`, or a vector of any of these.
template <class T>
T Read(RawFile& file) {
    if constexpr (std::same_as<T, int> || std::is_enum_v<T>) {
        return static_cast<T>(intRead(file));
    } else if constexpr (std::same_as<T, float>) {
        return floatRead(file);
    } else if constexpr (std::same_as<T, bool>) {
        return boolRead(file);
    } else if constexpr (std::same_as<T, std::string>) {
        return stringRead(file);
    } else if constexpr (std::same_as<T, engine::Vector2>) {
        return ReadVector2(file);
    } else if constexpr (std::same_as<T, engine::Vector3>) {
        return ReadVector3(file);
    } else if constexpr (std::same_as<T, engine::Vector4>) {
        return ReadVector4(file);
    } else if constexpr (std::same_as<T, engine::Quaternion>) {
        return ReadQuaternion(file);
    } else if constexpr (kIsList<T>) {
        return ReadList<typename T::value_type>(file);
    } else {
        T record;
        record.Read(file);
        return record;
    }
}

/// A count and that many items, or none for a count of 0. An inner list that is none is dropped, so the ones
/// behind it move up; an inner list whose own items were all dropped is kept, empty.
template <class Item>
std::optional<std::vector<Item>> ReadStoredList(RawFile& file) {
    const int count = file.ReadCount();
    if (count == 0) {
        return std::nullopt;
    }
    std::vector<Item> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        if constexpr (kIsList<Item>) {
            if (std::optional<Item> inner = ReadStoredList<typename Item::value_type>(file)) {
                items.push_back(std::move(*inner));
            }
        } else {
            items.push_back(Read<Item>(file));
        }
    }
    return items;
}

/// A list that the file does not have is empty.
template <class Item>
std::vector<Item> ReadList(RawFile& file) {
    return ReadStoredList<Item>(file).value_or(std::vector<Item>());
}

}  // namespace ConfigData::RawFileReader

/// Encodes what RawFileReader decodes.
namespace ConfigData::RawFileWritter {

void Write(RawFile& file, int value);
void Write(RawFile& file, bool value);
void Write(RawFile& file, float value);
void Write(RawFile& file, std::string_view value);
/// Keeps a literal from being taken for a bool.
void Write(RawFile& file, const char* value);
void Write(RawFile& file, engine::Vector2 value);
void Write(RawFile& file, engine::Vector3 value);
void Write(RawFile& file, engine::Vector4 value);
void Write(RawFile& file, engine::Quaternion value);
void Write(RawFile& file, const engine::Transform& transform);

template <class Item>
void WriteList(RawFile& file, const std::vector<Item>& items) {
    file.WriteInt(static_cast<int>(items.size()));
    for (const Item& item : items) {
        Write(file, item);
    }
}

}  // namespace ConfigData::RawFileWritter
