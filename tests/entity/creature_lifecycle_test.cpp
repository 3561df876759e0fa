/*
 * Takes pooled creatures through spawning, use, recycling and reuse, and checks that nothing from
 * one life reaches the next. Lives end here by DeleteSelf, DespawnSelf or destroying the node; the
 * pool may then hand the same object out again, so the tests tell lives apart by lookup id and
 * CreaturePtr instead of by address. Hides, timers and tweens act later, so RunFor or RunFrames
 * has to move the clock before their effect, or its absence, can be checked.
 */
#include <gmock/gmock.h>

#include "creature_fixture.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/tween/ease.h"
#include "script/facades/performance_interface.h"
#include "support/engine/frames.h"

namespace GameLogic::testing_creatures {
namespace {

using support::RunFor;

class CreatureLives : public CreatureFixture {};

/// The HUD's side, counting links and condition checks; it gives out no display.
class CountingDisplays : public IHeadOverDisplays {
public:
    // The null result matters: CreateHUD must link once a life even when no display comes back, so
    // the returned handle cannot serve as the sign that a link was made.
    engine::Handle<IHeadOverDisplay> Link(SceneObject& /*target*/, int prefab_index) override {
        links.push_back(prefab_index);
        return nullptr;
    }
    void Unlink(engine::Handle<IHeadOverDisplay> /*display*/) override {}
    void RefreshCondition(SceneObject& /*target*/) override { ++refreshes; }
    Framework::eHUD_DisplayFlag GlobalNameFlag() const override {
        return Framework::eHUD_DisplayFlag::eNever;
    }
    Framework::eHUD_DisplayFlag GlobalHPFlag() const override { return Framework::eHUD_DisplayFlag::eNever; }
    const ConfigData::entity_hud_option* GetOption(int /*entity_type*/) const override { return nullptr; }

    std::vector<int> links;
    int refreshes = 0;
};

TEST_F(CreatureLives, TheHeadOverDisplayIsLinkedOnceALife) {
    CountingDisplays displays;
    IHeadOverDisplays::Install(&displays);
    const auto creature = Spawn();
    creature->SetHUDPrefabIndex(6);
    creature->CreateHUD();
    // The repeated call must add neither a link nor a refresh, which is why both counts below stay
    // at one.
    creature->CreateHUD();
    EXPECT_THAT(displays.links, testing::ElementsAre(6));
    EXPECT_EQ(displays.refreshes, 1);
    EXPECT_TRUE(creature->HasHUD());
    creature->DeleteSelf();
    const auto again = PoolSystem::EntityPool::CreateEntity<TestCreature>(kKind);
    // The new life sets no prefab index, so the check counts links and does not look at the index:
    // one from each life makes 2.
    again->CreateHUD();
    EXPECT_EQ(displays.links.size(), 2U) << "a new life links again";
    // The installed pointer refers to a local, so it has to be taken out before the scope ends.
    IHeadOverDisplays::Install(nullptr);
}

TEST_F(CreatureLives, ARecycledCreatureStartsItsNextLifeWithNothingOfTheLast) {
    const auto creature = Spawn();
    const lua::Table table = RecordingTable(7);
    creature->SetLuaTable(table);
    creature->AddBuffer(MakeBuff(1, 7));
    creature->SetAbnormalCondition(eAbnormalConditions::eDizzy, true, false);
    creature->WearHair(12, 3, 4);
    int timer_calls = 0;
    // Due at 0.2 s, while the life ends after only 0.1 s, so a call counted later could only come
    // from the dead life.
    creature->StartTimer(0.2f, 0, [&](std::uint32_t) { ++timer_calls; });
    creature->SetCull(true, false, false);
    ASSERT_TRUE(creature->IsVisible()) << "the hide is still pending";
    creature->StartMoveTween({10, 0, 0}, engine::Ease::Linear, 1, true);
    RunFor(0.1f);
    const auto target = Spawn();
    creature->SetCurrentTarget(target, false);

    const int old_id = creature->objectLookupID();
    // Taken before DeleteSelf, because the id reads 0 afterwards and the handle has to belong to
    // the old life.
    const CreaturePtr old_life = creature->ThisWeakPtr();
    // The result is dropped on purpose: the next call should hear only what recycling itself
    // reports.
    Heard(table);
    creature->DeleteSelf();
    EXPECT_EQ(Heard(table), "remove") << "no buff report on the way out";
    EXPECT_EQ(creature->objectLookupID(), 0);
    EXPECT_FALSE(old_life.IsVaild());

    const auto again = PoolSystem::EntityPool::CreateEntity<TestCreature>(kKind);
    // An ASSERT, since the checks below prove something only if this is the very object the last
    // life used.
    ASSERT_EQ(again, creature) << "the pool hands the same object out";
    again->InitWithAttr(MakeRecord());
    EXPECT_NE(again->objectLookupID(), old_id);
    EXPECT_FALSE(old_life.IsVaild());
    EXPECT_TRUE(again->ThisWeakPtr().IsVaild());
    // Same object, different lives: handles compare unequal although both came from one address.
    EXPECT_NE(again->ThisWeakPtr(), old_life);
    engine::Handle<Creature> found;
    // The old id must not lead to the new life, and found stays null after the failed lookup.
    EXPECT_FALSE(Creature::GetObject(old_id, found));
    EXPECT_FALSE(found);
    EXPECT_TRUE(Creature::GetObject(again->objectLookupID(), found));
    EXPECT_EQ(found, engine::Handle<Creature>(again));

    EXPECT_EQ(again->HairFaceHat(), 0) << "the next wearer's hair loads again";
    EXPECT_FALSE(again->GetAbnormalCondition(eAbnormalConditions::eDizzy));
    EXPECT_EQ(again->CurrentTarget(), nullptr);
    EXPECT_FALSE(again->IsCulled());
    EXPECT_TRUE(again->EntityAttr()->buffs.empty());
    EXPECT_FALSE(again->IsMoving());
    // The old tween was heading for x = 10, so a position of -3 would visibly change if any of it
    // were still running.
    again->ThisTransform().SetPosition({-3, 0, 0});
    // Two seconds outlast both the 0.2 s timer and the delayed hide.
    RunFor(2);
    EXPECT_EQ(timer_calls, 0);
    EXPECT_TRUE(again->IsVisible()) << "the old life's delayed hide never comes";
    EXPECT_EQ(again->GetPosition3D().x, -3) << "nor does the rest of its move";
}

TEST_F(CreatureLives, ADelayedDespawnWaitsOnlyForTheMainCommandOfAShownCreature) {
    const auto idle = Spawn();
    const auto hidden = Spawn();
    // An inactive node skips the 3 s delay, so the pool holds one transform without a frame having
    // run.
    hidden->GetNode().SetActive(false);
    hidden->DespawnSelf(3);
    EXPECT_EQ(m_pool->TransformCount(), 1) << "a hidden one goes back at once";

    idle->DespawnSelf(3);
    EXPECT_TRUE(idle->GetNode().ActiveSelf()) << "in sight until the pool looks again";
    support::RunFrames();
    EXPECT_FALSE(idle->GetNode().ActiveSelf()) << "no main command holds it for the delay";
    // The hidden creature is still in the pool, so the second arrival brings the count from 1 to
    // 2.
    EXPECT_EQ(m_pool->TransformCount(), 2);
}

// InitWithAttr is left out, so recycling has to cope with a creature that never received a record.
TEST_F(CreatureLives, APreloadedCreatureWithoutARecordRecycles) {
    const auto creature = PoolSystem::EntityPool::CreateEntity<TestCreature>(kKind);
    const CreaturePtr life = creature->ThisWeakPtr();
    EXPECT_NO_THROW(creature->DeleteSelf());
    EXPECT_FALSE(life.IsVaild());
}

// No DeleteSelf here: destroying the node alone must invalidate the handles and drop the id from
// the lookup.
TEST_F(CreatureLives, DestroyingTheNodeEndsTheLife) {
    const auto creature = Spawn();
    const int id = creature->objectLookupID();
    const CreaturePtr life = creature->ThisWeakPtr();
    engine::DestroyNow(engine::Handle<engine::Node>(creature->GetNode()));
    EXPECT_FALSE(life.IsVaild());
    engine::Handle<Creature> found;
    EXPECT_FALSE(Creature::GetObject(id, found));
}

TEST_F(CreatureLives, TheHandleReadsItsCreatureOnlyWhileTheLifeLasts) {
    const auto creature = Spawn({3, 0, 4});
    const CreaturePtr life = creature->ThisWeakPtr();
    RunFor(0.5);
    EXPECT_EQ(life.ThisTransform().Position(), engine::Vector3(3, 0, 4));
    EXPECT_EQ(life.EntityType(), static_cast<ConfigData::eEntityType>(kKind));
    EXPECT_TRUE(life.IsEnableCollideEffect());
    creature->DeleteSelf();
    // Accessors that need a creature throw once the life is over, while the yes-or-no question
    // below answers false. Callers may therefore ask about the collide effect without testing the
    // handle first.
    EXPECT_THROW(life.ThisTransform(), engine::NullError);
    EXPECT_THROW(life.EntityType(), engine::NullError);
    EXPECT_FALSE(life.IsEnableCollideEffect());
    EXPECT_FALSE(CreaturePtr::emptyptr.IsEnableCollideEffect());
}

TEST_F(CreatureLives, TheCollideEffectIsAllowedOncePerInterval) {
    const auto creature = Spawn();
    RunFor(0.5);
    // Asking has a side effect: a true answer uses up the interval, so the immediate second call
    // is refused.
    EXPECT_TRUE(creature->IsEnableCollideEffect());
    EXPECT_FALSE(creature->IsEnableCollideEffect());
    RunFor(Framework::PerformanceInterface::SkillEffects_CollideEffect_Interval / 2);
    EXPECT_FALSE(creature->IsEnableCollideEffect());
    // Half an interval plus a whole one puts this 1.5 intervals after the granted call.
    RunFor(Framework::PerformanceInterface::SkillEffects_CollideEffect_Interval);
    EXPECT_TRUE(creature->IsEnableCollideEffect());
}

TEST_F(CreatureLives, BoundsFollowTheCapsuleAndTheAnchorsTheOffset) {
    const auto creature = Spawn({1, 2, 3});
    // Without a capsule, width and height fall back to 1, yet the top is the bare position with no
    // height added.
    EXPECT_EQ(creature->GetBoundWidth(), 1);
    EXPECT_EQ(creature->GetBoundHeight(), 1);
    EXPECT_EQ(creature->GetBoundTop(), engine::Vector3(1, 2, 3));
    const auto capsule = creature->InitCharacterController();
    EXPECT_EQ(creature->InitCharacterController(), capsule) << "added once";
    EXPECT_EQ(capsule->Center(), engine::Vector3(0, 1, 0));
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);
    EXPECT_EQ(creature->GetBoundWidth(), 0.4f);
    // The top is position plus height, 2 + 1.8 = 3.8. The capsule's centre plays no part: 2 + 1 +
    // 0.9 would give 3.9. The width is the radius, not the diameter.
    EXPECT_EQ(creature->GetBoundTop(), engine::Vector3(1, 3.8f, 3));
    creature->mBillBoardOffset = {0, 0.5f, 0};
    // The offset goes on top of the bounds: 3.8 + 0.5 = 4.3.
    EXPECT_EQ(creature->BillBoardPosition(), engine::Vector3(1, 4.3f, 3));
    EXPECT_EQ(creature->FloatingTextPosition(), creature->BillBoardPosition());
    EXPECT_EQ(&creature->ModelRoot(), &creature->GetTransform()) << "without a model";
}

}  // namespace
}  // namespace GameLogic::testing_creatures

namespace GameLogic::testing_creatures {
namespace {

TEST_F(CreatureLives, ADisplayOnlyCreatureGetsARecordOfItsOwn) {
    const auto first = PoolSystem::EntityPool::CreateEntity<TestCreature>(kKind);
    const auto second = PoolSystem::EntityPool::CreateEntity<TestCreature>(kKind);
    // With no record passed in, each creature must make its own; a shared one would let a change
    // to one show up on the other.
    first->InitActor(nullptr);
    second->InitActor(nullptr);
    ASSERT_TRUE(first->EntityAttr());
    EXPECT_NE(first->EntityAttr(), second->EntityAttr());
    first->OnCreate(12, 3);
    EXPECT_EQ(first->StringHandle(), "12");
    EXPECT_TRUE(first->IsEntityOf(3));
}

}  // namespace
}  // namespace GameLogic::testing_creatures
