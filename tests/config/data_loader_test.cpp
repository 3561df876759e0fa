/*
 * Checks how game data is found and read, first as plain files on disk and then as entries of
 * bundles. Bundle tests go through UseBundles, which writes the bundle files, sets the loader's
 * static flag, adds a DataLoader component and then opens the config bundle; disk tests only write
 * files. Failures are matched by message text as well as by type, because the message has to lead
 * back to the damaged table.
 */
#include "core/io/data_loader.h"

#include "config/rows/common_rows.h"
#include "config/table_fixture.h"
#include "core/io/game_path.h"
#include "core/io/raw_file.h"
#include "core/text/language.h"
#include "engine/scene/node.h"
#include "support/engine/bundle_builder.h"
#include "support/game/game_fixture.h"

namespace ConfigData {
namespace {

using engine::ToBytes;
using GameCore::GamePath;
using GameCore::Language;

// The second row leaves out cs_string on purpose: a known id without text reads as "", while an
// unknown id comes back as itself.
constexpr std::string_view kTexts = R"([{"id": "hello", "cs_string": "你好"}, {"id": "blank"}])";

class DataFiles : public support::GameFixture {
protected:
    DataFiles() { JsonData::Init(); }

    void UseBundles(const support::BundleEntries& config, const support::BundleEntries& data = {}) {
        support::WriteBundle(GamePath::WritableAssetBundlePath() + "config.ab", config);
        support::WriteBundle(GamePath::WritableAssetBundlePath() + "data.ab", data);
        DataLoader::s_data_from_bundle = true;
        support::Instantiate("{}")->AddComponent<DataLoader>();
        DataLoader::LoadConfigBundle();
    }

    static void ExpectTexts() {
        Language::Init();
        EXPECT_EQ(Language::Get("hello"), "你好");
        EXPECT_EQ(Language::Get("blank"), "");
        EXPECT_EQ(Language::Get("missing"), "missing");
    }
};

TEST_F(DataFiles, TextsComeFromDisk) {
    EXPECT_EQ(support::WriteTable("lang", kTexts), DataPath("config/rawdata/lang.data"));
    ExpectTexts();
}

TEST_F(DataFiles, TextsComeFromTheConfigBundle) {
    UseBundles({support::TableEntry("lang", kTexts)});
    ExpectTexts();
}

// A table in a bundle cut in its last row: the error names the bundle, the file in it, the row and the byte.
TEST_F(DataFiles, ADamagedRowNamesTheBundleTheFileAndTheRow) {
    engine::BundleEntry entry = support::TableEntry("lang", kTexts);
    // The row count at the front survives the cut, so the first row still decodes and the second
    // runs out of bytes, hence "row 2 of 2".
    entry.content.resize(entry.content.size() - 2);
    UseBundles({entry});
    using Texts = RawDataDictionary<std::string, lang>;
    EXPECT_THAT([] { Texts().Get("hello"); }, RaisesWith("config.ab:rawdata.lang: row 2 of 2, at byte"));
    EXPECT_THAT([] { Texts().Get("hello"); }, RaisesWith("read excess sys=config.ab:rawdata.lang"));
}

// Zero bytes count as a valid table, so a lookup gives null; a table of a few bytes raises a read
// error instead.
TEST_F(DataFiles, AnEmptyTableAssetIsATableWithNoRows) {
    UseBundles({{"rawdata.lang.bytes", ""}});
    const RawDataDictionary<std::string, lang> texts;
    EXPECT_EQ(texts.Get("hello"), nullptr);
    EXPECT_TRUE(texts.GetData().IsEmpty());
}

TEST_F(DataFiles, APathNamesItsBundleAndItsAsset) {
    UseBundles({{"setting.teleport_path.bytes", "routes"}, {"scene_config.json", "\xEF\xBB\xBF{}"}},
               {{"a.bytes", "first"}});
    // The first folder picks the bundle and the rest becomes a lower-case asset name with dots for
    // slashes, so this asks config.ab for setting.teleport_path.bytes. The first argument plays no
    // part here.
    EXPECT_EQ(DataLoader::ReadData("ignored", "Config/Setting/TelePort_Path.bytes"), ToBytes("routes"));
    EXPECT_EQ(DataLoader::ReadData("config/setting/teleport_path"), ToBytes("routes"));
    // Everything from the dot on is dropped, even "/c", and .bytes is added: "a.b/c" becomes
    // a.bytes in data.ab.
    EXPECT_EQ(DataLoader::ReadData("Data/a.b/c"), ToBytes("first"));
    // The stored text starts with a UTF-8 byte order mark, which must not reach the JSON parser.
    EXPECT_EQ(JsonData::ReadFileText("scene_config.json"), "{}");
    EXPECT_EQ(RawFile::CreateFromFileSystem("data/a.bytes", false)->ReadByte(), 'f');

    // A path needs a folder to name a bundle, so "config.bytes" fails by itself. The lua folder is
    // known but maps to binary.ab, which UseBundles never opens.
    const std::pair<const char*, const char*> failures[] = {
        {"config.bytes", "config.bytes"},
        {"sound/a", "unknown bundlename sound"},
        {"config/None", "unable to find asset config/None from bundle config.ab"},
        {"lua/main.lua", "binary.ab is not open"},
    };
    for (const auto& [path, message] : failures) {
        EXPECT_THAT([&] { DataLoader::ReadData(path); }, RaisesWith(message));
    }
}

// A table that a bundle holds cut short: the error says which.
TEST_F(DataFiles, AShortTableFromABundleNamesItselfInTheError) {
    UseBundles({{"rawsetting.chat_settings.bytes", "ab"}});
    RawFile file;
    file.ReadData("ignored", "config/rawsetting/chat_settings");
    // An int takes four bytes and the asset has two, hence read=4.
    EXPECT_THAT([&] { file.ReadInt(); },
                RaisesWith("read excess sys=config.ab:rawsetting.chat_settings read=4"));
    // Passing true reads the table header during creation, so the short file already fails here.
    EXPECT_THAT([&] { RawFile::CreateFromFileSystem("config/rawsetting/chat_settings", true); },
                RaisesWith("read excess sys=config.ab:rawsetting.chat_settings read=4"));
}

TEST_F(DataFiles, TheLoaderClosesItsBundles) {
    UseBundles({{"a.bytes", "x"}});
    // Taken before the loader is destroyed, so that the bundle can still be asked whether it is
    // open.
    const auto bundle = engine::Bundle::FindOpen("config.ab");
    engine::DestroyNow(DataLoader::Instance());
    EXPECT_FALSE(bundle->IsOpen());
    EXPECT_THROW(DataLoader::ReadData("config/a"), engine::NullError);
}

TEST_F(DataFiles, PlainFilesStayInsideTheirRoot) {
    WriteData("config/a.json", "{}");
    WriteData("secret", "x");
    EXPECT_EQ(JsonData::ReadFileText("a.json"), "{}");
    // This file does exist one level above config, so the error comes from leaving the root and
    // not from a missing file.
    EXPECT_THROW(JsonData::ReadFileText("../secret"), engine::IoError);
    EXPECT_THROW(JsonData::ReadFileText("b.json"), engine::IoError);
    // A missing raw file gives null, whereas missing JSON text throws.
    EXPECT_EQ(RawFile::CreateFromFileSystem("config/b.bytes", false), nullptr);

    support::WriteTable("lang", kTexts);
    EXPECT_EQ(RawFile::CreateFromFileSystem("config/rawdata/lang.data", true)->Header().EntryCount, 2);
}

}  // namespace
}  // namespace ConfigData
