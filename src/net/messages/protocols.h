/*
 * Gives each message a plain static function: a send function takes the field values, and a
 * receive function takes the packet and hands the fields back through references. The functions
 * share no object; what ties the fields of one message together is the read position of its
 * packet, so their order is the format. The same number in both directions can mean two different
 * layouts. A signature does not show how wide a list's count is: wire_io.h gives a plain vector
 * one byte, while the targets of skill results 8 and 9 are declared with a 32-bit count in
 * skill_messages.h.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/messages/wire_structs.h"

// The messages that native code sends or reads itself, by system and message id. Parameters stand in wire
// order, and their types are the wire's. Positions are centimetres; `fieldN` is one whose meaning is the
// caller's business. A list is sent with at most 255 items. Reading a packet that is cut short raises.

namespace Protocols {

using NetWorkUnit::NetPacket;

/// Entities and the session.
struct Protocol_0 {
    // Shares only its number with Protocol_6_recv: 8 + 1 + 4 = 13 bytes of fields go out, while a
    // handle and a list come in.
    static void Protocol_6_send(std::uint64_t field1, std::uint8_t field2, std::int32_t field3);
    /// Asks for the latency.
    static void Protocol_7_send(std::uint32_t unix_time);
    /// Asks for the transfer to another server.
    static void Protocol_14_send();
    // The id is the whole request, with no position. Protocol_27_recv has the same number but a
    // layout of its own, which does carry a point.
    static void Protocol_27_send(std::int32_t teleport_id);
    /// Places the main player.
    static void Protocol_1_recv(NetPacket& np, std::int32_t& field1, std::int32_t& x, std::int32_t& z,
                                std::int32_t& field4);
    /// Removes an entity.
    static void Protocol_5_recv(NetPacket& np, std::int64_t& handle);
    // The same list as in Protocol_7_recv, with a handle in front to say whose attributes change;
    // the main player's version needs none.
    static void Protocol_6_recv(NetPacket& np, std::int64_t& handle,
                                std::vector<NetWorkUnit::attributeStruct>& changes);
    /// Of the main player.
    static void Protocol_7_recv(NetPacket& np, std::vector<NetWorkUnit::attributeStruct>& changes);
    /// An entity stops.
    static void Protocol_8_recv(NetPacket& np, std::int64_t& handle, std::int32_t& x, std::int32_t& z);
    /// An entity moves.
    static void Protocol_9_recv(NetPacket& np, std::int64_t& handle, std::int32_t& source_x,
                                std::int32_t& source_z, std::int32_t& target_x, std::int32_t& target_z);
    static void Protocol_15_recv(NetPacket& np, std::int64_t& handle, std::int32_t& bz_value);
    /// An entity turns.
    static void Protocol_25_recv(NetPacket& np, std::int64_t& handle, std::uint16_t& direction);
    /// An entity teleports.
    static void Protocol_27_recv(NetPacket& np, std::int64_t& handle, std::uint16_t& field2, std::int32_t& x,
                                 std::int32_t& z, std::uint16_t& field5, std::uint8_t& field6);
    /// An entity dies.
    static void Protocol_35_recv(NetPacket& np, std::int64_t& handle, std::int64_t& field2,
                                 std::int32_t& field3);
    // The name brings its own 16-bit length, so even an empty one leaves a message of 8 + 2 = 10
    // bytes.
    static void Protocol_40_recv(NetPacket& np, std::int64_t& handle, std::string& name);
    /// The echo of a latency request.
    static void Protocol_49_recv(NetPacket& np, std::uint32_t& unix_time);
};

/// Movement.
struct Protocol_1 {
    /// Moves the main player.
    static void Protocol_1_send(std::int32_t source_x, std::int32_t source_z, std::int32_t source_extra,
                                std::int32_t target_x, std::int32_t target_z, std::int32_t target_extra);
    static void Protocol_2_send(std::int32_t field1, std::int32_t field2);
    // The direction is unsigned, so a negative angle must be brought into range before the call:
    // -90 would arrive here as 65446.
    static void Protocol_3_send(std::uint16_t direction);
    // The layout of Protocol_1_send behind the pet's handle: 8 + 6 * 4 = 32 bytes. The six
    // coordinates have one type, so a source and target that are swapped still compile.
    static void Protocol_4_send(std::int64_t pet, std::int32_t source_x, std::int32_t source_z,
                                std::int32_t source_extra, std::int32_t target_x, std::int32_t target_z,
                                std::int32_t target_extra);
    // The count of the locations is one byte. WriteItems keeps the front of a longer list: of 300
    // locations the first 255 go out and the last 45 are dropped without an error.
    static void Protocol_5_send(std::uint8_t field1, std::uint16_t field2,
                                std::span<const NetWorkUnit::locationStruct> locations);
    // Unlike Protocol_1_send, which needs no handle, this says who moves, so the fields take 32
    // bytes rather than 24.
    static void Protocol_1_recv(NetPacket& np, std::int64_t& handle, std::int32_t& source_x,
                                std::int32_t& source_z, std::int32_t& source_extra, std::int32_t& target_x,
                                std::int32_t& target_z, std::int32_t& target_extra);
};

/// Buffs.
struct Protocol_4 {
    /// Adds a buff.
    static void Protocol_1_recv(NetPacket& np, std::int64_t& handle,
                                engine::Shared<NetWorkUnit::otherPlayerbufferStruct>& buff);
    /// Removes a buff.
    static void Protocol_2_recv(NetPacket& np, std::int64_t& handle, std::int64_t& buff_handle);
    /// Removes the buffs of a type.
    static void Protocol_3_recv(NetPacket& np, std::int64_t& handle, std::uint8_t& buff_type);
    /// The main player's first buffs.
    static void Protocol_4_recv(NetPacket& np,
                                std::vector<engine::Shared<NetWorkUnit::otherPlayerbufferStruct>>& buffs);
};

/// Skills.
struct Protocol_5 {
    // The names of the points mislead: by UseSkill, which has this layout, the first is the
    // skill's target point and the second is where the player moves to, 0 for none. The fields
    // before the list take 29 bytes; with two targets the message has 29 + 1 + 2 * 8 = 46.
    static void Protocol_2_send(std::uint16_t skill_id, std::int64_t target, std::int32_t source_x,
                                std::int32_t source_z, std::int32_t target_x, std::int32_t target_z,
                                std::uint16_t direction, std::uint8_t move_type,
                                std::span<const std::int64_t> targets);
    static void Protocol_4_send(std::uint16_t field1);
    static void Protocol_7_send(std::int64_t field1, std::int64_t field2);
    /// The results 0 and 12 accept the skill.
    static void Protocol_2_recv(NetPacket& np, std::uint16_t& skill_id, std::uint16_t& result);
    // Longer than the message sent under this number: the 16-bit value is followed by a signed
    // 32-bit one, 6 bytes against 2.
    static void Protocol_4_recv(NetPacket& np, std::uint16_t& field1, std::int32_t& field2);
    /// A combat text.
    static void Protocol_6_recv(NetPacket& np, std::int64_t& handle, std::uint8_t& text_type);
    // Starts with two 64-bit values, as Protocol_7_send does, then adds the damage and a byte: 21
    // bytes against 16.
    static void Protocol_7_recv(NetPacket& np, std::int64_t& field1, std::int64_t& field2,
                                std::int32_t& damage, std::uint8_t& field4);
    /// The result of the main player's skill.
    static void Protocol_8_recv(NetPacket& np, std::int32_t& field1, std::int32_t& field2,
                                std::int32_t& field3, std::int32_t& field4,
                                std::vector<std::int64_t>& targets);
    /// The result of an entity's action.
    static void Protocol_9_recv(NetPacket& np, std::int32_t& skill_id, std::int32_t& field2,
                                std::int64_t& source, std::uint16_t& direction, std::int32_t& x,
                                std::int32_t& z, std::vector<std::int64_t>& targets);
    /// An entity starts to chant.
    static void Protocol_11_recv(NetPacket& np, std::int64_t& handle, std::uint16_t& skill_id,
                                 std::uint8_t& field3, std::int32_t& field4);
    /// An entity stops chanting.
    static void Protocol_12_recv(NetPacket& np, std::int64_t& handle, std::uint16_t& skill_id,
                                 std::uint8_t& field3);
    /// An entity casts a skill.
    static void Protocol_13_recv(NetPacket& np, std::int64_t& handle, std::uint16_t& skill_id,
                                 std::uint8_t& field3, std::uint16_t& field4, std::uint8_t& field5,
                                 std::int32_t& field6, std::int32_t& field7);
    /// An entity's action starts.
    static void Protocol_14_recv(NetPacket& np, std::int64_t& handle, std::int32_t& skill_id,
                                 std::int32_t& action_id, std::int32_t& x, std::int32_t& z,
                                 std::uint16_t& direction);
};

/// Chat.
struct Protocol_9 {
    // Three single bytes in a row convert into each other silently, so their order at the call
    // matters. The text follows with its own length.
    static void Protocol_1_send(std::uint8_t channel, std::uint8_t need_money, std::uint8_t message_type,
                                std::string_view text);
    /// A private message, which goes out as message 3.
    static void Protocol_2_send(std::uint32_t actor_id, std::string_view name, std::uint8_t message_type,
                                std::string_view text);
    // The number stands behind the string, so its place depends on the text: after one of 4 bytes
    // it starts at byte 2 + 4 = 6.
    static void Protocol_3_send(std::string_view field1, std::int32_t field2);
    static void Protocol_4_send(std::uint8_t field1);
    static void Protocol_5_send(std::string_view field1);
    static void Protocol_6_send(std::int32_t field1);
    // Ten bytes of fixed fields precede the badges; everything behind that list moves with its
    // length, so the badges must be read even by a caller that ignores them.
    static void Protocol_1_recv(NetPacket& np, std::uint16_t& field1, std::int32_t& field2,
                                std::uint8_t& field3, std::uint16_t& field4, std::uint8_t& field5,
                                std::vector<NetWorkUnit::chatvipinfo>& badges, std::string& field7,
                                std::string& field8, std::int32_t& field9);
    /// A system message.
    static void Protocol_2_recv(NetPacket& np, std::uint8_t& level, std::uint8_t& type, std::string& text);
    // The badges close this message, whereas in Protocol_1_recv they stand before the strings, so
    // one reader cannot serve both.
    static void Protocol_3_recv(NetPacket& np, std::int32_t& field1, std::uint16_t& field2,
                                std::uint8_t& field3, std::string& field4, std::string& field5,
                                std::int32_t& field6, std::vector<NetWorkUnit::chatvipinfo>& badges);
    static void Protocol_4_recv(NetPacket& np, std::uint64_t& field1, std::string& field2);
    static void Protocol_5_recv(NetPacket& np, std::string& field1, std::int32_t& field2);
    static void Protocol_6_recv(NetPacket& np, std::uint64_t& field1, std::uint8_t& field2);
    static void Protocol_7_recv(NetPacket& np, std::string& field1);
    // The layout is that of Protocol_4_recv, so only the message id tells the two apart.
    static void Protocol_8_recv(NetPacket& np, std::uint64_t& field1, std::string& field2);
    // Seven single bytes, field4 to field10, sit between the integers. The fixed fields take 12 +
    // 7 + 8 = 27 bytes, and two empty strings bring the least message to 31.
    static void Protocol_9_recv(NetPacket& np, std::int32_t& field1, std::int32_t& field2,
                                std::int32_t& field3, std::uint8_t& field4, std::uint8_t& field5,
                                std::uint8_t& field6, std::uint8_t& field7, std::uint8_t& field8,
                                std::uint8_t& field9, std::uint8_t& field10, std::int32_t& field11,
                                std::int32_t& field12, std::string& field13, std::string& field14);
    static void Protocol_10_recv(NetPacket& np, std::int32_t& field1);
    // Four bytes follow the string, so the least message has 4 + 1 + 2 + 4 = 11 bytes.
    static void Protocol_11_recv(NetPacket& np, std::int32_t& field1, std::uint8_t& field2,
                                 std::string& field3, std::uint8_t& field4, std::uint8_t& field5,
                                 std::uint8_t& field6, std::uint8_t& field7);
    static void Protocol_12_recv(NetPacket& np, std::int32_t& field1);
};

/// Drops.
struct Protocol_15 {
    /// Picks a drop up.
    static void Protocol_1_send(std::int64_t drop);
    /// The result 0 means picked up.
    static void Protocol_1_recv(NetPacket& np, std::uint8_t& result, std::int64_t& drop);
    /// Removes a drop.
    static void Protocol_3_recv(NetPacket& np, std::int64_t& drop);
    static void Protocol_4_recv(NetPacket& np, std::int64_t& drop, std::int32_t& timeout);
};

/// The scene.
struct Protocol_20 {
    /// Asks for the obstacles.
    static void Protocol_10_send();
    // A full state, not a change: an obstacle missing from the list is down, so an empty list
    // means that none stands. Three ids take 1 + 3 * 4 = 13 bytes.
    static void Protocol_10_recv(NetPacket& np, std::vector<std::int32_t>& obstacle_ids);
    // Changes one obstacle and leaves the others as they were, unlike Protocol_10_recv. An
    // `active` of 0 takes it down.
    static void Protocol_11_recv(NetPacket& np, std::int32_t& obstacle_id, std::int8_t& active);
    static void Protocol_15_recv(NetPacket& np, std::int64_t& field1,
                                 std::vector<NetWorkUnit::awardStruct>& awards);
};

/// The game's state.
struct Protocol_26 {
    /// Enters the game.
    static void Protocol_5_send();
    // Both values are unsigned; held in a signed 32-bit integer, 3000000000 would turn into
    // -1294967296.
    static void Protocol_8_recv(NetPacket& np, std::uint32_t& server_time, std::uint32_t& field2);
    /// Enters an AI state.
    static void Protocol_92_recv(NetPacket& np, std::int64_t& handle, std::uint8_t& ai_state,
                                 std::int64_t& field3, std::int32_t& field4);
    /// Leaves it.
    static void Protocol_93_recv(NetPacket& np, std::int64_t& handle, std::uint8_t& ai_state);
};

/// Pets.
struct Protocol_34 {
    // Protocol_5::Protocol_2_send without the move type. It names no pet; one target makes 28 + 1
    // + 8 = 37 bytes.
    static void Protocol_15_send(std::uint16_t skill_id, std::int64_t target, std::int32_t source_x,
                                 std::int32_t source_z, std::int32_t target_x, std::int32_t target_z,
                                 std::uint16_t direction, std::span<const std::int64_t> targets);
    // The layout of Protocol_15_send with the pet's handle in front, so one target makes 45 bytes.
    static void Protocol_25_send(std::int64_t pet, std::uint16_t skill_id, std::int64_t target,
                                 std::int32_t source_x, std::int32_t source_z, std::int32_t target_x,
                                 std::int32_t target_z, std::uint16_t direction,
                                 std::span<const std::int64_t> targets);
    /// The result 1 ends the pet's skill.
    static void Protocol_15_recv(NetPacket& np, std::uint8_t& result, std::uint16_t& skill_id,
                                 std::int32_t& field3, std::int64_t& pet);
    // Laid out as Protocol_15_recv: 1 + 2 + 4 + 8 = 15 bytes, without the padding that a C++
    // struct of these types usually has. The fields must therefore be read one by one, not laid
    // over the buffer.
    static void Protocol_25_recv(NetPacket& np, std::uint8_t& field1, std::uint16_t& field2,
                                 std::int32_t& field3, std::int64_t& field4);
};

// Messages without fields: the system and message id say everything, and there is nothing to
// receive here.
struct Protocol_72 {
    static void Protocol_3_send();
    static void Protocol_9_send();
};

// Sends one message without fields, as Protocol_72 does.
struct Protocol_139 {
    static void Protocol_2_send();
};

}  // namespace Protocols
