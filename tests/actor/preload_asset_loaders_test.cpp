/*
 * Gives the preload loader lists of model ids and compares two things: the prefab pools that exist
 * afterwards and the loader's own record of which id owns which bundles. The fixture supplies the
 * bundles and the config tables that turn an id into bundle names. Loading and releasing are not
 * checked right after a call; each test first lets the work settle or runs frames.
 */
#include "actor/model/preload_asset_loaders.h"

#include <gmock/gmock.h>

#include "actor/model/actor_model_builder.h"
#include "engine/scene/node.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/prefab_pool.h"
#include "resources/pools/spawn_pool.h"
#include "resources/spawning/asset_pool_loader.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/resource_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

using testing::ElementsAre;
using testing::Pair;

class ModelPreloads : public support::ResourceFixture, public support::LuaSandbox {
protected:
    ModelPreloads() {
        for (const char* bundle : {"a.ab", "b.ab", "b_skin.ab", "c.ab"}) {
            AddBundle(bundle, {{"model.template", "{}"}});
        }
        // Published to the updater but not added as a local bundle, which makes model 4 the one
        // that has to be downloaded.
        Updater().Publish("far.ab", {{"model.template", "{}"}});
        // The tables have to be written before LoadModelConfig runs below, and the config from an
        // earlier load is cleared first.
        support::WriteTable("commonconfig", R"([{"id": 0}])");
        support::WriteTable("charactermodelconfig", R"([
            {"id": 1, "AssetbundleName": "a.ab"},
            {"id": 2, "AssetbundleName": "b.ab", "SkinAB": "b_skin.ab"},
            {"id": 3, "AssetbundleName": "c.ab"},
            {"id": 4, "AssetbundleName": "far.ab"}])");
        for (const char* table :
             {"zhibaomodelconfig", "wingshowconfig", "haloconfig", "runeconfig", "shaderconfig"}) {
            support::WriteTable(table, "[]");
        }
        ActorSystem::ActorModelBuilder::ClearModelConfig();
        ActorSystem::ActorModelBuilder::LoadModelConfig(
            R"({"bodyConfig": "config/rawdata/charactermodelconfig", "loadConfig": []})");
    }

    bool HasPool(const std::string& bundle) const { return static_cast<bool>(m_pool->GetPrefabPool(bundle)); }

    engine::Handle<PoolSystem::SpawnPool> m_pool = PoolSystem::SpawnPoolsDict::Create("#Attachments");
    PreloadModelAssetLoader& m_loader = PreloadModelAssetLoader::Instance();
};

TEST_F(ModelPreloads, ANewListLoadsWhatIsNewKeepsWhatStaysAndReleasesTheRest) {
    RunLua("SceneInterface.PreloadModelAssetList({1, 2})");
    Settle();
    ASSERT_TRUE(HasPool("a.ab") && HasPool("b.ab") && HasPool("b_skin.ab"));
    // One instance is spawned ahead in the pool. Model 2 also names a SkinAB, so its single id
    // owns two pools.
    EXPECT_EQ(m_pool->GetPrefabPool("a.ab")->totalCount(), 1);
    EXPECT_THAT(m_loader.Preloaded(),
                ElementsAre(Pair(1, ElementsAre("a.ab")), Pair(2, ElementsAre("b.ab", "b_skin.ab"))));

    // Against the earlier {1, 2}, id 1 is dropped, 2 stays and 3 is new. Id 9 has no config row
    // and leaves no entry in the record.
    m_loader.PreloadModelAssetList({2, 3, 9});
    Settle();
    support::RunFrames(2);
    EXPECT_FALSE(HasPool("a.ab"));
    EXPECT_TRUE(HasPool("b.ab") && HasPool("b_skin.ab") && HasPool("c.ab"));
    // A kept id drops out of the record, so that a clear leaves its pools alone.
    EXPECT_THAT(m_loader.Preloaded(), ElementsAre(Pair(3, ElementsAre("c.ab"))));

    // A nil list from Lua acts as an empty one: c.ab goes, while b.ab outlives it because id 2 had
    // already left the record.
    RunLua("SceneInterface.PreloadModelAssetList(nil)");
    support::RunFrames(2);
    EXPECT_FALSE(HasPool("c.ab"));
    EXPECT_TRUE(HasPool("b.ab"));
    EXPECT_TRUE(m_loader.Preloaded().empty());
}

TEST_F(ModelPreloads, AModelThatMustBeDownloadedIsQueuedAndLeftForLater) {
    m_loader.PreloadModelAssetList({4});
    Settle();
    EXPECT_THAT(Updater().Downloads(), ElementsAre("far.ab"));
    EXPECT_FALSE(HasPool("far.ab"));
    // The id is recorded with an empty bundle list, as no pool was made for it.
    EXPECT_THAT(m_loader.Preloaded(), ElementsAre(Pair(4, ElementsAre())));

    // Recorded without a pool, the id is not taken for loaded: the next call preloads it once it is here.
    Updater().FinishDownload("far.ab");
    Settle();
    m_loader.PreloadModelAssetList({4});
    Settle();
    EXPECT_TRUE(HasPool("far.ab"));
    EXPECT_THAT(m_loader.Preloaded(), ElementsAre(Pair(4, ElementsAre("far.ab"))));
}

TEST_F(ModelPreloads, EnteringTheGameStateReleasesEverything) {
    m_loader.PreloadModelAssetList({1});
    Settle();
    // Works like a clear: the pools of the recorded ids go and the record ends up empty. The
    // frames that follow give the release time to take effect.
    m_loader.EnterGameState();
    support::RunFrames(2);
    EXPECT_FALSE(HasPool("a.ab"));
    EXPECT_TRUE(m_loader.Preloaded().empty());
}

}  // namespace
}  // namespace GameLogic
