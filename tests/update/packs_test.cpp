/*
 * Checks the sizes, file counts and remaining downloads that PackCatalog works out for packs of
 * groups. The files of each pack come from a config table and the group sizes from a flat list,
 * and what is left depends on the versions and sizes recorded in AppDataModel.
 */
#include <gmock/gmock.h>

#include "core/settings/app_data_model.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"
#include "update/lists/pack_catalog.h"

namespace UpdateSystem {
namespace {

using GameCore::AppDataModel;
using testing::ElementsAre;
using testing::FloatEq;
using testing::Optional;

constexpr int kMiB = 1 << 20;

class Packs : public support::GameFixture {
protected:
    void SetUp() override {
        support::WriteTable("resourcegroupconfig", R"([
            {"id": 1, "packId": 1, "groupId": 2, "bundleName": "a.ab"},
            {"id": 2, "packId": 1, "groupId": 3, "bundleName": "b.ab"},
            {"id": 3, "packId": 1, "groupId": 2, "bundleName": "c.ab"},
            {"id": 4, "packId": 2, "groupId": 4, "bundleName": "d.ab"}])");
        // Pairs of group and size in bytes. Group 2 comes twice, and its first size, 3 MiB, is the
        // one that counts.
        m_packs.InitGroupList({2, 3 * kMiB, 3, kMiB / 2, 2, 9 * kMiB, 4, kMiB / 4});
        m_packs.InitPackInfo();
    }

    PackCatalog m_packs;
};

TEST_F(Packs, SizeEachGroupOnceAndCountEveryFile) {
    EXPECT_THAT(m_packs.GetGroupSize(2), FloatEq(3));
    EXPECT_EQ(m_packs.GetGroupSize(7), 0);
    // Two files of pack 1 are in group 2, whose size is still added once: 3 + 0.5 = 3.5. An
    // unknown pack gives -1, while an unknown group gives 0.
    EXPECT_THAT(m_packs.GetPackSize(1), FloatEq(3.5f));
    EXPECT_EQ(m_packs.GetPackSize(9), -1);
    EXPECT_THAT(m_packs.GetPackFileCount(1), Optional(ElementsAre(0, 3)));
    EXPECT_EQ(m_packs.GetPackFileCount(9), std::nullopt);
    EXPECT_THAT(m_packs.GetNeedDownloadGroupInPack(1), Optional(ElementsAre(2, 3)));

    // A second call adds the three files to the count again, 3 + 3 = 6, but leaves the size alone.
    m_packs.InitPackInfo();
    EXPECT_THAT(m_packs.GetPackFileCount(1), Optional(ElementsAre(0, 6)));
    EXPECT_THAT(m_packs.GetPackSize(1), FloatEq(3.5f));
}

TEST_F(Packs, WhatIsLeftFollowsTheGroupVersionsAndTheScriptsRecord) {
    AppDataModel::SetGroupVersion(2, 5);
    EXPECT_EQ(m_packs.CheckDownloadInGroup(2), 0);
    EXPECT_THAT(m_packs.CheckDownloadInGroup(3), FloatEq(0.5f));
    EXPECT_THAT(m_packs.GetNeedDownloadGroupInPack(1), Optional(ElementsAre(3)));

    // Group 2 is done, yet the pack still reports its full size: this check does not subtract
    // finished groups.
    EXPECT_THAT(m_packs.CheckDownloadInPack(1), FloatEq(3.5f));
    EXPECT_EQ(m_packs.CheckDownloadInPack(2), 0) << "less than a MiB is nothing";
    EXPECT_EQ(m_packs.CheckDownloadInPack(9), 0);
    EXPECT_FALSE(m_packs.CheckDownloadedAll());
    // The groups come to 3 + 0.5 + 0.25 = 3.75 MiB, and a recorded 3 is enough to count as
    // everything.
    AppDataModel::SetVersionJsonByKey("recodeDownloadSize", 3);
    EXPECT_TRUE(m_packs.CheckDownloadedAll());
}

}  // namespace
}  // namespace UpdateSystem
