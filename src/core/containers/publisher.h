#pragma once

#include <cstdint>

#include "engine/scene/types/wired_event.h"

namespace GameCore {

/// A value that announces its changes. A template gives the wired calls, as for any wired event.
template <class T>
class Publisher : public engine::WiredEvent<T> {
public:
    T Value() const { return m_value; }

    void SetValue(T value) {
        if (value != m_value) {
            m_value = value;
            this->Raise(value);
        }
    }

private:
    friend struct engine::FieldCodec<Publisher>;

    T m_value{};
};

using BytePublish = Publisher<std::uint8_t>;
using FloatPublish = Publisher<float>;
using IntPublish = Publisher<std::int32_t>;
using UintPublish = Publisher<std::uint32_t>;

}  // namespace GameCore

template <class T>
struct engine::FieldCodec<GameCore::Publisher<T>> : FieldCodec<WiredEvent<T>> {
    static void Copy(GameCore::Publisher<T>& to, const GameCore::Publisher<T>& from, const CloneMap& map) {
        FieldCodec<WiredEvent<T>>::Copy(to, from, map);
        to.m_value = from.m_value;
    }
};
