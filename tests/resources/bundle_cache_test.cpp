/*
 * Drives the bundle cache through its static calls and checks which bundles are open, which are
 * still loading and what was logged. A test adds bundles with a kind of arrival, states their
 * dependencies and asks for loads, then lets the work run with Settle or Drain, or hands over a
 * late download with Deliver. Requests are counted, so a bundle stays open until its last user
 * releases it, and the order of the Release calls matters. The property file of static and
 * preloaded bundles and the packing of bundle ids are checked at the end.
 */
#include <gmock/gmock.h>

#include "core/io/game_path.h"
#include "engine/assets/kinds/text_asset.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/bundles/asset_bundle_www_loader.h"
#include "resources/bundles/assetbundle_property.h"
#include "resources/bundles/bundle_mainfest.h"
#include "support/engine/log_capture.h"
#include "support/game/resource_fixture.h"

namespace AssetBundleBuilder {
namespace {

using support::Arrival;
using testing::ElementsAre;
using Cache = AssetBundleCacheManager;
using enum eABLoadPriority;

class BundleCache : public support::ResourceFixture {
protected:
    // The bundle's own name becomes the text of its note, so a test that reads the note knows
    // which bundle it got.
    void Add(const std::string& name, Arrival arrival = Arrival::Cold) {
        AddBundle(name, {{"note.txt", name}}, arrival);
    }
    static auto Load(const std::string& name, eABLoadPriority priority = eMid) {
        return Cache::LoadAssetBundleAsync(name, priority);
    }
    // Tests about order call this before their first load; if loads ran side by side, neither
    // priority nor a blocked queue would show in the result.
    static void LoadOneAtATime() { AssetBundleWWWLoader::Instance()->IsLoadingLevel(false); }

    support::LogCapture m_log;
};

TEST_F(BundleCache, DependenciesOpenFirstAndCloseWithTheirLastUser) {
    for (const char* name : {"a.ab", "b.ab", "shared.ab", "base.ab"}) {
        Add(name);
    }
    LoadManifest({{"a.ab", {"shared.ab"}}, {"b.ab", {"shared.ab"}}, {"shared.ab", {"base.ab"}}});
    const auto a = Load("a.ab");
    EXPECT_FALSE(a->IsDone());
    Settle();
    // Loading a.ab has already opened shared.ab and base.ab, so the synchronous load has no
    // dependency to wait for and is done when the call returns.
    const auto b = Load("b.ab", eSync);
    EXPECT_TRUE(b->IsDone());
    EXPECT_EQ(Cache::ShowLoaded(), "base.ab\nshared.ab\na.ab\nb.ab\n");

    a->Release();
    EXPECT_EQ(Cache::ShowLoaded(), "base.ab\nshared.ab\nb.ab\n");
    // Asking directly for a bundle that is open as a dependency is done at once, but counts as a
    // use of its own: shared.ab then outlives b.ab and keeps base.ab open too.
    const auto shared = Load("shared.ab");
    EXPECT_TRUE(shared->IsDone());
    b->Release();
    EXPECT_EQ(Cache::ShowLoaded(), "base.ab\nshared.ab\n");
    shared->Release();
    Drain();
    EXPECT_EQ(engine::Bundle::OpenCount(), 0);
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(BundleCache, LoadsStartByPriorityAndOverlappingRequestsShareOne) {
    for (const char* name : {"low", "high", "mid", "mid2", "raised", "important", "user"}) {
        Add(name);
    }
    // A synchronous request for "user" has to pull "raised" up from eLowest, or "user" would wait
    // behind all the other loads.
    Cache::SetDependencies("user", {"raised"});
    LoadOneAtATime();
    const auto low = Load("low", eLow);
    Load("raised", eLowest);
    Load("high", eHigh);
    Load("mid");
    Load("mid2");
    Load("important", eImportant);
    // The second request for a waiting bundle gets the same object back and raises its count to 2
    // instead of queueing another load.
    EXPECT_EQ(Load("low", eLow), low);
    EXPECT_EQ(low->ReferencedCount(), 2);
    EXPECT_FALSE(Load("user", eSync)->IsDone());

    Settle();
    // "raised" now comes ahead of "high", "mid" and "mid2" keep the order of their requests, and
    // "low" is last although it was asked for first and twice.
    EXPECT_EQ(Cache::ShowLoaded(), "user\nimportant\nraised\nhigh\nmid\nmid2\nlow\n");
    EXPECT_EQ(engine::Bundle::OpenCount(), 7);
}

TEST_F(BundleCache, DownloadsOnceAndAgainWhenTheFileIsGone) {
    Add("far.ab", Arrival::Late);
    Add("near.ab");
    LoadOneAtATime();
    bool need_download = false;
    const auto first = Cache::LoadAssetBundleAsync("far.ab", eMid, need_download);
    EXPECT_TRUE(need_download);
    const auto near = Load("near.ab");
    Settle();
    EXPECT_TRUE(near->IsDone()) << "a download holds nothing back";
    Deliver("far.ab");
    EXPECT_EQ(first->MainAssetBundle()->LoadAsset<engine::TextAsset>("note")->Text(), "far.ab");
    first->Release();

    // The download left a file behind, so this load after the release opens that file and the list
    // of downloads stays at one entry.
    Cache::LoadAssetBundleAsync("far.ab", eSync, need_download)->Release();
    EXPECT_FALSE(need_download);
    EXPECT_THAT(Updater().Downloads(), ElementsAre("far.ab"));

    // Loading the manifest forgets the known paths, as a restart does.
    std::filesystem::remove(GameCore::GamePath::WritableAssetBundlePath() + "far.ab");
    LoadManifest({});
    const auto again = Cache::LoadAssetBundleAsync("far.ab", eMid, need_download);
    EXPECT_TRUE(need_download);
    Settle();
    Updater().FinishDownload("far.ab", "timed out");
    Settle();
    EXPECT_EQ(again->error(), "AssetBundleLoading FAILED 0 far.ab:timed out");
}

TEST_F(BundleCache, ADependencyThatMustBeDownloadedIsNotTheCallersDownload) {
    Add("far.ab", Arrival::Late);
    Add("near.ab");
    Cache::SetDependencies("near.ab", {"far.ab"});
    // Starts as true so that the check below proves the call wrote false; the flag speaks for
    // near.ab itself and not for far.ab.
    bool need_download = true;
    const auto request = Cache::LoadAssetBundleAsync("near.ab", eMid, need_download);
    EXPECT_FALSE(need_download);
    Settle();
    EXPECT_FALSE(request->IsDone()) << "it waits for the download all the same";
    Deliver("far.ab");
    EXPECT_TRUE(request->MainAssetBundle());
    request->Release();
}

TEST_F(BundleCache, AFailedRequestKeepsNothingThatArrivesLater) {
    Add("broken.ab", Arrival::Never);
    Add("late.ab", Arrival::Late);
    Add("main.ab");
    Cache::SetDependencies("main.ab", {"broken.ab", "late.ab"});
    const auto failed = Load("main.ab");
    const auto healthy = Load("late.ab");
    Deliver("late.ab");

    EXPECT_TRUE(failed->IsDone());
    EXPECT_FALSE(failed->MainAssetBundle());
    // One dependency that cannot load fails the whole request, and the error is logged once under
    // the name of the bundle that was asked for.
    EXPECT_EQ(m_log.Count("AssetBundleLoading FAILED 0 main.ab:WWWAssetCallbackGroup load error"), 1);
    // late.ab arrived after main.ab had lost its other dependency, so its one holder must be the
    // healthy request; if the failed one kept a share, a bundle would still be open after the
    // release below.
    EXPECT_EQ(Cache::ShowLoaded(), "late.ab\n");
    EXPECT_TRUE(healthy->MainAssetBundle()->GetBundle().IsOpen());
    healthy->Release();
    EXPECT_EQ(engine::Bundle::OpenCount(), 0);
}

TEST_F(BundleCache, RefusesUnknownNamesAndThoseThatLeaveTheFolder) {
    Add("../outside.ab");
    Add("main.ab");
    Cache::SetDependencies("main.ab", {"../outside.ab"});
    // main.ab has a plain name of its own but is refused because of its dependency. The throw
    // comes from the call itself, and the check after the loop shows that a refused name leaves no
    // half-made entry behind.
    for (const char* name : {"unknown.ab", "../outside.ab", "/etc/passwd", "main.ab"}) {
        EXPECT_THROW(Load(name, eSync), engine::Error) << name;
    }
    EXPECT_EQ(Cache::ShowLoaded() + Cache::ShowLoading(), "");
}

TEST_F(BundleCache, StaticBundlesStayUntilTheTearDown) {
    Add("font.ab");
    Add("far.ab", Arrival::Late);
    AssetbundleProperty::MarkAssetBundleStatic("font.ab");
    Load("font.ab", eSync)->Release();
    // This request is still waiting for its download when the cache is torn down; the late
    // delivery must end it without a bundle and without an error in the log.
    const auto running = Load("far.ab");
    Drain();
    EXPECT_TRUE(IsOpen("font.ab"));

    Cache::Instance()->OnAppDestroy();
    EXPECT_FALSE(IsOpen("font.ab"));
    Deliver("far.ab");
    EXPECT_FALSE(running->MainAssetBundle());
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(BundleCache, ReadsAndWritesThePropertyFile) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes inside the text; a plain literal would be cut at the first
    // one when turned into a string.
    const std::string rows =
        "\1a\0\1\0\2ui\1\0\0\0\1"s + "\1b\1x\0\1\0\0\0\0\0\0"s + "\1c\0\1\0\0\2\0\0\0\0"s;
    const std::string file = "\3\0\0\0"s + rows;
    WriteData(AssetbundleProperty::cDataPath, file);
    AssetbundleProperty& property = AssetbundleProperty::Instance();
    property.StartupApplication();

    using Type = AssetbundleProp::eType;
    EXPECT_THAT(property.ImportentAssetBundlePreloadList(),
                ElementsAre(AssetbundleProp{"a", "", true, false, "ui", Type::GameObject, true}));
    EXPECT_THAT(property.GeneralAssetBundlePreloadList(),
                ElementsAre(AssetbundleProp{"c", "", true, false, "", Type::ObjectArray, false}));
    EXPECT_TRUE(AssetbundleProperty::IsAssetbundleStatic("b"));
    EXPECT_FALSE(AssetbundleProperty::IsAssetbundleStatic("a"));

    AssetbundleProperty::Write(AssetbundleProperty::Read(engine::ToBytes(file)), DataPath("copy"));
    EXPECT_EQ(ReadData("copy"), file);
    // A count far larger than the rows that follow must throw, and so must a matching count of 6
    // when the same three names appear twice; the second case is told apart by its KeyError.
    EXPECT_THROW(AssetbundleProperty::Read(engine::ToBytes("\xff\xff\xff\x7f" + rows)), engine::Error);
    EXPECT_THROW(AssetbundleProperty::Read(engine::ToBytes("\6\0\0\0"s + rows + rows)), engine::KeyError);
}

}  // namespace
}  // namespace AssetBundleBuilder

namespace BundleManager {
namespace {

// The type sits above the low 16 bits and the index within them: 262151 = 4 * 65536 + 7. The last
// check uses the largest 16-bit index, 0xFFFF, to show that it does not spill into the type.
static_assert(BundleTypeTool::GetBundleID(BundleType::Texture, 7) == 262151);
static_assert(BundleTypeTool::GetBundleType(262151) == BundleType::Texture);
static_assert(BundleTypeTool::GetBundleType(BundleTypeTool::GetBundleID(BundleType::Video, 0xFFFF)) ==
              BundleType::Video);

}  // namespace
}  // namespace BundleManager
