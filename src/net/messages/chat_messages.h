/*
 * Gives the layouts of chat packets in both directions as plain structs, whose MESSAGE list
 * supplies the ids, the reader and the writer at once. To send, fill a struct and pass it to
 * NetWorkUnit::Send. To receive, register a handler for the struct's type; the object it is handed
 * is overwritten by the next packet of that kind. The two directions number their messages
 * separately, so 9/4 out and 9/4 in have nothing in common but the ids.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/messages/message.h"
#include "net/messages/wire_structs.h"

// System 9: chat.

namespace Messages {

/// The sender block of public and private chat messages. The VIP flag comes before the VIP level.
struct ChatPlayerInfoStruct {
    std::int32_t ActorID = 0;
    std::int32_t ServerID = 0;
    std::string ActorName;
    std::uint16_t ActorLevel = 0;
    std::uint8_t Job = 0;
    std::uint8_t Icon = 0;
    std::int32_t GuidID = 0;
    std::uint8_t Social = 0;
    std::uint8_t VIPAct = 0;
    std::uint8_t VIPLevel = 0;

    // Apart from the name the block takes 19 bytes: 8 for the two ids and 11 from `ActorLevel` on.
    // The name's length varies, so what follows it has no fixed offset.
    WIRE_FIELDS(ActorID, ServerID, ActorName, ActorLevel, Job, Icon, GuidID, Social, VIPAct, VIPLevel);
};

// To the server.

struct PublicMsg {
    // Three neighbours of one byte: swapping two of them in the list still builds, but exchanges
    // their values on the wire.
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

// Has the ids of PrivateMsg but another layout, so the struct chosen decides what the server finds
// behind 9/3.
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

/// Dropped by players below `min_level`; a broadcast flag other than 0 passes the black list.
struct PublicChatMsg {
    std::uint16_t min_level = 0;
    std::uint8_t channel = 0;
    std::uint8_t broadcast = 0;
    ChatPlayerInfoStruct sender;
    std::string text;

    MESSAGE(9, 1, min_level, channel, broadcast, sender, text);
};

struct PrivateChatMsg {
    ChatPlayerInfoStruct sender;
    std::string text;

    MESSAGE(9, 3, sender, text);
};

/// From the customer service.
struct ServiceChatMsg {
    // Holds the place of a byte on the wire; without it the text would be read one byte early.
    std::uint8_t unused = 0;
    std::string text;

    MESSAGE(9, 5, unused, text);
};

/// Whether the last private message reached its partner: a result of 1 or more.
struct PrivateSendResult {
    std::uint8_t unused = 0;
    // Signed, so 0 and negative values alike mean that the message did not arrive.
    std::int32_t result = 0;

    MESSAGE(9, 7, unused, result);
};

struct SystemMsg {
    std::uint8_t level = 0;
    std::uint8_t type = 0;
    std::string text;

    MESSAGE(9, 2, level, type, text);
};

struct Protocol_9_4_recv {
    std::uint64_t field1 = 0;
    std::string field2;

    MESSAGE(9, 4, field1, field2);
};

struct Protocol_9_6_recv {
    std::uint64_t field1 = 0;
    std::uint8_t field2 = 0;

    MESSAGE(9, 6, field1, field2);
};

struct Protocol_9_8_recv {
    std::uint64_t field1 = 0;
    std::string field2;

    MESSAGE(9, 8, field1, field2);
};

// The first twelve fields take 27 bytes: three integers (12), seven single bytes (7) and two
// integers (8). The two strings follow.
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

// `field3` varies in length, so the four bytes behind it can only be reached by reading in order.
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
