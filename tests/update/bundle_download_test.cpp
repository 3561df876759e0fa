/*
 * Loads a bundle through the cache while the real update manager decides where its file comes
 * from. The package holds version 1 of door.ab and the server offers version 2, so the first load
 * has to fetch, the second has to reuse that file, and a load after the file is deleted has to
 * fetch again. The manager must be started and hold the server's list before the cache is
 * reloaded.
 */
#include <gmock/gmock.h>

#include "core/io/bundle_platform.h"
#include "core/io/game_path.h"
#include "engine/assets/kinds/text_asset.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/bundles/asset_bundle_ref.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/game/resource_fixture.h"
#include "update/patch_fixture.h"

namespace UpdateSystem {
namespace {

using AssetBundleBuilder::AssetBundleCacheManager;
using testing::ElementsAre;

/// The bundle cache with the real patcher in place of the stand-in.
class BundleDownloads : public PatchFixture, public support::GameResources {
protected:
    BundleDownloads() { AssetBundleCacheManager::SetUpdater(*Manager()); }

    static std::string Note(const std::string& text) { return support::BundleBytes({{"note.txt", text}}); }

    std::string ManifestBytes() const {
        const engine::Path path = Temp() / "manifest";
        support::WriteManifestBundle(path, {{"door.ab", {}}});
        return std::string(engine::AsText(engine::ReadFile(path)));
    }

    // Runs the cache's StartLoading routine to its end, needed each time the place of door.ab has
    // changed behind the cache's back: after the new list, and after the deletion.
    static void ForgetPaths() {
        const engine::RoutineHandle start =
            AssetBundleCacheManager::Instance()->StartRoutine(AssetBundleCacheManager::StartLoading());
        ASSERT_TRUE(support::RunUntil([&] { return !start.IsRunning(); }));
    }

    // Returns an empty string when no bundle arrives, so a failed load shows up as a mismatch with
    // the expected text. The text is copied out before the request is released.
    static std::string Read(bool& need_download) {
        const auto request = AssetBundleCacheManager::LoadAssetBundleAsync(
            "door.ab", AssetBundleBuilder::eABLoadPriority::eMid, need_download);
        EXPECT_TRUE(support::RunUntil([&] { return request->IsDone(); }));
        std::string text;
        if (request->MainAssetBundle()) {
            text = request->MainAssetBundle()->LoadAsset<engine::TextAsset>("note")->Text();
        }
        request->Release();
        return text;
    }
};

TEST_F(BundleDownloads, ANewerVersionIsFetchedOnceAndAgainWhenItIsGone) {
    const std::string platform = AssetBundleBuilder::Utility::GetPlatformName();
    const Files packaged{{"door.ab", Note("door 1")}, {platform, ManifestBytes()}};
    Package(1, packaged);
    Publish(1, packaged);
    Publish(2, {{"door.ab", Note("door 2")}});
    Start();
    FetchList();
    ForgetPaths();

    bool need_download = false;
    EXPECT_EQ(Read(need_download), "door 2");
    EXPECT_TRUE(need_download);
    EXPECT_EQ(Read(need_download), "door 2");
    EXPECT_FALSE(need_download);
    EXPECT_THAT(Fetches(), ElementsAre("/2/door.ab"));

    // Only the downloaded copy goes; the package still has "door 1", so reading "door 2" again
    // proves a second fetch and no fall back to the older release.
    std::filesystem::remove(GameCore::GamePath::WritableAssetBundlePath() + "door.ab");
    ForgetPaths();
    EXPECT_EQ(Read(need_download), "door 2");
    EXPECT_TRUE(need_download);
    EXPECT_THAT(Fetches(), ElementsAre("/2/door.ab", "/2/door.ab"));
}

}  // namespace
}  // namespace UpdateSystem
