/*
 * Checks how the list of bundles and the records of local versions are stored, and how the manager
 * chooses between the packaged, the stored and a downloaded list. The FileLists tests call the
 * readers and writers directly, with round trips, byte layouts and spoiled input. The ListChoice
 * tests go through the manager: Package sets up what ships, Publish what the server offers, Start
 * loads a list and FetchList replaces it. The rule throughout is that a list is taken whole or not
 * at all, and that a failure leaves the earlier one in use.
 */
#include <gmock/gmock.h>

#include "core/io/game_path.h"
#include "core/io/serializer.h"
#include "core/settings/app_data_model.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/temp_folder.h"
#include "update/lists/list_files.h"
#include "update/lists/local_version_writer.h"
#include "update/patch_fixture.h"
#include "update/update_defines.h"
#include "update/update_ui.h"

namespace UpdateSystem {
namespace {

/// A list whose first entry fills every column to its edge, and whose second names `second` at release 1.
AssetBundleInfoList TwoEntries(const std::string& second) {
    AssetBundleInfoList list("header");
    // The crc would turn negative in a signed 32-bit column, and the size of 1 << 40 would become
    // 0 if cut to 32 bits, so a column that is too narrow shows up in the round trip.
    list.Add({.filePath = "ui/a.ab",
              .version = 3,
              .crc = 0xFFFFFFFF,
              .fileSize = 1LL << 40,
              .group = 2,
              .svn = 9});
    list.Add({.filePath = second, .version = 1});
    return list;
}

using GameCore::GamePath;
using testing::ElementsAre;
using testing::HasSubstr;

// The defaults make a valid entry, so a test names just the path and the column that it wants to
// spoil.
struct HandEntry {
    std::string path;
    int version = 1;
    std::int64_t size = 4;
    int group = 0;
};

/// A list written by hand, as a faulty or hostile builder might.
std::string ListBytes(const std::vector<HandEntry>& entries, bool with_trailer = true) {
    // Writes the header, the number of entries, then for each entry the path, version, crc, size,
    // group and svn, and last the trailer. The order and widths have to match what
    // ReadAssetbundleInfoList expects. Leaving out the trailer gives a list that looks cut off at
    // its end.
    GameCore::Serialzer writer(0);
    writer.WriteString("by hand");
    writer.WriteInt(static_cast<int>(entries.size()));
    for (const HandEntry& entry : entries) {
        writer.WriteString(entry.path);
        writer.WriteInt(entry.version);
        writer.WriteLong(0);
        writer.WriteLong(entry.size);
        writer.WriteInt(entry.group);
        writer.WriteInt(0);
    }
    if (with_trailer) {
        writer.WriteString("");
    }
    return std::string(engine::AsText(writer.GetBuffer()));
}

TEST(FileLists, KeepTheirLayout) {
    // The 18 bytes are a length byte 3 with "abc", a four-byte count of 0, and a length byte 9
    // with the nine bytes of the trailer. The length is passed explicitly because the zero bytes
    // of the count would otherwise end the string. The literal is split after "\x03" because the
    // letters a, b and c would be read as more hex digits.
    const AssetBundleInfoList empty =
        ReadAssetbundleInfoList(engine::AsBytes(std::string_view("\x03"
                                                                 "abc\0\0\0\0\x09\r\nFILEEND",
                                                                 18)));
    EXPECT_EQ(empty.Header(), "abc");
    EXPECT_EQ(empty.TopVersion(), 0);
    EXPECT_THAT(empty.Entries(), ElementsAre());

    support::TempFolder folder;
    const support::LogCapture log;
    const AssetBundleInfoList list = TwoEntries("b.ab");
    SaveAssetbundleInfoList((folder / "list").string(), list);
    const AssetBundleInfoList read = ReadAssetbundleInfoList(engine::ReadFile(folder / "list"));
    EXPECT_EQ(read.Header(), "header");
    EXPECT_EQ(read.Entries(), list.Entries());
    EXPECT_EQ(read.TopVersion(), 3);
    EXPECT_EQ(log.Count("ReadAssetbundleInfoList top version 3 header"), 1) << "on one line";

    const LocalVersions records{{"ui/a.ab", {3, 2}}, {"b.ab", {1, 0}}};
    SaveLocalVersionFile((folder / "local").string(), records);
    LocalVersions loaded;
    EXPECT_TRUE(LoadLocalVersionFile((folder / "local").string(), loaded));
    EXPECT_EQ(loaded, records);
    // A missing file counts as a success with no records. The map still holds the two records of
    // the load before, so this also shows that loading clears it first.
    EXPECT_TRUE(LoadLocalVersionFile((folder / "missing").string(), loaded));
    EXPECT_THAT(loaded, ElementsAre());
}

TEST(FileLists, AreWrittenForPeopleToReadWhenAsked) {
    const support::TempFolder folder;
    const std::string path = (folder / "list").string();
    // The flag is global and would carry over into later tests, so the last line sets it back. The
    // checks in between are EXPECTs, which go on after a failure and still reach that line.
    UpdateDefines::IsSaveAsJson = true;
    const AssetBundleInfoList list = TwoEntries("b\xff.ab");
    SaveAssetbundleInfoList(path, list);
    // The byte 0xff is not valid UTF-8 and appears as the replacement character, ef bf bd, which
    // keeps the JSON readable. The second literal is not a raw one because it needs those escapes.
    EXPECT_EQ(
        engine::ReadTextFile(path + ".SaveAssetbundleInfoList.json"),
        R"([{"filePath":"ui/a.ab","version":3,"crc":4294967295,"fileSize":1099511627776,"group":2,"svn":9},)"
        "{\"filePath\":\"b\xef\xbf\xbd.ab\",\"version\":1,\"crc\":0,\"fileSize\":0,\"group\":0,\"svn\":0}]");

    // The records come out sorted by path, whatever order they were given in. Saving writes the
    // JSON on one line, loading writes it indented, and the function's name in the suffix keeps
    // the two copies apart.
    SaveLocalVersionFile(path, {{"ui/a.ab", {3, 2}}, {"b.ab", {1, 0}}});
    EXPECT_EQ(engine::ReadTextFile(path + ".SaveLocalVersionFile.json"),
              R"({"b.ab":{"version":1,"group":0},"ui/a.ab":{"version":3,"group":2}})");
    LocalVersions loaded;
    EXPECT_TRUE(LoadLocalVersionFile(path, loaded));
    EXPECT_EQ(engine::ReadTextFile(path + ".LoadLocalVersionFile.json"),
              "{\n  \"b.ab\": {\n    \"version\": 1,\n    \"group\": 0\n  },\n"
              "  \"ui/a.ab\": {\n    \"version\": 3,\n    \"group\": 2\n  }\n}");
    UpdateDefines::IsSaveAsJson = false;
}

TEST(FileLists, TheRecordsReachTheDiskInTheOrderSavedAndSayWhenAWriteFails) {
    const support::TempFolder folder;
    const std::string path = (folder / "records.bytes").string();
    LocalVersionWriter writer;
    std::vector<std::shared_ptr<const LocalVersionWriter::Save>> saves;
    // Fifty saves to one path, of 1 to 50 bytes. A final size of 50 shows that the last one queued
    // is the one that stays, so an older save cannot land on top of a newer one.
    for (int i = 0; i < 50; ++i) {
        saves.push_back(writer.SaveSoon(path, engine::Bytes(i + 1, 1)));
    }
    writer.Flush();
    EXPECT_EQ(engine::ReadFile(path).size(), 50);
    for (const auto& save : saves) {
        EXPECT_TRUE(save->IsDone());
        EXPECT_EQ(save->error(), std::nullopt);
    }

    folder.Write("taken", "a file where a folder should be");
    const auto failed = writer.SaveSoon((folder / "taken/records.bytes").string(), engine::Bytes(3));
    // There is no Flush here, yet the failed save is done right after this call: SaveNow lets the
    // queued saves finish before it returns. The earlier failure does not stop it from writing.
    writer.SaveNow(path, engine::AsBytes(std::string_view("now")));
    EXPECT_TRUE(failed->IsDone());
    EXPECT_THAT(failed->error().value_or(""), HasSubstr("taken"));
    EXPECT_EQ(engine::ReadTextFile(path), "now");
}

TEST(FileLists, RefuseWhatIsMalformedOrLeadsOutOfTheFolder) {
    // Each list is broken in one place: no trailer, a path given twice, a path that climbs out, is
    // absolute, empty or holds a NUL, a negative size or group, or a count that the bytes do not
    // bear out. In "sub/../../escaped.ab" the first ".." only leaves "sub" and the second leaves
    // the folder. The count 7f 00 00 00 promises 127 entries where none follow.
    const std::vector<std::string> bad{
        ListBytes({{"a.ab", 1}}, false),
        ListBytes({{"a.ab", 1}, {"a.ab", 2}}),
        ListBytes({{"../escaped.ab", 1}}),
        ListBytes({{"sub/../../escaped.ab", 1}}),
        ListBytes({{"sub\\..\\..\\escaped.ab", 1}}),
        ListBytes({{"/etc/escaped.ab", 1}}),
        ListBytes({{"", 1}}),
        ListBytes({{std::string("a\0b.ab", 6), 1}}),
        ListBytes({{.path = "hair.ab", .size = -997, .group = 2}}),
        ListBytes({{.path = "hair.ab", .group = -2}}),
        std::string("\x01"
                    "x\xff\xff\xff\xff",
                    6),
        std::string("\x01"
                    "x\x7f\0\0\0",
                    6),
        // A negative count, with a trailer after it.
        std::string("\x01"
                    "x\xff\xff\xff\xff\x00",
                    7),
        // Paths that claim four gigabytes, and more than a string can have.
        std::string("\x01x\x01\0\0\0\xff\xff\xff\xff\x0f", 11),
        std::string("\x01x\x01\0\0\0\xff\xff\xff\xff\xff\x01", 12),
    };
    for (const std::string& bytes : bad) {
        EXPECT_ANY_THROW(ReadAssetbundleInfoList(engine::AsBytes(bytes))) << testing::PrintToString(bytes);
    }
    // Two dots inside a name are no parent step. That this list is accepted also shows that
    // ListBytes writes a readable layout, so the lists above are refused for their flaws.
    EXPECT_NO_THROW(ReadAssetbundleInfoList(engine::AsBytes(ListBytes({{"sub/a..b.ab", 1}}))));

    support::TempFolder folder;
    GameCore::Serialzer writer(0);
    // The local records are a count, then path, version and group for each. One bad path makes the
    // whole load return false, though the record before it is fine; unlike the list reader, this
    // does not throw.
    writer.WriteInt(2);
    writer.WriteString("fine.ab");
    writer.WriteInt(1);
    writer.WriteInt(0);
    writer.WriteString("../escaped.ab");
    writer.WriteInt(1);
    writer.WriteInt(0);
    engine::ReplaceFile(folder / "local", writer.GetBuffer());
    LocalVersions loaded;
    EXPECT_FALSE(LoadLocalVersionFile((folder / "local").string(), loaded));
}

class ListChoice : public PatchFixture {};

TEST_F(ListChoice, TheFirstStartTakesThePackagedList) {
    Package(4, {{"base.ab", "base"}, {"extra.ab", "extra"}}, {{"extra.ab", 2}});
    Start();
    AssetBundleInfo base;
    EXPECT_TRUE(Manager()->GetServerFile("base.ab", base));
    EXPECT_EQ(base.version, 4);
    EXPECT_EQ(GameCore::AppDataModel::GetVersionJsonByKey(GameCore::AppDataModel::INSTALL_FLAG_KEY, 0), 1);
    eFileLocation location{};
    // False means that nothing has to be downloaded, and the location says where the copy is. A
    // name that no list knows throws here, while GetServerFile just returns false for it.
    EXPECT_FALSE(Manager()->CheckDownload("base.ab", location, base));
    EXPECT_EQ(location, eFileLocation::eStreamingAsset);
    // Only the base group ships in the package: a packaged file of another group is no copy on the device.
    EXPECT_TRUE(Manager()->CheckDownload("extra.ab", location, base));
    EXPECT_EQ(location, eFileLocation::eNone);
    EXPECT_THROW(Manager()->CheckDownload("nowhere.ab", location, base), engine::KeyError);
}

/// Remembers the error boxes that the update asked for.
class RecordingUI : public IUpdateUI {
public:
    void ShowErrorBox(std::string_view condition, engine::LogLevel level) override {
        boxes.emplace_back(condition, level);
    }
    void CloseStartupWindow() override {}
    std::optional<std::vector<engine::Handle<engine::Transform>>> WidgetChildren(
        const engine::Component& /*window*/) override {
        return std::nullopt;
    }

    std::vector<std::pair<std::string, engine::LogLevel>> boxes;
};

TEST_F(ListChoice, NoStartWithoutAPackagedList) {
    RecordingUI ui;
    IUpdateUI* const before = UpdateUI();
    SetUpdateUI(&ui);
    const engine::RoutineHandle start = Manager()->StartRoutine(Manager()->Initialize());
    ASSERT_TRUE(support::RunUntil([&] { return !start.IsRunning(); }));
    SetUpdateUI(before);
    EXPECT_FALSE(start.HasSucceeded());
    EXPECT_EQ(m_log.Count("ReadResourceInfoListInternal error->"), 1);
    // The list could not be fetched at all, which is an error rather than an exception.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_FALSE(ui.boxes[0].first.empty());
    EXPECT_EQ(ui.boxes[0].second, engine::LogLevel::Error);
}

TEST_F(ListChoice, ADamagedCopyOnTheDeviceIsReplacedByThePackagedOne) {
    Package(4, {{"base.ab", "base"}});
    engine::CreateFolder(GamePath::WritableAssetBundlePath());
    engine::ReplaceFile(Manager()->AbsoluteServerABInfoFileExternal(), ListBytes({{"a.ab", 1}}, false));
    engine::ReplaceFile(Manager()->AbsoluteLocalABInfoFile(), "\x05");
    Start();
    AssetBundleInfo base;
    EXPECT_TRUE(Manager()->GetServerFile("base.ab", base));
    EXPECT_FALSE(engine::FileExists(Manager()->AbsoluteServerABInfoFileExternal()));
    // Four zero bytes are a record count of 0: the unreadable records were replaced by an empty
    // set.
    EXPECT_EQ(engine::ReadFile(Manager()->AbsoluteLocalABInfoFile()), engine::Bytes(4, 0));
}

TEST_F(ListChoice, ADownloadedListThatFailsChangesNothing) {
    Package(1, {{"base.ab", "base"}});
    Publish(2, {{"a.ab", "a"}});
    Start();
    ASSERT_EQ(FetchList(), std::pair(engine::OptionalText(), 2));
    const engine::Bytes stored = engine::ReadFile(Manager()->AbsoluteServerABInfoFileExternal());

    const std::string good = ListBytes({{"new.ab", 3}, {"other.ab", 3}});
    // The first list opens with a valid new.ab, and that entry must not become known either. So a
    // download may not be merged entry by entry, but has to be read to its end before it replaces
    // anything.
    for (const std::string& spoiled :
         {ListBytes({{"new.ab", 3}, {"../escaped.ab", 3}}), good.substr(0, good.size() - 3), std::string()}) {
        m_server.Serve("/bad", spoiled);
        const auto [error, version] = FetchList("/bad");
        EXPECT_TRUE(error && !error->empty());
        EXPECT_EQ(version, -1);
        AssetBundleInfo file;
        EXPECT_TRUE(Manager()->GetServerFile("a.ab", file));
        EXPECT_FALSE(Manager()->GetServerFile("new.ab", file));
        EXPECT_EQ(engine::ReadFile(Manager()->AbsoluteServerABInfoFileExternal()), stored);
    }
    // The body is a valid list this time, so the status alone has to lead to the refusal, even for
    // 206 and 304, which are not error codes.
    for (const int status : {206, 304, 404, 500}) {
        m_server.Serve("/bad", good, status);
        const auto [error, version] = FetchList("/bad");
        EXPECT_THAT(error.value_or(""), HasSubstr("responseCode = " + std::to_string(status)));
        EXPECT_EQ(version, -1);
    }
    EXPECT_FALSE(engine::FileExists(GamePath::WritablePath() + "escaped.ab"));

    Restart();
    AssetBundleInfo file;
    EXPECT_TRUE(Manager()->GetServerFile("a.ab", file));
}

TEST_F(ListChoice, ACallbackThatFailsHearsOfItsOwnFailure) {
    Package(1, {{"base.ab", "base"}});
    Publish(2, {{"a.ab", "a"}});
    Start();
    std::vector<int> heard;
    Manager()->DownloadFileListManifest(m_server.Url(kListPath),
                                        [&](const engine::OptionalText&, int version) {
                                            heard.push_back(version);
                                            // Throws on the first call, which reports version 2.
                                            // The failure comes back as a second call with -1,
                                            // which has to return normally here.
                                            if (version != -1) {
                                                throw engine::Error("the script failed");
                                            }
                                        });
    ASSERT_TRUE(support::RunUntil([&] { return heard.size() == 2; }));
    EXPECT_THAT(heard, ElementsAre(2, -1));
}

}  // namespace
}  // namespace UpdateSystem
