/*
 * Drives the download entry points against the fixture's HTTP server and checks both what the
 * callback hears and what is left on disk. Answers arrive while frames run, so a test starts a
 * request, lets support::RunUntil turn frames until the callback has been heard, and compares
 * afterwards. A failed transfer reaches the callback as a code or an error text, whereas an
 * unknown bundle name throws at the call itself.
 */
#include <gmock/gmock.h>

#include "core/io/game_path.h"
#include "engine/io/digest.h"
#include "support/engine/frames.h"
#include "update/patch_fixture.h"
#include "update/resource_helper.h"
#include "update/update_defines.h"

namespace UpdateSystem {
namespace {

using GameCore::GamePath;
using testing::ElementsAre;
using testing::HasSubstr;

class ScriptDownloads : public PatchFixture {
protected:
    struct Heard {
        int code = -1;
        int length = 0;
        std::string path;
        engine::OptionalText error;
    };

    // Turns the callback into a return value by running frames until it has been heard. If it
    // never comes, the result keeps code -1, which is neither the 0 of a success nor the 1 of a
    // failure.
    Heard Large(const std::string& save_path, const engine::OptionalText& where, int length) {
        std::optional<Heard> heard;
        ResourceHelper::DownloadLarge(
            m_server.Url("/file"), save_path, where,
            [&](int code, int file_length, const std::string& path, const engine::OptionalText& error) {
                heard = Heard{code, file_length, path, error};
            },
            length);
        EXPECT_TRUE(support::RunUntil([&] { return heard.has_value(); }));
        return heard.value_or(Heard{});
    }
};

TEST_F(ScriptDownloads, SaveIntoTheBundleFolderOrWhereTheyAreTold) {
    m_server.Serve("/file", "0123456789");
    const Heard bundle = Large("a/b.ab", "bundle", 10);
    EXPECT_EQ(bundle.code, 0);
    EXPECT_EQ(bundle.path, "a/b.ab");
    EXPECT_EQ(Downloaded("a/b.ab"), "0123456789");

    // With "file" the path is used as given, here an absolute one. The length of 0 lets ten bytes
    // through, so 0 means that no size is compared.
    const std::string elsewhere = (m_source / "else/c.bin").string();
    EXPECT_EQ(Large(elsewhere, "file", 0).code, 0);
    EXPECT_EQ(engine::ReadTextFile(elsewhere), "0123456789");

    const Heard short_one = Large("a/d.ab", "bundle", 11);
    EXPECT_EQ(short_one.code, 1);
    EXPECT_THAT(short_one.error.value_or(""), HasSubstr("wrong filesize"));
    EXPECT_FALSE(IsDownloaded("a/d.ab"));
}

TEST_F(ScriptDownloads, ABundlePathThatLeavesTheFolderIsAnErrorAndFetchesNothing) {
    m_server.Serve("/file", "evil");
    // Three ways out: a leading parent step, an absolute path, and backslashes as separators. In
    // the last, "a" is entered and left again and the second ".." climbs above the folder, which a
    // check that splits on "/" alone would miss.
    for (const char* path : {"../escaped.ab", "/tmp/escaped.ab", "a\\..\\..\\escaped.ab"}) {
        const Heard heard = Large(path, "bundle", 0);
        EXPECT_EQ(heard.code, 1) << path;
        EXPECT_TRUE(heard.error && !heard.error->empty());
    }
    EXPECT_THAT(Fetches(), ElementsAre());
    EXPECT_FALSE(engine::FileExists(GamePath::WritablePath() + "escaped.ab"));
}

TEST_F(ScriptDownloads, AFailedWriteIsReportedThroughTheCallback) {
    m_server.Serve("/file", "content");
    // A folder where the file should go.
    engine::CreateFolder(GamePath::WritableAssetBundlePath() + "taken.ab/inside");
    const Heard heard = Large("taken.ab", "bundle", 0);
    EXPECT_EQ(heard.code, 1);
    EXPECT_TRUE(heard.error && !heard.error->empty());
}

TEST_F(ScriptDownloads, ACrcIsCheckedBeforeAnythingIsWritten) {
    m_server.Serve("/file", "content");
    std::map<std::string, engine::OptionalText> errors;
    const auto note = [&](const std::string& path, const engine::OptionalText& error) {
        errors[path] = error;
    };
    // The size of 0 leaves the crc as the one thing to object to. The second call gives the true
    // size, seven bytes, and the true crc, and has to succeed.
    ResourceHelper::DownloadBundle(m_server.Url("/file"), "x.ab", 0, 12345, note);
    ResourceHelper::DownloadBundle(m_server.Url("/file"), "y.ab", 7,
                                   engine::Crc32(engine::AsBytes("content")), note);
    ASSERT_TRUE(support::RunUntil([&] { return errors.size() == 2; }));
    EXPECT_THAT(errors["x.ab"].value_or(""), HasSubstr("wrong crc"));
    EXPECT_FALSE(IsDownloaded("x.ab"));
    EXPECT_EQ(errors["y.ab"], std::nullopt);
    EXPECT_EQ(Downloaded("y.ab"), "content");
}

TEST_F(ScriptDownloads, AnAnswerLongerThanTheSizeAllowsIsAnError) {
    // One byte over the limit for a declared size of 10. The error names the limit and not a wrong
    // file size, so the limit takes effect first.
    m_server.Serve("/file", std::string(UpdateDefines::LongestAnswerFor(10) + 1, 'x'));
    const Heard heard = Large("long.ab", "bundle", 10);
    EXPECT_EQ(heard.code, 1);
    EXPECT_THAT(heard.error.value_or(""), HasSubstr("longer than"));
    EXPECT_FALSE(IsDownloaded("long.ab"));
}

class Requests : public PatchFixture {};

TEST_F(Requests, AnAnswerLongerThanATextMayBeIsAnError) {
    m_server.Serve("/long", std::string(UpdateDefines::kLongestTextAnswer + 1, 'x'));
    m_server.Serve("/fits", std::string(UpdateDefines::kLongestTextAnswer, 'x'));
    std::map<std::string, std::pair<engine::OptionalText, engine::OptionalText>> heard;
    for (const char* path : {"/long", "/fits"}) {
        UpdateManager::DownloadCDNData(
            m_server.Url(path), std::nullopt,
            [&heard, path](const engine::OptionalText& error, const engine::OptionalText& result) {
                // The path is captured by value because the loop variable is gone when the answer
                // arrives; it points to a string literal, which stays valid.
                heard[path] = {error, result};
            });
    }
    ASSERT_TRUE(support::RunUntil([&] { return heard.size() == 2; }));
    EXPECT_THAT(heard["/long"].first.value_or(""), HasSubstr("longer than"));
    EXPECT_FALSE(heard["/long"].second);
    EXPECT_FALSE(heard["/fits"].first);
    EXPECT_EQ(heard["/fits"].second.value_or("").size(), UpdateDefines::kLongestTextAnswer);
}

TEST_F(Requests, CountIdsAndNeverCallACancelledOneBack) {
    m_server.Serve("/text", "answer");
    m_server.SetFault("/slow", support::HttpServer::Fault::Stall);
    m_server.Serve("/slow", "late answer");
    std::vector<std::string> heard;
    // Text comes first and the error second, the reverse of the CDN callbacks. A dash stands for
    // the absent half, so "answer|-" is a success.
    const WWWRequest::Callback note = [&](const engine::OptionalText& text,
                                          const engine::OptionalText& error) {
        heard.push_back(text.value_or("-") + "|" + error.value_or("-"));
    };
    WWWRequest& requests = *WWWRequest::Instance();
    EXPECT_EQ(requests.HttpGetRequest(m_server.Url("/text"), note), 1);
    EXPECT_EQ(requests.HttpGetRequest(m_server.Url("/slow"), note), 2);
    EXPECT_EQ(requests.HttpPostRequest(m_server.Url("/missing"), FieldsFromPairs({"a", "1", "b", "2"}), note),
              3);
    requests.CancelHttpRequest(2);
    requests.CancelHttpRequest(2);
    ASSERT_TRUE(support::RunUntil([&] { return heard.size() == 2; }));
    // Releases the stalled answer and keeps running for a while. A callback for the cancelled
    // request 2 would then show up as a third entry in the list.
    m_server.Resume();
    support::RunFor(1);
    EXPECT_THAT(heard, testing::UnorderedElementsAre(
                           "answer|-", testing::AllOf(testing::StartsWith("-|[responseCode] url = "),
                                                      HasSubstr("responseCode = 404"))));
    const auto posted = m_server.Requests();
    const auto post = std::ranges::find(posted, "POST", &support::HttpServer::Request::method);
    ASSERT_NE(post, posted.end());
    EXPECT_EQ(post->fields, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));

    // This request takes id 4 and is cancelled. The next one gets 5, so cancelling neither resets
    // the counter nor frees an id for reuse.
    requests.HttpGetRequest(m_server.Url("/slow"), note);
    requests.CancelAllHttpRequest();
    EXPECT_EQ(requests.HttpGetRequest(m_server.Url("/text"), note), 5);
    EXPECT_THROW(FieldsFromPairs({"a", "1", "a", "2"}), engine::KeyError);
}

TEST_F(Requests, CdnDataComesBackAsTextOrAsAnError) {
    m_server.Serve("/cdn", "{\"v\":1}");
    std::vector<std::pair<engine::OptionalText, engine::OptionalText>> heard;
    const UpdateManager::CDNDataCallback note = [&](const engine::OptionalText& error,
                                                    const engine::OptionalText& result) {
        heard.emplace_back(error, result);
    };
    // Waiting for one answer before asking again fixes the order: heard[0] belongs to /cdn and
    // heard[1] to /none, which is not served.
    UpdateManager::DownloadCDNData(m_server.Url("/cdn"), std::nullopt, note);
    ASSERT_TRUE(support::RunUntil([&] { return heard.size() == 1; }));
    UpdateManager::DownloadCDNData(m_server.Url("/none"), std::vector<std::string>{"k", "v"}, note);
    ASSERT_TRUE(support::RunUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard[0], std::pair(engine::OptionalText(), engine::OptionalText("{\"v\":1}")));
    EXPECT_TRUE(heard[1].first && !heard[1].second);
}

class Fetcher : public PatchFixture {
protected:
    // The package has to exist before Start, which takes its list. FetchList then moves the
    // manager on to release 2, whose three bundles are not on the device yet.
    void SetUp() override {
        Package(1, {{"base.ab", "base"}});
        Publish(1, {{"base.ab", "base"}});
        Publish(2, {{"a.ab", "a"}, {"b.ab", "b"}, {"c.ab", "c"}});
        Start();
        FetchList();
    }
    static engine::Handle<UpdateCacheManager> Cache() { return UpdateCacheManager::Instance(); }
};

TEST_F(Fetcher, FetchesOneAtATimeAndWaitsWhilePausedOrForAGroup) {
    Cache()->FetchCache({"base.ab"});
    EXPECT_FALSE(Cache()->Enabled());

    Cache()->SetPaused(true);
    Cache()->FetchCache({"a.ab", "b.ab"});
    support::RunFor(3);
    EXPECT_THAT(Fetches(), ElementsAre());

    GroupReport group;
    // Group 4 is set while the queue is still paused. Once the pause is lifted, the pending group
    // alone holds a.ab and b.ab back, until Stop clears it.
    Publish(3, {{"g.ab", "g"}}, {{"g.ab", 4}});
    FetchList();
    ASSERT_GT(Manager()->SetDownloadGroup(4, true, group.Progress(), group.Finish()), 0);
    Cache()->SetPaused(false);
    support::RunFor(3);
    EXPECT_THAT(Fetches(), ElementsAre());
    Manager()->Stop();

    ASSERT_TRUE(support::RunUntil([&] { return IsDownloaded("b.ab"); }));
    EXPECT_THAT(Fetches(), ElementsAre("/2/a.ab", "/2/b.ab"));
    // c.ab stands before the unknown name and is still fetched, so the exception does not undo
    // what was accepted ahead of it.
    EXPECT_THROW(Cache()->FetchCache({"c.ab", "unknown.ab"}), engine::KeyError);
    ASSERT_TRUE(support::RunUntil([&] { return IsDownloaded("c.ab"); }));
}

}  // namespace
}  // namespace UpdateSystem
