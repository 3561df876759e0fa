/*
 * Drives the update manager's group downloads against a loopback content server and checks what
 * the caller is told, which requests reached the server and what ends up on disk. A test publishes
 * releases and fetches the server list, then prepares the group with SetDownloadGroup, which
 * answers with a count of files to fetch, and sets it going with StartDownloadGroup. The callbacks
 * come while RunUntil waits for them. The group's version is recorded once its last file is in
 * place, so a failed or stopped run leaves it unchanged and a later run picks up the files that
 * remain.
 */
#include <gmock/gmock.h>

#include "core/io/game_path.h"
#include "core/settings/app_data_model.h"
#include "engine/io/digest.h"
#include "support/engine/frames.h"
#include "update/download/download_entry.h"
#include "update/lists/list_files.h"
#include "update/patch_fixture.h"
#include "update/update_defines.h"

namespace UpdateSystem {
namespace {

using GameCore::AppDataModel;
using support::HttpServer;
using testing::Contains;
using testing::ElementsAre;
using testing::FloatEq;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr int kGroup = 1;

class GroupDownload : public PatchFixture {
protected:
    /// Group 1 holds a.ab and b.ab of release 7 and c.ab of release 5.
    void PublishGroup() {
        // The base file goes into the package and not into the group. The two releases are
        // published in rising order, so the list's version ends at 7 while g/c.ab keeps version 5
        // and is fetched from /5/.
        Package(1, {{"base.ab", "base 1"}});
        Publish(5, {{"g/c.ab", "c 5"}}, {{"g/c.ab", kGroup}});
        Publish(7, {{"g/a.ab", "a 7"}, {"g/b.ab", "b 7"}}, {{"g/a.ab", kGroup}, {"g/b.ab", kGroup}});
        Start();
        ASSERT_EQ(FetchList(), std::pair(engine::OptionalText(), 7));
    }

    // Expects at least one file to be missing, since a count of 0 leaves nothing to start. The
    // callbacks hold the address of the local report, so the finish call has to arrive before the
    // report is returned.
    GroupReport Download(int limit = 4) {
        GroupReport report;
        EXPECT_GT(Manager()->SetDownloadGroup(kGroup, true, report.Progress(), report.Finish()), 0);
        EXPECT_TRUE(Manager()->StartDownloadGroup(limit));
        EXPECT_TRUE(support::RunUntil([&] { return report.finished; }));
        return report;
    }
};

TEST_F(GroupDownload, FetchesWhatIsNewRecordsItAndStartsWhereItLeftOff) {
    PublishGroup();
    EXPECT_EQ(AppDataModel::GetGroupVersion(kGroup), 0);
    const GroupReport report = Download();

    // All three files are three bytes long, so each one adds a third to the share, whichever of
    // them arrives first.
    EXPECT_THAT(report.progress, ElementsAre(FloatEq(1.0f / 3), FloatEq(2.0f / 3), FloatEq(1)));
    EXPECT_EQ(report.error, std::nullopt);
    EXPECT_EQ(std::pair(report.group, report.version), std::pair(kGroup, 7));
    EXPECT_EQ(AppDataModel::GetGroupVersion(kGroup), 7);
    // With up to four transfers at once the order of the requests is open. The paths are not: each
    // file comes from the folder of the release that last changed it.
    EXPECT_THAT(Fetches(), testing::UnorderedElementsAre("/7/g/a.ab", "/7/g/b.ab", "/5/g/c.ab"));
    EXPECT_EQ(Downloaded("g/a.ab"), "a 7");
    EXPECT_EQ(Downloaded("g/c.ab"), "c 5");
    EXPECT_FALSE(Manager()->IsBusy());

    Restart();
    GroupReport again;
    // No list is fetched after the restart, so the 0 has to come from what the first run left
    // behind. A count of 0 also leaves no group pending, which is why the manager is not busy.
    EXPECT_EQ(Manager()->SetDownloadGroup(kGroup, true, again.Progress(), again.Finish()), 0);
    EXPECT_FALSE(Manager()->IsBusy());

    // No groups are passed here. The download below finds g/b.ab only because it stays in the
    // group it was given with release 7.
    Publish(8, {{"g/b.ab", "b 8"}});
    EXPECT_EQ(FetchList(), std::pair(engine::OptionalText(), 8));
    // The server's record of requests runs on through the whole test, so the position reached now
    // separates the second download from the first.
    const std::size_t before = Fetches().size();
    Download();
    const std::vector<std::string> fetches = Fetches();
    EXPECT_THAT(std::vector(fetches.begin() + static_cast<std::ptrdiff_t>(before), fetches.end()),
                ElementsAre("/8/g/b.ab"));
    EXPECT_EQ(Downloaded("g/b.ab"), "b 8");
    EXPECT_EQ(AppDataModel::GetGroupVersion(kGroup), 8);
}

TEST_F(GroupDownload, TheSelectionDoesNotDependOnTheOrderOfTheServerList) {
    PublishGroup();
    Publish(8, {{"base.ab", "base 8"}});
    // The server's list backwards: a higher group first, and an older file before the newer ones of its
    // group.
    const std::string list_path = (m_cdn / std::string(kListPath).substr(1)).string();
    const AssetBundleInfoList sorted = ReadAssetbundleInfoList(engine::ReadFile(list_path));
    // The header is carried over, so the rewritten list still announces version 8.
    AssetBundleInfoList reversed(sorted.Header());
    for (auto entry = sorted.Entries().rbegin(); entry != sorted.Entries().rend(); ++entry) {
        reversed.Add(*entry);
    }
    // Makes sure that the reversal gives the awkward order: the first entry is of group 1 and of
    // release 5, ahead of the files of release 7 and of the base file.
    ASSERT_EQ(reversed.Entries().front().filePath, "g/c.ab");
    SaveAssetbundleInfoList(list_path, reversed);
    ASSERT_EQ(FetchList(), std::pair(engine::OptionalText(), 8));

    const auto paths = [](const UpdateManager::Selection& selection) {
        std::vector<std::string> found;
        for (const AssetBundleInfo& file : selection.files) {
            found.push_back(file.filePath);
        }
        return found;
    };
    const UpdateManager::Selection base = Manager()->GetTotalNeedUpdateFileSize(0, 1, true);
    EXPECT_THAT(paths(base), ElementsAre("base.ab"));
    EXPECT_EQ(base.latest_version, 8);
    // Files of group 1 newer than 6 are wanted: 7 and 7 qualify and 5 does not. A scan that
    // stopped at the first file too old would meet g/c.ab at once and find nothing.
    const UpdateManager::Selection newer = Manager()->GetTotalNeedUpdateFileSize(kGroup, 6, true);
    EXPECT_THAT(paths(newer), testing::UnorderedElementsAre("g/a.ab", "g/b.ab"));
    // The latest version is that of the selected files, 7, and not the list's 8, which belongs to
    // a file of group 0.
    EXPECT_EQ(newer.latest_version, 7);
}

TEST_F(GroupDownload, ALostFileIsFetchedAgainOnlyWhenTheFilesAreChecked) {
    PublishGroup();
    Download();
    std::filesystem::remove(GameCore::GamePath::WritableAssetBundlePath() + "g/a.ab");
    // At 0 all three files are newer than the group's record, so the calls below have to decide
    // file by file instead of stopping at the version.
    AppDataModel::SetGroupVersion(kGroup, 0);

    UpdateDefines::UpdateLog = true;
    GroupReport unchecked;
    // Without the check g/a.ab passes for present although it was just removed. The result of 0
    // leaves no group pending, so the next call can prepare one and is not turned away with -1.
    EXPECT_EQ(Manager()->SetDownloadGroup(kGroup, false, unchecked.Progress(), unchecked.Finish()), 0);
    EXPECT_EQ(m_log.Count("本地存在g/a.ab"), 1);
    EXPECT_EQ(Manager()->SetDownloadGroupForFileCount(kGroup, true, {}, {}), 1);
    EXPECT_EQ(m_log.Count("本地不存在g/a.abGetLocalFile后找不到g/a.ab加入下載列表g/a.ab"), 1);
    // The trace goes to the log that m_log captures, and no file of it may appear in the writable
    // folder.
    EXPECT_FALSE(engine::FileExists(GameCore::GamePath::WritablePath() + "updatelog.txt"));
}

struct SpoiledFile {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::function<void(HttpServer&, const std::string& path)> spoil;
    // A part of the text expected after the "g/b.ab;" that opens the error.
    const char* error;
};

class SpoiledDownload : public GroupDownload, public testing::WithParamInterface<SpoiledFile> {};

TEST_P(SpoiledDownload, EndsTheGroupKeepsTheOldCopyAndIsRetriedFromTheFailure) {
    PublishGroup();
    // Keeps the wait short in the stalled case, where nothing but the timeout ends the transfer.
    UpdateDefines::downloadAssetbundleTimeout = 1;
    engine::CreateFolder(GameCore::GamePath::WritableAssetBundlePath() + "g");
    // An old copy stands where the new file will go. It must survive the failure, so a download
    // may replace it only after its bytes have passed the checks.
    engine::ReplaceFile(GameCore::GamePath::WritableAssetBundlePath() + "g/b.ab", "b of long ago");
    GetParam().spoil(m_server, "/7/g/b.ab");

    // One transfer at a time makes the order certain: g/a.ab succeeds, g/b.ab fails, and g/c.ab is
    // never asked for.
    const GroupReport failed = Download(1);
    m_server.Resume();
    ASSERT_TRUE(failed.error);
    EXPECT_THAT(*failed.error, StartsWith("g/b.ab;"));
    EXPECT_THAT(*failed.error, HasSubstr(GetParam().error));
    EXPECT_EQ(Downloaded("g/b.ab"), "b of long ago");
    // One file of the group did arrive, but the group's version waits for all of them.
    EXPECT_EQ(AppDataModel::GetGroupVersion(kGroup), 0);
    EXPECT_FALSE(Manager()->IsBusy());
    EXPECT_THAT(Fetches(), ElementsAre("/7/g/a.ab", "/7/g/b.ab"));

    // The cases spoil the file in two ways, by a fault or by another response, so both are undone
    // whichever one ran.
    m_server.SetFault("/7/g/b.ab", HttpServer::Fault::None);
    m_server.Serve("/7/g/b.ab", "b 7");
    UpdateDefines::downloadAssetbundleTimeout = 1200;
    const GroupReport retried = Download(1);
    EXPECT_EQ(retried.error, std::nullopt);
    // Two reports, for g/b.ab and g/c.ab: the g/a.ab of the failed run is kept and not fetched
    // again.
    EXPECT_EQ(retried.progress.size(), 2);
    EXPECT_EQ(Downloaded("g/b.ab"), "b 7");
    EXPECT_EQ(AppDataModel::GetGroupVersion(kGroup), 7);
}

INSTANTIATE_TEST_SUITE_P(Faults, SpoiledDownload,
                         testing::Values(SpoiledFile{"FlippedByte",
                                                     [](HttpServer& server, const std::string& path) {
                                                         // The length stays right, so only the checksum can
                                                         // tell.
                                                         server.SetFault(path, HttpServer::Fault::Corrupt);
                                                     },
                                                     "[w] crc error "},
                                         SpoiledFile{"HalfABody",
                                                     [](HttpServer& server, const std::string& path) {
                                                         // A complete response of two bytes where the list
                                                         // promises the three of "b 7". The error names the
                                                         // expected size first.
                                                         server.Serve(path, "b ");
                                                     },
                                                     "wrong filesize g/b.ab 3 != 2"},
                                         SpoiledFile{"CutShort",
                                                     [](HttpServer& server, const std::string& path) {
                                                         server.SetFault(path, HttpServer::Fault::Cut);
                                                     },
                                                     "[request] url = "},
                                         SpoiledFile{"Missing",
                                                     [](HttpServer& server, const std::string& path) {
                                                         server.Serve(path, "", 404);
                                                     },
                                                     "responseCode = 404"},
                                         SpoiledFile{"Stalled",
                                                     [](HttpServer& server, const std::string& path) {
                                                         // The server is resumed only after the download has
                                                         // returned, so the client has to give up by itself.
                                                         server.SetFault(path, HttpServer::Fault::Stall);
                                                     },
                                                     "[request] url = "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupDownload, AFlippedByteIsReportedWithBothSums) {
    PublishGroup();
    m_server.SetFault("/7/g/a.ab", HttpServer::Fault::Corrupt);
    AssetBundleInfo a;
    ASSERT_TRUE(Manager()->GetServerFile("g/a.ab", a));
    std::string spoiled = "a 7";
    // Flips the lowest bit of the second byte, turning "a 7" into "a!7". The server's Corrupt
    // fault must do exactly the same for the sums to agree.
    spoiled[1] ^= 1;

    const GroupReport report = Download(1);
    // The sum from the server list comes first, then the sum of the bytes received.
    EXPECT_EQ(report.error, engine::Format("g/a.ab;[w] crc error {0} != {1}", a.crc,
                                           engine::Crc32(engine::AsBytes(spoiled))));
}

TEST_F(GroupDownload, StoppingFromTheProgressCallbackEndsItQuietly) {
    PublishGroup();
    bool finished = false;
    int reports = 0;
    // Stops the manager from inside its own report, so the manager must cope with losing the group
    // while it is still telling the caller about a file.
    const auto stop = [&](float, const std::string&, float) {
        ++reports;
        UpdateManager::Instance()->Stop();
    };
    // The next file's transfer may begin while the first is written; if it has, it stays running.
    m_server.SetFault("/7/g/b.ab", HttpServer::Fault::Stall);
    Manager()->SetDownloadGroup(kGroup, true, stop, [&](auto&&...) { finished = true; });
    Manager()->StartDownloadGroup(1);
    ASSERT_TRUE(support::RunUntil([&] { return reports == 1; }));
    m_server.Resume();
    // A transfer already under way outlives the stop, so the test waits for the queue to empty
    // before it looks for late effects.
    ASSERT_TRUE(support::RunUntil([&] { return Queue()->GetDownloading().empty(); }));
    // More frames give a second report or a finish call, if one were wrongly pending, the chance
    // to show up.
    support::RunFor(1);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(Manager()->IsBusy());
    EXPECT_THAT(Fetches(), Contains("/7/g/a.ab"));
    // Whether g/b.ab was requested depends on timing and is left open. The third file must not be,
    // since nothing may start after the stop.
    EXPECT_THAT(Fetches(), Not(Contains("/5/g/c.ab")));
    EXPECT_EQ(AppDataModel::GetGroupVersion(kGroup), 0);
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(GroupDownload, ARecordThatStartsItselfQueuesTheFileThatFailedLastBehindTheRest) {
    PublishGroup();
    // The fault holds for one request, so the later fetch of the same file succeeds without the
    // fault being cleared.
    m_server.SetFault("/7/g/b.ab", HttpServer::Fault::Corrupt, 1);
    ASSERT_THAT(Download(1).error, testing::Optional(StartsWith("g/b.ab;")));
    // The path is kept in a static member, so it outlives the failed record and the next one can
    // read it.
    EXPECT_EQ(DownloadEntry::s_LastDownloadError, "g/b.ab");
    // A transfer of the first try may still be running; the record then joins it instead of queueing its own.
    ASSERT_TRUE(support::RunUntil([&] { return Queue()->GetDownloading().empty(); }));

    std::vector<AssetBundleInfo> files(3);
    for (std::size_t i = 0; const char* path : {"g/a.ab", "g/b.ab", "g/c.ab"}) {
        ASSERT_TRUE(Manager()->GetServerFile(path, files.at(i++)));
    }
    GroupReport report;
    const auto record =
        engine::MakeShared<DownloadEntry>(kGroup, 7, files, report.Progress(), report.Finish());
    // The record is built and started here without the manager. Starting it uses up the remembered
    // failure, so the order changes for this run only.
    record->StartDowload(1, true);
    EXPECT_TRUE(record->IsDownloading());
    EXPECT_EQ(DownloadEntry::s_LastDownloadError, std::nullopt);
    // The files were given as a, b, c. The one that failed last moves to the end, so a broken file
    // does not hold up the others again.
    EXPECT_THAT(Queue()->GetWaiting(), ElementsAre("g/a.ab", "g/c.ab", "g/b.ab"));
    // A background fetch of one of them goes ahead of the record's own, which wait behind everything.
    Queue()->StartDownload(files.at(2), kBackgroundPriority, true);
    const std::size_t before = Fetches().size();
    ASSERT_TRUE(support::RunUntil([&] { return report.finished; }));

    const std::vector<std::string> fetches = Fetches();
    // The third file appears once: the background fetch serves the record too, which then needs no
    // transfer of its own for it.
    EXPECT_THAT(std::vector(fetches.begin() + static_cast<std::ptrdiff_t>(before), fetches.end()),
                ElementsAre("/5/g/c.ab", "/7/g/a.ab", "/7/g/b.ab"));
    EXPECT_EQ(report.error, std::nullopt);
    EXPECT_EQ(AppDataModel::GetGroupVersion(kGroup), 7);
}

TEST_F(GroupDownload, AFileNeededNowGoesAheadOfTheGroupsOwn) {
    PublishGroup();
    GroupReport report;
    ASSERT_GT(Manager()->SetDownloadGroup(kGroup, true, report.Progress(), report.Finish()), 0);
    ASSERT_TRUE(Manager()->StartDownloadGroup(1));
    AssetBundleInfo c;
    ASSERT_TRUE(Manager()->GetServerFile("g/c.ab", c));
    const std::size_t before = Fetches().size();
    // No frames have run since the group was started, so this request competes with files that are
    // still queued.
    Queue()->StartDownload(c, 4, true);
    ASSERT_TRUE(support::RunUntil([&] { return report.finished; }));

    const std::vector<std::string> all = Fetches();
    const std::vector<std::string> fetches(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    // Gives the position of a path among the new requests. A path that was never requested gets
    // the length of the list and so counts as last.
    const auto at = [&](std::string_view path) { return std::ranges::find(fetches, path) - fetches.begin(); };
    // The group's files wait at a lower priority: the one needed now is not left for last.
    EXPECT_LT(at("/5/g/c.ab"), std::max(at("/7/g/a.ab"), at("/7/g/b.ab")));
}

TEST_F(GroupDownload, OneExistsAtATime) {
    PublishGroup();
    GroupReport first;
    GroupReport second;
    ASSERT_GT(Manager()->SetDownloadGroup(kGroup, true, first.Progress(), first.Finish()), 0);
    // A group that is prepared but not yet started already blocks another. The refused call leaves
    // the first in place, as the start below shows.
    EXPECT_EQ(Manager()->SetDownloadGroup(kGroup, true, second.Progress(), second.Finish()), -1);
    EXPECT_TRUE(Manager()->StartDownloadGroup(4));
    EXPECT_FALSE(Manager()->StartDownloadGroup(4));
    Manager()->Stop();
    // Stopping drops the group altogether instead of pausing it, so there is nothing left to start
    // until a new one is prepared.
    EXPECT_FALSE(Manager()->StartDownloadGroup(4));

    const GroupReport third = Download();
    EXPECT_EQ(third.error, std::nullopt);
    // A stopped group never calls its finish callback, even when a later download of the same
    // group completes.
    EXPECT_FALSE(first.finished);
}

}  // namespace
}  // namespace UpdateSystem
