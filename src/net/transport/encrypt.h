#pragma once

#include <cstdint>
#include <span>

#include "engine/base/bytes.h"

namespace NetWorkUnit {

/// CRC-16/KERMIT.
std::uint16_t CRC16(engine::ByteView bytes);

/// The two numbers that client and server must agree on.
struct ProtocolConstants {
    /// Stands in for the header check while that is computed.
    std::uint16_t head_sum = 14972;
    std::int32_t key_addend = 1797073381;

    /// "net.headSum" and "net.keyAddend" of the application configuration, where it has them.
    static ProtocolConstants FromAppConfig();
};

/// The salts of one connection and the key made of them. It masks the checks of a frame, never its body.
class Encrypt {
public:
    explicit Encrypt(ProtocolConstants constants = {}) : m_constants(constants) {}

    /// Ignores 0, which stands for no salt.
    void SetSelfSalt(std::int32_t salt);
    /// Draws a random salt of its own when it has none yet.
    void SetTargetSalt(std::int32_t salt);
    /// Does nothing until both salts are set.
    void GenKey();

    std::int32_t GetSelfSalt() const { return m_self_salt; }
    std::int32_t GetKey() const { return m_key; }
    std::uint16_t GetKeyCRC() const;
    std::uint16_t HeadSum() const { return m_constants.head_sum; }

    /// XORs the range with the key, which repeats from the start of `bytes`. False, and nothing changes,
    /// until both salts are set.
    bool EncodeRange(std::span<std::uint8_t> bytes, std::size_t start, std::size_t length) const;

private:
    bool HasSalts() const { return m_self_salt != 0 && m_target_salt != 0; }

    ProtocolConstants m_constants;
    std::int32_t m_self_salt = 0;
    std::int32_t m_target_salt = 0;
    std::int32_t m_key = 0;
};

}  // namespace NetWorkUnit
