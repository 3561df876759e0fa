/*
 * Runs short Lua chunks against the entity classes and checks the effect from C++, or sets state
 * in C++ and reads it back through Lua. Objects reach the scripts as globals or through static
 * instances such as EntityManager.Instance. Many calls name an entity by its handle alone, so the
 * tests register creatures or cache records first and also try a handle that nobody has. Those
 * unknown handles have to end in nil, -1 or no change, not in an error.
 */
#include <gmock/gmock.h>

#include "config/models/common_config_model.h"
#include "effects/mapevents/map_event_controler_base.h"
#include "effects/mapevents/map_event_interface.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/culling/other_cull_rules.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_lookup.h"
#include "entity/manager/entity_manager.h"
#include "entity/objects/scene_object.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"
#include "world_fixture.h"

namespace GameLogic {
namespace {

// A scene object with an empty HUD and empty despawning, so that a test can create one and look at
// nothing but its identity and name.
class NamedEntity : public SceneObject {
public:
    void CreateHUD() override {}
    void DespawnSelf(float /*delay*/) override {}
    void DespawnSelfImmediate() override {}
};

REGISTER_CLASS(NamedEntity, SceneObject);

class EntityBindings : public support::GameFixture, public support::LuaSandbox {};

TEST_F(EntityBindings, ScriptsDefineCampsWithTheHighBitAsANumber) {
    // Each pair is a Lua expression and the text it must give. The first value is 2 to the power
    // of 31, one more than a signed 32-bit integer holds; passed as such an integer it would come
    // out negative.
    ExpectTexts(std::array<std::array<std::string_view, 2>, 3>{{
        {"EntityDefines.CampPlayerFriendlyValue", "2147483648"},
        {"EntityDefines.GetEntityEnemyCamp(EntityDefines.CampHostileValue)", "0"},
        {"EntityDefines.IsMonster(14)", "true"},
    }});
    // The sum names two camps in one call. Before it, the hostile camp had no enemies, as the 0
    // above shows; after it, the hostile camp on its own must count the friendly players as
    // enemies.
    RunLua(
        R"(EntityDefines.DefineEntityEnemyCamp(EntityDefines.CampHostileValue + EntityDefines.CampDropItemValue,
                                                  EntityDefines.CampPlayerFriendlyValue)
              EntityDefines.SkillCollideHeight = 7)");
    // Read back in C++, which shows that the script changed the values the game itself uses and
    // not a copy held in Lua.
    EXPECT_TRUE(
        ConfigData::EntityDefines::IsEnemy(ConfigData::EntityDefines::Values().CampHostileValue,
                                           ConfigData::EntityDefines::Values().CampPlayerFriendlyValue));
    EXPECT_EQ(ConfigData::EntityDefines::Values().SkillCollideHeight, 7);
    EXPECT_EQ(Eval<int>("#EntityDefines.GetAttackPort(1)"), 6);
}

TEST_F(EntityBindings, AHeavierCreatureFeelsLessOfAForce) {
    const auto light = engine::Node::Create("light")->AddComponent<testing_world::WorldCreature>();
    light->BodySpeedWeight = 60;
    // Handed over as a Creature handle, the base type, not as the test's own class.
    SetGlobal("light", engine::Handle<Creature>(light));
    EXPECT_FLOAT_EQ(Eval<float>("EntityDefines.EntityWeightPower(light, 300)"), 2.4f);
}

TEST_F(EntityBindings, ScriptsReadAnEntitysIdentityAndName) {
    const engine::Handle<NamedEntity> entity = engine::Node::Create("entity")->AddComponent<NamedEntity>();
    // This is 2 to the power of 53 plus 1, the first whole number a double can't hold. Had the
    // handle passed through a plain Lua number it would end in 992, so the script reads it as
    // text.
    entity->SetHandle(9007199254740993);
    SetGlobal("e", engine::Handle<SceneObject>(entity));
    RunLua("e.EntityName = 'Rook'");
    EXPECT_EQ(entity->EntityName(), "Rook");
    EXPECT_EQ(Eval<std::string>("e.StringHandle"), "9007199254740993");
    EXPECT_FALSE(Eval<bool>("e.IsKilled"));
    EXPECT_FALSE(Eval<bool>("e.hasActor"));
}

TEST_F(EntityBindings, ScriptsRecordForAStagedWorldAndSetItsGround) {
    // A lookup on its own node, with no entity manager around. That is what makes it a staged
    // world, and IsRealWorld is false for it.
    const auto stage = engine::Node::Create("stage")->AddComponent<Framework::EntityLookup>();
    SetGlobal("w", stage);
    // Recording is switched on before the effect is saved, so that 12 ends up in the recorded set.
    RunLua("w.recordingObjects = true w:SaveEffectResoure(12) w.GroundY = 2.5");
    EXPECT_TRUE(stage->RecordedEffects().contains(12));
    // 2.5 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(stage->GroundY, 2.5f);
    EXPECT_FALSE(Eval<bool>("w.IsRealWorld"));
    engine::RaycastHit hit;
    // GroundY is only a number. It puts no collider into the scene, so a raycast for the ground
    // still finds nothing.
    EXPECT_FALSE(stage->DetectGroundRaycastHit(1, 1, hit));
}

TEST_F(EntityBindings, ScriptsWalkAWorldsEntitiesByHandle) {
    const auto stage = engine::Node::Create("stage")->AddComponent<Framework::EntityLookup>();
    // A small handle and one beyond the exact range of a double. The second would lose its last
    // digit if the keys of the walk were plain Lua numbers.
    for (const std::int64_t handle : {std::int64_t{5}, std::int64_t{9007199254740993}}) {
        const auto creature = engine::Node::Create("staged")->AddComponent<testing_world::WorldCreature>();
        creature->SetHandle(handle);
        stage->AddEntity(handle, creature);
    }
    SetGlobal("w", stage);
    // The order of pairs is not fixed, so the entries are sorted before they are joined. As text
    // "5=5" comes before "9007..." because 5 sorts before 9. Each entry sets the key beside the
    // creature's own StringHandle, so a wrong pairing shows too.
    EXPECT_EQ(Eval<std::string>(R"((function()
        local seen = {}
        for handle, creature in pairs(w.Entities) do
            seen[#seen + 1] = tostring(handle) .. "=" .. creature.StringHandle
        end
        table.sort(seen)
        return table.concat(seen, " ")
    end)())"),
              "5=5 9007199254740993=9007199254740993");
}

TEST_F(EntityBindings, ScriptsSetTheLookRulesOfCulling) {
    RunLua("OptionInterface.OtherCullRules_ApplyOutfitRule({3, 4}, false)");
    EXPECT_EQ(OtherCullRules::Instance().InvisibleOutfit(), std::optional<std::vector<int>>({3, 4}));
    // With nil there is no list at all afterwards, and the optional is empty. A table, as above,
    // becomes a vector.
    RunLua(
        "OptionInterface.OtherCullRules_ApplyOutfitRule(nil, true) "
        "OptionInterface.OtherCullRules_ApplyEffectRule(true)");
    EXPECT_FALSE(OtherCullRules::Instance().InvisibleOutfit());
    EXPECT_TRUE(OtherCullRules::Instance().EffectRuleEnabled());
}

TEST_F(EntityBindings, ScriptsReachTheEntityManagerOnlyWhileItExists) {
    // Has to be asked before the manager is created. The scripts see nil then, not an error.
    EXPECT_TRUE(Eval<bool>("EntityManager.Instance == nil"));
    const engine::Handle<EntityManager> manager =
        engine::Node::Create("#EntityManager")->AddComponent<EntityManager>();
    // Only a record is cached for handle 5; no creature is registered. FindAttr and the removal
    // below therefore work on the record alone.
    auto record = engine::MakeShared<NetWorkUnit::monster_attr>();
    record->set_handle(5);
    record->set_name("Wolf");
    EntityManager::AddAttr(record);
    // A failed assert in the chunk raises a Lua error. Handle 6 is unknown everywhere, so the
    // record lookup gives nil, and playing an effect or reading a vocation gives -1.
    RunLua(R"(
        local entities = EntityManager.Instance
        entities:SetIsQueueInitVisible(true)
        entities:SetQueueVisibleFilterTypes({1, 4})
        assert(entities:FindAttr(5).name == "Wolf" and EntityManager.GetAttr(6) == nil)
        assert(entities:PlayEffect(6, "HP_HEAD", 1) == -1 and entities:GetHumanMonsterVocationID(6) == -1)
        assert(entities.entityRoot ~= nil)
        entities:RemoveEntity(5, 0))");
    EXPECT_TRUE(manager->isQueueInitVisible);
    EXPECT_EQ(manager->FindAttr(5), nullptr) << "a removal drops the cached record";
}

TEST_F(EntityBindings, ScriptsClearATargetReadAVocationAndSetTheManagersOptions) {
    support::WriteTable("entityscriptoptions", R"([{"id": 4, "createEntityInLua": true}])");
    const engine::Handle<EntityManager> manager =
        engine::Node::Create("#EntityManager")->AddComponent<EntityManager>();
    std::vector<engine::Handle<testing_world::WorldCreature>> creatures;
    for (const std::int64_t handle : {7, 8, 9}) {
        creatures.push_back(engine::Node::Create("creature")->AddComponent<testing_world::WorldCreature>());
        creatures.back()->SetHandle(handle);
        manager->AddEntity(handle, creatures.back());
    }
    // Creature 7 aims at 9 and creature 8 aims at 7. Clearing target 9 must therefore reset the
    // first and leave the second alone.
    creatures[0]->target = 9;
    creatures[1]->target = 7;
    // Handles 20 and 21 have records but no creatures, so the vocation comes from the record. The
    // actor's job 3 is returned, while a monster's record gives -1, and so does 22, which has no
    // record.
    auto player = engine::MakeShared<NetWorkUnit::actor_attr>();
    player->set_handle(20);
    player->set_job(3);
    EntityManager::AddAttr(player);
    auto monster = engine::MakeShared<NetWorkUnit::monster_attr>();
    monster->set_handle(21);
    EntityManager::AddAttr(monster);

    RunLua(R"(
        local entities = EntityManager.Instance
        entities:ClearCurrentTarget(9)
        entities:SetInitVisibleInterval(0.5)
        EntityManager.SetEntityScriptOptions(8, 4))");
    EXPECT_EQ(creatures[0]->target, 0);
    EXPECT_EQ(creatures[1]->target, 7) << "it aimed at another";
    EXPECT_FLOAT_EQ(manager->initVisibleInterval, 0.5f);
    // Compares pointers: the creature refers to the very row of the table, not to a copy. Creature
    // 7 was not named in the call and stays without options.
    EXPECT_EQ(creatures[1]->EntityScriptOptions(), ConfigData::CommonConfigModel::GetEntityscriptoptions(4));
    EXPECT_EQ(creatures[0]->EntityScriptOptions(), nullptr);
    ExpectTexts(std::array<std::array<std::string_view, 2>, 4>{{
        {"EntityManager.Instance:GetOtherPlayerVocationID(20)", "3"},
        {"EntityManager.Instance:GetOtherPlayerVocationID(21)", "-1"},
        {"GameInterface.GetOtherPlayerVocationID(20)", "3"},
        {"GameInterface.GetOtherPlayerVocationID(22)", "-1"},
    }});
}

TEST_F(EntityBindings, ScriptsHangGroundControllersOnAnEntityAndTakeThemOffTheRegistry) {
    const engine::Handle<EntityManager> manager =
        engine::Node::Create("#EntityManager")->AddComponent<EntityManager>();
    const auto creature = engine::Node::Create("player")->AddComponent<testing_world::WorldCreature>();
    creature->SetHandle(7);
    manager->AddEntity(7, creature);
    // Handle 7 is registered and 8 is not. Both calls must return normally, and only the first may
    // add a controller.
    RunLua(R"(
        MapEventInterface.Create_Ground_FogEffectControl(7)
        MapEventInterface.Create_Ground_FogEffectControl(8))");
    // Bound by reference, so the same variable shows the registry after the removal below as well.
    const auto& registered = GameEffects::MapEventInterface::Instance().Registered();
    ASSERT_EQ(registered.size(), 1U) << "an unknown handle adds nothing";
    // Takes the controller off the registry only. The component remains on the creature's node, as
    // the last check shows.
    RunLua("MapEventInterface.Instance:RemovePlayerEffect(7)");
    EXPECT_TRUE(registered.empty());
    EXPECT_TRUE(creature->GetNode().GetComponent<GameEffects::MapEventControlerBase>()) << "it stays";
}

TEST_F(EntityBindings, ScriptsHangEachOtherGroundControllerAndTheTriggerOnARegisteredEntityOnly) {
    const engine::Handle<EntityManager> manager =
        engine::Node::Create("#EntityManager")->AddComponent<EntityManager>();
    const auto creature = engine::Node::Create("player")->AddComponent<testing_world::WorldCreature>();
    creature->SetHandle(7);
    manager->AddEntity(7, creature);
    // Each pair is the script call and the class name of the component it adds. In two of the four
    // the call ends in Control and the component in Controler, so neither can be derived from the
    // other.
    const std::pair<std::string, std::string> cases[] = {
        {"MapEventInterface.Create_Ground_RunEffectControl", "MapEvent_Ground_RunEffectControl"},
        {"MapEventInterface.Create_Ground_CameraEffectControl", "MapEvent_Ground_CameraEffectControler"},
        {"MapEventInterface.Create_Ground_EnvirSoundControl", "MapEvent_Ground_EnvirSoundControler"},
        {"MapEventTrigger.Create_MapEventTrigger", "MapEventTrigger"},
    };
    for (const auto& [call, component] : cases) {
        // Calls each function for the registered 7 and the unknown 8 in one chunk, so an error on
        // the unknown handle would fail the case.
        RunLua(call + "(7) " + call + "(8)");
        EXPECT_TRUE(creature->GetNode().GetComponent(component)) << call;
    }
    // Four components were added, but the trigger does not enter this registry, which leaves
    // three. The calls with 8 added none.
    EXPECT_EQ(GameEffects::MapEventInterface::Instance().Registered().size(), 3U)
        << "the three controllers, once each";
}

}  // namespace
}  // namespace GameLogic
