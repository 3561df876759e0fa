#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/models/skill_usage.h"
#include "control/ai/ai_message.h"
#include "control/ai/ai_state.h"
#include "control/ai/ai_state_manager.h"
#include "control/ai/ai_state_manager_behavior.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace GameState::AI::testing_ai {

/// A state that writes what happens to it into a shared log, and runs the hooks it is given.
class NotingState : public AIState {
public:
    explicit NotingState(std::vector<std::string>& log) : m_log(log) {}

    void Enter(AIState* previous, const AIArgs& args) override;
    void Leave(AIState* next) override;
    bool PreCondition(AIState* previous, const AIArgs& args) override;
    void SelfUpdate() override;
    bool OnAIMessage(const AIMessage& message) override;

    float NextTick() const { return mNextTick; }

    bool allow = true;
    bool handles = true;
    std::function<void()> on_enter;
    std::function<void()> on_update;
    std::function<void()> on_message;

private:
    std::vector<std::string>& m_log;
};

/// A machine with the states "idle", "chase" and "error" that keeps the messages it receives.
class NotingMachine : public AIStateManager {
public:
    explicit NotingMachine(std::vector<std::string>& log) : m_log(log) {}

    void InitAI(engine::Handle<GameLogic::Creature> creature) override;
    void OnStart() override { m_log.push_back("start"); }
    void OnStop() override { m_log.push_back("stop"); }
    bool OnRecvAIMessage(const engine::Shared<AIMessage>& message) override;

    NotingState& State(const std::string& name) const;

private:
    std::vector<std::string>& m_log;
};

/// A creature kind with client AI: two noting machines, the first selected after set-up.
class AICreature : public GameLogic::Creature {
public:
    void InitAIState() override;
    bool IsDead() const override { return dead; }
    std::uint64_t HP() const override { return hp; }
    std::uint64_t MAXHP() const override { return 100; }
    /// `usable_skill` for the tags in `usable_tags`, none for any other.
    engine::Shared<GameLogic::SkillUsage> GetUsableSkillByTags(const std::vector<int>& skillTypes,
                                                               bool random, bool inOrder) override;

    NotingMachine& Machine(int index) const;

    std::vector<std::string> log;
    bool dead = false;
    std::uint64_t hp = 100;
    engine::Shared<GameLogic::SkillUsage> usable_skill;
    std::vector<int> usable_tags;
};

class AIFixture : public support::GameFixture, public support::LuaSandbox {
protected:
    static constexpr int kType = 1;

    AIFixture();

    /// At `position`, with a record of type `type` and configuration id `id`, registered under `handle`
    /// when the manager exists.
    engine::Handle<AICreature> Make(std::int64_t handle, engine::Vector3 position = {}, int type = kType,
                                    int id = 0);
    /// Gives the creature its AI and starts machine 0 in "idle".
    void StartIdle(AICreature& creature);
    /// A script table that notes the entity events.
    lua::Table EventTable();
    std::string Heard(const lua::Table& table);

    engine::Handle<GameLogic::EntityManager> manager;
};

}  // namespace GameState::AI::testing_ai
