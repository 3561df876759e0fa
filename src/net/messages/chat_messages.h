#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/messages/message.h"
#include "net/messages/wire_structs.h"

// System 9: chat.

namespace Messages {

// To the server.

struct PublicMsg {
    std::uint8_t channel = 0;
    std::uint8_t need_money = 0;
    std::uint8_t message_type = 0;
    std::string text;

    MESSAGE(9, 1, channel, need_money, message_type, text);
};

/// Goes out as message 3, like the one below.
struct PrivateMsg {
    std::uint32_t actor_id = 0;
    std::string name;
    std::uint8_t message_type = 0;
    std::string text;

    MESSAGE(9, 3, actor_id, name, message_type, text);
};

struct Protocol_9_3_send {
    std::string field1;
    std::int32_t field2 = 0;

    MESSAGE(9, 3, field1, field2);
};

struct Protocol_9_4_send {
    std::uint8_t field1 = 0;

    MESSAGE(9, 4, field1);
};

struct Protocol_9_5_send {
    std::string field1;

    MESSAGE(9, 5, field1);
};

struct Protocol_9_6_send {
    std::int32_t field1 = 0;

    MESSAGE(9, 6, field1);
};

// From the server.

struct Protocol_9_1_recv {
    std::uint16_t field1 = 0;
    std::int32_t field2 = 0;
    std::uint8_t field3 = 0;
    std::uint16_t field4 = 0;
    std::uint8_t field5 = 0;
    std::vector<NetWorkUnit::chatvipinfo> badges;
    std::string field7;
    std::string field8;
    std::int32_t field9 = 0;

    MESSAGE(9, 1, field1, field2, field3, field4, field5, badges, field7, field8, field9);
};

struct SystemMsg {
    std::uint8_t level = 0;
    std::uint8_t type = 0;
    std::string text;

    MESSAGE(9, 2, level, type, text);
};

struct Protocol_9_3_recv {
    std::int32_t field1 = 0;
    std::uint16_t field2 = 0;
    std::uint8_t field3 = 0;
    std::string field4;
    std::string field5;
    std::int32_t field6 = 0;
    std::vector<NetWorkUnit::chatvipinfo> badges;

    MESSAGE(9, 3, field1, field2, field3, field4, field5, field6, badges);
};

struct Protocol_9_4_recv {
    std::uint64_t field1 = 0;
    std::string field2;

    MESSAGE(9, 4, field1, field2);
};

struct Protocol_9_5_recv {
    std::string field1;
    std::int32_t field2 = 0;

    MESSAGE(9, 5, field1, field2);
};

struct Protocol_9_6_recv {
    std::uint64_t field1 = 0;
    std::uint8_t field2 = 0;

    MESSAGE(9, 6, field1, field2);
};

struct Protocol_9_7_recv {
    std::string field1;

    MESSAGE(9, 7, field1);
};

struct Protocol_9_8_recv {
    std::uint64_t field1 = 0;
    std::string field2;

    MESSAGE(9, 8, field1, field2);
};

struct Protocol_9_9_recv {
    std::int32_t field1 = 0;
    std::int32_t field2 = 0;
    std::int32_t field3 = 0;
    std::uint8_t field4 = 0;
    std::uint8_t field5 = 0;
    std::uint8_t field6 = 0;
    std::uint8_t field7 = 0;
    std::uint8_t field8 = 0;
    std::uint8_t field9 = 0;
    std::uint8_t field10 = 0;
    std::int32_t field11 = 0;
    std::int32_t field12 = 0;
    std::string field13;
    std::string field14;

    MESSAGE(9, 9, field1, field2, field3, field4, field5, field6, field7, field8, field9, field10, field11,
            field12, field13, field14);
};

struct Protocol_9_10_recv {
    std::int32_t field1 = 0;

    MESSAGE(9, 10, field1);
};

struct Protocol_9_11_recv {
    std::int32_t field1 = 0;
    std::uint8_t field2 = 0;
    std::string field3;
    std::uint8_t field4 = 0;
    std::uint8_t field5 = 0;
    std::uint8_t field6 = 0;
    std::uint8_t field7 = 0;

    MESSAGE(9, 11, field1, field2, field3, field4, field5, field6, field7);
};

struct Protocol_9_12_recv {
    std::int32_t field1 = 0;

    MESSAGE(9, 12, field1);
};

}  // namespace Messages
