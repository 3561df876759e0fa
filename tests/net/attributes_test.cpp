/*
 * Tests attribute records along the ways a value reaches them: announcements read by a schema,
 * lists of slot changes, and reads and writes from Lua. The Attributes fixture installs script
 * options, a schema and a type lookup first; its tests then deliver packet bodies or call a record
 * directly, and look at the script table `got`, the record's slots or the log. The SlotProperties
 * tests need no packets: they take the slot lists of four record classes and hold scripted
 * properties against native slots. Records are shared between test, scripts and pool, so several
 * cases turn on who still holds one.
 */
#include <span>
#include <string>

#include "engine/base/error.h"
#include "net/attributes/actor_attr.h"
#include "net/messages/entity_structs.h"
#include "net/schema/announcements.h"
#include "net_fixture.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/game/table_builder.h"

namespace NetWorkUnit {
namespace {

using Changes = std::vector<attributeStruct>;

// Takes the place of the scene when announcements come in. Handle 1 is the main player's, handle
// 66 is refused, and a record that becomes a creature is kept, a later one replacing an earlier
// one.
struct FakeHost : engine::Object, IEntityHost {
    std::optional<std::int64_t> MainPlayerHandle() const override { return 1; }
    bool CanEntityCreate(const engine::Shared<actor_attr>& record) override { return record->handle() != 66; }
    void SpawnAndAddCreature(const engine::Shared<monster_attr>& record, int) override { spawned = record; }

    // Empty until the first spawn, which lets a test see that a record went to the scripts
    // instead.
    engine::Shared<monster_attr> spawned;
};

class Attributes : public NetFixture {
protected:
    // The schema decides how announcements are read and the lookup how change lists are read, so
    // both are in place before a test body runs.
    Attributes() {
        // Of the three types, 4 alone is marked for creation by Lua. The routing test relies on 4
        // reaching the scripts and 1 reaching the host.
        support::WriteTable("entityscriptoptions",
                            R"([{"id": 4, "createEntityInLua": true}, {"id": 1}, {"id": 22}])");
        // In message 2 of system 0 the byte in slot -3 decides whether the Int64 of slot -5
        // follows. Types 1 and 4 carry it; for another type the record ends there, so a body of
        // the single byte 99 is complete.
        LoadSchema(R"({
          "attributes": {"recv": [{"id": 1, "name": "actor", "fields": [{"type": "Int", "slot": 0}]}]},
          "lookups": {"monster": [], "actor": [{"id": 8, "type": "UInt64"}, {"id": 7, "type": "Int"}]},
          "systems": [{"id": 15, "recv": [{"id": 2, "name": "monster", "fields": [{"type": "UChar", "slot": -3}]}]},
            {"id": 0, "recv": [
            {"id": 2, "name": "monster", "fields": [{"type": "UChar", "slot": -3},
              {"type": "Int64", "slot": -5, "when": "in", "testSlot": -3, "args": [1, 4]}, {"type": "None", "end": true}]},
            {"id": 3, "name": "actor", "fields": [{"type": "Int64"}, {"type": "UShort"}, {"type": "None"},
              {"type": "String"}, {"type": "UChar", "slot": 7}]},
            {"id": 4, "name": "actor", "fields": [{"type": "Int64", "slot": -1}]}]}]})");
        // A 64-bit slot takes two entries of a change list: the low half under its own number and
        // the high half under the next. So 8 is followed by 9, and 151 by 152.
        m_record->SetTypeLookup(std::make_shared<TypeLookup>(
            TypeLookup{{7, eDataType::Int}, {8, eDataType::UInt64}, {151, eDataType::Int64}}));
    }

    engine::Shared<actor_attr> m_record = engine::MakeShared<actor_attr>();
};

// The name travels as one text with a backslash in it. The part before it becomes the name in
// m[4], and the part after it is stored in slot -301.
TEST_F(Attributes, TheMainPlayerReachesTheScriptsWithItsNameSplit) {
    Deliver(Body(0, 3).Put(42L, U16(0), 1001).Text("Ann\\Guild").Put(U8(9)));
    // m[7] is the record itself and m[8] its handle 42 as text. The last byte of the packet, 9,
    // shows as the level because its field names slot 7.
    RunLua(R"(
        local m = got[1]
        record = m[7]
        assert(m.n == 8 and m[4] == "Ann" and m[5] == 1001 and m[8] == "42" and record.level == 9)
        record.entity_ai_state = 3
        assert(record:GetString(-301) == "Guild" and record.entity_ai_state == 3 and record.guid == "0_1001_")
        record.OnUlongChangeEvent:AddListener(function(slot, value) heard = (heard or "") .. slot .. "=" .. value end))");
    // The two entries are halves of one UInt64: 5 + 1 * 4294967296 = 4294967301. The listener
    // hears that once, under slot 8, and nothing under 9.
    Eval<engine::Shared<actor_attr>>("record")->OnAttributeChanged(Changes{{8, 5}, {9, 1}});
    EXPECT_EQ(Eval<std::string>("heard"), "8=4294967301");
}

// The last argument of a setter says whether the change is announced. SetByte and the second
// SetInt pass false, so 200 and -5 appear in the getters but leave no trace in `heard`.
TEST_F(Attributes, ScriptsReadAndWriteEveryKindAndHearTheirOwnChanges) {
    SetGlobal("record", m_record);
    RunLua(R"(
        heard = ''
        local function note(kind) return function(slot, value, old) heard = heard .. kind .. slot .. '=' .. tostring(value) .. '/' .. tostring(old) .. ';' end end
        record.OnIntChangeEvent:AddListener(note('i'))
        record.OnUIntChangeEvent:AddListener(note('u'))
        record.OnLongChangeEvent:AddListener(note('l'))
        record.OnUlongChangeEvent:AddListener(note('ul'))
        record.OnStringChangeEvent:AddListener(note('s'))
        record.OnFloatChangeEvent:AddListener(note('f'))
        record:SetInt(-10, -4, true)
        record:SetUInt(-11, 4000000000, true)
        record:SetLong(-12, Int64('-9000000000'), true)
        record:SetULong(-13, UInt64('18000000000000000000'), true)
        record:SetFloat(-14, 1.5, true)
        record:SetString(-15, 'name', true)
        record:SetByte(-16, 200, false)
        record:SetInt(-10, -5, false)
        record:DoneAttrChange()
    )");
    // Results are compared as text, so a value such as 18000000000000000000 has to match digit for
    // digit. A missing slot read through GetStringGuard gives nil, not an empty text.
    const std::pair<std::string, std::string> cases[] = {
        // A first value is its own previous one.
        {"heard",
         "i-10=-4/-4;u-11=4000000000/4000000000;l-12=-9000000000/-9000000000;"
         "ul-13=18000000000000000000/18000000000000000000;f-14=1.5/1.5;s-15=name/name;"},
        {"record:GetInt(-10)", "-5"},
        {"record:GetIntGuard(-10)", "-5"},
        {"record:GetUInt(-11) .. ' ' .. record:GetUIntGuard(-11)", "4000000000 4000000000"},
        {"record:GetLong(-12)", "-9000000000"},
        {"record:GetLongGuard(-12)", "-9000000000"},
        {"record:GetULong(-13)", "18000000000000000000"},
        {"record:GetULongGuard(-13)", "18000000000000000000"},
        {"record:GetFloat(-14)", "1.5"},
        {"record:GetString(-15) .. record:GetStringGuard(-15)", "namename"},
        {"record:GetByte(-16)", "200"},
        {"record:GetStringGuard(-99)", "nil"},
    };
    ExpectTexts(cases);
    // A script may put a new event object into the property. The old listener stays with the old
    // object, so this announced write of 1 meets an event without listeners.
    RunLua("record.OnIntChangeEvent = OnIntChangeEVT.New()  record:SetInt(-10, 1, true)");
    // The minus is escaped because it is a repetition sign in Lua patterns. No match yields nil,
    // which becomes 'quiet'.
    EXPECT_EQ(Eval<std::string>("heard:match('i%-10=1') or 'quiet'"), "quiet");
}

// Both announcements are queued before the first frame, and a frame takes one of them. That is why
// `spawned` is still empty after the first RunFrames and filled after the second.
TEST_F(Attributes, AnnouncementsComeOneAFrameAndGoWhereTheirTypeSays) {
    FakeHost host;
    SetEntityHost(&host);
    // The owner is 1, the handle that FakeHost gives for the main player, so this pet is passed on
    // as type 21 instead of 4. The two zero bytes are empty lists.
    Queue(Body(0, 2).Put(U8(4), 1L, U8(0), U8(0)));
    // Here the owner is 0 and the lists hold one buff and one effect. 5000 is the buff's time in
    // milliseconds, and the final 9 is the effect's left_time.
    Queue(Body(0, 2).Put(U8(1), 0L, U8(1), 1L, 2L, 3, 5000, U16(0), U8(1), U8(1), U8(0), U8(1), 7, 8, 9));
    RunFrames();
    EXPECT_EQ(Eval<int>("got[1][6]"), 21);
    EXPECT_FALSE(host.spawned);
    RunFrames();
    EXPECT_EQ(host.spawned->effs.at(0).left_time, 9);
    // Of the buff's 5 seconds, 3 pass here, which leaves about 2. The tolerance takes up the
    // length of the frames.
    support::RunFor(3);
    EXPECT_NEAR(host.spawned->buffs.at(0)->GetRemainTime(), 2, 0.1);

    // 99 is neither 1 nor 4, so reading stops after this byte and the type itself is what the log
    // complains about.
    Deliver(Body(0, 2).Put(U8(99)));
    EXPECT_EQ(m_log.Count("unknown entity type 99"), 1);
    // The host turns down 66 and lets 67 through. With the pet already in `got`, the entry for 67
    // is the second one.
    Deliver(Body(0, 4).Put(66L, U16(0)));
    Deliver(Body(0, 4).Put(67L, U16(0)));
    RunLua("assert(#got == 2 and got[2][8] == '67')");
}

TEST_F(Attributes, ADropHasItsOwnTypeAndNameAndAnUndescribedAnnouncementIsOnlyLogged) {
    // The type byte is 1, as for a creature above, but the message comes from system 15. The
    // system decides here: scripts get type 22 and the name 'dropitem'.
    Deliver(Body(15, 2).Put(U8(1)));
    // The schema has no message 52 in system 0, so no record is made, `got` does not grow and one
    // error is logged.
    Deliver(Body(0, 52));
    RunLua("assert(#got == 1 and got[1][4] == 'dropitem' and got[1][6] == 22)");
    EXPECT_THAT(m_log.Errors(), testing::ElementsAre("NonPlayerRecvAttr not sid 0 pid 52"));
}

TEST_F(Attributes, ARecordEndsAtAFailedOrUnknownTestAndLeavesItsListsUnread) {
    // Replaces the fixture's schema for this test. Slot 5 depends on a comparison that can fail,
    // and slot 6 on a test called `switch`, which the reader does not know.
    LoadSchema(R"({
      "attributes": {"recv": []},
      "lookups": {"monster": []},
      "systems": [{"id": 0, "recv": [{"id": 2, "name": "monster", "fields": [{"type": "UChar", "slot": -3},
        {"type": "None"}, {"type": "UChar", "slot": 5, "when": "less", "testSlot": -3, "args": [4]},
        {"type": "UChar", "slot": 6, "when": "switch", "testSlot": -3, "args": [0]}]}]}]})");
    // The bytes after the last value read would be a list of one buff that the packet is too short for.
    Deliver(Body(0, 2).Put(U8(4), U8(1), U8(1)));
    // 1 is less than 4, so the 2 is stored in slot 5. The record then ends at the unknown test,
    // and the two bytes left over stay unread.
    Deliver(Body(0, 2).Put(U8(1), U8(2), U8(1), U8(1)));
    ASSERT_EQ(Eval<int>("#got"), 2);
    // Lists the slots in the order in which Data() gives them. Slot -2 is not among the schema's
    // fields and comes after those that were read.
    const auto keys = [&](const char* record) {
        std::vector<int> stored;
        for (const auto& [key, value] : Eval<engine::Shared<monster_attr>>(record)->Data()) {
            stored.push_back(key);
        }
        return stored;
    };
    EXPECT_THAT(keys("got[1][7]"), testing::ElementsAre(-3, -2)) << "4 is not less than 4";
    EXPECT_THAT(keys("got[2][7]"), testing::ElementsAre(-3, 5, -2)) << "a test that cannot be made fails";
    EXPECT_TRUE(Eval<engine::Shared<monster_attr>>("got[2][7]")->buffs.empty());
    // The comparison that failed is an ordinary end and the unknown test is the one that gets
    // logged, though not as an error, as the next check shows.
    EXPECT_EQ(m_log.Count("condition error"), 1);
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(Attributes, ARecordThatIsStillHeldIsNeverHandedOutAgain) {
    Deliver(Body(0, 2).Put(U8(4), 1L, U8(0), U8(0)));
    // A second holder beside the script's table. The record is given to the pool while both still
    // refer to it.
    const auto held = Eval<engine::Shared<monster_attr>>("got[1][7]");
    PoolSystem::ContainerObjectPoolManager::Free(held);
    // If the pool handed the held record out again, this announcement would overwrite the first
    // one's owner and both entries of `got` would be the same object.
    Deliver(Body(0, 2).Put(U8(4), 2L, U8(0), U8(0)));
    // Without a main player a pet stays a pet of another.
    RunLua(
        "assert(#got == 2 and got[2][7] ~= got[1][7] and got[2][7].owner:ToNumber() == 2 and got[1][6] == "
        "4)");
}

TEST(TypeLookups, FindServerSlotsAndClientKeysAndKeepTheFirstTypeOfEach) {
    // Slot 0 is listed twice, as Int and at the end as Int64. The first entry stands, just as Add
    // returns false for -3 and leaves String in place.
    TypeLookup lookup{{0, eDataType::Int},     {255, eDataType::UInt}, {256, eDataType::Float},
                      {-3, eDataType::String}, {7, eDataType::None},   {0, eDataType::Int64}};
    EXPECT_FALSE(lookup.Add(-3, eDataType::Int));
    EXPECT_TRUE(lookup.Add(9, eDataType::UInt64));
    // 255 and 256 lie on either side of the end of a byte's range. 1, -1 and 257 are next to
    // stored keys and must still be unknown.
    const std::pair<int, std::optional<eDataType>> cases[] = {
        {0, eDataType::Int},     {255, eDataType::UInt}, {256, eDataType::Float},
        {-3, eDataType::String}, {7, eDataType::None},   {9, eDataType::UInt64},
        {1, std::nullopt},       {-1, std::nullopt},     {257, std::nullopt},
    };
    for (const auto& [slot, type] : cases) {
        // A null pointer means that there is no entry. Slot 7 is different: it has an entry whose
        // type is None, so the pointer is not null.
        const eDataType* const found = lookup.Find(slot);
        EXPECT_EQ(found ? std::optional(*found) : std::nullopt, type) << slot;
    }
}

TEST_F(Attributes, ChangeListsSkipOnlyWhatIsWrong) {
    // 151 and 152 join to FFFFFFFF FFFFFFFE, which is -2 as a signed 64-bit value. 99 has no type,
    // 7 reads as -1, and 8 is the last entry and so lacks its high half. The two bad entries are
    // logged by their index in the list, 2 and 4, and the good one between them still counts.
    m_record->OnAttributeChanged(Changes{{151, ~1U}, {152, ~0U}, {99, 1}, {7, ~0U}, {8, 5}});
    EXPECT_EQ(m_record->fightValue(), -2);
    EXPECT_EQ(m_record->level(), -1);
    // A lone low half must not be stored: hp stays 0 and does not become 5.
    EXPECT_EQ(m_record->hp(), 0U);
    EXPECT_EQ(m_log.Errors().size(), 2U);
    EXPECT_EQ(m_log.Count("not attr_type 99 found i = 2"), 1);
    EXPECT_EQ(m_log.Count("attr_type 8 has no high half i = 4"), 1);
}

TEST_F(Attributes, AFloatChangeStaysInThousandthsAndAChangeOfAKindNotStoredIsSkippedQuietly) {
    // Replaces the fixture's lookup, so 20, 21 and 22 are the slots known here. Slot 21 has a type
    // that a change list does not store.
    m_record->SetTypeLookup(std::make_shared<TypeLookup>(
        TypeLookup{{20, eDataType::Float}, {21, eDataType::Short}, {22, eDataType::Int}}));
    std::vector<int> heard;
    bool heard_float = false;
    m_record->OnIntChangeEvent->AddListener([&](int slot, int value, int) {
        heard.push_back(slot);
        heard.push_back(value);
    });
    m_record->OnFloatChangeEvent->AddListener([&](int, float, float) { heard_float = true; });
    // The float's 1500 is not turned into 1.5. It is stored and announced as an int, so the int
    // event hears 20 and 22 while the float event stays silent. Slot 21 is passed over without an
    // error.
    m_record->OnAttributeChanged(Changes{{20, 1500}, {21, 7}, {22, 3}});
    EXPECT_THAT(heard, testing::ElementsAre(20, 1500, 22, 3));
    EXPECT_FALSE(heard_float);
    EXPECT_EQ(m_record->GetAttValue<std::int32_t>(20), 1500);
    EXPECT_FALSE(m_record->Data().Contains(21));
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST(Records, MoveOnlyTowardAPositiveTargetFromAPlaceOffTheOrigin) {
    struct Case {
        int x, y, tx, ty;
        bool moving;
    };
    // One coordinate of the target may be 0 if the other is positive: 0, 1 moves, while 0, 0 and
    // 100, -1 do not. The start has to differ from 0, 0 in one coordinate, and a negative one such
    // as -3 will do.
    for (const Case& each : {Case{5, 5, 0, 0, false}, Case{5, 5, 100, -1, false}, Case{0, 0, 100, 50, false},
                             Case{0, 20, 100, 50, true}, Case{-3, 0, 0, 1, true}}) {
        entity_attr record;
        record.UpdateMovePosition(each.x, each.y, each.tx, each.ty);
        EXPECT_EQ(record.IsMoving(), each.moving)
            << each.x << " " << each.y << " " << each.tx << " " << each.ty;
    }
}

TEST(Records, TakeFloatsInThousandths) {
    // The unsigned overload must not see this as -1. 4294967.295 has no exact float; floats of
    // this size are 0.5 apart, and 4294967.5 is the nearest.
    EXPECT_EQ(attributeStruct::ToFloat(std::uint32_t{4294967295}), 4294967.5f);
    EXPECT_FLOAT_EQ(attributeStruct::ToFloat(std::int32_t{-1}), -0.001f);
    EXPECT_FLOAT_EQ(attributeStruct::ToFloat(std::int32_t{1500}), 1.5f);
}

TEST_F(Attributes, AChangeThatTheOldValueCannotTakeLosesOnlyItself) {
    // Neither old value can be read as the kind its change has: slot 7 changes as an Int but holds
    // a NaN, and 151 changes as an Int64 but holds a text.
    m_record->SetFloat(7, std::numeric_limits<float>::quiet_NaN(), false);
    m_record->SetString(151, "guild", false);
    // The log gives the reason that a read of the old value as the change's kind raises.
    const auto reason = [&](const auto& read) {
        try {
            read();
        } catch (const engine::Error& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    // Both reasons are fetched before the change list runs and must not be empty, or the log
    // checks below would match a message that gives no reason.
    const std::string level_reason = reason([&] { m_record->GetInt(7); });
    const std::string guild_reason = reason([&] { m_record->GetLong(151); });
    ASSERT_FALSE(level_reason.empty());
    ASSERT_FALSE(guild_reason.empty());
    // The change of 151 takes entries 1 and 2, so its message names index 1. Entries 3 and 4 come
    // after two failures and still set hp to 5 + 0 * 4294967296.
    m_record->OnAttributeChanged(Changes{{7, 3}, {151, 1}, {152, 0}, {8, 5}, {9, 0}});
    EXPECT_EQ(m_record->hp(), 5U);
    EXPECT_EQ(m_record->GetString(151), "guild");
    EXPECT_EQ(m_log.Count("attr_type 7 cannot take the change i = 0: " + level_reason), 1);
    EXPECT_EQ(m_log.Count("attr_type 151 cannot take the change i = 1: " + guild_reason), 1);
}

TEST_F(Attributes, AListenerMayRecycleAndDropTheRecord) {
    // A lone change, and one that a later change of its list follows.
    for (const Changes& changes : {Changes{{7, 1}}, Changes{{7, 1}, {7, 2}}}) {
        // The listener below lets go of the record, so both rounds start with a new one that has
        // its own lookup, id and move.
        m_record = engine::MakeShared<actor_attr>();
        m_record->SetTypeLookup(std::make_shared<TypeLookup>(TypeLookup{{7, eDataType::Int}}));
        m_record->set_id(5);
        m_record->UpdateMovePosition(0, 20, 100, 50);
        EXPECT_TRUE(m_record->IsMoving());
        EXPECT_EQ(m_record->guid(), "0_5_");
        int heard = 0;
        // Clears the test's own reference in the middle of the call. From then on
        // OnAttributeChanged itself has to keep the record alive until it returns.
        m_record->OnIntChangeEvent->AddListener([&](int, int, int) {
            ++heard;
            // Recycling takes effect at once: the id in the guid falls back from 5 to 0 and the
            // start of the move to -1.
            m_record->OnRecycle();
            EXPECT_EQ(m_record->guid(), "0_0_");
            EXPECT_EQ(m_record->LastMoveStartTime, -1);
            m_record = nullptr;
        });
        // With two entries, the change to 2 comes after the recycling and must not reach the
        // listener, so one call is expected for either list.
        m_record->OnAttributeChanged(changes);
        EXPECT_FALSE(m_record);
        EXPECT_EQ(heard, 1) << changes.size() << " changes";
    }
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(Attributes, ValuesConvertByValueAndOnlyChangesAreHeard) {
    std::vector<std::pair<int, int>> heard;
    m_record->OnIntChangeEvent->AddListener([&](int, int value, int old) { heard.emplace_back(value, old); });
    // The first value is its own previous one, so this is heard as 4, 4. The float is stored
    // silently. It counts as 2 when compared as an int, so writing 2 is no change, and the byte 3
    // is heard as 3, 2 on the int event.
    m_record->SetInt(1, 4, true);
    m_record->SetFloat(1, 2.5f, false);
    m_record->SetInt(1, 2, true);
    m_record->SetByte(1, 3, true);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{4, 4}, {3, 2}}));

    m_record->SetUInt(2, ~0U, false);
    // The old value 4294967295 does not fit an int, so the comparison raises before anything is
    // stored and the next line still finds the old value.
    EXPECT_ANY_THROW(m_record->SetInt(2, 1, true));
    EXPECT_EQ(m_record->GetLong(2), 4294967295);
    // A slot of another kind gives no text, while a slot that was not set gives an empty one.
    // Callers can tell the two apart.
    EXPECT_EQ(m_record->GetString(2), std::nullopt);
    EXPECT_EQ(m_record->GetString(3), "");
}

TEST_F(Attributes, AFixedRecordHasTheLengthThatItsTypeSays) {
    // Type 6 is followed by 22 bytes and type 1 by 22 + 79 = 101. No byte may be left, since a
    // reader that took a wrong length would start the next record in the wrong place.
    for (const auto& [type, length] : {std::pair{6, 22}, {1, 22 + 79}}) {
        const PacketPtr packet =
            PacketOf(Body(0, 0).Text("n").Put(1, 2L, type).Raw(std::string(length, '\0')));
        EXPECT_EQ(NPCStructParser::Parse(*packet)->handle, 2);
        EXPECT_EQ(packet->BytesLeft(), 0);
    }
}

// Every slot property of every record, read and written from a script against the native slot it stands for.
enum class SlotKind { Int, UInt, Long, ULong, String };

// One property of a record: the name that scripts use, the kind of its value and the number of its
// native slot.
struct SlotRow {
    std::string_view name;
    SlotKind kind;
    int index;
};

// The slot lists are macros that apply their argument to each entry. Building the rows from them
// means that a property added to a list is tested without a change here.
#define SLOT_ROW(name, Kind, index) SlotRow{#name, SlotKind::Kind, index},
constexpr SlotRow kEntitySlots[] = {ENTITY_SLOTS(SLOT_ROW)};
constexpr SlotRow kCreatureSlots[] = {CREATURE_SLOTS(SLOT_ROW)};
constexpr SlotRow kMonsterSlots[] = {MONSTER_SLOTS(SLOT_ROW)};
constexpr SlotRow kActorSlots[] = {ACTOR_SLOTS(SLOT_ROW)};
#undef SLOT_ROW

/// A value of the slot's kind that no other row shares, and that only its own kind can hold: negative below
/// the 32-bit range for longs, above it for unsigned ones, above the signed 64-bit range for unsigned longs.
std::string SlotValue(SlotKind kind, std::size_t row) {
    // Rows 0 and 1 of kind Int give -1000 and -1001. The UInt values start at 3000000000, above
    // 2147483647, and the ULong values at 10000000000000000000, above 9223372036854775807, so a
    // detour through the signed kind would show.
    switch (kind) {
        case SlotKind::Int:
            return std::to_string(-1000 - static_cast<long>(row));
        case SlotKind::UInt:
            return std::to_string(3000000000UL + row);
        case SlotKind::Long:
            return std::to_string(-5000000000L - static_cast<long>(row));
        case SlotKind::ULong:
            return std::to_string(10000000000000000000UL + row);
        case SlotKind::String:
            return "text" + std::to_string(row);
    }
    // Reached by none of the listed kinds. The switch has no default, so the function needs a
    // return after it.
    return {};
}

// 64-bit values are passed as text to Int64 or UInt64. A bare numeral such as 10000000000000000001
// would become a double in Lua, where neighbours of that size are 2048 apart, and rows would run
// together.
std::string LuaLiteral(SlotKind kind, const std::string& value) {
    switch (kind) {
        case SlotKind::Long:
            return "Int64('" + value + "')";
        case SlotKind::ULong:
            return "UInt64('" + value + "')";
        case SlotKind::String:
            return "'" + value + "'";
        default:
            return value;
    }
}

std::string NativeValue(const NetAttributeBase& record, SlotKind kind, int index) {
    switch (kind) {
        case SlotKind::Int:
            return std::to_string(record.GetAttValue<std::int32_t>(index));
        case SlotKind::UInt:
            return std::to_string(record.GetAttValue<std::uint32_t>(index));
        case SlotKind::Long:
            return std::to_string(record.GetAttValue<std::int64_t>(index));
        case SlotKind::ULong:
            return std::to_string(record.GetAttValue<std::uint64_t>(index));
        case SlotKind::String:
            return record.GetAttValue<engine::OptionalText>(index).value_or("<none>");
    }
    return {};
}

// The counterpart of NativeValue. Changes are not announced, since these tests look at stored
// values and not at events.
void SetNative(NetAttributeBase& record, SlotKind kind, int index, const std::string& value) {
    switch (kind) {
        case SlotKind::Int:
            return record.SetInt(index, std::stoi(value), false);
        case SlotKind::UInt:
            // std::stoul gives an unsigned long, which may be wider than the slot. SlotValue
            // starts at 3000000000 and adds a row number, so the value stays within 32 bits.
            return record.SetUInt(index, static_cast<std::uint32_t>(std::stoul(value)), false);
        case SlotKind::Long:
            return record.SetLong(index, std::stoll(value), false);
        case SlotKind::ULong:
            return record.SetULong(index, std::stoull(value), false);
        case SlotKind::String:
            return record.SetString(index, value, false);
    }
}

// Works on records made directly, so it builds on the Lua fixture and needs no network or schema.
class SlotProperties : public support::LuaFixture {
protected:
    /// Each property of the list, on a record of exactly the class that binds it: a script's write lands in
    /// the property's own slot with its own kind, and a native write is what the script reads back.
    template <class Record>
    void Check(std::string_view type, std::span<const SlotRow> rows) {
        const auto record = engine::MakeShared<Record>();
        SetGlobal("record", record);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const SlotRow& slot = rows[row];
            Run("record['" + std::string(slot.name) +
                "'] = " + LuaLiteral(slot.kind, SlotValue(slot.kind, row)));
        }
        // Only once all are written, so that two properties sharing a slot show.
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const SlotRow& slot = rows[row];
            EXPECT_EQ(NativeValue(*record, slot.kind, slot.index), SlotValue(slot.kind, row))
                << type << "." << slot.name;
            // The second round of values continues where the first one ended. With ten rows, row 2
            // holds value 2 and now gets value 12, so a script that read a stale slot would be
            // caught.
            SetNative(*record, slot.kind, slot.index, SlotValue(slot.kind, row + rows.size()));
        }
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const SlotRow& slot = rows[row];
            EXPECT_EQ(Eval<std::string>("tostring(record['" + std::string(slot.name) + "'])"),
                      SlotValue(slot.kind, row + rows.size()))
                << type << "." << slot.name;
        }
        // Properties sharing a slot would leave fewer slots than rows, and a write that touched
        // another slot as well would leave more.
        EXPECT_EQ(record->Data().Size(), rows.size()) << type;
    }
};

TEST_F(SlotProperties, EachReadsAndWritesItsOwnSlotFromAScript) {
    Check<entity_attr>("entity_attr", kEntitySlots);
    Check<creature_attr>("creature_attr", kCreatureSlots);
    Check<monster_attr>("monster_attr", kMonsterSlots);
    Check<actor_attr>("actor_attr", kActorSlots);
}

TEST_F(SlotProperties, AScriptStartsAMoveAndSeesItUnderway) {
    // A new record is not moving. The script starts the move, and the four values must then be
    // visible to native code as well.
    const auto record = engine::MakeShared<entity_attr>();
    SetGlobal("record", record);
    Run("assert(not record:IsMoving())  record:UpdateMovePosition(10, 20, 300, 400)  "
        "assert(record:IsMoving())");
    EXPECT_EQ(std::tuple(record->x(), record->y(), record->tx(), record->ty()), std::tuple(10, 20, 300, 400));
    // -1 is the start time of a record without a move, so a time of 0 or more shows that the move
    // was noted.
    EXPECT_GE(record->LastMoveStartTime, 0);
}

TEST_F(SlotProperties, AScriptRemovesOneListenerOrAllOfThem) {
    const auto record = engine::MakeShared<actor_attr>();
    SetGlobal("record", record);
    // For each kind, `first` is removed and `second` alone hears slot 1. Slot 2 is invoked after
    // RemoveAllListeners and must leave nothing in `heard`. The string event is given texts
    // because its values are not numbers.
    Run(R"(
        heard = ''
        local function note(text) return function(slot) heard = heard .. text .. slot .. ';' end end
        for _, kind in ipairs({'Int', 'UInt', 'Long', 'Ulong', 'String', 'Float'}) do
            local event = record['On' .. kind .. 'ChangeEvent']
            local first, second = note(kind .. 'a'), note(kind .. 'b')
            event:AddListener(first)
            event:AddListener(second)
            event:RemoveListener(first)
            local new, old = 1, 0
            if kind == 'String' then new, old = 'x', 'y' end
            event:Invoke(1, new, old)
            event:RemoveAllListeners()
            event:Invoke(2, new, old)
        end)");
    EXPECT_EQ(Eval<std::string>("heard"), "Intb1;UIntb1;Longb1;Ulongb1;Stringb1;Floatb1;");
}

}  // namespace
}  // namespace NetWorkUnit
