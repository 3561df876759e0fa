#pragma once

#include <string>
#include <vector>

#include "../actions_fixture.h"
#include "entity/creature/creature.h"
#include "resources/keyed_pools/entity_pool.h"

namespace ActionSystem::testing {

/// Data items of a node's JSON: `Data({Int(1), Bool(true)})` gives `[{"int": 1}, {"bool": true}]`.
std::string Int(long long value);
std::string Long(long long value);
std::string Bool(bool value);
std::string Float(float value);
std::string Text(std::string_view value);
std::string Vector3(float x, float y, float z);
std::string Data(const std::vector<std::string>& items);

/// The JSON of a node of that kind with these data items, `[{"int": 1}, ...]`, and more members.
std::string Leaf(std::string_view kind, std::string_view data, std::string_view rest = {});

/// A creature of the node tests: what the kinds add, it does not need.
class TreeCreature final : public GameLogic::Creature {};

/// Creatures from the entity pool, trees run on them, the main player, and an effect manager whose effect
/// kEffect plays at once with a template that does nothing.
class NodeFixture : public ActionsFixture {
protected:
    static constexpr int kEffect = 5;
    static constexpr int kNoEffect = 99;

    NodeFixture();
    ~NodeFixture() override;

    /// A creature of that entity type with a record, at `position`.
    engine::Handle<TreeCreature> Spawn(ConfigData::eEntityType type = ConfigData::eEntityType::TYPE_MONSTER,
                                       engine::Vector3 position = {});
    /// Files the tree under `name`, then binds and enables it on the creature's own action manager.
    static engine::Handle<ActionManager> Run(const engine::Handle<TreeCreature>& creature,
                                             const std::string& name, const std::string& root);
    /// Installs the main player, or none.
    static void SetMainPlayer(engine::Handle<GameLogic::Creature> player);
    /// Starts the effect manager with its pools and its one table of effects.
    void StartEffects();

    engine::Handle<PoolSystem::EntityPool> m_pool;
};

}  // namespace ActionSystem::testing
