/*
 * Checks the lookup rules of the config models against small tables that each test writes as JSON:
 * which row stands in for a missing one, what a model remembers after its first read, and what a
 * caller gets when nothing fits. The models are mostly reached through shared instances or static
 * calls, so a table has to be written before the call that first reads it. The last test drives
 * the loader from a script and then deletes the files, to show that preloaded tables are served
 * from memory.
 */
#include "config/models/common_config_model.h"
#include "config/models/game_config_loader.h"
#include "config/models/monster_model.h"
#include "config/models/pet_model.h"
#include "config/models/player_avatar_model.h"
#include "config/models/scene_model.h"
#include "config/models/scene_region_model.h"
#include "config/models/skill_tables.h"
#include "config/table/table_layout.h"
#include "config/table_fixture.h"
#include "support/engine/lua_fixture.h"

namespace ConfigData {
namespace {

using support::WriteTable;
using testing::ElementsAre;
using Models = TableFixture;

TEST_F(Models, DropsFallBackToTheirOwnDefaultOutfits) {
    WriteTable("itemlookup", R"([{"id": 1, "dropOutfit": 10}, {"id": 2, "dropOutfit": 11}])");
    WriteTable("dropobject_outfit_config", R"([{"id": 2}, {"id": 10}, {"id": -255}, {"id": -256}])");
    // Item 1 leads to outfit 10. Item 2 leads to outfit 11, which has no row, so the default -256
    // is used even though an outfit row 2 exists. Id 10 has no item row and is looked up as an
    // outfit id directly.
    EXPECT_EQ(CommonConfigModel::GetDropOutfitConfig(1)->id, 10);
    EXPECT_EQ(CommonConfigModel::GetDropOutfitConfig(2)->id, -256);
    EXPECT_EQ(CommonConfigModel::GetDropOutfitConfig(10)->id, 10);
    // Money skips the item table and uses the id as the outfit id: 1 has no row and falls back to
    // -255, 2 has its own.
    EXPECT_EQ(CommonConfigModel::GetDropMoneyOutfitConfig(1)->id, -255);
    EXPECT_EQ(CommonConfigModel::GetDropMoneyOutfitConfig(2)->id, 2);
}

TEST_F(Models, CommonSettingsAreReadUntilTheirRowIsThere) {
    // The settings live in row 0. A table without that row gives null, and the miss is not
    // remembered, so the next call reads the table again.
    for (const char* source : {"[]", R"([{"id": 1}])"}) {
        WriteTable("commonconfig", source);
        EXPECT_EQ(CommonConfigModel::GetConfig(), nullptr);
    }
    WriteTable("commonconfig", R"([{"id": 0, "HP_HAT": "hat"}])");
    const commonconfig* settings = CommonConfigModel::GetConfig();
    WriteTable("commonconfig", "[]");
    // Once row 0 has been found the same pointer is returned, even though the table on disk is now
    // empty.
    EXPECT_EQ(CommonConfigModel::GetConfig(), settings);
    EXPECT_EQ(engine::Require(settings).HP_HAT, "hat");
}

TEST_F(Models, ObjectPathsAreReadOnce) {
    std::vector<std::string> files;
    CommonConfigModel::SetPathReader([&](const std::string&, const std::string& file) {
        files.push_back(file);
        // Even an empty result counts as read: the second lookup must not call the reader again.
        return CommonConfigModel::Paths();
    });
    EXPECT_FALSE(CommonConfigModel::GetPath(1));
    EXPECT_FALSE(CommonConfigModel::GetPath(2));
    EXPECT_THAT(files, ElementsAre("config/setting/objpath.bytes"));
}

TEST_F(Models, OnlyPetsMayFallBackToANegativeRow) {
    WriteTable("monsterconfig", R"([{"id": -1}, {"id": 1}])");
    // Row -1 exists, yet a monster lookup refuses it as a fallback; the positive fallback 1 is
    // accepted. The pet lookup below takes -1.
    EXPECT_EQ(MonsterModel::Instance().GetMonster(5, -1), nullptr);
    EXPECT_EQ(MonsterModel::Instance().GetMonster(5, 1)->id, 1);

    WriteTable("pet_common_config", "[]");
    WriteTable("petaiconfig", R"([{"id": -1}])");
    EXPECT_EQ(PetModel::Instance().GetAIConfig(5, -1)->id, -1);
}

TEST_F(Models, PetNamesAreNoneWithoutARow) {
    WriteTable("pet_common_config", R"([{"id": 0, "follow_skill_radius": [1, 2], "heal_hp_rate": 0.5}])");
    WriteTable("petbaseconfig", R"([{"id": 1, "headIcon": 42}])");
    EXPECT_EQ(PetModel::GetAIHealRatio(), 0.5f);
    // The name is built from the headIcon number, 42 giving icon_head_42; without a row there is
    // no name at all, not a prefix with nothing after it.
    EXPECT_EQ(PetModel::Instance().GetPetIconNameById(1), "icon_head_42");
    EXPECT_EQ(PetModel::Instance().GetPetIconNameById(2), std::nullopt);
    EXPECT_EQ(PetModel::GetPetAbilityName(5), "驯养");
    // 0 and 6 lie just outside the valid ability numbers, so both give nullopt instead of reading
    // past the names.
    EXPECT_EQ(PetModel::GetPetAbilityName(0), std::nullopt);
    EXPECT_EQ(PetModel::GetPetAbilityName(6), std::nullopt);
}

TEST_F(Models, TheAvatarKeepsItsHandleUntilItLeaves) {
    struct Record : IAvatarRecord {
        std::int64_t AvatarHandle() const override { return handle; }
        void SetLocation(int, int) override {}
        int Job() const override { return 1; }
        std::int64_t handle = 77;
    };
    auto& avatar = PlayerAvatarModel::Instance();
    avatar.SetAttribute(engine::MakeShared<Record>());
    // The handle was copied when the record was set, so changing the record afterwards leaves
    // PlayerHandle at 77.
    avatar.Attributes<Record>()->handle = 0;
    EXPECT_EQ(avatar.PlayerHandle(), 77);
    avatar.LeaveState();
    EXPECT_EQ(avatar.PlayerHandle(), 0);
    // Leaving also lets go of the record, so a call that needs it throws.
    EXPECT_THROW(avatar.SetLocation(1, 2), engine::NullError);
}

TEST_F(Models, AJobWithoutABoardOffsetHasNone) {
    WriteTable("mountoffsetconfig", R"([{"id": 1, "adBoardOffset": [0.5, 1.5]}])");
    // Jobs count from 1 and the offsets from 0: job 2 reads element 1, which is 1.5. Jobs 0 and 3
    // fall outside the two elements and get 0.
    for (const auto& [job, offset] : {std::pair{0, 0.0f}, {1, 0.5f}, {2, 1.5f}, {3, 0.0f}}) {
        EXPECT_EQ(PlayerAvatarModel::Instance().GetAdBoardOffset(1, job), offset) << job;
    }
}

TEST_F(Models, RegionsAreFilledOnlyInScenesWithAreas) {
    // Stands in for the real region grid and records the outline and index it is handed.
    struct Grid : IAreaRegion {
        bool Fill(std::span<const engine::Vector2> polygon, int index) override {
            outline.assign(polygon.begin(), polygon.end());
            region = index;
            return true;
        }
        int GetRegionIdx(int, int) const override { return region; }

        std::vector<engine::Vector2> outline;
        int region = 0;
    };
    WriteTable("sceneconfig", R"([{"id": 11}, {"id": 12, "area": [4], "scenedataname": 7}])");
    WriteTable("sceneareaconfig", R"([{"id": 4, "attributes": [1], "color": [1, 0, 0, 0.5]}])");
    auto& scenes = SceneModel::Instance();
    auto& regions = SceneRegionModel::Instance();
    EXPECT_EQ(scenes.GetSceneDataName(12), "scenemap/7/scene_data.ab");
    EXPECT_EQ(scenes.GetAreaRegionDataName(13), std::nullopt);
    // With no grid handed over yet the answer is -1; afterwards the grid itself is asked, and its
    // region starts at 0.
    EXPECT_EQ(regions.GetRegionIdx(0, 0), -1);

    const auto grid = engine::MakeShared<Grid>();
    const AttributeArea area{{.id = 4, .left = 1, .bottom = 2, .right = 3, .top = 5}};
    scenes.SetCurrentSceneConfig(engine::MakeShared<SceneEnterParam>());
    scenes.CurrentSceneConfig()->Scene_id = 11;
    regions.InitAreaRegion(grid, area);
    EXPECT_EQ(regions.GetRegionIdx(0, 0), 0);

    scenes.CurrentSceneConfig()->Scene_id = 12;
    regions.InitAreaRegion(grid, area);
    // The area's edges become four corners, starting at left and top: (1,5), (3,5), (3,2), (1,2).
    // The order matters, since the vectors are compared element by element.
    EXPECT_EQ(grid->outline, (std::vector<engine::Vector2>{{1, 5}, {3, 5}, {3, 2}, {1, 2}}));
}

TEST_F(Models, ScriptsPreloadTheTablesAndTheDeviceLayout) {
    // Every known table gets an empty file first, so the preload finds each one; skillconfig is
    // then overwritten with one row to show that real content is loaded.
    for (const std::string& table : TableLayout::Names()) {
        WriteTable(table, "[]");
    }
    WriteTable("skillconfig", R"([{"id": 1}])");
    std::vector<std::string> steps;
    auto& upper = GameConfigLoader::UpperSteps();
    upper.load_model_tables = [&] { steps.push_back("models"); };
    upper.load_effect_tables = [&] { steps.push_back("effects"); };
    upper.load_device_layout = [&](const std::string& bundle, const std::string& name, float left,
                                   float right) {
        steps.push_back(engine::Format("{0} {1} {2} {3}", bundle, name, left, right));
    };

    support::LuaSandbox().RunLua(R"(GameConfigLoader.PreloadGameConfig()
                                    GameConfigLoader.PreloadDeviceLayoutConfig("fit.ab", "notch", 1, 0.5))");
    // The first script call runs the model step before the effect step; the layout step runs only
    // on its own call, with its four arguments passed on unchanged.
    EXPECT_THAT(steps, ElementsAre("models", "effects", "fit.ab notch 1 0.5"));
    EXPECT_EQ(SkillTables::Instance().skillConfig.Data().Size(), 1U);

    // What was loaded needs no file any more.
    std::filesystem::remove_all(m_folder / "config");
    // Null now means that the loaded table has no row 1, as there is no file left to read.
    EXPECT_EQ(CommonConfigModel::GetItemLookup(1), nullptr);
    EXPECT_EQ(PetModel::Instance().GetTalent(1), nullptr);
    EXPECT_EQ(SceneModel::Instance().cameraConfig.Get(1), nullptr);
}

}  // namespace
}  // namespace ConfigData
