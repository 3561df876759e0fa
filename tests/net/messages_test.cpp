/*
 * Checks the encoding of network messages from both ends: WriteMessage and ReadMessage over a
 * NetPacket for the client, Body and BodyReader for the server. Filler makes up a message, Written
 * and Received carry it across, and ExpectRoundTrips compares the bytes, so the tests by area only
 * hand it lists of types. Since two ends that agree could still share a mistake, other tests pin
 * bytes spelled out by hand. The rest read messages that are cut short, promise too many items or
 * go into a used object, and check the state this leaves.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "net/messages/buff_messages.h"
#include "net/messages/chat_messages.h"
#include "net/messages/drop_messages.h"
#include "net/messages/entity_messages.h"
#include "net/messages/game_state_messages.h"
#include "net/messages/message_io.h"
#include "net/messages/move_messages.h"
#include "net/messages/other_messages.h"
#include "net/messages/pet_messages.h"
#include "net/messages/scene_messages.h"
#include "net/messages/skill_messages.h"
#include "server/body.h"

namespace NetWorkUnit {
namespace {

using namespace Messages;
using server::Body;

/// Gives every field of a message a value of its own that fills all its bytes, and every list two items.
class Filler {
public:
    // Recurses over the shape of the type, and the order of the branches matters: a string has
    // resize too, so without its own branch it would become two filled characters. A type that
    // fits no branch, such as a double, fails to compile at resize and needs a case of its own.
    template <class T>
    void Fill(T& value) {
        if constexpr (std::is_integral_v<T>) {
            // The cast keeps the low bytes: the first value is 0x11 in one byte, 0x2211 in two and
            // 0x44332211 in four. A second one-byte field gets 0x12, so an end that swaps the two
            // is found out.
            value = static_cast<T>(0x8877665544332211ULL + m_next++);
        } else if constexpr (std::same_as<T, std::string>) {
            value = "text " + std::to_string(m_next++);
        } else if constexpr (WireRecord<T>) {
            // Fields() has to hand out references, since Fill writes through them into the record
            // itself.
            std::apply([&](auto&... field) { (Fill(field), ...); }, value.Fields());
        } else if constexpr (requires { typename T::element_type; }) {
            value = engine::MakeShared<typename T::element_type>();
            Fill(*value);
        } else {
            // Two items rather than one also test the step from one item to the next.
            value.resize(2);
            for (auto& item : value) {
                Fill(item);
            }
        }
    }

private:
    // Shared by the whole recursion, so the numbers run on through nested records and lists; a new
    // Filler starts again at 0.
    std::uint64_t m_next = 0;
};

/// The packet that the client writes for a message, as the server would read it.
template <class M>
std::string Written(const M& message) {
    NetPacket packet;
    packet.InitWrite(M::kSystem, M::kMessage, 1);
    WriteMessage(packet, message);
    // After the cut the text starts with the system and message bytes, just as Body's Bytes()
    // does, so the two compare directly. It is returned as a string of its own because the packet
    // ends with this function.
    const engine::ByteView bytes = packet.Package();
    // Behind the header and the sequence number.
    return std::string(engine::AsText(bytes).substr(NetPacket::HEADER_LENGTH + sizeof(std::int32_t)));
}

// Takes Frame() and not Bytes(), because UnPacket expects the message as it travels, while Bytes()
// starts at the system and message bytes.
PacketPtr Received(const Body& body) {
    auto packet = std::make_unique<NetPacket>();
    packet->UnPacket(engine::AsBytes(body.Frame()));
    return packet;
}

/// The client's writer and reader and the server's, which encodes each kind of field on its own, agree on
/// every byte of the message, and a reader takes exactly what a writer gave.
template <class... Ms>
void ExpectRoundTrips() {
    // The type_identity argument carries the type alone, so the fold below can call the lambda
    // once for each message type.
    const auto check = [&]<class M>(std::type_identity<M>) {
        SCOPED_TRACE(testing::Message() << int{M::kSystem} << "/" << int{M::kMessage});
        M message;
        Filler().Fill(message);
        const std::string bytes = Body(message).Bytes();
        EXPECT_EQ(Written(message), bytes);

        const PacketPtr packet = Received(Body(message));
        const M read = ReadMessage<M>(*packet);
        EXPECT_EQ(packet->BytesLeft(), 0);
        // What was read is encoded again and compared as bytes, so the message types need no
        // equality operator.
        EXPECT_EQ(Body(read).Bytes(), bytes);

        // BodyReader starts at the first field, so the two bytes for system and message are
        // dropped first.
        server::BodyReader server_side(bytes.substr(2));
        EXPECT_EQ(Body(server_side.Get<M>()).Bytes(), bytes);
        EXPECT_EQ(server_side.Rest(), "");
    };
    (check(std::type_identity<Ms>{}), ...);
}

TEST(Messages, OfEntitiesAndTheSessionRoundTrip) {
    // A message gets its round trip only by being named in one of these lists, so a new type has
    // to be added by hand.
    ExpectRoundTrips<Protocol_0_6_send, LatencyRequest, TransferToServer, JumpToServer, PlayerSetPosition,
                     RemoveEntity, NPCAttributeChanged, PlayerAttributeChanged, EntityStopMove, EntityMove,
                     EntityChangeBZ, EntityChangeDir, EntityTeleport, EntityDead, ChangeName,
                     LatencyAnswer>();
}

TEST(Messages, OfMovementRoundTrip) {
    ExpectRoundTrips<MovePlayer, Protocol_1_2_send, Turn, MovePet, EntityWalkQueued, ObjMove>();
}

TEST(Messages, OfBuffsRoundTrip) {
    ExpectRoundTrips<AddBuffer, DelOneBuffer, DelOneTypeBuffer, InitBuffers>();
}

TEST(Messages, OfSkillsRoundTrip) {
    ExpectRoundTrips<UseSkill, Protocol_5_4_send, Protocol_5_7_send, IsPlayerCastSkillOK, Protocol_5_4_recv,
                     SkillText, SkillDamage, PlayerCastSkillRet, EntityCastSkillActionResult, EntityStartSing,
                     EntityStopSing, EntityCastSkill, EntityCastSkillActionStart>();
}

TEST(Messages, OfChatRoundTrip) {
    ExpectRoundTrips<PublicMsg, PrivateMsg, Protocol_9_3_send, Protocol_9_4_send, Protocol_9_5_send,
                     Protocol_9_6_send, PublicChatMsg, SystemMsg, PrivateChatMsg, Protocol_9_4_recv,
                     ServiceChatMsg, Protocol_9_6_recv, PrivateSendResult, Protocol_9_8_recv,
                     Protocol_9_9_recv, Protocol_9_10_recv, Protocol_9_11_recv, Protocol_9_12_recv>();
}

TEST(Messages, OfDropsTheMapTheGameStatePetsAndTheRestRoundTrip) {
    ExpectRoundTrips<PickupDropObject, PickupDropObjectResult, RemoveDropObject, UpdateDropTimeOut,
                     ObstacleRequest, ObstacleList, ObstacleChange, Protocol_20_15_recv, EnterGame,
                     ServerTime, EnterFlowableState, EnterAIState, LeaveAIState, PetUseSkillRequest,
                     Protocol_34_25_send, PetUseSkill, Protocol_34_25_recv, Protocol_72_3_send,
                     Protocol_72_9_send, Protocol_139_2_send>();
}

// The wire of the messages with lists, texts and records, byte for byte.
TEST(Messages, KeepTheirWire) {
    // Put takes the width of a field from the type of its argument: a plain int fills four bytes,
    // so narrower fields need these casts and 64-bit ones a std::int64_t.
    const auto u8 = [](int value) { return static_cast<std::uint8_t>(value); };
    const auto u16 = [](int value) { return static_cast<std::uint16_t>(value); };
    // Each pair holds a declared message and its bytes put together by hand. The first one comes
    // to 16 bytes: 2 for system and message, 8 for the handle, 1 for the count, then 1 and 4 for
    // the single change. Fields left unset still take their place as zeros.
    const std::pair<std::string, std::string> cases[] = {
        {Body(NPCAttributeChanged{.handle = 42, .changes = {{.attr_type = 7, .attr_value = 9}}}).Bytes(),
         Body(0, 6).Put(std::int64_t{42}, u8(1), u8(7), 9U).Bytes()},
        {Body(EntityWalkQueued{.locations = {{.handle = 5, .x = 1, .y = 2}, {.handle = 6, .x = 3, .y = 4}}})
             .Bytes(),
         Body(1, 5).Put(u8(0), u16(0), u8(2), std::int64_t{5}, 1, 2, std::int64_t{6}, 3, 4).Bytes()},
        {Body(PlayerCastSkillRet{.skill_id = 1, .action_id = 2, .x = 3, .z = 4, .targets = {8}}).Bytes(),
         Body(5, 8).Put(1, 2, 3, 4, 1, std::int64_t{8}).Bytes()},
        {Body(PrivateMsg{.actor_id = 3, .name = "Ann", .message_type = 1, .text = ""}).Bytes(),
         Body(9, 3).Put(3U).Text("Ann").Put(u8(1)).Text("").Bytes()},
        {Body(PublicChatMsg{
                  .min_level = 1, .channel = 2, .sender = {.ActorID = 3, .ActorName = "a"}, .text = "hi"})
             .Bytes(),
         Body(9, 1)
             .Put(u16(1), u8(2), u8(0), 3, 0)
             .Text("a")
             .Put(u16(0), u8(0), u8(0), 0, u8(0), u8(0), u8(0))
             .Text("hi")
             .Bytes()},
        {Body(ObstacleList{.obstacle_ids = {7}}).Bytes(), Body(20, 10).Put(u8(1), 7).Bytes()},
        {Body(PetUseSkillRequest{.skill_id = 1, .direction = 2, .targets = {9}}).Bytes(),
         Body(34, 15).Put(u16(1), std::int64_t{0}, 0, 0, 0, 0, u16(2), u8(1), std::int64_t{9}).Bytes()},
    };
    // This pins the server's encoding; the client's writer is held to the same bytes by
    // ExpectRoundTrips.
    for (const auto& [declared, expected] : cases) {
        EXPECT_EQ(declared, expected);
    }
    AddBuffer buff{.handle = 1, .buff = engine::MakeShared<otherPlayerbufferStruct>()};
    buff.buff->effects = {{.type = 1, .data_type = 2, .combi_data = 3}};
    // The record behind the pointer is written in place, with no mark for the pointer itself. Its
    // one effect is the count u8(1), then type 1, data_type 2 and the 64-bit 3.
    EXPECT_EQ(Written(buff), Body(4, 1)
                                 .Put(std::int64_t{1}, std::int64_t{0}, std::int64_t{0}, 0, 0, u16(0), u8(0),
                                      u8(0), u8(1), u8(1), u8(2), std::uint64_t{3})
                                 .Bytes());
}

TEST(Messages, SendAtMost255ItemsOfAList) {
    ObstacleList many;
    // The count of this list is one byte, so 300 does not fit. The writer must cut count and items
    // alike: 2 + 1 + 255 * 4 = 1023 bytes.
    many.obstacle_ids.assign(300, 1);
    const std::string bytes = Written(many);
    EXPECT_EQ(bytes.size(), 2 + 1 + 255 * sizeof(std::int32_t));
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[2]), 255);
}

TEST(Messages, ThatAreCutShortOrPromiseTooMuchRaiseBeforeTheyAllocate) {
    const auto u8 = [](int value) { return static_cast<std::uint8_t>(value); };
    /// What was read of the message when it raised.
    const auto raises = []<class M>(const Body& body, M message) {
        // The message comes in by value and is returned after the throw, so the caller can look at
        // what had been read by then.
        const PacketPtr packet = Received(body);
        EXPECT_THROW(ReadMessage(*packet, message), engine::IoError) << testing::PrintToString(body.Bytes());
        return message;
    };
    // The text promises four bytes and only three follow.
    raises(Body(0, 40).Put(std::int64_t{5}, std::uint16_t{4}).Raw("Ann"), ChangeName{});
    raises(Body(9, 1).Put(std::uint16_t{0}), PublicChatMsg{});
    // Fields of a fixed size are read one by one when the message is cut short: those that fit stay read.
    const EntityStopMove stop = raises(Body(0, 8).Put(std::int64_t{5}, 6).Raw("xy"), EntityStopMove{});
    // The handle and x are complete, but z needs four bytes and finds two, so it keeps its
    // default.
    EXPECT_EQ(stop.handle, 5);
    EXPECT_EQ(stop.x, 6);
    EXPECT_EQ(stop.z, 0);
    // 255 changes of 5 bytes each would need 1275 bytes, and 20 are there. A capacity of 0 shows
    // that the count was checked against the bytes left before any room was reserved.
    EXPECT_EQ(
        raises(Body(0, 6).Put(std::int64_t{1}, u8(255)).Raw(std::string(20, '\0')), NPCAttributeChanged{})
            .changes.capacity(),
        0U);
    // The same for a four-byte count, where reserving first would ask for room for over two
    // billion targets.
    EXPECT_EQ(raises(Body(5, 8).Put(1, 2, 3, 4, 0x7FFFFFFF, std::int64_t{1}), PlayerCastSkillRet{})
                  .targets.capacity(),
              0U);
    EXPECT_EQ(raises(Body(4, 4).Put(u8(200)).Raw(std::string(40, '\0')), InitBuffers{}).buffs.capacity(), 0U);
}

/// A list of plain items between fields of a fixed size, behind a count wider than a byte.
struct Bracketed {
    std::int32_t before = 0;
    // The count goes over the wire as an int16 and the items as int32, so two items take 2 + 8
    // bytes.
    CountedList<std::int16_t, std::int32_t> items;
    std::uint16_t after = 0;

    MESSAGE(200, 1, before, items, after);
};

TEST(Messages, WithAListAmongFixedFieldsReadWholeAndCutShortAnywhereKeepWhatFits) {
    // The full body is 16 bytes: 4 for before, 10 for the list and 2 for after. The system and
    // message bytes are cut off because Body(200, 1) puts them back for each size.
    const std::string body = Body(200, 1).Put(7, std::int16_t{2}, 10, 20, std::uint16_t{9}).Bytes().substr(2);
    // Where the fields end: the first, then the count and the two items.
    constexpr std::size_t kBefore = sizeof(std::int32_t);
    constexpr std::size_t kItems = kBefore + sizeof(std::int16_t) + 2 * sizeof(std::int32_t);
    for (std::size_t size = 0; size <= body.size(); ++size) {
        SCOPED_TRACE(size);
        const PacketPtr packet = Received(Body(200, 1).Raw(body.substr(0, size)));
        Bracketed read;
        // Old items make it visible whether a failed read left the list alone or emptied it.
        read.items.assign(3, 1);
        if (size < body.size()) {
            EXPECT_THROW(ReadMessage(*packet, read), engine::IoError);
        } else {
            ReadMessage(*packet, read);
            EXPECT_EQ(packet->BytesLeft(), 0);
        }
        EXPECT_EQ(read.before, size >= kBefore ? 7 : 0);
        // A count that promises more than the bytes left leaves no item of the list before.
        const std::vector<std::int32_t> items = size >= kItems       ? std::vector{10, 20}
                                                : size > kBefore + 1 ? std::vector<std::int32_t>{}
                                                                     : std::vector{1, 1, 1};
        EXPECT_EQ(std::vector<std::int32_t>(read.items.begin(), read.items.end()), items);
        EXPECT_EQ(read.after, size == body.size() ? 9 : 0);
    }
}

TEST(Messages, WithANegativeCountReadNoItems) {
    // The last value, -2, is the count of targets. It is taken as an empty list and does not
    // raise, and z just before it is still read.
    const PacketPtr packet = Received(Body(5, 9).Put(1, 2, std::int64_t{3}, std::uint16_t{4}, 5, 6, -2));
    const auto result = ReadMessage<EntityCastSkillActionResult>(*packet);
    EXPECT_THAT(result.targets, testing::IsEmpty());
    EXPECT_EQ(result.z, 6);
}

TEST(Messages, ReadAgainIntoOneMessageHoldOnlyTheLatestList) {
    const auto u8 = [](int value) { return static_cast<std::uint8_t>(value); };
    NPCAttributeChanged message;
    // Each call reads into the same message, so the order of the calls below matters: the list
    // shrinks from three to one to none, then grows again.
    const auto read = [&](const Body& body) {
        ReadMessage(*Received(body), message);
        std::vector<std::pair<int, std::uint32_t>> changes;
        for (const NetWorkUnit::attributeStruct& change : message.changes) {
            changes.emplace_back(change.attr_type, change.attr_value);
        }
        return changes;
    };
    using testing::ElementsAre;
    using Change = std::pair<int, std::uint32_t>;
    EXPECT_THAT(read(Body(0, 6).Put(std::int64_t{1}, u8(3), u8(1), 10U, u8(2), 20U, u8(3), 30U)),
                ElementsAre(Change{1, 10}, Change{2, 20}, Change{3, 30}));
    EXPECT_THAT(read(Body(0, 6).Put(std::int64_t{1}, u8(1), u8(4), 40U)), ElementsAre(Change{4, 40}));
    EXPECT_THAT(read(Body(0, 6).Put(std::int64_t{1}, u8(0))), testing::IsEmpty());
    EXPECT_THAT(read(Body(0, 6).Put(std::int64_t{2}, u8(2), u8(5), 50U, u8(6), 60U)),
                ElementsAre(Change{5, 50}, Change{6, 60}));
    EXPECT_EQ(message.handle, 2);
    // One that promises more than it holds leaves no item of the one before.
    EXPECT_THROW(read(Body(0, 6).Put(std::int64_t{3}, u8(9), u8(7), 70U)), engine::IoError);
    // Nine changes are promised and one is there; even that one is not kept.
    EXPECT_THAT(message.changes, testing::IsEmpty());
}

// Leaves one member out of WIRE_FIELDS on purpose, to prove that kListsEveryField notices. Filler
// reaches a record only through Fields(), so a round trip is no test for a member that is not
// listed.
struct Forgotten {
    std::int32_t listed = 0;
    std::int32_t left_out = 0;

    WIRE_FIELDS(listed);
};
static_assert(!kListsEveryField<Forgotten>);
// The opposite case, so that a check that came out false for all types would not pass.
static_assert(kListsEveryField<EntityTeleport> && kListsEveryField<Protocol_9_9_recv>);

}  // namespace
}  // namespace NetWorkUnit
