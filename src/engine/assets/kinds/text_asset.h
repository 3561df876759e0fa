#pragma once

#include <string_view>

#include "engine/assets/asset.h"
#include "engine/base/bytes.h"

namespace engine {

/// The content of a ".bytes", ".txt", ".lua" or ".json" entry.
class TextAsset final : public Asset {
public:
    explicit TextAsset(Bytes bytes) : m_bytes(std::move(bytes)) {}

    const Bytes& GetBytes() const { return m_bytes; }
    /// The bytes without a leading byte order mark.
    std::string_view Text() const;

private:
    void WillDiscard() override { m_bytes = Bytes(); }

    Bytes m_bytes;
};

}  // namespace engine
