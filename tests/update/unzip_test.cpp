#include <numeric>
#include <thread>

#include <gmock/gmock.h>

#include "core/loop/msg_dispatcher.h"
#include "engine/assets/bundles/archive.h"
#include "engine/assets/bundles/bundle_writer.h"
#include "engine/io/digest.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/temp_folder.h"
#include "support/game/game_fixture.h"
#include "update/resource_helper.h"
#include "update/zip/cdn_manager.h"
#include "update/zip/compress.h"
#include "update/zip/uncompress.h"
#include "update/zip/unzip_helper.h"

namespace UpdateSystem {
namespace {

using testing::ElementsAre;

constexpr int kOK = 0;
constexpr int kCRCError = 8;
constexpr int kUncompressError = 9;

class Unzipping : public support::GameFixture {
protected:
    Unzipping() { CDNManager::Create(); }

    std::string WriteArchive(const std::string& name, const std::vector<engine::BundleEntry>& entries) const {
        const engine::Path path = m_files / name;
        engine::ReplaceFile(path, engine::WriteZip(entries, 6));
        return path.string();
    }

    ResourceHelper::UnzipCallback Note() {
        return [this](int code) {
            EXPECT_EQ(std::this_thread::get_id(), m_main_thread);
            m_codes.push_back(code);
        };
    }

    int UnzipFile(const std::string& archive, const engine::OptionalText& md5) {
        m_codes.clear();
        ResourceHelper::Unzip(archive, (m_out / "").string(), md5, Note());
        EXPECT_TRUE(support::RunUntil([&] { return !m_codes.empty(); }));
        return m_codes.empty() ? -1 : m_codes.front();
    }

    support::TempFolder m_files;
    support::TempFolder m_out;
    std::vector<int> m_codes;
    const std::thread::id m_main_thread = std::this_thread::get_id();
};

TEST_F(Unzipping, ExtractsFoldersAndFilesAfterTheDigestMatches) {
    const std::string archive = WriteArchive("a.zip", {{"x/", ""}, {"x/y.bin", "why"}, {"top.txt", "top"}});
    EXPECT_EQ(UnzipFile(archive, engine::Md5TextOfFile(archive)), kOK);
    EXPECT_EQ(engine::ReadTextFile(m_out / "x/y.bin"), "why");
    EXPECT_EQ(engine::ReadTextFile(m_out / "top.txt"), "top");
}

TEST_F(Unzipping, AWrongDigestExtractsNothing) {
    const std::string archive = WriteArchive("a.zip", {{"a.txt", "a"}});
    for (const engine::OptionalText& md5 : {engine::OptionalText("0123"), engine::OptionalText("")}) {
        EXPECT_EQ(UnzipFile(archive, md5), kCRCError);
        EXPECT_FALSE(engine::FileExists(m_out / "a.txt"));
    }
    m_codes.clear();
    ResourceHelper::FileCRC((m_files / "missing.zip").string(), std::nullopt, Note());
    ResourceHelper::FileCRC((m_files / "missing.zip").string(), "d41d8cd98f00b204e9800998ecf8427e", Note());
    ResourceHelper::FileCRC(archive, engine::Md5TextOfFile(archive), Note());
    ASSERT_TRUE(support::RunUntil([&] { return m_codes.size() == 3; }));
    EXPECT_THAT(m_codes, ElementsAre(kOK, kCRCError, kOK));
}

TEST_F(Unzipping, AnEntryThatLeavesTheFolderFailsTheArchive) {
    support::LogCapture log;
    for (const char* name : {"../x", "sub/../../x", "/x"}) {
        const std::string archive = WriteArchive("evil.zip", {{"fine.txt", "fine"}, {name, "evil"}});
        EXPECT_EQ(UnzipFile(archive, std::nullopt), kUncompressError) << name;
    }
    EXPECT_FALSE(engine::FileExists(m_out.Root().parent_path() / "x"));
    EXPECT_FALSE(engine::FileExists("/x"));
    EXPECT_EQ(log.Count("zip error:"), 3);

    m_codes.clear();
    ResourceHelper::UnzipContent(engine::ToBytes("not a zip"), m_out.Root().string(), std::nullopt, Note());
    ResourceHelper::Unzip((m_files / "missing.zip").string(), m_out.Root().string(), std::nullopt, Note());
    ASSERT_TRUE(support::RunUntil([&] { return m_codes.size() == 2; }));
    EXPECT_THAT(m_codes, ElementsAre(kUncompressError, kUncompressError));
}

TEST_F(Unzipping, TasksArriveInTheOrderSentOnTheMainThread) {
    const std::string archive = WriteArchive("a.zip", {{"a.txt", "a"}});
    std::vector<int> order;
    int sent = 0;
    const auto send = [&](int count) {
        for (int i = 0; i < count; ++i, ++sent) {
            ResourceHelper::FileCRC(archive, std::nullopt, [&, number = sent](int code) {
                EXPECT_EQ(std::this_thread::get_id(), m_main_thread);
                EXPECT_EQ(code, kOK);
                order.push_back(number);
            });
        }
    };
    // Some go while the worker is busy, some after it has run out of work and is ending.
    send(50);
    ASSERT_TRUE(support::RunUntil([&] { return order.size() == 50; }));
    for (int round = 0; round < 50; ++round) {
        send(3);
        support::RunFrames(1, 0);
    }
    ASSERT_TRUE(support::RunUntil([&] { return order.size() == 200; }));
    std::vector<int> expected(200);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected);
}

TEST_F(Unzipping, ReportsProgressAndTheTotalLast) {
    const std::string archive =
        WriteArchive("a.zip", {{"big.bin", std::string(200000, 'x')}, {"b.txt", "b"}});
    std::vector<std::uint32_t> done;
    std::uint32_t total = 0;
    GameCore::MsgDispatcher::AddEventListener(GameCore::GlobalEventType::UNZIP_PROGRESS,
                                              [&](const engine::Values& values) {
                                                  done.push_back(values.at(1).As<std::uint32_t>());
                                                  total = values.at(2).As<std::uint32_t>();
                                              });
    EXPECT_EQ(UnzipFile(archive, std::nullopt), kOK);
    // Nothing runs the service loop here, so the queued events are delivered by hand.
    ASSERT_TRUE(support::RunUntil([&] {
        GameCore::MsgDispatcher::Instance().CheckDelay();
        return !done.empty() && done.back() == total;
    }));
    EXPECT_EQ(total, std::filesystem::file_size(archive));
    EXPECT_TRUE(std::ranges::is_sorted(done));
    EXPECT_LE(done.size(), 102);
}

}  // namespace
}  // namespace UpdateSystem

namespace UpdateSystem {
namespace {

TEST(ZipNames, AreKnownByTheirLastExtension) {
    EXPECT_TRUE(CDNManager::IsZipFile("a.b.zip", "zip"));
    EXPECT_FALSE(CDNManager::IsZipFile("a.zip.b", "zip"));
    EXPECT_TRUE(CDNManager::IsZipFile("zip", "zip"));
    EXPECT_FALSE(CDNManager::IsZipFile("a.ZIP", "zip"));
}

TEST_F(Unzipping, TheScriptFormsTakeTheirArgumentsInTheScriptsOrder) {
    const std::string archive = WriteArchive("a.zip", {{"a.txt", "a"}});
    support::LuaSandbox lua;
    lua.SetGlobal("archive", archive);
    lua.SetGlobal("content", engine::ReadTextFile(engine::Path(archive)));
    lua.SetGlobal("digest", engine::Md5TextOfFile(archive));
    lua.SetGlobal("out", (m_out / "").string());
    lua.SetGlobal("elsewhere", (m_out / "elsewhere/").string());
    lua.RunLua(R"(
        heard = {}
        local function keep(name) return function(code) heard[name] = code end end
        ResourceHelper.Unzip(archive, out, digest, keep("file"))
        ResourceHelper.Unzip(nil, content, elsewhere, nil, keep("bytes"))
        ResourceHelper.FileCRC(archive, nil, digest, keep("right"))
        ResourceHelper.FileCRC(archive, out, "0123", keep("wrong"))
    )");
    ASSERT_TRUE(support::RunUntil([&] {
        return lua.Eval<bool>("(heard.file and heard.bytes and heard.right and heard.wrong) ~= nil");
    }));
    EXPECT_EQ(lua.Eval<std::string>("heard.file .. heard.bytes .. heard.right .. heard.wrong"),
              std::to_string(kOK) + std::to_string(kOK) + std::to_string(kOK) + std::to_string(kCRCError));
    EXPECT_EQ(engine::ReadTextFile(m_out / "a.txt"), "a");
    EXPECT_EQ(engine::ReadTextFile(m_out / "elsewhere/a.txt"), "a");
}

}  // namespace
}  // namespace UpdateSystem

namespace UpdateSystem {
namespace {

TEST(Compressing, NamesEntriesAfterTheFolderAndPutsFilesBeforeSubfolders) {
    support::TempFolder folder;
    folder.Write("data/sub/b.txt", "b");
    folder.Write("data/a.txt", "a");
    const std::string archive = (folder / "data.zip").string();
    EXPECT_GT(Compress::Zip((folder / "data").string(), archive, 9), 0);
    const auto read = engine::Archive::OpenZip(engine::Path(archive));
    EXPECT_THAT(read->Paths(), ElementsAre("data/", "data/a.txt", "data/sub/", "data/sub/b.txt"));

    EXPECT_GT(Compress::Zip((folder / "data/a.txt").string(), archive, 0), 0);
    EXPECT_THAT(engine::Archive::OpenZip(engine::Path(archive))->Paths(), ElementsAre("a.txt"));
    EXPECT_EQ(Compress::Zip((folder / "none").string(), archive, 0), -1);
    EXPECT_THROW(Compress::ZipFile((folder / "none").string(), archive, 0), engine::IoError);
}

}  // namespace
}  // namespace UpdateSystem

namespace UpdateSystem {
namespace {

class UnzipFromUrl : public Unzipping {};

TEST_F(UnzipFromUrl, AnnouncesTheEndAndGoes) {
    const std::string good = WriteArchive("good.zip", {{"x/y.txt", "y"}});
    engine::ReplaceFile(m_files / "bad.zip", "not a zip");
    std::vector<std::pair<int, std::string>> heard;
    GameCore::MsgDispatcher::AddEventListener(
        GameCore::GlobalEventType::UNZIP_COMPLETE, [&](const engine::Values& values) {
            heard.emplace_back(values.at(0).As<int>(), values.at(1).As<std::string>());
        });
    const std::vector<std::pair<std::string, int>> cases{
        {good, 5}, {(m_files / "bad.zip").string(), 4}, {(m_files / "missing.zip").string(), 3}};
    for (const auto& [url, state] : cases) {
        heard.clear();
        const engine::Handle<UnZipHelper> helper = UnZipHelper::Create(url, m_out.Root().string());
        ASSERT_TRUE(support::RunUntil([&] { return !heard.empty(); })) << url;
        EXPECT_THAT(heard, ElementsAre(std::pair(state, url)));
        support::RunFrames(2);
        EXPECT_FALSE(helper);
    }
    EXPECT_EQ(engine::ReadTextFile(m_out / "x/y.txt"), "y");
}

}  // namespace
}  // namespace UpdateSystem
