#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace server {

/// Builds a message for the client: `Body(0, 40).Put<std::int64_t>(handle).Text("Ann")`.
class Body {
public:
    /// Without ids, for a part of a message.
    Body() = default;
    Body(std::uint8_t system, std::uint8_t message) { Put(system, message); }

    /// Each number takes the width of its type.
    template <class... Numbers>
        requires(std::is_arithmetic_v<Numbers> && ...)
    Body& Put(Numbers... numbers) {
        (m_bytes.append(reinterpret_cast<const char*>(&numbers), sizeof numbers), ...);
        return *this;
    }
    Body& Text(std::string_view text);
    Body& Raw(std::string_view bytes);

    const std::string& Bytes() const { return m_bytes; }
    /// With its header. The checks are left 0, since the client reads none.
    std::string Frame() const;

private:
    std::string m_bytes;
};

/// Reads fields in order. Throws std::runtime_error past the end.
class BodyReader {
public:
    explicit BodyReader(std::string bytes) : m_bytes(std::move(bytes)) {}

    template <class Number>
    Number Get() {
        Number number{};
        std::memcpy(&number, Take(sizeof number).data(), sizeof number);
        return number;
    }
    std::string Text();
    std::string Rest() const { return m_bytes.substr(m_position); }

private:
    std::string_view Take(std::size_t count);

    std::string m_bytes;
    std::size_t m_position = 0;
};

}  // namespace server
