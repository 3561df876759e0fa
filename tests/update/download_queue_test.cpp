/*
 * Exercises the queue that fetches bundles and the writer that checks and stores them, against a
 * local HTTP server whose faults hold back or spoil chosen files. Requests wait by priority, run
 * up to a limit, pass through the writer and then reach the callbacks or handles of those who
 * asked. Stalled transfers let a test freeze the queue in a known state, act on it, and resume.
 * The writer's thread switch is static, so tests that change it leave it off for the next.
 */
#include <gmock/gmock.h>

#include "core/io/game_path.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "support/engine/frames.h"
#include "update/download/file_write_thread.h"
#include "update/patch_fixture.h"

namespace UpdateSystem {
namespace {

using support::HttpServer;
using testing::ElementsAre;
using testing::Optional;
using testing::SizeIs;
using testing::StartsWith;

class DownloadQueue : public PatchFixture {
protected:
    // The package holds none of a.ab to f.ab, so each has to come from the server. The list must
    // be fetched here, because File() looks its entries up in it.
    void SetUp() override {
        Files files;
        for (char name = 'a'; name <= 'f'; ++name) {
            files[std::string(1, name) + ".ab"] = std::string("bundle ") + name;
        }
        Package(1, {{"base.ab", "base"}});
        Publish(2, files);
        Start();
        FetchList();
    }

    static AssetBundleInfo File(const std::string& path) {
        AssetBundleInfo file;
        EXPECT_TRUE(Manager()->GetServerFile(path, file));
        return file;
    }

    // Records one line per call: "group:f.ab" on success, with a space and the error text added on
    // failure. The callback holds the fixture's pointer, so it must not be called after the
    // fixture is gone.
    WWWLoader::Callback Note(const std::string& who) {
        return [this, who](const engine::OptionalText& error, const AssetBundleInfo& file) {
            m_heard.push_back(who + ":" + file.filePath + (error ? " " + *error : ""));
        };
    }

    std::vector<std::string> m_heard;
};

TEST_F(DownloadQueue, RunsFourAtOnceAndAnUrgentRequestJumpsTheQueue) {
    for (char name = 'a'; name <= 'f'; ++name) {
        // The first four are held up; the other two would be too, if they were let start.
        m_server.SetFault("/2/" + std::string(1, name) + ".ab", HttpServer::Fault::Stall,
                          name <= 'd' ? 1 : 0);
        Queue()->StartDownload(File(std::string(1, name) + ".ab"), kBackgroundPriority, true, Note("group"));
    }
    // StartDownload only queues; no request reaches the server until frames run.
    EXPECT_THAT(Fetches(), ElementsAre());
    ASSERT_TRUE(support::RunUntil([&] { return Fetches().size() == 4; }));
    support::RunFor(1);
    EXPECT_THAT(Fetches(), SizeIs(4));
    EXPECT_THAT(Queue()->GetDownloading(), ElementsAre("a.ab", "b.ab", "c.ab", "d.ab"));

    // f.ab now has two askers but still one transfer. The second request's priority lifts the
    // whole file ahead of e.ab, which was queued earlier.
    Queue()->StartDownload(File("f.ab"), 4, true, Note("now"));
    // One at a time from here, so that the order of the starts shows at the server.
    Queue()->SetDownloadingMax(1);
    // Lowering the limit stops no running transfer; it only holds back new starts until fewer than
    // the limit are left.
    EXPECT_THAT(Queue()->GetDownloading(), SizeIs(4));
    m_server.Resume();
    // Seven calls for six files: one from the group for each, and one more for the urgent request
    // on f.ab.
    ASSERT_TRUE(support::RunUntil([&] { return m_heard.size() == 7; }));
    EXPECT_EQ(Fetches().at(4), "/2/f.ab");
    EXPECT_EQ(Fetches().at(5), "/2/e.ab");
    // Callbacks of one file run in the order in which they were added, so the group hears of f.ab
    // just before the urgent caller.
    const auto f = std::ranges::find(m_heard, "group:f.ab");
    ASSERT_NE(f, m_heard.end());
    EXPECT_EQ(*std::next(f), "now:f.ab");
    EXPECT_EQ(Downloaded("f.ab"), "bundle f");
}

TEST_F(DownloadQueue, AFinishedTransferLetsTheNextBeginWhileItsFileIsWrittenAndRecorded) {
    Queue()->SetDownloadingMax(1);
    Queue()->SetCheckInterval(0);
    // Once it has begun, b holds the one transfer's place, and c has to wait.
    m_server.SetFault("/2/b.ab", HttpServer::Fault::Stall);
    std::optional<std::vector<std::string>> running_when_a_was_told;
    Queue()->StartDownload(File("a.ab"), kBackgroundPriority, true,
                           [&](const engine::OptionalText&, const AssetBundleInfo&) {
                               // Taken inside a.ab's own callback: with a limit of one, b.ab can
                               // be listed here only if a.ab gave up its place when its transfer
                               // ended, before its file was written and reported.
                               running_when_a_was_told = Queue()->GetDownloading();
                           });
    Queue()->StartDownload(File("b.ab"), kBackgroundPriority, true, Note("b"));
    Queue()->StartDownload(File("c.ab"), kBackgroundPriority, true, Note("c"));
    ASSERT_TRUE(support::RunUntil([&] { return running_when_a_was_told.has_value(); }));
    EXPECT_THAT(*running_when_a_was_told, ElementsAre("b.ab"));
    EXPECT_THAT(Queue()->GetWaiting(), ElementsAre("c.ab"));
    EXPECT_EQ(Downloaded("a.ab"), "bundle a");

    m_server.Resume();
    ASSERT_TRUE(support::RunUntil([&] { return m_heard.size() == 2; }));
    EXPECT_THAT(m_heard, ElementsAre("b:b.ab", "c:c.ab"));
}

TEST_F(DownloadQueue, AFileIsFetchedOnceForAllWhoAskAndNotForThoseWhoWithdrew) {
    Queue()->SetDownloadingMax(1);
    m_server.SetFault("/2/a.ab", HttpServer::Fault::Stall, 1);
    // Kept in a variable because Cancel is given the same callback to tell which asker withdraws;
    // "late" stays on a.ab when the group leaves it.
    const WWWLoader::Callback group = Note("group");
    Queue()->StartDownload(File("a.ab"), 6, true, group);
    Queue()->StartDownload(File("b.ab"), 6, true, group);
    ASSERT_TRUE(support::RunUntil([&] { return Fetches().size() == 1; }));
    Queue()->StartDownload(File("a.ab"), 4, true, Note("late"));
    Queue()->Cancel(File("a.ab"), group);
    Queue()->Cancel(File("b.ab"), group);
    // b.ab had not started and the group was its only asker, so withdrawing removes it from the
    // queue altogether.
    EXPECT_THAT(Queue()->GetWaiting(), ElementsAre());

    m_server.Resume();
    ASSERT_TRUE(support::RunUntil([&] { return !m_heard.empty(); }));
    // Runs on after the first answer, so that a second fetch or a call to the withdrawn group
    // would have time to show.
    support::RunFor(2);
    EXPECT_THAT(m_heard, ElementsAre("late:a.ab"));
    EXPECT_THAT(Fetches(), ElementsAre("/2/a.ab"));
    EXPECT_FALSE(IsDownloaded("b.ab"));
}

TEST_F(DownloadQueue, ARunningFileThatNobodyWantsIsStillRecorded) {
    m_server.SetFault("/2/a.ab", HttpServer::Fault::Stall, 1);
    const WWWLoader::Callback only = Note("only");
    Queue()->StartDownload(File("a.ab"), 5, true, only);
    ASSERT_TRUE(support::RunUntil([&] { return Fetches().size() == 1; }));
    // Cancelling a transfer that has begun drops the callback but not the transfer. Its file is
    // still written and recorded, which is why CheckDownload then finds nothing to fetch and
    // places it in the writable folder.
    Queue()->Cancel(File("a.ab"), only);
    m_server.Resume();
    ASSERT_TRUE(support::RunUntil([&] { return Queue()->GetDownloading().empty(); }));
    EXPECT_THAT(m_heard, ElementsAre());
    eFileLocation location{};
    AssetBundleInfo file;
    EXPECT_FALSE(Manager()->CheckDownload("a.ab", location, file));
    EXPECT_EQ(location, eFileLocation::eWritablePath);
}

TEST_F(DownloadQueue, RecordsTheVersionThatArrivedEvenWhenANewerListCameMeanwhile) {
    m_server.SetFault("/2/a.ab", HttpServer::Fault::Stall, 1);
    bool done = false;
    Queue()->StartDownload(File("a.ab"), 5, true, [&](auto&&...) { done = true; });
    ASSERT_TRUE(support::RunUntil([&] { return Fetches().size() == 1; }));
    // The newer list arrives while version 2 is still in transit. The record must say 2, the
    // version of the bytes written; if it took 3 from the new list, CheckDownload would treat the
    // old content as current and version 3 would not be fetched.
    Publish(3, {{"a.ab", "bundle a of 3"}});
    FetchList();
    m_server.Resume();
    ASSERT_TRUE(support::RunUntil([&] { return done; }));

    EXPECT_EQ(Downloaded("a.ab"), "bundle a");
    eFileLocation location{};
    AssetBundleInfo file;
    EXPECT_TRUE(Manager()->CheckDownload("a.ab", location, file));
    EXPECT_EQ(file.version, 3);
}

TEST_F(DownloadQueue, ChecksAndWritesOnPoolThreadsOrOnTheMainThreadWhenAsked) {
    for (const bool pool : {true, false}) {
        SCOPED_TRACE(pool);
        // The switch is shared by the whole process; running the pool round first leaves it off at
        // the end.
        FileWriteThread::s_UseThread = pool;
        FileWriteThread::SetMaxThreads(3);
        m_heard.clear();
        m_server.SetFault("/2/b.ab", HttpServer::Fault::Corrupt, 1);
        for (char name = 'a'; name <= 'f'; ++name) {
            const std::string path = std::string(1, name) + ".ab";
            // Clears the previous round's file, so that the check on f.ab can pass only with a
            // file written in this round. Removing a file that is not there is no error.
            std::filesystem::remove(GameCore::GamePath::WritableAssetBundlePath() + path);
            Queue()->StartDownload(File(path), 5, true, Note("write"));
        }
        // A failed file is reported too, so six calls are due although b.ab is refused.
        ASSERT_TRUE(support::RunUntil([&] { return m_heard.size() == 6; }));
        EXPECT_THAT(m_heard, testing::Contains(testing::StartsWith("write:b.ab [w] crc error ")));
        EXPECT_FALSE(IsDownloaded("b.ab"));
        EXPECT_EQ(Downloaded("f.ab"), "bundle f");
    }
}

TEST_F(DownloadQueue, NothingStartsWithoutRoomAndAHandleTellsHowItEnded) {
    Queue()->SetCheckInterval(0);
    m_server.SetFault("/2/b.ab", HttpServer::Fault::Corrupt, 1);
    const auto good = Queue()->StartDownloadAssetbundle(File("a.ab"), 4, true);
    const auto bad = Queue()->StartDownloadAssetbundle(File("b.ab"), 4, true);
    // Zero and negative limits both mean that nothing starts; neither stands for "no limit". The
    // requests stay queued in order and go ahead once the limit is raised.
    for (const int limit : {0, -1}) {
        Queue()->SetDownloadingMax(limit);
        support::RunFor(1);
        EXPECT_THAT(Fetches(), ElementsAre()) << limit;
        EXPECT_THAT(Queue()->GetWaiting(), ElementsAre("a.ab", "b.ab")) << limit;
        EXPECT_FALSE(good->IsDone());
    }

    Queue()->SetDownloadingMax(4);
    ASSERT_TRUE(support::RunUntil([&] { return good->IsDone() && bad->IsDone(); }));
    EXPECT_EQ(good->error(), std::nullopt);
    EXPECT_EQ(Downloaded("a.ab"), "bundle a");
    EXPECT_THAT(bad->error(), Optional(StartsWith("[w] crc error ")));
    EXPECT_FALSE(IsDownloaded("b.ab"));

    WWWLoaderAssetbundleRequest told_nothing;
    told_nothing.OnDownload("", File("a.ab"));
    EXPECT_TRUE(told_nothing.IsDone());
    EXPECT_EQ(told_nothing.error(), std::nullopt);
}

// WriteFile works in two ways. Given bytes, it compares their checksum first and writes only on a
// match, with errors marked [w]; given none, it checks the file already at the path, with errors
// marked [r]. Both texts name the expected checksum first and the one found second.
TEST_F(DownloadQueue, TheWriterChecksBeforeItWritesAndChecksAFileThatIsThereAlready) {
    const engine::Bytes old_bytes = engine::ToBytes("old bytes");
    const engine::Bytes new_bytes = engine::ToBytes("new bytes");
    const std::int64_t old_crc = engine::Crc32(old_bytes);
    const std::int64_t new_crc = engine::Crc32(new_bytes);
    const std::string path = GameCore::GamePath::WritableAssetBundlePath() + "written/x.ab";
    FileWriteThread writer(*Queue());
    const auto write = [&](std::optional<engine::Bytes> bytes, std::int64_t crc) -> engine::OptionalText {
        const auto request = writer.WriteFile(path, std::move(bytes), crc);
        EXPECT_TRUE(support::RunUntil([&] { return request->IsDone(); }));
        return request->error();
    };
    for (const bool pool : {false, true}) {
        SCOPED_TRACE(pool);
        FileWriteThread::s_UseThread = pool;
        std::filesystem::remove(path);
        // A checksum of 0 turns the comparison off, so these bytes are written although their own
        // checksum is new_crc.
        EXPECT_EQ(write(new_bytes, 0), std::nullopt);
        EXPECT_EQ(write(old_bytes, old_crc), std::nullopt);
        // The refused write must leave the earlier file as it was, which the next line reads back.
        EXPECT_EQ(write(new_bytes, old_crc), engine::Format("[w] crc error {0} != {1}", old_crc, new_crc));
        EXPECT_EQ(engine::ReadTextFile(path), "old bytes");

        EXPECT_EQ(write(std::nullopt, old_crc), std::nullopt);
        // A mismatch found by reading is only reported; the file stays in place.
        EXPECT_EQ(write(std::nullopt, new_crc), engine::Format("[r] crc error {0} != {1}", new_crc, old_crc));
        EXPECT_EQ(engine::ReadTextFile(path), "old bytes");
        std::filesystem::remove(path);
        // A missing file is reported as a read error and is not created.
        EXPECT_THAT(write(std::nullopt, old_crc), Optional(StartsWith("[r]")));
        EXPECT_FALSE(engine::FileExists(path));
    }
    // The last round left the switch on.
    FileWriteThread::s_UseThread = false;
}

TEST_F(DownloadQueue, RefusesPathsThatLeaveTheFolder) {
    // Starts from a valid entry, so that the path alone can be the reason for the refusal. The
    // exception comes from StartDownload itself, before anything is queued, and backslashes count
    // as separators too.
    AssetBundleInfo escaping = File("a.ab");
    for (const char* path : {"../escaped.ab", "/etc/escaped.ab", "a\\..\\..\\escaped.ab", ""}) {
        escaping.filePath = path;
        EXPECT_THROW(Queue()->StartDownload(escaping, 5, true, Note("x")), engine::FormatError) << path;
    }
    EXPECT_THAT(Queue()->GetWaiting(), ElementsAre());
}

}  // namespace
}  // namespace UpdateSystem
