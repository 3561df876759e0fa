/*
 * Checks the base entity by way of TestEntity, a kind that only records which hooks are called and
 * with what. Most tests place it on a node and give it a pooled record; those about scripts then
 * bind a Lua table that notes its callbacks. A change to the record passes through the entity to
 * the script and to the built-in reactions, and the test compares both lists. Recycling or
 * destroying the entity undoes this: the script is told, listeners and timers stop, and the record
 * is let go.
 */
#include "entity/objects/scene_object.h"

#include <gmock/gmock.h>

#include "config/models/common_config_model.h"
#include "config/rows/combat/buff_rows.h"
#include "core/timing/timer_component.h"
#include "effects/effect_object.h"
#include "engine/base/error.h"
#include "engine/canvas/rect_transform.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/defines/entity_defines.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "script/facades/option_interface.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

using PoolSystem::ContainerObjectPoolManager;
using Record = NetWorkUnit::monster_attr;

/// The least kind: it records what the kinds would do.
class TestEntity : public SceneObject {
public:
    void CreateHUD() override {}
    void DespawnSelf(float delay) override { despawns.push_back(delay); }
    // The -1 marks an immediate despawn among the delays, which in these tests are positive.
    void DespawnSelfImmediate() override { despawns.push_back(-1); }
    void ChangeBody(std::int32_t body) override { bodies.push_back(body); }
    void OnHPChange(std::uint64_t new_value, std::uint64_t old_value) override {
        hp_changes.emplace_back(new_value, old_value);
    }
    void OnMoveSpeedChange(std::int32_t new_value, std::int32_t /*old_value*/) override {
        speeds.push_back(new_value);
    }
    void UseCapsule(engine::Handle<engine::CapsuleCollider> capsule) { _mCharacterController = capsule; }
    void InitComponents(std::int32_t behaviorCount, bool collider2D, bool collider3D) override {
        components.push_back(behaviorCount * 100 + collider2D * 10 + collider3D);
    }
    void InitVisible() override { ++visibles; }
    /// Reacts to one slot more than its base, as a kind does.
    void AddIntReactionSlots(IntSlotSet& slots) const override {
        // The base's slots have to be added too, or changes such as that of key 4 would no longer
        // reach the handler.
        SceneObject::AddIntReactionSlots(slots);
        slots.set(kOwnSlot);
    }
    bool IntAttrChangeHandler(int key, std::int32_t old_value) override {
        // The key is noted before the base decides what to do with it, so the list shows each key
        // that got this far, whether or not a reaction followed.
        handled_keys.push_back(key);
        return SceneObject::IntAttrChangeHandler(key, old_value);
    }
    std::int32_t ShadowType() const { return mShadowType; }

    static constexpr int kOwnSlot = 30;

    std::vector<float> despawns;
    std::vector<int> bodies;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> hp_changes;
    std::vector<int> speeds;
    /// The behaviour count times 100, plus 10 for a flat collider and 1 for a solid one.
    std::vector<int> components;
    int visibles = 0;
    std::vector<int> handled_keys;
};

REGISTER_CLASS(TestEntity, SceneObject);

/// Records how it is asked to sleep.
class SleepyEffect : public GameEffects::EffectObject {
public:
    // Only the request is noted and the effect stays as it is, so a test can count how often each
    // effect was asked.
    void RequestSleep(bool detaching) override { sleeps.push_back(detaching); }

    std::vector<bool> sleeps;
};

REGISTER_CLASS(SleepyEffect, GameEffects::EffectObject);

class SceneObjects : public support::GameFixture, public support::LuaSandbox {
protected:
    static engine::Handle<TestEntity> MakeEntity(engine::Vector3 position = {}) {
        const engine::Handle<engine::Node> node = engine::Node::Create("entity");
        node->GetTransform().SetPosition(position);
        return node->AddComponent<TestEntity>();
    }

    static engine::Shared<Record> MakeRecord(int type = 1) {
        // The record comes from the pool and not from a plain allocation, because a later test
        // checks when it is handed out again.
        engine::Shared<Record> record = ContainerObjectPoolManager::Alloc<Record>();
        record->set_type(type);
        // The id 77 is also the row that some tests write into the monster table, so those
        // monsters get their type from there.
        record->set_id(77);
        record->set_name("Wolf");
        return record;
    }

    /// A script table that counts its callbacks, for an entity type whose options bind slots 0, 1, 4 and 12.
    lua::Table CountingTable(int attr_answer = 0) {
        support::WriteTable(
            "entityscriptoptions",
            R"([{"id": 1, "events": [true, true, false, false, true, false, false, false, false,
                                false, false, false, true]}])");
        // The answer is a global that OnAttrChange reads when it is called, so a test can change
        // it later for a table that is already bound.
        RunLua("answer = " + std::to_string(attr_answer));
        return Eval<lua::Table>(R"({heard = {},
            OnRemove = function(self) self.heard[#self.heard + 1] = "remove" end,
            OnDestroy = function(self) self.heard[#self.heard + 1] = "destroy" end,
            OnAttrChange = function(self, key) self.heard[#self.heard + 1] = "attr " .. tostring(key); return answer end,
            OnEntityEvent = function(self, id, a, b) self.heard[#self.heard + 1] = "event " .. id .. " " .. a .. " " .. b end,
            OnCommandEnd = function(self) self.heard[#self.heard + 1] = "unbound" end})");
    }

    std::string Heard(const lua::Table& table) {
        SetGlobal("t", table);
        return Eval<std::string>("table.concat(t.heard, ', ')");
    }

    static void ListKeys(std::initializer_list<int> keys) {
        // This edits the options row that CountingTable writes, so it has to come after that call.
        // Keys in the list are offered to the script, others are not.
        engine::Require(ConfigData::CommonConfigModel::GetEntityscriptoptions(1))
            .attr_change_event_lookup.emplace(keys);
    }
};

TEST_F(SceneObjects, ScriptsReadAnEntitysRecordPlacesAndPartsAndSetItsTransformAndTimer) {
    const engine::Handle<TestEntity> entity = MakeEntity({1, 2, 3});
    const engine::Shared<Record> record = MakeRecord();
    entity->SetEntityAttr(record);
    SetGlobal("entity", entity);
    SetGlobal("record", record);
    EXPECT_TRUE(Eval<bool>("entity.EntityAttr == record and entity.EntityAttr.id == 77"));
    EXPECT_TRUE(Eval<bool>("entity.BodyTransform == nil")) << "a plain entity has no body";
    EXPECT_FALSE(Eval<bool>("entity:StateIsMoving()"));
    const engine::Vector3 top = entity->GetBoundTop();
    EXPECT_EQ(Eval<engine::Vector3>("entity.BillBoardPosition"), top);
    EXPECT_EQ(Eval<engine::Vector3>("entity.FloatingTextPosition"), top);

    const engine::Handle<engine::Node> other = engine::Node::Create("other");
    SetGlobal("other", engine::Handle<engine::Transform>(&other->GetTransform()));
    // Replacing the transform from a script must reach the same place that ThisTransform reads in
    // C++, so both sides are compared with the other node's transform.
    RunLua("entity.ThisTransform = other");
    EXPECT_EQ(&entity->ThisTransform(), &other->GetTransform());
    EXPECT_TRUE(Eval<bool>("entity.ThisTransform == other"));

    const auto timer = engine::Node::Create("timer")->AddComponent<GameCore::TimerComponent>();
    SetGlobal("timer", timer);
    EXPECT_TRUE(Eval<bool>("entity.mTimerObject == nil"));
    RunLua("entity.mTimerObject = timer");
    EXPECT_EQ(entity->TimerObject(), timer);
    EXPECT_TRUE(Eval<bool>("entity.mTimerObject == timer"));
}

TEST_F(SceneObjects, TheCachedTransformFollowsItsNodeAndOneGivenInItsPlaceIsCheckedAtEachUse) {
    const engine::Handle<TestEntity> entity = MakeEntity({1, 2, 3});
    // A node that joins a canvas gets a transform of another kind in place of its own.
    entity->GetNode().AddComponent<engine::RectTransform>();
    EXPECT_EQ(&entity->ThisTransform(), &entity->GetTransform());
    EXPECT_EQ(entity->GetPosition3D(), engine::Vector3(1, 2, 3));

    engine::Handle<engine::Node> other = engine::Node::Create("other");
    other->GetTransform().SetPosition({4, 5, 6});
    entity->SetThisTransform(&other->GetTransform());
    EXPECT_EQ(entity->GetPosition3D(), engine::Vector3(4, 5, 6));
    // The entity lives on while the transform it was given is gone. Each use then has to raise an
    // error, in C++ and in Lua, rather than read freed memory or fall back silently to its own
    // node.
    engine::DestroyNow(other);
    EXPECT_THROW(entity->ThisTransform(), engine::NullError);
    SetGlobal("entity", entity);
    EXPECT_THAT(ErrorOf("return entity.ThisTransform"), testing::HasSubstr("has been destroyed"));

    // Handing back the entity's own transform ends the dependence on the destroyed node, and the
    // entity stands at its old place again.
    entity->SetThisTransform(&entity->GetTransform());
    EXPECT_EQ(entity->GetPosition3D(), engine::Vector3(1, 2, 3));
}

TEST_F(SceneObjects, APlainEntityRefusesACampFromAScript) {
    const engine::Handle<TestEntity> entity = MakeEntity();
    entity->SetEntityAttr(MakeRecord(1));
    SetGlobal("entity", entity);
    EXPECT_THAT(ErrorOf("entity:SetCampValue(4)"), testing::HasSubstr("has no camp of its own"));
    // The type's camp goes the same way for a type below the camp types.
    EXPECT_THAT(ErrorOf("entity:InitCampOfType()"), testing::HasSubstr("has no camp of its own"));
    // At CampTypeMax the call no longer tries to set a camp on this entity, so the same line that
    // failed for type 1 now runs without an error.
    entity->EntityAttr()->set_type(ConfigData::EntityDefines::Values().CampTypeMax);
    EXPECT_EQ(ErrorOf("entity:InitCampOfType()"), "");
}

TEST_F(SceneObjects, ATemplateSetsTheAuthoredLooksAndRadii) {
    const engine::Handle<TestEntity> entity =
        support::Instantiate(R"({"name": "Wolf", "components": [{"type": "TestEntity", "mHitMassRaduis": 0.5,
            "mRadiusForSkillCollision": 2, "mIsOnGround": false, "GroundEffectScale": 2, "SelectEffectScale": 3,
            "IsHighlightable": true}]})")
            ->GetComponent<TestEntity>();
    EXPECT_EQ(entity->HitMassRaduis(), 0.5f);
    EXPECT_FALSE(entity->InHitMassRadius(0.5f));
    EXPECT_EQ(entity->GroundEffectScale, 2);
    EXPECT_EQ(entity->SelectEffectScale, 3);
    EXPECT_TRUE(entity->IsHighlightable);
}

TEST_F(SceneObjects, TargetDirWrapsNegativeAnglesOnly) {
    const auto entity = MakeEntity();
    // -90 becomes 270 by adding 360, while 400 below is kept as it is. Code that reads the wanted
    // facing cannot count on a value under 360.
    entity->SetTargetDir(-90);
    EXPECT_EQ(entity->TargetDir(), 270);
    entity->SetTargetDir(400);
    EXPECT_EQ(entity->TargetDir(), 400);
}

TEST_F(SceneObjects, KillingActsOncePerLife) {
    const auto entity = MakeEntity();
    entity->KillSelf(2);
    // The first call marks the entity as killed, and both later ones end there whatever their
    // delay. OnRespawn lifts the mark, after which a kill gets through again.
    entity->KillSelf(3);
    entity->KillSelfImmediate();
    EXPECT_THAT(entity->despawns, testing::ElementsAre(2));
    EXPECT_TRUE(entity->IsKilled());
    entity->OnRespawn();
    EXPECT_FALSE(entity->IsKilled());
    entity->KillSelfImmediate();
    EXPECT_THAT(entity->despawns, testing::ElementsAre(2, -1));
}

TEST_F(SceneObjects, ATemporaryDisableRestoresTheValueBeforeTheFirstCall) {
    const auto entity = MakeEntity();
    entity->TemporaryDisableSelection(1);
    support::RunFor(0.5);
    // A second call while the restore is pending must not remember the "unselectable" of the first.
    entity->TemporaryDisableSelection(1);
    EXPECT_FALSE(entity->IsSelectable());
    support::RunFor(0.7);
    EXPECT_FALSE(entity->IsSelectable()) << "the first restore was cancelled";
    support::RunFor(0.5);
    EXPECT_TRUE(entity->IsSelectable());

    entity->SetIsSelectable(false);
    // What is restored is the earlier value and not plainly true, so an entity that was
    // unselectable before stays so.
    entity->TemporaryDisableSelection(0.5f);
    support::RunFor(1);
    EXPECT_FALSE(entity->IsSelectable()) << "it was not selectable before";
}

TEST_F(SceneObjects, ATemporaryDisableEndsEarlyOrNever) {
    const auto entity = MakeEntity();
    // A time of 0 means that no restore is planned, so the entity stays unselectable until
    // something else sets it.
    entity->TemporaryDisableSelection(0);
    support::RunFor(1);
    EXPECT_FALSE(entity->IsSelectable());

    entity->SetIsSelectable(true);
    entity->TemporaryDisableSelection(1);
    // An explicit write has the last word. Without the cancel, the pending restore would make the
    // entity selectable again at 1 s.
    entity->SetIsSelectable(false);
    support::RunFor(1.5);
    EXPECT_FALSE(entity->IsSelectable()) << "writing it cancels the restore";

    entity->SetIsSelectable(true);
    entity->GetNode().SetActive(false);
    entity->TemporaryDisableSelection(1);
    EXPECT_TRUE(entity->IsSelectable()) << "an inactive entity gets its value back at once";

    entity->GetNode().SetActive(true);
    entity->TemporaryDisableSelection(1);
    // Respawning makes the entity selectable at once, and the wait goes past the old restore time
    // to show that nothing changes it afterwards.
    entity->OnRespawn();
    support::RunFor(1.5);
    EXPECT_TRUE(entity->IsSelectable());
}

TEST_F(SceneObjects, GroundGeometryIgnoresHeight) {
    const auto entity = MakeEntity({1, 2, 3});
    EXPECT_EQ(entity->GetBoundTop(), engine::Vector3(1, 3.25f, 3));
    // The heights differ by 42 and do not count. An offset of 0.005 on the ground still passes as
    // the same place, and 0.02 does not.
    EXPECT_TRUE(entity->Position2DEquals({1, -40, 3.005f}));
    EXPECT_FALSE(entity->Position2DEquals({1, 2, 3.02f}));
    // From (1, 3) to (4, 7) the sides are 3 and 4, so the distance is 5.
    EXPECT_FLOAT_EQ(entity->Distance2D(4, 7), 5);

    const auto mover = MakeEntity({1, 9, 13});
    engine::Vector3 point;
    // The two stand 10 apart along z. The point keeps a distance of 1 from the entity, at z 3 + 1
    // = 4, and the 9 returned is the way left for the mover.
    EXPECT_FLOAT_EQ(entity->GetNearestPosition(*mover, 0, point), 9);
    EXPECT_FLOAT_EQ(point.x, 1);
    EXPECT_FLOAT_EQ(point.y, 9) << "the height stays the mover's";
    EXPECT_FLOAT_EQ(point.z, 4);
    // With 10 more to keep, the mover is already near enough. The answer is then -1 and the point
    // is the mover's own position, so a caller has to test the result before using it as a
    // distance.
    EXPECT_EQ(entity->GetNearestPosition(*mover, 10, point), -1);
    EXPECT_EQ(point, engine::Vector3(1, 9, 13));
    EXPECT_EQ(entity->GetNearestPosition(*entity, 0, point), -1) << "no direction at distance 0";
}

TEST_F(SceneObjects, TheCollisionRadiusFollowsTheCapsule) {
    const auto entity = MakeEntity();
    // Without a capsule the radius is 1. An upright capsule gives its own radius, and one lying
    // along x also counts its height, so 0.5 grows to 1.25 for a height of 2.
    EXPECT_EQ(entity->CollisionRadius(), 1);
    const auto capsule = entity->GetNode().AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(2);
    entity->UseCapsule(capsule);
    EXPECT_EQ(entity->CollisionRadius(), 0.5f);
    capsule->SetDirection(engine::Axis::X);
    EXPECT_EQ(entity->CollisionRadius(), 1.25f);
}

TEST_F(SceneObjects, CampsDecideEnmityAndAttackability) {
    ConfigData::EntityDefines::Init();
    const auto& camps = ConfigData::EntityDefines::Values();
    const auto player = MakeEntity();
    const auto monster = MakeEntity();
    player->InitWithAttr(MakeRecord());
    monster->InitWithAttr(MakeRecord());
    player->InitAIProperty();
    EXPECT_EQ(player->CampValue(), camps.CampNeutralValue);
    EXPECT_THROW(player->InitCampOfType(), engine::Error) << "the base has no camp to set";

    // Both entities are plain ones and share the neutral camp, so the neutral camp is declared its
    // own enemy to make them hostile.
    ConfigData::EntityDefines::DefineEntityEnemyCamp(camps.CampNeutralValue, camps.CampNeutralValue);
    monster->InitAIProperty();
    EXPECT_TRUE(player->IsEnemy(*monster));
    EXPECT_TRUE(player->IsAttackable(*monster));
    monster->EntityAttr()->SetInt(NetWorkUnit::entity_def::C_ENTITY_AI_STATE, 0x100, false);
    EXPECT_FALSE(player->IsAttackable(*monster)) << "spawning";
    // The state is set back so that the selection flag is the only thing left that can forbid the
    // attack in the last check.
    monster->EntityAttr()->SetInt(NetWorkUnit::entity_def::C_ENTITY_AI_STATE, 0, false);
    monster->SetIsSelectable(false);
    EXPECT_FALSE(player->IsAttackable(*monster));
}

TEST_F(SceneObjects, ATiredMainPlayerMayNotAttackMonstersOfTheTiringTypes) {
    using ConfigData::EntityDefines;
    support::WriteTable("monsterconfig", R"([{"id": 77, "monsterType": 5}])");
    const auto player_record = ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    player_record->set_type(20);
    // 3 is the maximum that makes the player tired, since the same question with 2 further down is
    // answered differently. The other player has the same value but another type, so only the type
    // separates them.
    player_record->set_tired_value(3);
    const auto player = MakeEntity();
    player->InitWithAttr(player_record);
    const auto other_record = ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    other_record->set_type(0);
    other_record->set_tired_value(3);
    const auto other = MakeEntity();
    other->InitWithAttr(other_record);
    const auto monster = MakeEntity();
    monster->InitWithAttr(MakeRecord());

    EXPECT_FALSE(EntityDefines::IsNotAttackable(*player, *monster)) << "no type tires before the scripts say";
    OptionInterface::SetMonsterTypesAboutTried({5});
    EXPECT_TRUE(EntityDefines::IsNotAttackable(*player, *monster));
    EXPECT_FALSE(EntityDefines::IsNotAttackable(*other, *monster)) << "only the main player tires";
    player_record->set_tired_value(2);
    EXPECT_FALSE(EntityDefines::IsNotAttackable(*player, *monster)) << "below the maximum";
    player_record->set_tired_value(3);
    OptionInterface::SetMonsterTypesAboutTried({4});
    EXPECT_FALSE(EntityDefines::IsNotAttackable(*player, *monster)) << "a type that does not tire";
    // The list of tiring types is not held by any entity of this test, so it is emptied here to
    // keep it from affecting later ones.
    OptionInterface::SetMonsterTypesAboutTried({});
}

TEST_F(SceneObjects, ScriptsAskWhetherACreatureMayBeHitOrRunIntoAndWhetherTwoPlacesMeet) {
    support::WriteTable("monsterconfig", R"([{"id": 77, "monsterType": 5}])");
    const auto player_record = ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    player_record->set_type(20);
    player_record->set_tired_value(3);
    const auto player = MakeEntity();
    player->InitWithAttr(player_record);
    player->SetCollider2DFlag(1);
    const auto monster = MakeEntity();
    monster->InitWithAttr(MakeRecord());
    monster->SetCollider2DFlag(1);
    SetGlobal("main", engine::Handle<SceneObject>(player));
    SetGlobal("mob", engine::Handle<SceneObject>(monster));

    // The call is passed on as text and serves as the failure message too, so a failed line names
    // the exact question.
    const auto expect = [this](const char* call, bool answer) {
        EXPECT_EQ(Eval<bool>(std::string("EntityDefines.") + call), answer) << call;
    };
    expect("IsNotCollidable(main, mob, 1, true, true, 0, 1)", false);
    expect("IsNotCollidable(main, mob, 2, true, true, 0, 1)", true);   // outside the mask
    expect("IsNotCollidable(main, main, 1, true, true, 0, 1)", true);  // itself
    expect("IsNotCollidable(main, mob, 1, true, true, 5, 1)", true);   // out of the height band
    expect("IsNotAttackable(main, mob)", false);
    expect("IsEnemyNotCollidable(main, mob, 1, true, true, 0, 1)", false);
    OptionInterface::SetMonsterTypesAboutTried({5});
    expect("IsNotAttackable(main, mob)", true);  // a tired player and a tiring type
    expect("IsEnemyNotCollidable(main, mob, 1, true, true, 0, 1)", true);
    // Being tired forbids the attack and the enemy collision but not the plain collision, so the
    // player still runs into the monster.
    expect("IsNotCollidable(main, mob, 1, true, true, 0, 1)", false);
    OptionInterface::SetMonsterTypesAboutTried({});

    // The last argument is compared with the squared distance: 0.005 squared is 0.000025, below
    // 0.0001, while 0.02 squared is 0.0004 and above it. The height difference of 50 is ignored.
    expect("Position2DEquals({x = 1, y = 0, z = 1}, {x = 1, y = 50, z = 1.005}, 0.0001)", true);
    expect("Position2DEquals({x = 1, y = 0, z = 1}, {x = 1, y = 0, z = 1.02}, 0.0001)", false);
}

TEST_F(SceneObjects, RemovingAnEffectPutsTheFirstAttachedOneWithItsHandleToSleep) {
    const auto entity = MakeEntity();
    // The entity has no effect list yet, so this call must cope with a null pointer before the
    // list is created below.
    entity->RemoveEffect(7);
    entity->AttachedEffects = std::make_shared<std::vector<engine::Handle<GameEffects::EffectObject>>>();
    std::vector<engine::Handle<SleepyEffect>> effects;
    // Two effects share the handle 7, and only the first in the list is put to sleep. Handle 9
    // matches none, so removing it changes nothing.
    for (const int handle : {4, 7, 7}) {
        effects.push_back(engine::Node::Create("effect")->AddComponent<SleepyEffect>());
        effects.back()->SetHandle(handle);
        entity->AttachedEffects->push_back(effects.back());
    }
    entity->RemoveEffect(7);
    entity->RemoveEffect(9);
    EXPECT_THAT(effects[0]->sleeps, testing::IsEmpty());
    EXPECT_THAT(effects[1]->sleeps, testing::ElementsAre(true));
    EXPECT_THAT(effects[2]->sleeps, testing::IsEmpty());
}

TEST_F(SceneObjects, PropertiesComeFromTheRecord) {
    const auto entity = MakeEntity();
    entity->InitWithAttr(MakeRecord(4));
    entity->InitProperty();
    EXPECT_EQ(entity->EntityType(), ConfigData::eEntityType::TYPE_PET);
    EXPECT_EQ(entity->EntityID(), 77);
    EXPECT_EQ(entity->EntityName(), "Wolf");
    // The HUD index equals the type 4 from the record.
    EXPECT_EQ(entity->mHUDPrefabIndex, 4);
    entity->SetHandle(-12);
    EXPECT_EQ(entity->StringHandle(), "-12");
}

TEST_F(SceneObjects, AScriptSetsAnEntityUpThroughItsKindsOwnSteps) {
    const auto entity = MakeEntity();
    entity->InitWithAttr(MakeRecord(4));
    SetGlobal("entity", engine::Handle<SceneObject>(entity));
    RunLua(
        "entity:InitComponents(3, true, false) entity:InitProperty() entity:InitVisible() "
        "entity:InitShadow(2)");
    // 3 behaviours, a flat collider and no solid one give 3 * 100 + 10 + 0 = 310, so all three
    // arguments are seen to arrive in their order.
    EXPECT_THAT(entity->components, testing::ElementsAre(310));
    EXPECT_EQ(entity->EntityType(), ConfigData::eEntityType::TYPE_PET);
    EXPECT_EQ(entity->EntityName(), "Wolf");
    EXPECT_EQ(entity->visibles, 1);
    EXPECT_EQ(entity->ShadowType(), 2);
}

TEST_F(SceneObjects, WithoutAScriptTableNoChangeHasAnEffect) {
    const auto entity = MakeEntity();
    const engine::Shared<Record> record = MakeRecord();
    entity->InitWithAttr(record);
    // Keys 4 and 8 lead to ChangeBody and OnHPChange once a script table is bound. Here the record
    // has no table behind it, so its changes pass unnoticed.
    record->SetInt(4, 9, true);
    record->SetULong(8, 50, true);
    EXPECT_TRUE(entity->bodies.empty());
    EXPECT_TRUE(entity->hp_changes.empty());
}

TEST_F(SceneObjects, AnIntChangeReachesTheKindsHandlerForTheSlotsItReactsToAndEveryClientKey) {
    const auto entity = MakeEntity();
    entity->SetLuaTable(CountingTable(0));
    // There is no record yet, so the set of slots to react to is not consulted and key 32 goes
    // straight to the handler.
    entity->OnIntChange(32, 1, 0);
    EXPECT_THAT(entity->handled_keys, testing::ElementsAre(32)) << "told without a record, it hears them all";

    entity->handled_keys.clear();
    const engine::Shared<Record> record = MakeRecord();
    entity->InitWithAttr(record);
    const lua::Table table = CountingTable(0);
    entity->SetLuaTable(table);
    ListKeys({31});
    // Slot 30 is the kind's own and 4 the base's, so both are handled. 31 is only listed for the
    // script, 5 and 255 concern nobody, and -7 is handled because negative keys, the client's own,
    // bypass the slots.
    for (const int key : {TestEntity::kOwnSlot, 31, 4, 5, 255, -7}) {
        record->SetInt(key, 2, true);
    }
    EXPECT_THAT(entity->handled_keys, testing::ElementsAre(TestEntity::kOwnSlot, 4, -7));
    EXPECT_EQ(Heard(table), "attr 31") << "the script still hears the keys that it lists";
}

TEST_F(SceneObjects, ChangesReachTheScriptFirstAndTheBuiltInReactionsUnlessItAnswers) {
    const auto entity = MakeEntity();
    const engine::Shared<Record> record = MakeRecord();
    entity->InitWithAttr(record);
    const lua::Table table = CountingTable(0);
    entity->SetLuaTable(table);
    record->SetInt(4, 9, true);
    EXPECT_THAT(entity->bodies, testing::ElementsAre(9));
    EXPECT_EQ(Heard(table), "") << "an unlisted key is not offered";

    ListKeys({4, 12});
    record->SetInt(4, 10, true);
    EXPECT_THAT(entity->bodies, testing::ElementsAre(9, 10)) << "an answer of 0 leaves it to the reaction";
    // From here on the script claims the change. It still hears key 4, but the body stays as it
    // was, so 11 never reaches ChangeBody.
    RunLua("answer = 1");
    record->SetInt(4, 11, true);
    EXPECT_THAT(entity->bodies, testing::ElementsAre(9, 10));
    EXPECT_EQ(Heard(table), "attr 4, attr 4");

    record->SetULong(8, 50, true);
    // The answer is still 1, yet this change is both heard by the script and reported as HP. The
    // claim that held back the int key 4 does not hold back this one.
    record->SetULong(12, 80, true);
    EXPECT_THAT(entity->hp_changes, testing::ElementsAre(std::pair<std::uint64_t, std::uint64_t>{50, 50},
                                                         std::pair<std::uint64_t, std::uint64_t>{50, 50}))
        << "a first value is its own previous one, and maxHP reports the current HP twice";
    record->SetUInt(11, 250, true);
    EXPECT_THAT(entity->speeds, testing::ElementsAre(250));

    entity->OnEntityEvent(eEntityEvent::eRegionChange, 7, 9);
    // The slot for this callback is off in the options row, so the table's function is not called
    // although it exists.
    entity->OnCommandEnd(3);
    EXPECT_EQ(Heard(table), "attr 4, attr 4, attr 12, event 3 7 9");
}

TEST_F(SceneObjects, ARecordBoundAgainLosesTheEntitysListeners) {
    const auto entity = MakeEntity();
    const engine::Shared<Record> first = MakeRecord();
    entity->InitWithAttr(first);
    entity->SetLuaTable(CountingTable());
    // The new record takes over the listeners without the table being bound again. A write to the
    // first record then leaves the entity alone, and one to the second changes its body.
    entity->SetEntityAttr(MakeRecord());
    first->SetInt(4, 3, true);
    EXPECT_TRUE(entity->bodies.empty());
    entity->EntityAttr()->SetInt(4, 5, true);
    EXPECT_THAT(entity->bodies, testing::ElementsAre(5));
}

TEST_F(SceneObjects, ARecordGoesBackToItsPoolOnlyFromItsLastHolder) {
    const auto shared = MakeEntity();
    const engine::Shared<Record> held = MakeRecord();
    shared->InitWithAttr(held);
    shared->SetLuaTable(CountingTable());
    // The entity gives up its hold, but the test still has one. The record therefore must not
    // return to the pool, where the next Alloc could hand it to someone else while it is in use.
    shared->OnRecycle();
    EXPECT_FALSE(shared->EntityAttr());
    held->SetInt(4, 3, true);
    EXPECT_TRUE(shared->bodies.empty()) << "the listeners are gone";
    EXPECT_NE(ContainerObjectPoolManager::Alloc<Record>(), held) << "still held, so not handed out again";

    const auto sole = MakeEntity();
    sole->InitWithAttr(MakeRecord());
    // A plain pointer is kept on purpose: a Shared copy would be a second holder and would keep
    // the record from going back. After the destruction the address is only compared and not
    // followed.
    const NetWorkUnit::entity_attr* const address = sole->EntityAttr().get();
    engine::DestroyNow(engine::Handle<engine::Node>(sole->GetNode()));
    EXPECT_EQ(ContainerObjectPoolManager::Alloc<Record>().get(), address);
}

TEST_F(SceneObjects, EveryLifeTellsItsScriptOfTheRemovalOnce) {
    const auto entity = MakeEntity();
    entity->InitWithAttr(MakeRecord());
    const lua::Table first = CountingTable();
    entity->SetLuaTable(first);
    entity->OnRemoveEvent();
    // The removal has already been reported, so recycling adds only the destruction. In the second
    // life below nobody reports it first, and OnRecycle supplies both, in the same order.
    entity->OnRecycle();
    EXPECT_EQ(Heard(first), "remove, destroy");
    EXPECT_FALSE(entity->GetLuaTable());

    // The next life is ended without the manager's removal, as when all entities are killed at once.
    entity->OnRespawn();
    entity->InitWithAttr(MakeRecord());
    const lua::Table second = CountingTable();
    entity->SetLuaTable(second);
    entity->OnRecycle();
    EXPECT_EQ(Heard(second), "remove, destroy");
    // The first table was let go at the end of its life, so the second one's ending adds nothing
    // to it.
    EXPECT_EQ(Heard(first), "remove, destroy");
}

TEST_F(SceneObjects, ABindingReplacedDoesNotHearOfTheDestruction) {
    const auto entity = MakeEntity();
    entity->InitWithAttr(MakeRecord());
    const lua::Table first = CountingTable();
    entity->SetLuaTable(first);
    const lua::Table second = CountingTable();
    // Binding a second table silently drops the first, which hears neither a removal nor a
    // destruction. Only the table bound at the end is told when the node is destroyed.
    entity->SetLuaTable(second);
    engine::DestroyNow(engine::Handle<engine::Node>(entity->GetNode()));
    EXPECT_EQ(Heard(first), "");
    EXPECT_EQ(Heard(second), "remove, destroy");
}

TEST_F(SceneObjects, TimersComeWithTheFirstStartAndStopWithTheRecycle) {
    const auto entity = MakeEntity();
    // Stopping before any timer was started must work without creating the timer object, as the
    // empty TimerObject below shows.
    entity->StopTimer(1);
    entity->StopAllTimers();
    EXPECT_FALSE(entity->TimerObject());
    int fired = 0;
    entity->StartTimer(0.1f, 100, GameCore::TimerComponent::TimeDelegate([&](std::uint32_t) { ++fired; }));
    support::RunFor(0.35);
    // How often the timer fires in 0.35 seconds depends on the frames, so the count is taken as it
    // is and only compared with itself after the recycle.
    const int before = fired;
    EXPECT_GT(before, 0);
    entity->OnRecycle();
    support::RunFor(0.5);
    EXPECT_EQ(fired, before);
}

}  // namespace
}  // namespace GameLogic
