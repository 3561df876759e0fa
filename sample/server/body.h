#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace server {

// The client's message declarations (MESSAGE) give the fields of a message in order; how each kind of field
// looks on the wire is written here once more, so that the server checks the client's encoding.

template <class List>
struct CountOf {
    using type = std::uint8_t;
};
template <class List>
    requires requires { typename List::count_type; }
struct CountOf<List> {
    using type = typename List::count_type;
};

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
    /// A whole declared message.
    template <class Message>
        requires requires { Message::kSystem; }
    explicit Body(const Message& message) : Body(Message::kSystem, Message::kMessage) {
        Field(message);
    }

    Body& Text(std::string_view text);
    Body& Raw(std::string_view bytes);

    /// One field of a declared message, or all the fields of a record.
    template <class Value>
    Body& Field(const Value& value) {
        if constexpr (std::is_arithmetic_v<Value>) {
            Put(value);
        } else if constexpr (std::is_convertible_v<const Value&, std::string_view>) {
            Text(value);
        } else if constexpr (requires { value.Fields(); }) {
            std::apply([&](const auto&... field) { (Field(field), ...); }, value.Fields());
        } else if constexpr (requires { typename Value::element_type; }) {
            Field(*value);
        } else {
            Put(static_cast<typename CountOf<Value>::type>(value.size()));
            for (const auto& item : value) {
                Field(item);
            }
        }
        return *this;
    }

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
        requires std::is_arithmetic_v<Number>
    Number Get() {
        Number number{};
        std::memcpy(&number, Take(sizeof number).data(), sizeof number);
        return number;
    }
    std::string Text();
    std::string Rest() const { return m_bytes.substr(m_position); }

    /// The fields of a declared message, behind its ids.
    template <class Message>
        requires requires { Message::kSystem; }
    Message Get() {
        Message message{};
        Field(message);
        return message;
    }

    template <class Value>
    void Field(Value& value) {
        if constexpr (std::is_arithmetic_v<Value>) {
            value = Get<Value>();
        } else if constexpr (std::is_same_v<Value, std::string>) {
            value = Text();
        } else if constexpr (requires { value.Fields(); }) {
            std::apply([&](auto&... field) { (Field(field), ...); }, value.Fields());
        } else if constexpr (requires { typename Value::element_type; }) {
            value = std::make_shared<typename Value::element_type>();
            Field(*value);
        } else {
            const auto count = Get<typename CountOf<Value>::type>();
            value.clear();
            for (std::int64_t i = 0; i < std::int64_t{count}; ++i) {
                Field(value.emplace_back());
            }
        }
    }

private:
    std::string_view Take(std::size_t count);

    std::string m_bytes;
    std::size_t m_position = 0;
};

}  // namespace server
