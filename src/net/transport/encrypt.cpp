/*
 * Computes the frame checksum and keeps the salts and key that mask it. Both salts must be set
 * before GenKey derives the key from them, and EncodeRange then XORs bytes with that key.
 */
#include "net/transport/encrypt.h"

#include <array>
#include <bit>
#include <random>

#include "core/settings/app_data_model.h"
#include "engine/base/error.h"
#include "engine/base/numbers.h"

namespace NetWorkUnit {
namespace {

// The CRC's polynomial 0x1021 with its bits reversed, for a register that shifts right.
constexpr std::uint16_t kReflectedPolynomial = 0x8408;

// The effect of each byte value on the register, worked out at compile time; entry 1 is 0x1189.
constexpr auto kCrcTable = [] {
    std::array<std::uint16_t, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        auto crc = static_cast<std::uint16_t>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ ((crc & 1) != 0 ? kReflectedPolynomial : 0);
        }
        table[byte] = crc;
    }
    return table;
}();

auto BytesOf(std::int32_t key) {
    return std::bit_cast<std::array<std::uint8_t, sizeof key>>(key);
}

/// Not from the engine's source, which belongs to the main thread.
std::int32_t GenSalt() {
    // Starts at 1, since 0 would count as no salt.
    std::random_device source;
    return std::uniform_int_distribution<std::int32_t>(1)(source);
}

}  // namespace

std::uint16_t CRC16(engine::ByteView bytes) {
    std::uint16_t crc = 0;
    for (const std::uint8_t byte : bytes) {
        crc = (crc >> 8) ^ kCrcTable[(crc ^ byte) & 0xFF];
    }
    return crc;
}

ProtocolConstants ProtocolConstants::FromAppConfig() {
    using GameCore::AppDataModel;
    ProtocolConstants constants;
    if (AppDataModel::GetAppConfig()) {
        constants.head_sum =
            static_cast<std::uint16_t>(AppDataModel::AppConfig_GetInt("net.headSum", constants.head_sum));
        constants.key_addend = AppDataModel::AppConfig_GetInt("net.keyAddend", constants.key_addend);
    }
    return constants;
}

void Encrypt::SetSelfSalt(std::int32_t salt) {
    if (salt != 0) {
        m_self_salt = salt;
    }
}

void Encrypt::SetTargetSalt(std::int32_t salt) {
    m_target_salt = salt;
    if (m_self_salt == 0) {
        m_self_salt = GenSalt();
    }
}

void Encrypt::GenKey() {
    if (HasSalts()) {
        // The sum may pass the range of an int, so it wraps instead of overflowing.
        m_key = engine::WrappingAdd(m_self_salt ^ m_target_salt, m_constants.key_addend);
    }
}

std::uint16_t Encrypt::GetKeyCRC() const {
    return CRC16(BytesOf(m_key));
}

bool Encrypt::EncodeRange(std::span<std::uint8_t> bytes, std::size_t start, std::size_t length) const {
    if (!HasSalts()) {
        return false;
    }
    const auto key = BytesOf(m_key);
    for (std::size_t i = start; i < start + length; ++i) {
        // Indexed from the start of `bytes`, not of the range: a range from 6 begins with key byte
        // 2. A second call with the same range restores the bytes.
        engine::At(bytes, i) ^= key[i % key.size()];
    }
    return true;
}

}  // namespace NetWorkUnit
