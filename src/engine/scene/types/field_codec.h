#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/math/shapes.h"
#include "engine/scene/types/authored.h"
#include "engine/scene/types/type_info.h"

namespace engine {

/// How a field of type V is read from JSON and carried into a clone. Specialise it for a new kind of value;
/// a nested record only needs a Describe of its own.
template <class V>
struct FieldCodec;

template <class V>
V ReadAs(const Authored& value) {
    V result{};
    FieldCodec<V>::Read(result, value);
    return result;
}

/// The base of codecs for values that refer to no node or component.
template <class V>
struct CopiedAsIs {
    static void Copy(V& to, const V& from, const CloneMap&) { to = from; }
};

namespace detail {

void ReadPlain(bool& field, const Authored& value);
void ReadPlain(float& field, const Authored& value);
void ReadPlain(double& field, const Authored& value);
void ReadPlain(std::string& field, const Authored& value);
// Vectors are lists of numbers, and a rectangle is [x, y, width, height].
void ReadPlain(Vector2& field, const Authored& value);
void ReadPlain(Vector3& field, const Authored& value);
void ReadPlain(Vector4& field, const Authored& value);
void ReadPlain(Rect& field, const Authored& value);
/// Three Euler angles, or [x, y, z, w].
void ReadPlain(Quaternion& field, const Authored& value);
/// "#rrggbb", "#rrggbbaa", a name, or three or four numbers from 0 to 1.
void ReadPlain(Color& field, const Authored& value);
void ReadPlain(Color32& field, const Authored& value);
/// {"center": ..., "size": ...}
void ReadPlain(Bounds& field, const Authored& value);

}  // namespace detail

template <class V>
    requires requires(V& field, const Authored& value) { detail::ReadPlain(field, value); }
struct FieldCodec<V> : CopiedAsIs<V> {
    static void Read(V& field, const Authored& value) { detail::ReadPlain(field, value); }
};

template <std::integral V>
    requires(!std::same_as<V, bool>)
struct FieldCodec<V> : CopiedAsIs<V> {
    static void Read(V& field, const Authored& value) {
        constexpr auto kMax = std::min<std::uint64_t>(std::numeric_limits<V>::max(), INT64_MAX);
        field = static_cast<V>(value.AsInteger(std::numeric_limits<V>::min(), kMax));
    }
};

template <class V>
    requires std::is_enum_v<V>
struct FieldCodec<V> : CopiedAsIs<V> {
    static void Read(V& field, const Authored& value) {
        field = static_cast<V>(value.AsEnumerator(Enumerators<V>()));
    }
};

template <class T>
struct FieldCodec<Handle<T>> {
    static void Read(Handle<T>& field, const Authored& value) {
        field = dynamic_cast<T*>(value.AsReference(WantedClass::Of<T>()));
    }
    static void Copy(Handle<T>& to, const Handle<T>& from, const CloneMap& map) {
        to = dynamic_cast<T*>(map.CounterpartOf(Object::Find(from.Id())));
    }
};

/// An asset, which clones share.
template <class T>
struct FieldCodec<Shared<T>> : CopiedAsIs<Shared<T>> {
    static void Read(Shared<T>& field, const Authored& value) {
        Object* asset = value.AsReference(WantedClass::Of<T>());
        field = asset ? ShareOf(*asset).template As<T>() : nullptr;
    }
};

template <class V>
struct FieldCodec<std::optional<V>> {
    static void Read(std::optional<V>& field, const Authored& value) {
        field.reset();
        if (!value.IsNull()) {
            FieldCodec<V>::Read(field.emplace(), value);
        }
    }
    static void Copy(std::optional<V>& to, const std::optional<V>& from, const CloneMap& map) {
        to.reset();
        if (from) {
            FieldCodec<V>::Copy(to.emplace(), *from, map);
        }
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(std::vector<V>& field, const Authored& value) {
        field.clear();
        for (const Authored& item : value.Items()) {
            field.push_back(ReadAs<V>(item));
        }
    }
    static void Copy(std::vector<V>& to, const std::vector<V>& from, const CloneMap& map) {
        to.clear();
        to.reserve(from.size());
        for (const V& original : from) {
            V copy{};
            FieldCodec<V>::Copy(copy, original, map);
            to.push_back(std::move(copy));
        }
    }
};

}  // namespace engine
