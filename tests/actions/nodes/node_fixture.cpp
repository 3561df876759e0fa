/*
 * Supplies the setup that node tests build on: pooled creatures, action trees run on them, a
 * replaceable main player and a started effect manager. Trees are put together as JSON text by the
 * small string functions at the end, filed by Run under a name and then bound by that name. The
 * main player getter is static state shared beyond one fixture, so the destructor clears it.
 */
#include "node_fixture.h"

#include "actions/runtime/main_player.h"
#include "effects/game_effect_mgr.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/pools/pool_keeper.h"
#include "support/engine/bundle_builder.h"
#include "support/game/table_builder.h"

namespace ActionSystem::testing {
namespace {

constexpr int kCreatureKind = 1;

}  // namespace

REGISTER_CLASS(TreeCreature, GameLogic::Creature);

NodeFixture::NodeFixture() {
    // CreateEntity in Spawn looks creatures up by this same kind number, so the kind is registered
    // before a test can spawn one.
    PoolSystem::EntityPool::RegisterKind<TreeCreature>(kCreatureKind);
    m_pool = engine::Node::Create("pool")->AddComponent<PoolSystem::EntityPool>();
}

NodeFixture::~NodeFixture() {
    // The getter holds a handle to this test's creature; left in place, it would still answer in
    // the next test.
    SetMainPlayer(nullptr);
}

engine::Handle<TreeCreature> NodeFixture::Spawn(ConfigData::eEntityType type, engine::Vector3 position) {
    const auto creature = PoolSystem::EntityPool::CreateEntity<TreeCreature>(kCreatureKind);
    creature->ThisTransform().SetPosition(position);
    auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
    // The type has to be in the record before InitWithAttr receives it.
    record->set_type(static_cast<int>(type));
    creature->InitWithAttr(record);
    return creature;
}

engine::Handle<ActionManager> NodeFixture::Run(const engine::Handle<TreeCreature>& creature,
                                               const std::string& name, const std::string& root) {
    AddRoots({{name, root}});
    // A second Run on the same creature reuses its manager, so the new tree replaces the root
    // there instead of running beside the old one.
    const engine::Handle<ActionManager> manager = creature->GetNode().GetOrAddComponent<ActionManager>();
    manager->SetRootAction(name);
    manager->EnableAction();
    return manager;
}

void NodeFixture::SetMainPlayer(engine::Handle<GameLogic::Creature> player) {
    // The lambda keeps its own copy of the handle. A null player installs no getter at all, rather
    // than one that returns null.
    ActionMainPlayer::s_player =
        player ? engine::Delegate<engine::Handle<GameLogic::Creature>()>{[player] { return player; }}
               : nullptr;
}

void NodeFixture::StartEffects() {
    // Both tables have to be written before LoadConfigs below, and the pools exist before the
    // manager starts up.
    support::WriteTable("alarmconfig", "[]");
    support::WriteTable("effectconfig", R"([{"id": 5, "assetbundleName": "bare.ab", "lifetime": 2000}])");
    AddBundle("bare.ab", {{"bare.template", R"({"components": [{"type": "ParticleSystemLoopController"}]})"}},
              support::Arrival::Warm);
    support::Instantiate(R"({"name": "Pools", "id": "pools", "components": [
        {"type": "TransformIntKeyPool"},
        {"type": "ContainerObjectPoolManager", "EffectObjectPool": "#pools@TransformIntKeyPool"}]})");
    PoolSystem::SpawnPoolsDict::Create(PoolSystem::PreDefinedSpawnPools::Effects);
    const auto manager = engine::Node::Create("#GameEffectMgr")->AddComponent<GameEffects::GameEffectMgr>();
    manager->LoadConfigs();
    manager->InitConfig();
    manager->StartupApplication();
}

std::string Int(long long value) {
    return R"({"int": )" + std::to_string(value) + "}";
}

std::string Long(long long value) {
    return R"({"long": )" + std::to_string(value) + "}";
}

std::string Bool(bool value) {
    return std::string(R"({"bool": )") + (value ? "true" : "false") + "}";
}

std::string Float(float value) {
    // std::to_string writes six decimals, so 0.5 becomes {"float": 0.500000}.
    return R"({"float": )" + std::to_string(value) + "}";
}

std::string Text(std::string_view value) {
    // The text goes in unescaped, so a value must not contain quotes or backslashes.
    return R"({"string": ")" + std::string(value) + R"("})";
}

std::string Vector3(float x, float y, float z) {
    return R"({"vector3": [)" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) +
           "]}";
}

std::string Data(const std::vector<std::string>& items) {
    std::string list = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        list += (i == 0 ? "" : ", ") + items[i];
    }
    return list + "]";
}

std::string Leaf(std::string_view kind, std::string_view data, std::string_view rest) {
    // Empty data still writes a "data" member, as an empty list, which keeps the JSON valid when
    // rest is appended after the comma.
    std::string members = R"("data": )" + std::string(data.empty() ? "[]" : data);
    if (!rest.empty()) {
        members += ", " + std::string(rest);
    }
    return support::ActionNode(kind, members);
}

}  // namespace ActionSystem::testing
