#include "script/facades/scene/scene_history.h"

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
    history->SetSkillUseHistory(1, 200, 2, Of({9}));
    EXPECT_EQ(history->GetSkillUseHistoryTargets(1, 200, 1), first) << "the list itself, not a copy";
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

}  // namespace
}  // namespace GameLogic
