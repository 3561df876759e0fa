/*
 * Fills a SceneHistory component with skill uses and creature records and checks what it still
 * remembers after replacement, overflow, elapsed time and cleanup. Writes go in through the
 * recording calls and the entity events; reads come back through the two entry lists and the
 * lookups. Both lists hold 32 entries with the oldest in front. Ageing takes one entry off the
 * front per period, a second for skill uses and five seconds for creatures, so the tests step time
 * with support::RunFor to land just before or after a period's end.
 */
#include "script/facades/scene/scene_history.h"

#include <set>

#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "support/engine/frames.h"

namespace GameLogic {
namespace {

using Targets = SceneHistory::Targets;

class SceneHistories : public testing::Test {
protected:
    static Targets Of(std::vector<std::int64_t> handles) {
        return engine::MakeShared<std::vector<std::int64_t>>(std::move(handles));
    }

    // Keeps the order of the history's list, so the front element is the source recorded longest
    // ago.
    std::vector<std::int64_t> Sources() const {
        std::vector<std::int64_t> sources;
        for (const SceneHistory::SkillUseHistory& entry : history->SkillUses()) {
            sources.push_back(entry.m_srcHandle);
        }
        return sources;
    }

    engine::Handle<SceneHistory> history = engine::Node::Create("history")->AddComponent<SceneHistory>();
};

TEST_F(SceneHistories, ASourceKeepsItsActionsUnderItsLatestSkill) {
    const Targets first = Of({7, 8});
    history->SetSkillUseHistory(1, 100, 1, first);
    // The source has a single entry: skill 200 replaces its id 100, while the targets of action 1
    // stay and are now found under 200.
    history->SetSkillUseHistory(1, 200, 2, Of({9}));
    first->push_back(10);
    EXPECT_THAT(*history->GetSkillUseHistoryTargets(1, 200, 1), testing::ElementsAre(7, 8))
        << "a copy, untouched when the caller fills its list again";
    EXPECT_THAT(*history->GetSkillUseHistoryTargets(1, 200, 2), testing::ElementsAre(9));
    EXPECT_EQ(history->GetSkillUseHistoryTargets(1, 100, 1), nullptr) << "the skill id was replaced";
    EXPECT_EQ(history->GetSkillUseHistoryTargets(1, 200, 3), nullptr);
    EXPECT_EQ(history->GetSkillUseHistoryTargets(2, 200, 1), nullptr);
}

TEST_F(SceneHistories, TheThirtyThirdSourcePushesOutTheOldest) {
    for (std::int64_t source = 1; source <= 33; ++source) {
        history->SetSkillUseHistory(source, 5, 0, Of({source}));
    }
    EXPECT_EQ(history->SkillUses().size(), 32u);
    EXPECT_EQ(Sources().front(), 2);
    EXPECT_EQ(history->GetSkillUseHistoryTargets(1, 5, 0), nullptr);
}

TEST_F(SceneHistories, EntriesAgeOutOneASecondFromTheFirstAndACleanupForgetsAll) {
    history->SetSkillUseHistory(1, 5, 0, Of({}));
    support::RunFor(0.5);
    // The period runs from the first entry at 0 s, not from each entry's own time. At 1.1 s one
    // period has passed and source 1 goes; at 2.1 s the second takes source 2, while source 3,
    // recorded in the same frame as source 2, stays.
    history->SetSkillUseHistory(2, 5, 0, Of({}));
    history->SetSkillUseHistory(3, 5, 0, Of({}));
    support::RunFor(0.6);
    EXPECT_THAT(Sources(), testing::ElementsAre(2, 3));
    support::RunFor(1);
    EXPECT_THAT(Sources(), testing::ElementsAre(3));

    history->CleanupHistory();
    EXPECT_TRUE(history->SkillUses().empty());
    support::RunFor(2);
    history->SetSkillUseHistory(4, 5, 0, Of({}));
    EXPECT_THAT(Sources(), testing::ElementsAre(4));
}

TEST_F(SceneHistories, RemembersOnlyTheRecordedTypesOfCreatures) {
    // Other player, monster, NPC, moving NPC, pet, defender, collectable, display and human monster, clone
    // pet.
    const std::set<std::int32_t> recorded{0, 1, 2, 3, 4, 7, 12, 13, 14, 15};
    // The handle is the type plus 100, so each creature is distinct and handle 120 below stands
    // for type 20. The range runs past the known types at both ends.
    for (std::int32_t type = -1; type <= 25; ++type) {
        EXPECT_EQ(history->RecordEntity(1, type + 100, type, {}).has_value(), recorded.contains(type))
            << type;
    }
    EXPECT_EQ(history->Entities().size(), recorded.size());
    EXPECT_EQ(history->GetEntityHistoryEntityType(120), SceneHistory::TYPE_MAX)
        << "the main player is not kept";
}

TEST_F(SceneHistories, ACreatureThatDiedAndLeftIsForgottenWhenItComesBack) {
    history->RecordEntity(9, 50, 1, {1, 2, 3});
    history->RecordEntity(4, 60, 2, {});
    // The death adds a second entry for handle 50 beside the first, which makes three entries in
    // all and gives the lookup an older and a newer position to choose from.
    history->OnEntityDead(9, 50, 1, {4, 5, 6});
    EXPECT_EQ(history->GetEntityHistoryEntityType(50), 1);
    const auto newest = history->GetEntityHistory(9, {1, 14});
    ASSERT_TRUE(newest);
    EXPECT_FLOAT_EQ(newest->position.x, 4) << "the newest entry";
    EXPECT_FALSE(history->GetEntityHistory(9, {14}));
    EXPECT_FALSE(history->GetEntityHistory(5, {1, 2}));

    history->OnEntityCreated(50, 20);
    EXPECT_EQ(history->Entities().size(), 3u) << "a type that is not kept forgets nothing";
    // Both entries of handle 50 go at once, and the one of handle 60 is left.
    history->OnEntityCreated(50, 1);
    ASSERT_EQ(history->Entities().size(), 1u);
    EXPECT_EQ(history->Entities()[0].handle, 60);
    EXPECT_EQ(history->GetEntityHistoryEntityType(50), SceneHistory::TYPE_MAX);
}

TEST_F(SceneHistories, CreaturesAgeOutEveryFiveSecondsAndTheThirtyThirdPushesOutTheOldest) {
    for (std::int64_t handle = 1; handle <= 33; ++handle) {
        history->RecordEntity(0, handle, 1, {});
    }
    EXPECT_EQ(history->Entities().size(), 32u);
    EXPECT_EQ(history->Entities().front().handle, 2);

    history->CleanupHistory();
    EXPECT_TRUE(history->Entities().empty());
    history->RecordEntity(0, 40, 1, {});
    history->RecordEntity(0, 41, 1, {});
    // The period restarts with the first entry after the cleanup: 4.9 s is just short of it, 5.1 s
    // takes handle 40 alone, and 10.1 s takes handle 41.
    support::RunFor(4.9);
    EXPECT_EQ(history->Entities().size(), 2u);
    support::RunFor(0.2);
    ASSERT_EQ(history->Entities().size(), 1u);
    EXPECT_EQ(history->Entities()[0].handle, 41);
    support::RunFor(5);
    EXPECT_TRUE(history->Entities().empty());
}

}  // namespace
}  // namespace GameLogic
