/*
 * Tests how tables are packed from JSON, read from disk, kept in memory and replaced, and how the
 * registry reloads and unloads them. A dictionary reads its file when its rows are first asked for
 * and not again, even after a bad header, until UnloadAll; Data shows what is loaded without
 * reading. Rows handed out stay valid when their table is cleared, unloaded or given a
 * replacement. The first dictionary of a url is the one that the registry reloads.
 */
#include "config/models/common_config_model.h"
#include "config/rows/camera_rows.h"
#include "config/rows/combat/skill_rows.h"
#include "config/rows/item_rows.h"
#include "config/table/json_row.h"
#include "config/table/table_source.h"
#include "config/table_fixture.h"
#include "core/io/raw_file.h"
#include "engine/base/text/text.h"
#include "engine/scene/frame/frame_loop.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/temp_folder.h"
#include "support/game/game_fixture.h"

namespace ConfigData {
namespace {

using namespace std::string_literals;
using support::WriteTable;
using testing::ElementsAre;

class Tables : public TableFixture {
protected:
    /// The header of an item table, spelled out so that reader and writer cannot be wrong together.
    static std::string ItemHeader(char columns, char rows) {
        // Twelve zero bytes, the column count, the tag with its length 0x22, which is 34, and the
        // row count. The s suffix keeps the zeros inside the literals, which would otherwise end
        // the text.
        return std::string(12, '\0') + columns + "\0\0\0\x22\0id,name,icon,color,dropOutfit,typo\0"s + rows +
               "\0\0\0"s;
    }

    static std::string Item(char id, char name) {
        // The icon bytes 01 02 00 00 are 1 + 2 * 256 = 513, the four ff bytes are -1 for
        // dropOutfit, and the last four zeros belong to typo.
        return id + "\0\0\0\x01\0"s + name + "\0\x01\x02\0\0\x03\0\0\0\xff\xff\xff\xff\0\0\0\0"s;
    }

    std::string WriteItems(const std::string& content) {
        return m_folder.Write("config/rawdata/item/itemlookup.data", content);
    }
};

TEST_F(Tables, ReaderAndPackerAgreeWithBytesWrittenByHand) {
    const std::string content = ItemHeader(6, 1) + Item(7, 'a');
    WriteItems(content);
    const RawDataIntDictionary<itemlookup> items;
    const itemlookup& item = engine::Require(items.Get(7));
    EXPECT_EQ(item.name, "a");
    EXPECT_EQ(item.icon, 513);
    EXPECT_EQ(item.color, 3);
    EXPECT_EQ(item.dropOutfit, -1);
    EXPECT_EQ(items.Get(8), nullptr);

    EXPECT_EQ(
        PackTable("itemlookup", R"([{"id": 7, "name": "a", "icon": 513, "color": 3, "dropOutfit": -1}])"),
        engine::ToBytes(content));
}

TEST_F(Tables, AFileThatFailsItsHeaderIsNotReadAgain) {
    const std::string path = WriteItems(ItemHeader(5, 1) + Item(7, 'a'));
    const RawDataIntDictionary<itemlookup> items;
    EXPECT_THAT([&] { items.Get(7); },
                RaisesWith("Reader File " + path + " KeyCount Not match expected 6 get 5"));
    // The file now matches, but this dictionary has had its one attempt; only a new one reads it.
    WriteItems(ItemHeader(6, 1) + Item(7, 'a'));
    EXPECT_EQ(items.Get(7), nullptr);
    EXPECT_NE(RawDataIntDictionary<itemlookup>().Get(7), nullptr);

    EXPECT_THAT([] { RawDataIntDictionary<movieconfig>().ReadAll(); }, RaisesWith("movieconfig.data Failed"));
}

TEST_F(Tables, TheSchemaTagIsComparedUnlessSwitchedOff) {
    // Only the case of one letter changes, so the length and the column count still match and the
    // tag alone differs.
    WriteItems(engine::ReplaceAll(ItemHeader(6, 1), "typo", "Typo") + Item(7, 'a'));
    EXPECT_THAT([] { RawDataIntDictionary<itemlookup>().Get(7); }, RaisesWith("CRC Not match expected id,"));
    RawFile::s_IsCheckKeyCRC = false;
    EXPECT_NE(RawDataIntDictionary<itemlookup>().Get(7), nullptr);
}

TEST_F(Tables, KeepsFileOrderTheFirstOfTwinsAndTheRowsBeforeAnError) {
    const std::string path =
        WriteItems(ItemHeader(6, 4) + Item(3, 'a') + Item(2, 'b') + Item(2, 'c') + Item(1, 'd') + "x");
    RawDataIntDictionary<itemlookup> items;
    // The x after the fourth row makes the read fail at the very end, yet the rows already read
    // stay. The second row with id 2 is dropped and logged.
    EXPECT_THAT([&] { items.ReadAll(); }, RaisesWith("Reader File excess " + path));
    EXPECT_THAT(items.GetData().Keys(), ElementsAre(3, 2, 1));
    EXPECT_THAT(m_log.Errors(), ElementsAre("duplicate id 2 in " + path));

    const itemlookup* kept = items.Get(2);
    items.Clear();
    EXPECT_EQ(items.Get(2), nullptr);
    EXPECT_EQ(kept->name, "b");
}

TEST_F(Tables, ATableClearedBeforeItsFirstUseStaysEmpty) {
    WriteItems(ItemHeader(6, 1) + Item(7, 'a'));
    RawDataIntDictionary<itemlookup> items;
    items.Clear();
    // Clear counts as the one read, so neither Get nor ReadAll goes to the file afterwards.
    EXPECT_EQ(items.Get(7), nullptr);
    items.ReadAll();
    EXPECT_TRUE(items.GetData().IsEmpty());
}

TEST_F(Tables, EveryTruncationRaises) {
    const engine::Bytes whole = PackTable("skillconfig", R"([{"id": 1, "name": "Cut", "jsonData": {"a": 1},
                                                             "tipsAttr": [[[1, 2], [3]], [[4]]]}])");
    for (std::size_t size = 0; size < whole.size(); ++size) {
        m_folder.Write("cut.data", engine::AsText(whole).substr(0, size));
        // Each length needs a new dictionary, because one that has failed may not read its file
        // again.
        EXPECT_THROW(RawDataIntDictionary<skillconfig>("cut").ReadAll(), engine::Error) << size;
    }
}

TEST_F(Tables, ASplitTableReadsOnlyTheFileOfTheKey) {
    // The file number is the key divided by 100: 250 goes to split_2, while 99 and -5 both go to
    // split_0, as -5 / 100 is cut towards zero.
    WriteTable("itemlookup", R"([{"id": -5}, {"id": 99}])", "split_0");
    WriteTable("itemlookup", R"([{"id": 250}])", "split_2");
    const RawDataIntDictionary<itemlookup> items("split", 100);
    EXPECT_NE(items.Get(250), nullptr);
    EXPECT_EQ(items.Data().Size(), 1U);
    EXPECT_NE(items.Get(-5), nullptr);
    EXPECT_NE(items.Get(99), nullptr);
    // The keys -5 and 99 share a file; an id met twice would have been logged as a duplicate.
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(Tables, ReloadingLoadsTheFirstTableOfAUrlOnce) {
    WriteTable("itemlookup", R"([{"id": 1}])");
    WriteTable("qualityconfig", "[]");
    const RawDataIntDictionary<itemlookup> first;
    const RawDataIntDictionary<itemlookup> second;
    const RawDataIntDictionary<qualityconfig> qualities;
    RawDataConfig::ReloadAllRawData();
    // Both item dictionaries have the same url and only the first was loaded; Data does not make
    // the second one read.
    EXPECT_TRUE(second.Data().IsEmpty());

    WriteTable("itemlookup", R"([{"id": 2}])");
    RawDataConfig::ReloadRawData("config/rawdata/item/itemlookup");
    EXPECT_THAT(first.Data().Keys(), ElementsAre(1));
    EXPECT_THROW(RawDataConfig::ReloadRawData("config/rawdata/none"), engine::KeyError);
}

TEST_F(Tables, AnUnloadedTableReadsItsFileAgainBelowTheRootOfThatMoment) {
    WriteTable("qualityconfig", R"([{"id": 1}])", "unloaded");
    const RawDataIntDictionary<qualityconfig> table("unloaded");
    const qualityconfig* const before = table.Get(1);
    ASSERT_NE(before, nullptr);

    const support::TempFolder other;
    // The root is applied when a file is opened, not when the dictionary is made, so the next read
    // goes to the new folder.
    RawDataConfig::s_RootPath = other.Root() / "";
    WriteTable("qualityconfig", R"([{"id": 2}])", "unloaded");
    EXPECT_EQ(table.Get(2), nullptr) << "a table is read once";
    RawDataConfig::UnloadAll();
    EXPECT_EQ(table.Get(1), nullptr);
    EXPECT_NE(table.Get(2), nullptr);
    EXPECT_THAT(table.Data().Keys(), ElementsAre(2));
    EXPECT_EQ(before->id, 1) << "a row read before keeps its place";
}

// The tests of several games share a process when they are run as one program.
TEST(GameTables, EachGameOfAProcessReadsTheTablesWrittenForIt) {
    // The first of its url, which stays registered, as the tables that the models hold do.
    const RawDataIntDictionary<qualityconfig> held("per_game");
    const std::vector<std::pair<std::string_view, std::vector<int>>> games = {
        {R"([{"id": 23}])", {23}}, {R"([{"id": 1}, {"id": 2}])", {1, 2}}};
    const commonconfig* earlier = nullptr;
    for (const auto& [json, ids] : games) {
        const support::GameFolders folders;
        WriteTable("qualityconfig", json, "per_game");
        EXPECT_THAT(held.GetData().Keys(), testing::ElementsAreArray(ids)) << json;

        const std::string mount = "HP_Mount" + std::to_string(ids.size());
        WriteTable("commonconfig", R"([{"id": 0, "HP_MOUNT": ")" + mount + R"("}])");
        const commonconfig* settings = CommonConfigModel::GetConfig();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->HP_MOUNT, mount) << "the model keeps no row of an earlier game";
        if (earlier) {
            EXPECT_EQ(earlier->HP_MOUNT, "HP_Mount1") << "a row handed out stays where it was";
        }
        earlier = settings;
        // Ends this game while the dictionary and the row in settings live on; in the next round
        // both the table and the model have to show the new files.
        engine::ShutDown();
    }
}

TEST_F(Tables, TheSkillLookupHeaderCountsTwoOfItsThreeColumns) {
    RawFile file;
    file.ReadFile(WriteTable("skilllookup", R"([{"id": 1, "secondEffectIDS": [9]}])").string());
    EXPECT_THAT(file.FileName(), testing::EndsWith("config/lookup/skilllookup.data"));
    // The header says 2 for this table, yet the row is read with its secondEffectIDS, so the
    // number cannot be used as the count of columns to read.
    EXPECT_EQ(file.Header().MaxKeys, 2);
    EXPECT_EQ(file.Header().CRC, "");
    EXPECT_THAT(RawDataIntDictionary<skilllookup>().Get(1)->secondEffectIDS, ElementsAre(9));
}

TEST_F(Tables, ARowFromJsonTakesThePlaceOfItsIdAndLeavesTheOldRowAlone) {
    WriteTable("camera_config", R"([{"id": 4, "distance": 12}, {"id": 5}])");
    RawDataIntDictionary<camera_config> cameras;
    // The key given to ReadJsonRow wins over the id 9 in the text. The row is new and not merged
    // into the old one: distance is left out and becomes 0, not 12.
    const camera_config& replaced =
        cameras.Replace(ReadJsonRow<camera_config>(4, R"({"id": 9, "angles": [30, 10],
            "jsonData": {"screenEffectID": 7}})"));
    EXPECT_THAT(cameras.Data().Keys(), ElementsAre(4, 5));
    EXPECT_EQ(cameras.Get(4), &replaced);
    EXPECT_EQ(replaced.id, 4);
    EXPECT_FLOAT_EQ(replaced.distance, 0);
    EXPECT_EQ(replaced.userData.value().screenEffectID, 7);

    cameras.Replace(ReadJsonRow<camera_config>(4, R"({"distance": 3})"));
    EXPECT_FLOAT_EQ(cameras.Get(4)->distance, 3);
    EXPECT_THAT(replaced.angles, ElementsAre(30, 10));

    const camera_config* before = cameras.Get(5);
    // An unknown column, a wrong type, a list for an object and broken inner JSON. ReadJsonRow
    // raises before Replace is called, so row 5 is untouched.
    for (const char* json : {R"({"distanse": 1})", R"({"distance": "far"})", "[]", R"({"jsonData": "{"})"}) {
        EXPECT_THAT([&] { cameras.Replace(ReadJsonRow<camera_config>(5, json)); },
                    RaisesWith("camera_config 5"));
    }
    EXPECT_EQ(cameras.Get(5), before);
}

TEST(TableSource, NamesTheTableRowAndColumnOfAMistake) {
    const std::string long_text = R"([{"id": "a", "name": ")" + std::string(65536, 'x') + R"("}])";
    // Rows are counted from 1 but places inside a list from 0, as in row 1.colors[0].value[1]. The
    // number 1e39 is beyond the largest float, about 3.4e38, and the long text is one byte over
    // the limit of 65535.
    const std::pair<std::string, std::string> cases[] = {
        {R"([{"id": "a"}, {"id": "b", "nmae": ""}])", "row 2.nmae: there is no such column"},
        {R"([{"id": 1}])", "row 1.id: expected"},
        {R"([{"id": "a"}, {"id": "a"}])", "row 2.id: an earlier row has the same id"},
        {R"([{"name": "a"}])", "row 1"},
        {R"([{"id": null}])", "row 1.id: a row needs an id"},
        {R"([{"id": "a", "textures": "b"}])", "row 1.textures: expected a list"},
        {R"([{"id": "a", "colors": [{"value": [1, "2"]}]}])", "row 1.colors[0].value[1]: expected"},
        {R"([{"id": "a", "floats": [{"value": 1e39}]}])", "row 1.floats[0].value: the number is too large"},
        {long_text, "row 1.name: the text is longer"},
        {R"({"layout": "nothing", "rows": []})", "there is no layout"},
        {R"([{"id": )", "parse error"},
    };
    for (const auto& [source, message] : cases) {
        EXPECT_THAT([&] { PackTable("shaderconfig", source); },
                    testing::AllOf(RaisesWith("table shaderconfig"), RaisesWith(message)));
    }
    // An id has to be a whole number up to 2147483647; the second one is one more.
    for (const char* source : {R"([{"id": 1.5}])", R"([{"id": 2147483648}])"}) {
        EXPECT_THAT([&] { PackTable("itemlookup", source); }, RaisesWith("row 1.id"));
    }
}

TEST(TableSource, MayNameItsLayout) {
    // The layout, not the table's own name, chooses the columns, and the name leaves no trace in
    // the bytes.
    EXPECT_EQ(PackTable("hats", R"({"layout": "attachmentConfig", "rows": [{"id": 1}]})"),
              PackTable("attachmentConfig", R"([{"id": 1}])"));
}

class ScriptedTables : public Tables, public support::LuaSandbox {};

TEST_F(ScriptedTables, AScriptLoadsATableNotYetLoadedOrAllOfThemButReadsNoneTwice) {
    WriteTable("itemlookup", R"([{"id": 1}])");
    WriteTable("qualityconfig", R"([{"id": 4, "nameColor": "red"}])");
    const RawDataIntDictionary<itemlookup> items;
    const RawDataIntDictionary<qualityconfig> qualities;
    // A script reloads by url among the registered dictionaries, so these two have to exist before
    // it runs.
    RunLua("ResourceHelper.ReloadRawData('config/rawdata/item/itemlookup')");
    EXPECT_THAT(items.Data().Keys(), ElementsAre(1));
    EXPECT_TRUE(qualities.Data().IsEmpty());

    WriteTable("itemlookup", R"([{"id": 2}])");
    RunLua("ResourceHelper.ReloadAllRawData()");
    EXPECT_THAT(items.Data().Keys(), ElementsAre(1));
    EXPECT_THAT(qualities.Data().Keys(), ElementsAre(4));
    // An unknown url reaches the script as an error, like the KeyError that the direct call
    // raises.
    EXPECT_NE(ErrorOf("ResourceHelper.ReloadRawData('config/rawdata/none')"), "");
}

}  // namespace
}  // namespace ConfigData
