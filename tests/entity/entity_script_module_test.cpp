#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

class ScriptedCreature : public Creature {
public:
    void CreateHUD() override {}
    void InitComponents(std::int32_t, bool, bool) override { ++components; }
    void SetCampValue(std::uint32_t) override {}

    int components = 0;
};

REGISTER_CLASS(ScriptedCreature, Creature);

/// The entity manager with creatures on a line along +x, as the scripts see them through the module "CS".
class EntityScriptModule : public support::GameFixture, public support::LuaSandbox {
protected:
    EntityScriptModule() {
        support::WriteTable("entityscriptoptions", R"([{"id": 1, "spawnSteps": [true]}])");
    }

    /// Not registered; a record of type 1 at `x`.
    static engine::Handle<ScriptedCreature> Make(std::int64_t handle, float x, int id = 0) {
        const auto creature = engine::Node::Create("creature")->AddComponent<ScriptedCreature>();
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(handle);
        record->set_type(1);
        record->set_id(id);
        creature->SetHandle(handle);
        creature->SetEntityAttr(record);
        creature->ThisTransform().SetPosition({x, 0, 0});
        creature->SetCollider2DFlag(0b10);
        return creature;
    }

    engine::Handle<ScriptedCreature> Add(std::int64_t handle, float x, std::string_view table = {},
                                         int id = 0) {
        const auto creature = Make(handle, x, id);
        if (!table.empty()) {
            creature->SetLuaTable(Eval<engine::lua::Table>(table));
        }
        m_manager->AddEntity(handle, creature);
        return creature;
    }

    engine::Handle<EntityManager> m_manager =
        engine::Node::Create("#EntityManager")->AddComponent<EntityManager>();
};

TEST_F(EntityScriptModule, ACreatureMadeByItsIdGetsItsTableItsStepsAndItsHandle) {
    const auto wolf = Make(7, 0);
    SetGlobal("id", wolf->objectLookupID());
    RunLua("CS.SpawnCreature(id, 1, -1, {name = 'wolf'})");
    EXPECT_EQ(wolf->components, 1);
    EXPECT_EQ(m_manager->Entities().Find(7), wolf.Get());
    EXPECT_EQ(Eval<std::string>("CS.FindEntity(Int64(7)).name"), "wolf");

    RunLua("CS.CreatureSetTable(id, {name = 'grey wolf'})");
    EXPECT_EQ(Eval<std::string>("CS.FindEntity(7).name"), "grey wolf") << "a number serves as a handle";

    support::LogCapture log;
    RunLua("CS.SpawnCreature(9999, 1, -1, {}) CS.CreatureSetTable(9999, {})");
    EXPECT_EQ(log.Count("SpawnCreature creature is Null 9999"), 1);
    EXPECT_EQ(log.Count("CreatureSetTable creature is Null 9999"), 1);
    EXPECT_TRUE(Eval<bool>("CS.FindEntity(Int64(8)) == nil"));
    EXPECT_THROW(RunLua("CS.SpawnCreature(id, 1, -1)"), std::exception) << "the count is checked";
}

TEST_F(EntityScriptModule, HitTestsAnswerWithTablesOrPlaceholdersAndNothingForNoHit) {
    Add(1, 0, "{name = 'caster'}");
    Add(2, 2, "{name = 'near'}");
    Add(3, 4, {}, 42);
    RunLua("hits = CS.DetectEntityInCircle(Int64(1), 2, 5, true, true, false)");
    EXPECT_EQ(Eval<int>("#hits"), 2);
    EXPECT_EQ(Eval<std::string>("hits[1][1].name"), "near");
    EXPECT_FLOAT_EQ(Eval<float>("hits[1][2]"), 2);
    EXPECT_TRUE(Eval<bool>("tostring(hits[2][1][1]) == tostring(Int64(3))")) << "a placeholder";
    EXPECT_EQ(Eval<int>("hits[2][1][2]"), 42);
    EXPECT_FLOAT_EQ(Eval<float>("hits[2][1][4]"), 4);

    EXPECT_EQ(Eval<std::string>("CS.DetectEntityInCircle(Int64(1), 2, 5, true, true, true)[1].name"), "near");
    EXPECT_TRUE(Eval<bool>("CS.DetectEntityInCircle(Int64(1), 1, 5, true, true, false) == nil"))
        << "a mask that shares no bit finds nothing";
    EXPECT_TRUE(Eval<bool>("select('#', CS.DetectEntityInFan(Int64(99), 2, 5, 90, true, true, true)) == 0"));

    RunLua("found, distance = CS.FindClosestEntity(Int64(1), 2, 100)");
    EXPECT_EQ(Eval<std::string>("found.name"), "near");
    EXPECT_FLOAT_EQ(Eval<float>("distance"), 4) << "squared";
    EXPECT_TRUE(Eval<bool>("CS.FindClosestEntityByID(Int64(1), 42, 100) == nil"))
        << "the closest of that id has no table";
}

}  // namespace
}  // namespace GameLogic
