/*
 * Turns plain arguments into outgoing packets, and incoming packets into output arguments. The
 * sending functions all go through the Send template, which makes the packet, writes the fields
 * and gives it to the network manager; the receiving ones read from a cursor that must already
 * stand behind the two ids. The parameter types set the widths on the wire and the argument order
 * sets the field order, so a signature here is part of the protocol. Nothing is kept between
 * calls, and what to do with the values read is left to the caller.
 */
#include "net/messages/protocols.h"

#include "engine/base/log.h"
#include "net/messages/wire_io.h"
#include "net/network_manager.h"

namespace Protocols {
namespace {

// The wire width of a field is that of its deduced type, so pass typed parameters on and not bare
// literals: a literal 1 would go out as an int where the message may want one byte. With no fields
// the packet carries its ids alone.
template <class... Fields>
void Send(std::uint8_t sys_id, std::uint8_t msg_id, const Fields&... fields) {
    auto& network = NetWorkUnit::NetworkManager::Instance();
    // The packet comes with both ids already in it, so the fields are written straight behind
    // them.
    NetWorkUnit::PacketPtr packet = network.CreatePacket(sys_id, msg_id);
    WriteFields(*packet, fields...);
    // Gives up the packet, so every field must be written before this. No result comes back: a
    // caller cannot tell from here whether the packet went out or was dropped for want of a
    // connection.
    network.SendPacket(std::move(packet));
}

}  // namespace

// The body is 13 bytes: 8, 1 and 4.
void Protocol_0::Protocol_6_send(std::uint64_t field1, std::uint8_t field2, std::int32_t field3) {
    Send(0, 6, field1, field2, field3);
}

// Takes seconds since 1970. The server echoes the value in 0/49, not in 0/7, which carries
// attribute changes in that direction; comparing the echo with the clock then gives the latency.
void Protocol_0::Protocol_7_send(std::uint32_t unix_time) {
    Send(0, 7, unix_time);
}

void Protocol_0::Protocol_14_send() {
    Send(0, 14);
}

// The teleport id takes four bytes here, while the 0/27 that comes from the server has only two
// bytes in `field2`. The two layouts are not interchangeable.
void Protocol_0::Protocol_27_send(std::int32_t teleport_id) {
    Send(0, 27, teleport_id);
}

// Four integers of four bytes each, so `x` starts 4 bytes into the body and `z` 8 bytes.
void Protocol_0::Protocol_1_recv(NetPacket& np, std::int32_t& field1, std::int32_t& x, std::int32_t& z,
                                 std::int32_t& field4) {
    ReadFields(np, field1, x, z, field4);
}

void Protocol_0::Protocol_5_recv(NetPacket& np, std::int64_t& handle) {
    ReadFields(np, handle);
}

// The list stands behind a count of one byte, so a packet brings at most 255 changes for the
// entity.
void Protocol_0::Protocol_6_recv(NetPacket& np, std::int64_t& handle,
                                 std::vector<NetWorkUnit::attributeStruct>& changes) {
    ReadFields(np, handle, changes);
}

// No handle comes first, unlike in 0/6, because these changes are the main player's. Reading one
// message with the other's function would take list data for a handle.
void Protocol_0::Protocol_7_recv(NetPacket& np, std::vector<NetWorkUnit::attributeStruct>& changes) {
    ReadFields(np, changes);
}

void Protocol_0::Protocol_8_recv(NetPacket& np, std::int64_t& handle, std::int32_t& x, std::int32_t& z) {
    ReadFields(np, handle, x, z);
}

void Protocol_0::Protocol_9_recv(NetPacket& np, std::int64_t& handle, std::int32_t& source_x,
                                 std::int32_t& source_z, std::int32_t& target_x, std::int32_t& target_z) {
    ReadFields(np, handle, source_x, source_z, target_x, target_z);
}

void Protocol_0::Protocol_15_recv(NetPacket& np, std::int64_t& handle, std::int32_t& bz_value) {
    ReadFields(np, handle, bz_value);
}

void Protocol_0::Protocol_25_recv(NetPacket& np, std::int64_t& handle, std::uint16_t& direction) {
    ReadFields(np, handle, direction);
}

// The body is 21 bytes: 8 for the handle, 2, two coordinates of 4, 2 and 1.
void Protocol_0::Protocol_27_recv(NetPacket& np, std::int64_t& handle, std::uint16_t& field2, std::int32_t& x,
                                  std::int32_t& z, std::uint16_t& field5, std::uint8_t& field6) {
    ReadFields(np, handle, field2, x, z, field5, field6);
}

void Protocol_0::Protocol_35_recv(NetPacket& np, std::int64_t& handle, std::int64_t& field2,
                                  std::int32_t& field3) {
    ReadFields(np, handle, field2, field3);
}

void Protocol_0::Protocol_40_recv(NetPacket& np, std::int64_t& handle, std::string& name) {
    ReadFields(np, handle, name);
}

void Protocol_0::Protocol_49_recv(NetPacket& np, std::uint32_t& unix_time) {
    ReadFields(np, unix_time);
}

void Protocol_1::Protocol_1_send(std::int32_t source_x, std::int32_t source_z, std::int32_t source_extra,
                                 std::int32_t target_x, std::int32_t target_z, std::int32_t target_extra) {
    Send(1, 1, source_x, source_z, source_extra, target_x, target_z, target_extra);
}

void Protocol_1::Protocol_2_send(std::int32_t field1, std::int32_t field2) {
    Send(1, 2, field1, field2);
}

void Protocol_1::Protocol_3_send(std::uint16_t direction) {
    Send(1, 3, direction);
}

void Protocol_1::Protocol_4_send(std::int64_t pet, std::int32_t source_x, std::int32_t source_z,
                                 std::int32_t source_extra, std::int32_t target_x, std::int32_t target_z,
                                 std::int32_t target_extra) {
    Send(1, 4, pet, source_x, source_z, source_extra, target_x, target_z, target_extra);
}

// The places travel behind a count of one byte, which leaves room for 255 in one message. A longer
// walk has to be split by the caller.
void Protocol_1::Protocol_5_send(std::uint8_t field1, std::uint16_t field2,
                                 std::span<const NetWorkUnit::locationStruct> locations) {
    Send(1, 5, field1, field2, locations);
}

// Messages::ObjMove takes the same 32 bytes as a scene trap's present place, its starting place,
// its path id and the distance it has moved, in that order after the handle.
void Protocol_1::Protocol_1_recv(NetPacket& np, std::int64_t& handle, std::int32_t& source_x,
                                 std::int32_t& source_z, std::int32_t& source_extra, std::int32_t& target_x,
                                 std::int32_t& target_z, std::int32_t& target_extra) {
    ReadFields(np, handle, source_x, source_z, source_extra, target_x, target_z, target_extra);
}

void Protocol_4::Protocol_1_recv(NetPacket& np, std::int64_t& handle,
                                 engine::Shared<NetWorkUnit::otherPlayerbufferStruct>& buff) {
    ReadFields(np, handle, buff);
}

void Protocol_4::Protocol_2_recv(NetPacket& np, std::int64_t& handle, std::int64_t& buff_handle) {
    ReadFields(np, handle, buff_handle);
}

void Protocol_4::Protocol_3_recv(NetPacket& np, std::int64_t& handle, std::uint8_t& buff_type) {
    ReadFields(np, handle, buff_type);
}

// These buffs are the main player's, so no handle precedes the list, whereas 4/1 names the entity
// that its single buff belongs to.
void Protocol_4::Protocol_4_recv(NetPacket& np,
                                 std::vector<engine::Shared<NetWorkUnit::otherPlayerbufferStruct>>& buffs) {
    ReadFields(np, buffs);
}

// The fixed part is 29 bytes: 2 for the skill, 8 for the target, 16 for the coordinates, 2 for the
// direction and 1 for `move_type`. The list of targets must stay last. The pet's request 34/15 is
// alike but has no `move_type`.
void Protocol_5::Protocol_2_send(std::uint16_t skill_id, std::int64_t target, std::int32_t source_x,
                                 std::int32_t source_z, std::int32_t target_x, std::int32_t target_z,
                                 std::uint16_t direction, std::uint8_t move_type,
                                 std::span<const std::int64_t> targets) {
    Send(5, 2, skill_id, target, source_x, source_z, target_x, target_z, direction, move_type, targets);
}

void Protocol_5::Protocol_4_send(std::uint16_t field1) {
    Send(5, 4, field1);
}

void Protocol_5::Protocol_7_send(std::int64_t field1, std::int64_t field2) {
    Send(5, 7, field1, field2);
}

// Both values are two bytes wide, so exchanging them would build and read without complaint, yet
// give the result as a skill id.
void Protocol_5::Protocol_2_recv(NetPacket& np, std::uint16_t& skill_id, std::uint16_t& result) {
    ReadFields(np, skill_id, result);
}

void Protocol_5::Protocol_4_recv(NetPacket& np, std::uint16_t& field1, std::int32_t& field2) {
    ReadFields(np, field1, field2);
}

void Protocol_5::Protocol_6_recv(NetPacket& np, std::int64_t& handle, std::uint8_t& text_type) {
    ReadFields(np, handle, text_type);
}

void Protocol_5::Protocol_7_recv(NetPacket& np, std::int64_t& field1, std::int64_t& field2,
                                 std::int32_t& damage, std::uint8_t& field4) {
    ReadFields(np, field1, field2, damage, field4);
}

void Protocol_5::Protocol_8_recv(NetPacket& np, std::int32_t& field1, std::int32_t& field2,
                                 std::int32_t& field3, std::int32_t& field4,
                                 std::vector<std::int64_t>& targets) {
    ReadFields(np, field1, field2, field3, field4);
    // This count is read with ReadInt instead of as the single byte that ReadFields expects before
    // a vector. Moving `targets` into the call above would therefore misread the count and every
    // handle after it. The count follows the four fields, so it may only be read once they are.
    ReadItems(np, np.ReadInt(), targets);
}

void Protocol_5::Protocol_9_recv(NetPacket& np, std::int32_t& skill_id, std::int32_t& field2,
                                 std::int64_t& source, std::uint16_t& direction, std::int32_t& x,
                                 std::int32_t& z, std::vector<std::int64_t>& targets) {
    ReadFields(np, skill_id, field2, source, direction, x, z);
    // The count is again an int of its own, standing behind 26 bytes of fixed fields: 4, 4, 8, 2,
    // 4 and 4. A count of 2 is followed by two handles of 8 bytes.
    ReadItems(np, np.ReadInt(), targets);
}

void Protocol_5::Protocol_11_recv(NetPacket& np, std::int64_t& handle, std::uint16_t& skill_id,
                                  std::uint8_t& field3, std::int32_t& field4) {
    ReadFields(np, handle, skill_id, field3, field4);
}

// The same start as 5/11, but without the closing integer: 11 bytes here against 15 there.
void Protocol_5::Protocol_12_recv(NetPacket& np, std::int64_t& handle, std::uint16_t& skill_id,
                                  std::uint8_t& field3) {
    ReadFields(np, handle, skill_id, field3);
}

void Protocol_5::Protocol_13_recv(NetPacket& np, std::int64_t& handle, std::uint16_t& skill_id,
                                  std::uint8_t& field3, std::uint16_t& field4, std::uint8_t& field5,
                                  std::int32_t& field6, std::int32_t& field7) {
    ReadFields(np, handle, skill_id, field3, field4, field5, field6, field7);
}

// The skill id is four bytes wide here, but two in 5/2, 5/11, 5/12 and 5/13. Narrowing it to match
// them would shift the action, the place and the direction.
void Protocol_5::Protocol_14_recv(NetPacket& np, std::int64_t& handle, std::int32_t& skill_id,
                                  std::int32_t& action_id, std::int32_t& x, std::int32_t& z,
                                  std::uint16_t& direction) {
    ReadFields(np, handle, skill_id, action_id, x, z, direction);
}

void Protocol_9::Protocol_1_send(std::uint8_t channel, std::uint8_t need_money, std::uint8_t message_type,
                                 std::string_view text) {
    Send(9, 1, channel, need_money, message_type, text);
}

// Goes out under message id 3, which Protocol_3_send uses as well with a different layout. The ids
// alone do not tell the two apart, so the caller has to pick the right function.
void Protocol_9::Protocol_2_send(std::uint32_t actor_id, std::string_view name, std::uint8_t message_type,
                                 std::string_view text) {
    Send(9, 3, actor_id, name, message_type, text);
}

void Protocol_9::Protocol_3_send(std::string_view field1, std::int32_t field2) {
    Send(9, 3, field1, field2);
}

void Protocol_9::Protocol_4_send(std::uint8_t field1) {
    Send(9, 4, field1);
}

void Protocol_9::Protocol_5_send(std::string_view field1) {
    Send(9, 5, field1);
}

void Protocol_9::Protocol_6_send(std::int32_t field1) {
    Send(9, 6, field1);
}

// Ten bytes of fixed fields precede the badges. The badges and the two strings vary in length, so
// `field9` can be reached only by reading all of them first.
void Protocol_9::Protocol_1_recv(NetPacket& np, std::uint16_t& field1, std::int32_t& field2,
                                 std::uint8_t& field3, std::uint16_t& field4, std::uint8_t& field5,
                                 std::vector<NetWorkUnit::chatvipinfo>& badges, std::string& field7,
                                 std::string& field8, std::int32_t& field9) {
    ReadFields(np, field1, field2, field3, field4, field5, badges, field7, field8, field9);
}

void Protocol_9::Protocol_2_recv(NetPacket& np, std::uint8_t& level, std::uint8_t& type, std::string& text) {
    ReadFields(np, level, type, text);
}

// Here the badges come last, behind both strings, and not in the middle as in 9/1.
void Protocol_9::Protocol_3_recv(NetPacket& np, std::int32_t& field1, std::uint16_t& field2,
                                 std::uint8_t& field3, std::string& field4, std::string& field5,
                                 std::int32_t& field6, std::vector<NetWorkUnit::chatvipinfo>& badges) {
    ReadFields(np, field1, field2, field3, field4, field5, field6, badges);
}

void Protocol_9::Protocol_4_recv(NetPacket& np, std::uint64_t& field1, std::string& field2) {
    ReadFields(np, field1, field2);
}

void Protocol_9::Protocol_5_recv(NetPacket& np, std::string& field1, std::int32_t& field2) {
    ReadFields(np, field1, field2);
}

void Protocol_9::Protocol_6_recv(NetPacket& np, std::uint64_t& field1, std::uint8_t& field2) {
    ReadFields(np, field1, field2);
}

void Protocol_9::Protocol_7_recv(NetPacket& np, std::string& field1) {
    ReadFields(np, field1);
}

void Protocol_9::Protocol_8_recv(NetPacket& np, std::uint64_t& field1, std::string& field2) {
    ReadFields(np, field1, field2);
}

// From `field4` to `field10` seven arguments share one type, so the compiler does not notice a
// mix-up at the call. Together with the integers around them they make 27 bytes before the first
// string.
void Protocol_9::Protocol_9_recv(NetPacket& np, std::int32_t& field1, std::int32_t& field2,
                                 std::int32_t& field3, std::uint8_t& field4, std::uint8_t& field5,
                                 std::uint8_t& field6, std::uint8_t& field7, std::uint8_t& field8,
                                 std::uint8_t& field9, std::uint8_t& field10, std::int32_t& field11,
                                 std::int32_t& field12, std::string& field13, std::string& field14) {
    ReadFields(np, field1, field2, field3, field4, field5, field6, field7, field8, field9, field10, field11,
               field12, field13, field14);
}

void Protocol_9::Protocol_10_recv(NetPacket& np, std::int32_t& field1) {
    ReadFields(np, field1);
}

void Protocol_9::Protocol_11_recv(NetPacket& np, std::int32_t& field1, std::uint8_t& field2,
                                  std::string& field3, std::uint8_t& field4, std::uint8_t& field5,
                                  std::uint8_t& field6, std::uint8_t& field7) {
    ReadFields(np, field1, field2, field3, field4, field5, field6, field7);
}

void Protocol_9::Protocol_12_recv(NetPacket& np, std::int32_t& field1) {
    ReadFields(np, field1);
}

void Protocol_15::Protocol_1_send(std::int64_t drop) {
    Send(15, 1, drop);
}

// The result precedes the drop's handle, so the handle starts at the second byte; in 15/3 and 15/4
// it comes first.
void Protocol_15::Protocol_1_recv(NetPacket& np, std::uint8_t& result, std::int64_t& drop) {
    ReadFields(np, result, drop);
}

void Protocol_15::Protocol_3_recv(NetPacket& np, std::int64_t& drop) {
    ReadFields(np, drop);
}

void Protocol_15::Protocol_4_recv(NetPacket& np, std::int64_t& drop, std::int32_t& timeout) {
    ReadFields(np, drop, timeout);
}

void Protocol_20::Protocol_10_send() {
    Send(20, 10);
}

// Only the ids are listed, behind a count of one byte, so at most 255 obstacles fit. Their state
// is not part of this message, while 20/11 carries one obstacle together with its `active` value.
void Protocol_20::Protocol_10_recv(NetPacket& np, std::vector<std::int32_t>& obstacle_ids) {
    ReadFields(np, obstacle_ids);
}

void Protocol_20::Protocol_11_recv(NetPacket& np, std::int32_t& obstacle_id, std::int8_t& active) {
    ReadFields(np, obstacle_id, active);
}

void Protocol_20::Protocol_15_recv(NetPacket& np, std::int64_t& field1,
                                   std::vector<NetWorkUnit::awardStruct>& awards) {
    ReadFields(np, field1, awards);
    engine::LogError(" Protocol_15_recv数量======{0}", awards.size());
}

void Protocol_26::Protocol_5_send() {
    Send(26, 5);
}

// `server_time` counts seconds from 2010-01-01 00:00 at UTC+8, not from 1970 as the latency
// messages do. Adding 1262275200 gives Unix time: a value of 86400 is midnight at the start of 2
// January 2010 at UTC+8, or 1262361600.
void Protocol_26::Protocol_8_recv(NetPacket& np, std::uint32_t& server_time, std::uint32_t& field2) {
    ReadFields(np, server_time, field2);
}

// Messages::EnterAIState reads `field3` as the creature being chased and `field4` as the yaw of a
// turn in degrees. The body is 21 bytes whatever the state, so both are on the wire even when the
// state needs neither.
void Protocol_26::Protocol_92_recv(NetPacket& np, std::int64_t& handle, std::uint8_t& ai_state,
                                   std::int64_t& field3, std::int32_t& field4) {
    ReadFields(np, handle, ai_state, field3, field4);
}

void Protocol_26::Protocol_93_recv(NetPacket& np, std::int64_t& handle, std::uint8_t& ai_state) {
    ReadFields(np, handle, ai_state);
}

// The pet is not named in this request; 34/25 is the one that carries its handle. With two targets
// the body is 45 bytes: 28 fixed, 1 for the count and 16 for the handles.
void Protocol_34::Protocol_15_send(std::uint16_t skill_id, std::int64_t target, std::int32_t source_x,
                                   std::int32_t source_z, std::int32_t target_x, std::int32_t target_z,
                                   std::uint16_t direction, std::span<const std::int64_t> targets) {
    Send(34, 15, skill_id, target, source_x, source_z, target_x, target_z, direction, targets);
}

// The pet's handle stands in front of the fields of 34/15 and makes the fixed part 36 bytes.
void Protocol_34::Protocol_25_send(std::int64_t pet, std::uint16_t skill_id, std::int64_t target,
                                   std::int32_t source_x, std::int32_t source_z, std::int32_t target_x,
                                   std::int32_t target_z, std::uint16_t direction,
                                   std::span<const std::int64_t> targets) {
    Send(34, 25, pet, skill_id, target, source_x, source_z, target_x, target_z, direction, targets);
}

// The pet's handle comes last, behind 7 bytes of other fields, though 34/25 to the server starts
// with it.
void Protocol_34::Protocol_15_recv(NetPacket& np, std::uint8_t& result, std::uint16_t& skill_id,
                                   std::int32_t& field3, std::int64_t& pet) {
    ReadFields(np, result, skill_id, field3, pet);
}

void Protocol_34::Protocol_25_recv(NetPacket& np, std::uint8_t& field1, std::uint16_t& field2,
                                   std::int32_t& field3, std::int64_t& field4) {
    ReadFields(np, field1, field2, field3, field4);
}

// Like the two functions below, this sends the ids with an empty body.
void Protocol_72::Protocol_3_send() {
    Send(72, 3);
}

void Protocol_72::Protocol_9_send() {
    Send(72, 9);
}

void Protocol_139::Protocol_2_send() {
    Send(139, 2);
}

}  // namespace Protocols
