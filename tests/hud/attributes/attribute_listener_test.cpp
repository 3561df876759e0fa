/*
 * Tests two listeners that show a creature's HP, MP, fight value and level on bars and labels. One
 * follows the handle given to SetTarget, the other the main player held by PlayerAvatarControl,
 * who must be set before the listener starts. The tests fill a record first, bind the listener,
 * and then change single slots with a last argument of true to see which widgets react. Labels
 * change at once, but bars move over time and are read through Settled.
 */
#include "attribute_fixture.h"
#include "control/player/player_avatar_control.h"
#include "engine/base/error.h"
#include "engine/scene/types/type.h"
#include "hud/attributes/entity_attribute_listener.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"

namespace CSGUI::testing_attributes {
namespace {

using ConfigData::eEntityType;

constexpr int kLevel = 7;
constexpr int kHP = 8;
constexpr int kMP = 10;
constexpr int kMaxHP = 12;
constexpr int kMaxMP = 14;
constexpr int kFight = 151;

/// The bar's value once its movement has ended.
int Settled(const engine::Handle<CSGUIProgressbarBase>& bar) {
    support::RunFor(1.5);
    return bar->Value();
}

/// HP 50 of 200, MP 5 of 10, fight value 99 and level 7, as the slots' change events carry them.
void Fill(NetWorkUnit::NetAttributeBase& record) {
    record.SetULong(kHP, 50, false);
    record.SetULong(kMaxHP, 200, false);
    record.SetUInt(kMP, 5, false);
    record.SetUInt(kMaxMP, 10, false);
    record.SetUInt(kFight, 99, false);
    record.SetInt(kLevel, 7, false);
}

class EntityListener : public AttributeFixture {
protected:
    EntityListener() {
        const engine::Handle<engine::Node> node = engine::Node::Create("listener");
        // The listener connects the widgets it finds on waking, so the node stays inactive until
        // they are all assigned.
        node->SetActive(false);
        listener = node->AddComponent<CSGUIEntityAttributeListener>();
        listener->m_HPBar = hp_bar;
        listener->m_MPBar = mp_bar;
        listener->m_HPBarValue = hp_text;
        listener->m_FightValue = fight_text;
        listener->m_LevelValue = level_text;
        node->SetActive(true);
        // 33 is a marker that none of the records in these tests would produce, so a bar still
        // showing it was left alone.
        mp_bar->SetValue(33);
    }

    // The widgets are made by member initialisers, which run before the constructor's body hands
    // them to the listener.
    engine::Handle<CSGUIProgressbarBase> hp_bar = Bar("hp");
    engine::Handle<CSGUIProgressbarBase> mp_bar = Bar("mp");
    engine::Handle<engine::Text> hp_text = Label("hp text");
    engine::Handle<engine::Text> fight_text = Label("fight");
    engine::Handle<engine::Text> level_text = Label("level");
    engine::Handle<CSGUIEntityAttributeListener> listener;
};

TEST_F(EntityListener, AMonsterShowsHpAndLevelButNeitherMpNorFightValueUntilMpChanges) {
    const auto monster = Add(5, eEntityType::TYPE_MONSTER);
    Fill(RecordOf(monster));
    listener->SetTarget(5);
    EXPECT_EQ(hp_bar->Value(), 25);
    EXPECT_EQ(hp_text->GetText(), "50");
    EXPECT_EQ(level_text->GetText(), "7");
    EXPECT_EQ(mp_bar->Value(), 33);
    EXPECT_EQ(fight_text->GetText(), "before");

    RecordOf(monster).SetULong(kHP, 100, true);
    // The fight value of a monster is ignored on a change as well as on binding, so the label
    // keeps its marker.
    RecordOf(monster).SetUInt(kFight, 1234, true);
    RecordOf(monster).SetInt(kLevel, 8, true);
    EXPECT_EQ(hp_text->GetText(), "100");
    EXPECT_EQ(fight_text->GetText(), "before");
    EXPECT_EQ(level_text->GetText(), "8");
    EXPECT_EQ(Settled(hp_bar), 50);
    // An MP change is not filtered by type: 8 of 10 moves even a monster's bar to 80.
    RecordOf(monster).SetUInt(kMP, 8, true);
    EXPECT_EQ(Settled(mp_bar), 80);
}

TEST_F(EntityListener, APlayerShowsMpAndFightValueAndARaisedMaximumMovesItsBar) {
    const auto other = Add(6, eEntityType::TYPE_OTHER_PLAYER);
    Fill(RecordOf(other));
    listener->SetTarget(6);
    EXPECT_EQ(mp_bar->Value(), 50);
    EXPECT_EQ(fight_text->GetText(), "99");
    RecordOf(other).SetUInt(kFight, 120, true);
    EXPECT_EQ(fight_text->GetText(), "120");

    // Here the maximum changes alone, so the bar has to be worked out again from the current
    // value: 50 * 100 / 400 is 12.5, cut to 12, and 5 of 20 gives 25.
    RecordOf(other).SetULong(kMaxHP, 400, true);
    EXPECT_EQ(Settled(hp_bar), 12) << "50 of 400, truncated";
    RecordOf(other).SetUInt(kMaxMP, 20, true);
    EXPECT_EQ(Settled(mp_bar), 25);
}

TEST_F(EntityListener, ANewTargetTakesOverAndAnUnknownHandleLeavesTheWidgetsAsTheyWere) {
    const auto first = Add(5, eEntityType::TYPE_MONSTER);
    const auto second = Add(6, eEntityType::TYPE_MONSTER);
    Fill(RecordOf(first));
    Fill(RecordOf(second));
    listener->SetTarget(5);
    listener->SetTarget(6);
    // The first creature's record still raises its event. Had the listener stayed attached to it,
    // the label would read 1.
    RecordOf(first).SetULong(kHP, 1, true);
    EXPECT_EQ(hp_text->GetText(), "50");
    RecordOf(second).SetULong(kHP, 2, true);
    EXPECT_EQ(hp_text->GetText(), "2");

    // Nobody is registered under 77. The listener still stores the handle and lets go of the
    // second creature.
    listener->SetTarget(77);
    EXPECT_EQ(listener->m_EntityHandle, 77);
    RecordOf(second).SetULong(kHP, 3, true);
    EXPECT_EQ(hp_text->GetText(), "2") << "detached from the second";
}

TEST_F(EntityListener, AZeroMaximumGivesAnEmptyOrAFullBarAndNeverAnUndefinedOne) {
    const auto monster = Add(5, eEntityType::TYPE_MONSTER);
    listener->SetTarget(5);
    // The record was not filled, so HP and maximum are both 0 and the percentage cannot come from
    // a division.
    EXPECT_EQ(hp_bar->Value(), 0) << "0 of 0";
    RecordOf(monster).SetULong(kHP, 30, true);
    EXPECT_EQ(Settled(hp_bar), 100) << "30 of 0";
}

TEST_F(EntityListener, ADestroyedListenerHearsNoMore) {
    const auto monster = Add(5, eEntityType::TYPE_MONSTER);
    Fill(RecordOf(monster));
    listener->SetTarget(5);
    engine::DestroyNow(listener);
    // The creature's record outlives the listener, so a callback left in it would run on a
    // destroyed component when the slots change below.
    support::RunFrames();
    RecordOf(monster).SetULong(kHP, 80, true);
    RecordOf(monster).SetUInt(kMP, 1, true);
    RecordOf(monster).SetInt(kLevel, 9, true);
    EXPECT_EQ(hp_text->GetText(), "50");
    EXPECT_EQ(level_text->GetText(), "7");
}

TEST_F(EntityListener, WidgetsMissingWhenItWokeAreNeverTouched) {
    const engine::Handle<engine::Node> node = engine::Node::Create("bare listener");
    node->SetActive(false);
    const auto bare = node->AddComponent<CSGUIEntityAttributeListener>();
    bare->m_LevelValue = level_text;
    node->SetActive(true);
    // This bar arrives after waking and must stay unconnected. Its -1 at the end shows that
    // neither the binding nor the later events reached it.
    bare->m_HPBar = hp_bar;
    const auto other = Add(6, eEntityType::TYPE_OTHER_PLAYER);
    Fill(RecordOf(other));
    bare->SetTarget(6);
    for (const int key : {kHP, kMaxHP}) {
        RecordOf(other).SetULong(key, 70, true);
    }
    for (const int key : {kMP, kMaxMP, kFight}) {
        RecordOf(other).SetUInt(key, 3, true);
    }
    EXPECT_EQ(level_text->GetText(), "7");
    EXPECT_EQ(hp_bar->Value(), -1) << "set after the listener woke";
}

/// Reads its HP and maximum from its record, as the main player does.
class RecordedPlayer : public GameLogic::Creature {
public:
    // The player listener takes the HP bar's figures from these two methods, so they have to
    // follow the record for the bar to move.
    std::uint64_t HP() const override { return EntityAttr()->GetULong(kHP); }
    std::uint64_t MAXHP() const override { return EntityAttr()->GetULong(kMaxHP); }
};
REGISTER_CLASS(RecordedPlayer, GameLogic::Creature);

class PlayerListener : public AttributeFixture {
protected:
    PlayerListener() { GameState::PlayerAvatarControl::Install(); }
    // The avatar is static state that outlives a test. Without this reset, the test that needs no
    // main player could find one left by another.
    ~PlayerListener() override { GameState::PlayerAvatarControl::SetPlayerAvatar(nullptr); }

    // The listener is made on request and not in the constructor, because a test has to choose the
    // main player first.
    engine::Handle<CSGUIPlayerAttributeListener> Make() {
        const engine::Handle<engine::Node> node = engine::Node::Create("player listener");
        node->SetActive(false);
        const auto listener = node->AddComponent<CSGUIPlayerAttributeListener>();
        listener->m_HPBar = hp_bar;
        listener->m_MPBar = mp_bar;
        listener->m_HPBarValue = hp_text;
        listener->m_FightValue = fight_text;
        listener->m_LevelValue = level_text;
        node->SetActive(true);
        // The widgets are filled when the component starts, which takes a frame after activation.
        support::RunFrames();
        return listener;
    }

    engine::Handle<CSGUIProgressbarBase> hp_bar = Bar("hp");
    engine::Handle<CSGUIProgressbarBase> mp_bar = Bar("mp");
    engine::Handle<engine::Text> hp_text = Label("hp text");
    engine::Handle<engine::Text> fight_text = Label("fight");
    engine::Handle<engine::Text> level_text = Label("level");
};

TEST_F(PlayerListener, ItFollowsTheMainPlayerFromItsStartAndHasNoTargetToSet) {
    const auto player = Add(900, eEntityType::TYPE_MAIN_PLAYER);
    Fill(RecordOf(player));
    // Fill wrote the fight value as an unsigned int. It is stored as a long as well for the
    // label's first reading, while later changes arrive as unsigned ints.
    RecordOf(player).SetLong(kFight, 99, false);
    GameState::PlayerAvatarControl::SetPlayerAvatar(player);
    const auto listener = Make();
    EXPECT_EQ(hp_text->GetText(), "50");
    EXPECT_EQ(mp_bar->Value(), 50);
    EXPECT_EQ(fight_text->GetText(), "99");
    EXPECT_EQ(level_text->GetText(), "7");
    // The followed creature is fixed to the main player, so naming a target is an error even when
    // the handle is the player's own.
    EXPECT_THROW(listener->SetTarget(900), engine::Error);

    RecordOf(player).SetULong(kMaxHP, 400, true);
    EXPECT_EQ(hp_text->GetText(), "50");
    RecordOf(player).SetULong(kHP, 60, true);
    EXPECT_EQ(hp_text->GetText(), "60");
    RecordOf(player).SetInt(kLevel, 8, true);
    EXPECT_EQ(level_text->GetText(), "8");
}

TEST_F(PlayerListener, ItsBarsFollowHpAndMpButARaisedMaximumHpWaitsForTheNextHp) {
    const auto player = engine::Node::Create("player")->AddComponent<RecordedPlayer>();
    player->SetHandle(900);
    player->SetEntityAttr(PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>());
    manager->AddEntity(900, player);
    NetWorkUnit::entity_attr& record = RecordOf(player);
    Fill(record);
    GameState::PlayerAvatarControl::SetPlayerAvatar(player);
    Make();
    EXPECT_EQ(hp_bar->Value(), 25);

    record.SetULong(kMaxHP, 400, true);
    EXPECT_EQ(Settled(hp_bar), 25) << "a change of max HP is not handled";
    // An HP change reads the maximum afresh: 60 * 100 / 400 is 15, where the old maximum of 200
    // would have given 30.
    record.SetULong(kHP, 60, true);
    EXPECT_EQ(Settled(hp_bar), 15) << "60 of the raised 400";

    record.SetUInt(kMP, 8, true);
    EXPECT_EQ(Settled(mp_bar), 80);
    // MP differs from HP here, as its maximum is followed too: 8 of 16 moves the bar from 80 to
    // 50.
    record.SetUInt(kMaxMP, 16, true);
    EXPECT_EQ(Settled(mp_bar), 50);
    record.SetUInt(kFight, 120, true);
    EXPECT_EQ(fight_text->GetText(), "120");
}

TEST_F(PlayerListener, WithoutAMainPlayerItsStartFails) {
    support::LogCapture log;
    // The failure does not reach the caller: it is logged once, and the labels keep their marker.
    Make();
    EXPECT_EQ(log.Count("starts without a main player"), 1);
    EXPECT_EQ(hp_text->GetText(), "before");
}

}  // namespace
}  // namespace CSGUI::testing_attributes
