/*
 * Checks the message schema from JSON source to script: a schema is packed, loaded by the parser,
 * and then used to turn hand-built bodies into Lua arguments and Lua calls into bytes that the
 * server side reads back. Schema tests share one schema full of conditions, switches and recursive
 * structures, while PlainMessages tests load their own. Many tests put a good message behind a bad
 * one, so that both the single error and the survival of the queue are seen. As `got` and the log
 * pile up, loops over cases empty them between rounds.
 */
#include <limits>
#include <random>

#include "core/io/raw_file.h"
#include "net/schema/message_decoder.h"
#include "net/schema/protocol_info.h"
#include "net/schema/protocol_parser.h"
#include "net_fixture.h"
#include "support/engine/lua_values.h"

namespace NetWorkUnit {
namespace {

// A `count` of 1 on a UChar or UShort makes it the length of the next array; on an array, `count`
// is a fixed number of elements. The variable `stat` begins with a byte that picks its type, 0 for
// Int and 1 for Float. A switch entry of 1 leads to structure 10001, where reading goes on at the
// position the switch had: 3 2 switches at position 2, so the two Ints heading `rest` are skipped
// and its UChar and String are read. `self`, `loop`, `deep` and `wide` describe endless or huge
// data that takes up no bytes.
constexpr std::string_view kSchema = R"({
  "variables": [{"id": 50, "name": "stat", "fields": [{"type": "Int"}, {"type": "Float"}]}],
  "structs": {"recv": [
    {"id": 1, "name": "item", "fields": [{"name": "id", "type": "Int"}, {"type": "Short"}]},
    {"id": 2, "name": "self", "fields": [{"type": "Struct", "struct": "self"}]},
    {"id": 3, "name": "empty"},
    {"id": 4, "name": "wide", "fields": [{"type": "Array", "struct": "empty", "count": 30000}]},
    {"id": 10001, "name": "rest", "fields": [{"type": "Int"}, {"type": "Int"}, {"type": "UChar"}, {"type": "String"}]},
    {"id": 10002, "name": "loop", "fields": [{"type": "Int", "when": "switch", "args": [2]}]},
    {"id": 10003, "name": "long", "fields": [{"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}, {"type": "Int"}]},
    {"id": 5, "name": "deep", "fields": [{"type": "Array", "struct": "deep", "count": 1}]}]},
  "systems": [{"id": 3,
    "recv": [
      {"id": 1, "fields": [{"type": "Int64"}, {"type": "UChar", "count": 1}, {"type": "Array", "struct": "item"},
                           {"type": "String"}, {"type": "Int"}, {"type": "Bool"}]},
      {"id": 2, "fields": [{"type": "Int"}, {"type": "Char", "when": "compare"},
                           {"type": "Int", "when": "switch", "args": [-1, 1]}]},
      {"id": 3, "fields": [{"type": "Int", "when": "compare"}, {"type": "UChar", "when": "greater", "args": [0]},
                           {"type": "UChar", "when": "less", "args": [9]}, {"type": "UChar", "when": "notIn", "args": [4]},
                           {"type": "UChar", "when": "equal", "args": [5]}]},
      {"id": 4, "fields": [{"type": "Array", "of": "Int"}, {"type": "Array", "struct": "stat", "count": 2}]},
      {"id": 5, "fields": [{"type": "Struct", "struct": "self"}]},
      {"id": 6, "fields": [{"type": "Array", "struct": "wide", "count": 30000}]},
      {"id": 7, "fields": [{"type": "Int", "when": "switch", "args": [2]}]},
      {"id": 8, "fields": [{"type": "UChar", "when": "compare"}, {"type": "Int", "when": "switch", "args": [3]}]},
      {"id": 9, "fields": [{"type": "Struct", "struct": "deep"}]},
      {"id": 10, "fields": [{"type": "UShort", "count": 1}, {"type": "Array", "of": "Int"}, {"type": "Array", "of": "Int"},
                            {"type": "Char", "count": 1}, {"type": "Array", "of": "Int"},
                            {"type": "Int", "count": 1}, {"type": "Array", "of": "Int"}]}],
    "send": [
      {"id": 1, "fields": [{"type": "Int64"}, {"type": "UChar"}, {"type": "Array", "struct": "item"},
                           {"type": "String"}, {"type": "Int"}, {"type": "Bool"}]},
      {"id": 2, "fields": [{"type": "Array", "of": "Char", "count": 2}]},
      {"id": 4},
      {"id": 5, "fields": [{"type": "Struct", "struct": "self"}]}]}]})";

class Schema : public NetFixture {
protected:
    Schema() {
        // Scripts pass the system, the message, one more number (0 throughout these tests) and
        // then the field values.
        RunLua("Send = CS.SendNetPacket");
        LoadSchema(kSchema);
    }
};

// The message travels behind the handshake in the same send, reaches the script, and is rebuilt
// there value by value. A received message with six or more fields arrives here as one table after
// the two ids, hence n == 3; with five or fewer the values are spread as separate arguments.
TEST_F(Schema, AScriptEchoesAMessageByteForByte) {
    // (1L << 53) + 1 is the first whole number a double cannot hold, so any detour through a Lua
    // number would change the bytes. U16(-1) goes into a Short and comes back as the same two
    // bytes.
    const Body fields = Body().Put((1L << 53) + 1, U8(2), 10, U16(-1), 20, U16(3)).Text("").Put(-7, true);
    // Registered before connecting, as the message may arrive with the handshake. The handler
    // fails the test if it runs, since this message must reach the script instead.
    m_network.Register(3, 1, [](NetPacket&) { ADD_FAILURE(); });
    Connect(Body(3, 1).Raw(fields.Bytes()).Frame());
    ASSERT_TRUE(RunUntil([&] { return Eval<bool>("#got == 1"); }));
    // A field without a name is keyed by its position as text, so the item's Short is item["1"].
    // The Bool is sent as a number, where 0 is written as true and 1 as false; the closing 0
    // therefore reproduces the `true` of the body.
    RunLua(R"(
        local m = got[1][3]
        assert(got[1].n == 3 and tostring(m[1]) == "9007199254740993" and m[6] == true)
        local items = {}
        for i, item in ipairs(m[3]) do items[i] = {item.id, item["1"]} end
        Send(3, 1, 0, m[1], m[2], items, m[4], m[5], 0)
        Send(3, 2, 0, {-1.7, 300}))");
    EXPECT_EQ(m_peer->Receive().fields.Rest(), fields.Bytes());
    // Numbers are cut to fit a Char: -1.7 loses its fraction and becomes -1, byte FF, and 300 is
    // 0x12C, of which the low byte 2C stays.
    EXPECT_EQ(m_peer->Receive().fields.Rest(), "\xFF\x2C");
}

// The value of the latest `compare` field steers the conditions behind it. The first condition
// that fails ends the message, so later fields are left out even where their own condition would
// hold.
TEST_F(Schema, ConditionsAndSwitchesShapeTheArguments) {
    // In 3 2 a compared 1 picks the second switch entry and adds two values, giving n == 6; 0
    // picks the entry -1, which adds nothing, and 5 lies beyond the entries and adds nothing
    // either. In 3 3 a value of 9 passes `greater 0` and fails `less 9`, so n is 4 although `notIn
    // 4` would hold; 5 passes all four and gives 7. The second Int of those bodies is just four
    // zero bytes for the UChars. In 3 4 the first array has no length field before it and arrives
    // as nil.
    const std::pair<Body, const char*> cases[] = {
        {Body(3, 2).Put(9, U8(1), U8(4)).Text("d"), "m.n == 6 and m[5] == 4 and m[6] == 'd'"},
        {Body(3, 2).Put(9, U8(0)), "m.n == 4"},
        {Body(3, 2).Put(9, U8(5)), "m.n == 4"},
        {Body(3, 3).Put(0, 0), "m.n == 3"},
        {Body(3, 3).Put(9, 0), "m.n == 4"},
        {Body(3, 3).Put(4, 0), "m.n == 5"},
        {Body(3, 3).Put(6, 0), "m.n == 6"},
        {Body(3, 3).Put(5, 0), "m.n == 7"},
        {Body(3, 4).Put(U8(0), -2, U8(1), 1.5f),
         "m[3] == nil and m[4][1].value == -2 and m[4][2].value == 1.5"},
        // A length is taken by the next array alone; a negative one, or an Int's, gives none.
        {Body(3, 10).Put(U16(3), 1, 2, 3, std::int8_t{-1}, 5),
         "m.n == 3 and m[3][1] == 3 and #m[3][2] == 3 and m[3][2][3] == 3 and m[3][3] == nil and m[3][4] == "
         "-1 "
         "and m[3][5] == nil and m[3][6] == 5 and m[3][7] == nil"},
    };
    for (const auto& [body, check] : cases) {
        Deliver(body);
        // Taking the entry out leaves `got` empty, so a message that failed to arrive cannot pass
        // on the values of the case before.
        RunLua("m = table.remove(got)");
        EXPECT_TRUE(Eval<bool>(check)) << check;
    }
}

TEST_F(Schema, ABadMessageLosesOnlyItself) {
    // The bodies fail for different reasons: 200 items announced with four bytes left, a compared
    // -1 that no switch entry can match, type 2 of a variable with two types, a structure holding
    // itself, 30000 times 30000 empty elements, and a switch that leads back to itself. The last
    // three have no bytes at all, so running out of input cannot be relied on to stop the decoder.
    for (const Body& bad : std::vector<Body>{Body(3, 1).Put(1L, U8(200), 1), Body(3, 2).Put(9, U8(-1)),
                                             Body(3, 4).Put(U8(2), 0), Body(3, 5), Body(3, 6), Body(3, 7)}) {
        m_log.Clear();
        // The bad message is only queued, so it and the good one are waiting together when the
        // frames run. The good one is the shortest valid 3 3: its 0 fails `greater 0` and the
        // message ends after one Int.
        Queue(bad);
        Deliver(Body(3, 3).Put(0));
        EXPECT_EQ(m_log.Errors().size(), 1U);
        RunLua("assert(#got == 1 and table.remove(got)[2] == 3)");
    }
}

// Nothing is asked of the random bodies themselves; the test holds if the client survives them and
// still handles the known message queued last.
TEST_F(Schema, RandomBodiesNeverTakeTheClientDown) {
    // A fixed seed and plain remainders give the same bodies on every run and with any standard
    // library, which the distribution classes would not promise.
    std::mt19937 random(5);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 48, '\0');
        for (char& byte : bytes) {
            // About a quarter of the bytes are FF, for negative or huge lengths, and the rest are
            // 0 to 7, small enough to pass as counts, types and switch values and so lead deeper
            // into the decoder.
            byte = static_cast<char>(random() % 4 == 0 ? 0xFF : random() % 8);
        }
        Queue(Body(3, static_cast<std::uint8_t>(1 + random() % 5)).Raw(bytes));
    }
    Queue(Body(3, 3).Put(0));
    // Waits for an empty pool instead of a number of frames, so the test does not depend on how
    // many messages one frame takes.
    ASSERT_TRUE(RunUntil([&] { return NetPoolManager::Instance().RecvPacketSize() == 0; }));
    RunLua("assert(got[#got][2] == 3 and got[#got].n == 3)");
}

TEST_F(Schema, LongAndDeepMessagesFitTheScriptStack) {
    // The switch in 3 8 stands at position 1, so structure 10003 is entered at its second field.
    // That makes 302 arguments: two ids, the UChar and 299 Ints, with the last Int of the body
    // left unread. Four bytes of 1 read as 0x01010101, which is 16843009.
    Deliver(Body(3, 8).Put(U8(0)).Raw(std::string(std::size_t{300} * 4, '\1')));
    RunLua("m = table.remove(got)  assert(m.n == 302 and m[3] == 0 and m[302] == 16843009, m.n)");
    // `deep` holds one more `deep` at each level without reading a byte, so only a limit on depth
    // can end it. The message after it shows that the script stack is usable again.
    Deliver(Body(3, 9));
    EXPECT_EQ(m_log.Count("nested too deeply"), 1);
    Deliver(Body(3, 3).Put(0));
    RunLua("assert(#got == 1 and table.remove(got)[2] == 3)");
}

// Send raises a Lua error for wrong arguments. A call without values takes a path of its own,
// which is why 3 9 gives one text with no values and another with one value.
TEST_F(Schema, WrongArgumentsRaise) {
    // The sixth case has the right number of values but a plain 1 where an Int64 object is needed.
    // Those after it give an item one of its two fields, give one element to an array fixed at
    // two, and pass a table that contains itself, which must end in an error and not in endless
    // recursion.
    const std::pair<const char*, const char*> cases[] = {
        {"Send(3, 1)", "no overload for method '_CreateNetPacket' takes '2' arguments"},
        {"Send(3, 1, 0)", "3 1 _CreateNetPacketNoParams should have args 6"},
        {"Send(3, 9, 0)", "3 9 has no event found"},
        {"Send(3, 9, 0, 1)", "3 9 no Protocel found"},
        {"Send(3, 1, 0, 1)", "Protocel 3 1 args expected 6 get 1"},
        {"Send(3, 1, 0, 1, 0, {}, '', 0, 0)", "Protocel 3 1 arg not match"},
        {"Send(3, 1, 0, Int64(1), 1, {{1}}, '', 0, 0)", "arg not match"},
        {"Send(3, 2, 0, {1})", "arg not match"},
        {"local t = {} t[1] = t Send(3, 5, 0, t)", "arg not match"},
    };
    for (const auto& [script, error] : cases) {
        EXPECT_THAT(ErrorOf(script), HasSubstr(error));
    }
    // Only one case gets as far as writing a plain number into the Int64 field; `Send(3, 1, 0, 1)`
    // is turned down for its number of values.
    EXPECT_EQ(m_log.Count("expect int64 go LUA_TNUMBER"), 1);
}

TEST_F(Schema, AnArrayFollowsItsCountFieldAndAValueThatDoesNotFitIsNamed) {
    // Needs a real connection, since the check is on the bytes that reach the server.
    Connect();
    // A count of 0 leaves the array out even though the table holds an item. Any other count sends
    // the whole table: the second call says 3 and passes five items, and the body carries the 3
    // followed by all five.
    RunLua(R"(
        Send(3, 1, 0, Int64(1), 0, {{1, 2}}, '', 0, 0)
        Send(3, 1, 0, Int64(1), 3, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, 'a', 0, 1))");
    EXPECT_EQ(m_peer->Receive().fields.Rest(), Body().Put(1L, U8(0)).Text("").Put(0, true).Bytes());
    Body five = Body().Put(1L, U8(3));
    for (int i = 1; i <= 5; ++i) {
        five.Put(i, U16(i));
    }
    EXPECT_EQ(m_peer->Receive().fields.Rest(), five.Text("a").Put(0, false).Bytes());

    // The parameters have no names, hence the double spaces.
    const std::pair<const char*, const char*> cases[] = {
        {"Send(3, 1, 0, Int64(1), 0, {}, '', 0, true)", "write 9  expect number go LUA_TBOOLEAN"},
        {"Send(3, 1, 0, Int64(1), 0, {}, 7, 0, 0)", "write  expect string go LUA_TNUMBER"},
        {"Send(3, 1, 0, Int64(1), 1, {{1, 2, 3}}, '', 0, 0)", "not match struct item"},
        {"Send(3, 2, 0, {1, 2, 3})", "write  lastwritecount error"},
    };
    // The raised text is the same for all of these; the log tells which value was refused and why.
    // It is cleared for each case so that a count of 1 belongs to that case.
    for (const auto& [script, logged] : cases) {
        m_log.Clear();
        EXPECT_THAT(ErrorOf(script), HasSubstr("arg not match")) << script;
        EXPECT_EQ(m_log.Count(logged), 1) << script;
    }
    // Receive hands over requests in the order sent, so anything that a failed call had put on the
    // wire would turn up here in place of the two Chars.
    RunLua("Send(3, 2, 0, {1, 2})  Send(3, 4, 0)");
    EXPECT_EQ(m_peer->Receive().fields.Rest(), "\x01\x02") << "none of the failed ones went out";
    const server::Request without_values = m_peer->Receive();
    EXPECT_EQ(without_values.message, 4);
    EXPECT_EQ(without_values.fields.Rest(), "");
}

// Loading adds to what the parser already knows about attributes: a structure met a second time is
// reported by name, and the load still completes.
TEST_F(Schema, ALoadAgainIsToldOfEachAttributeStructureAndKeepsTheLookups) {
    constexpr std::string_view kAttributes = R"({
      "attributes": {"recv": [{"id": 1, "name": "actor", "fields": [{"type": "Int", "slot": 0}]},
                              {"id": 2, "name": "monster", "fields": [{"type": "Int", "slot": 0}]}]},
      "lookups": {"actor": [{"id": 7, "type": "Int"}]}})";
    m_log.Clear();
    LoadSchema(kAttributes);
    // The schema of the fixture has no attributes, so the first load finds nothing to repeat; the
    // second repeats both structures.
    EXPECT_EQ(m_log.Count("struct dup"), 0);
    LoadSchema(kAttributes);
    EXPECT_EQ(m_log.Count("struct dup"), 2);
    EXPECT_EQ(m_log.Count("NetWorkProtocolParser struct dup actor"), 1);
    EXPECT_EQ(m_log.Count("NetWorkProtocolParser struct dup monster"), 1);
    const auto& schema = *NetWorkProtocolParser::Instance().netWorkProtocolInfo();
    EXPECT_TRUE(schema.FindAttrStruct("monster"));
    EXPECT_EQ(*schema.attrstruct_typelookup.At("actor")->Find(7), eDataType::Int);
}

// A load that fails must not disturb the schema in use, so the closing message is still decoded by
// the one loaded in the constructor.
TEST_F(Schema, ADamagedFileLeavesTheEarlierSchema) {
    const std::string file = ReadData("protocols.bytes");
    // Cuts the file at every 37th length, from empty upwards. The bound keeps at least two bytes
    // off the end, and each of these pieces has to be refused.
    for (std::size_t length = 0; length + 1 < file.size(); length += 37) {
        WriteData("cut.bytes", file.substr(0, length));
        EXPECT_ANY_THROW(NetWorkProtocolParser::Instance().Load("cut.bytes")) << length;
    }
    // The error names the file and the place, also where the damage makes a count out of range.
    std::string wide = file;
    for (std::size_t at = 0; at + 4 < wide.size(); at += 29) {
        // The four bytes are 2147483647 in little-endian order, the largest positive Int, so a
        // count hit by them is far beyond the file. replace changes `wide` itself, hence the fresh
        // copy on the next line.
        WriteData("flipped.bytes", wide.replace(at, 4, "\xff\xff\xff\x7f"));
        wide = file;
        // A load may also succeed, as when the bytes land in a place where any value is valid. An
        // exception of another type is not caught here and fails the test.
        try {
            NetWorkProtocolParser::Instance().Load("flipped.bytes");
        } catch (const engine::Error& error) {
            EXPECT_THAT(error.what(),
                        testing::MatchesRegex(".*flipped.bytes: the message schema cannot be read "
                                              "at byte [0-9]+: .*"))
                << at;
        }
    }
    Deliver(Body(3, 3).Put(0));
    EXPECT_EQ(Eval<int>("#got"), 1);
}

using PlainMessages = NetFixture;

// Message 1 has six fields and so reaches the script as one table, while the five of message 2 are
// spread behind the ids.
constexpr std::string_view kPlainSchema = R"({"systems": [{"id": 4, "recv": [
  {"id": 1, "fields": [{"type": "Bool"}, {"type": "Char"}, {"type": "UChar"}, {"type": "Short"}, {"type": "UShort"},
                       {"type": "Int", "when": "compare"}]},
  {"id": 2, "fields": [{"type": "UInt"}, {"type": "Int64"}, {"type": "UInt64"}, {"type": "Float"}, {"type": "String"}]}]}]})";

// Covers the limits of each kind: a 64-bit value arrives as an object whose tostring shows every
// digit, never as a Lua number, and a Bool byte of 2 counts as true. C3 must be followed by a
// continuation byte in UTF-8; the bracket is none, so C3 becomes the replacement character EF BF
// BD and the bracket is kept.
TEST_F(PlainMessages, GiveTheScriptsEveryKindExactly) {
    using namespace std::string_literals;
    LoadSchema(kPlainSchema);
    // The field widths rely on a 64-bit long: 1L << 53 and ~0UL stand for eight bytes each.
    const Body head = Body().Put(4294967295U, (1L << 53) + 1, ~0UL, 1.5f);
    for (const Body& body :
         {Body(4, 1).Put(U8(2), std::int8_t{-1}, U8(255), std::int16_t{-2}, U16(65535), -7),
          Body(4, 2).Raw(head.Bytes()).Text("\xC3("),
          // The last text may lack its zero byte, and an empty one has none to lack.
          Body(4, 2).Raw(head.Bytes()).Raw("\x01\0x"s), Body(4, 2).Raw(head.Bytes()).Raw("\0\0"s)}) {
        Queue(body);
    }
    RunFrames();
    RunLua(R"(
        local a, b, c, d = got[1], got[2], got[3], got[4]
        assert(a.n == 3 and a[3][1] == true and a[3][2] == -1 and a[3][3] == 255 and a[3][4] == -2)
        assert(a[3][5] == 65535 and a[3][6] == -7 and a[3][7] == nil)
        assert(b.n == 7 and b[3] == 4294967295 and b[6] == 1.5 and b[7] == "\239\191\189(")
        assert(tostring(b[4]) == "9007199254740993" and tostring(b[5]) == "18446744073709551615")
        assert(type(b[4]) ~= "number" and type(b[5]) ~= "number")
        assert(c[7] == "x" and d[7] == "" and #got == 4))");
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

// `where` and `size` count from the system id, so the two id bytes are included. In the first case
// 2 + 4 + 8 gives 14, and the UInt64 wants 8 more. In the second the numbers end at 26 and the
// text length at 28; it asks for 5 letters while the body ends at 30.
TEST_F(PlainMessages, AShortOneLosesOnlyItselfAndTheErrorNamesTheSpot) {
    using namespace std::string_literals;
    LoadSchema(kPlainSchema);
    const std::pair<Body, const char*> cases[] = {
        {Body(4, 2).Put(1U, 2L), "read excess sys=4 func=2 read=8 where=14 size=14 arg=-1"},
        {Body(4, 2).Put(0U, 0L, 0UL, 0.0f).Raw("\x05\0ab"s),
         "read excess sys=4 func=2 read=5 where=28 size=30"},
        {Body(4, 1).Put(U8(1)), "read excess sys=4 func=1 read=1 where=3 size=3"},
    };
    for (const auto& [body, error] : cases) {
        m_log.Clear();
        Queue(body);
        Deliver(Body(4, 2).Put(0U, 0L, 0UL, 0.0f).Text(""));
        EXPECT_EQ(m_log.Errors().size(), 1U) << error;
        EXPECT_EQ(m_log.Count(error), 1) << error;
        RunLua("assert(#got == 1 and table.remove(got)[2] == 2)");
    }
}

// The schema is looked up for each message when its turn comes, not when it is queued. Both bodies
// hold the same bytes, 0x20001: the first is read as one Int, 131073, and the handler then loads
// the other schema, under which the second becomes the UShorts 1 and 2 and so has four arguments.
TEST_F(PlainMessages, AReloadInTheReceiverHoldsForTheMessagesThatWait) {
    WriteData("other.bytes", engine::AsText(PackSchema(
                                 R"({"systems": [{"id": 4, "recv": [{"id": 1, "fields": [{"type": "UShort"},
                                    {"type": "UShort"}]}]}]})",
                                 "other")));
    RunLua(R"(function OnRecvPacket(...)
        got[#got + 1] = {n = select('#', ...), ...}
        NetworkHelper.InitNetWorkProtocolParser('other.bytes')
    end)");
    LoadSchema(R"({"systems": [{"id": 4, "recv": [{"id": 1, "fields": [{"type": "Int"}]}]}]})");
    Queue(Body(4, 1).Put(0x20001));
    Queue(Body(4, 1).Put(0x20001));
    RunFrames();
    RunLua(
        "assert(#got == 2 and got[1].n == 3 and got[1][3] == 131073 and got[2].n == 4 and got[2][4] == 2)");
}

// Runs the same body through MessageReader and DecodeMessage and compares the outcome as text. The
// schema is read straight from the packed bytes, so the parser singleton plays no part.
TEST_F(PlainMessages, TheFastReaderAndTheFullDecoderGiveTheScriptsTheSame) {
    using namespace std::string_literals;
    using Float = std::numeric_limits<float>;
    ConfigData::RawFile file;
    file.ReadFromBytes(PackSchema(R"({"systems": [{"id": 4, "recv": [
      {"id": 1, "fields": [{"type": "Bool"}, {"type": "Char"}, {"type": "UChar"}, {"type": "Short"},
                           {"type": "UShort"}, {"type": "Int", "when": "compare"}]},
      {"id": 2, "fields": [{"type": "UInt"}, {"type": "Int64"}, {"type": "UInt64"}, {"type": "Float"}]},
      {"id": 3, "fields": [{"type": "String"}, {"type": "Bool", "when": "compare"}, {"type": "String"}]}]}]})",
                                  "schema"));
    const NetWorkProtocolInfo schema = NetWorkProtocolInfo::Read(file);
    RunLua(support::kShowValues);
    const lua::Function show = Lua().GetFunction("ShowValues");
    // Gives the values as ShowValues prints them, or the error text behind "raised ", so both
    // decoders must also fail alike. Each call unpacks a packet of its own, which keeps one
    // decoder from starting where the other stopped reading.
    const auto seen = [&](const Body& body, bool fast) {
        NetPacket packet;
        packet.UnPacket(engine::AsBytes(body.Frame()));
        const PFunction& message = engine::Require(schema.FindReceived(packet.SysId, packet.MsgId));
        // The function goes onto the stack first and the decoder pushes its arguments behind it;
        // Finish then makes the call.
        lua::PendingCall call(show);
        try {
            if (fast) {
                MessageReader(message).Decode(schema, packet, call.GetStack());
            } else {
                DecodeMessage(schema, message, packet, call.GetStack());
            }
        } catch (const std::exception& error) {
            return "raised " + std::string(error.what());
        }
        return call.Finish<std::string>();
    };
    const std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    // The numbers are the extremes of each type plus -0, NaN, infinity and the smallest subnormal.
    // Some bodies stop within a field or before one, so that both decoders raise. The texts
    // include malformed UTF-8: an encoded surrogate (ED A0 80), a code point above 10FFFF (F4 90
    // 80 80), an overlong zero (C0 80) and a sequence cut short (E2 82), beside a valid four-byte
    // letter, zero bytes inside a text and a missing zero at its end.
    const Body cases[] = {
        Body(4, 1).Put(U8(0), std::int8_t{-128}, U8(0), std::int16_t{-32768}, U16(0), std::int32_t{-1} << 31),
        Body(4, 1).Put(U8(7), std::int8_t{127}, U8(255), std::int16_t{32767}, U16(65535), 0x7FFFFFFF),
        Body(4, 1).Put(U8(1), std::int8_t{1}, U8(1), std::int16_t{1}),
        Body(4, 2).Put(0U, lowest, 0UL, -0.0f),
        Body(4, 2).Put(~0U, ~lowest, ~0UL, Float::quiet_NaN()),
        Body(4, 2).Put(1U, (1L << 53) + 1, 1UL << 63, Float::infinity()),
        Body(4, 2).Put(1U, -1L, 1UL, Float::denorm_min()),
        Body(4, 2).Put(1U, -1L).Raw("\x01\x02\x03"s),
        Body(4, 3).Text("").Put(U8(0)).Text("\xC3("),
        Body(4, 3).Text("\xED\xA0\x80").Put(U8(2)).Text("\xF4\x90\x80\x80"),
        Body(4, 3).Text("\xC0\x80").Put(U8(1)).Raw("\x03\0a\0b"s),
        Body(4, 3).Raw("\x03\0a\0b\0"s).Put(U8(1)).Raw("\x02\0\xE2\x82"s),
        Body(4, 3).Text("\xF0\x9F\x98\x80").Put(U8(1)).Raw("\0\0"s),
        Body(4, 3).Text("x").Put(U8(1)).Raw("\0"s),
        Body(4, 3).Text("x").Put(U8(1)).Raw("\x05\0abc"s),
        Body(4, 3).Raw("\x01\0x"s),
        // Texts longer than eight letters, with a stray byte among the first eight, among the next and among
        // the letters left over.
        Body(4, 3).Text("eight ok").Put(U8(1)).Text("seventeen letters"),
        Body(4, 3).Text("abcdefg\xC3(xyz").Put(U8(1)).Text("0123456789abcdef\x80"),
        Body(4, 3).Text("01234567\xFFxyzwvut").Put(U8(1)).Text("abcdefghi\xE2\x82"),
    };
    for (const Body& body : cases) {
        EXPECT_EQ(seen(body, true), seen(body, false)) << testing::PrintToString(body.Bytes());
    }
}

// The mistakes are an unknown type, an unknown structure, a misspelt key and a `less` without its
// args. The error has to name the message first and then the field, as the pattern expects them in
// that order.
TEST(SchemaSource, NamesTheMessageAndFieldOfAMistake) {
    for (const std::string field : {R"("type": "Integer")", R"("type": "Struct", "struct": "nope")",
                                    R"("type": "Int", "cuont": 1)", R"("type": "Int", "when": "less")"}) {
        const std::string source =
            R"({"systems": [{"id": 1, "recv": [{"id": 1, "name": "login", "fields": [{"name": "key", )" +
            field + "}]}]}]}";
        EXPECT_THAT([&] { PackSchema(source, "file"); },
                    testing::ThrowsMessage<engine::FormatError>(testing::ContainsRegex("login.*key")));
    }
}

}  // namespace
}  // namespace NetWorkUnit
