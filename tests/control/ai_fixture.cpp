/*
 * Implements the doubles and helpers that the AI tests share. A creature owns one text log and
 * hands it by reference to its two machines, which hand it on to their states, so starts, entries,
 * updates, messages and exits line up in the order they happen. Hooks on the states let a test act
 * from inside a callback, and a script table records the entity events.
 */
#include "ai_fixture.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/game/table_builder.h"

namespace GameState::AI::testing_ai {

REGISTER_CLASS(AICreature, GameLogic::Creature);

namespace {

std::string NameOf(const AIState* state) {
    return state ? state->GetName() : "none";
}

}  // namespace

void NotingState::Enter(AIState* previous, const AIArgs& args) {
    AIState::Enter(previous, args);
    m_log.push_back("enter " + mName + " from " + NameOf(previous) + (args.name ? " " + *args.name : ""));
    if (on_enter) {
        // The hook runs from a copy, because it may replace or clear on_enter, and destroying a
        // std::function while it executes is undefined. The note is written first, so whatever the
        // hook triggers appears after this entry.
        const auto hook = on_enter;
        hook();
    }
}

void NotingState::Leave(AIState* next) {
    m_log.push_back("leave " + mName + " to " + NameOf(next));
}

bool NotingState::PreCondition(AIState* /*previous*/, const AIArgs& /*args*/) {
    return allow;
}

void NotingState::SelfUpdate() {
    m_log.push_back("update " + mName);
    if (on_update) {
        const auto hook = on_update;
        hook();
    }
}

bool NotingState::OnAIMessage(const AIMessage& message) {
    m_log.push_back("message " + std::to_string(message.type) + " to " + mName);
    if (on_message) {
        const auto hook = on_message;
        hook();
    }
    // Read after the hook has run, so a hook can still change the answer.
    return handles;
}

void NotingMachine::InitAI(engine::Handle<GameLogic::Creature> creature) {
    AIStateManager::InitAI(std::move(creature));
    for (const char* name : {"idle", "chase", "error"}) {
        // Each machine gets its own state objects, but they all write to the same log.
        AddState(name, engine::MakeShared<NotingState>(m_log));
    }
}

bool NotingMachine::OnRecvAIMessage(const engine::Shared<AIMessage>& message) {
    KeepMessage(message);
    return true;
}

NotingState& NotingMachine::State(const std::string& name) const {
    // The cast to a reference throws std::bad_cast if the state is of another kind, so a test
    // never works on a wrong object.
    return dynamic_cast<NotingState&>(*mStates.At(name));
}

void AICreature::InitAIState() {
    mHasAIState = true;
    mAIState = GetNode().AddComponent<AIStateManagerBehavior>();
    mAIState->AddManager(engine::MakeShared<NotingMachine>(log));
    mAIState->AddManager(engine::MakeShared<NotingMachine>(log));
    // Comes after both AddManager calls, since the machines create their states in InitAI. Machine
    // 0 is selected last, but no state is entered yet.
    mAIState->InitAI(engine::Handle<GameLogic::Creature>(this));
    mAIState->ChangeManager(0, false);
}

engine::Shared<GameLogic::SkillUsage> AICreature::GetUsableSkillByTags(const std::vector<int>& skillTypes,
                                                                       bool /*random*/, bool /*inOrder*/) {
    for (const int tag : skillTypes) {
        if (std::ranges::find(usable_tags, tag) != usable_tags.end()) {
            return usable_skill;
        }
    }
    return nullptr;
}

NotingMachine& AICreature::Machine(int index) const {
    return dynamic_cast<NotingMachine&>(*AIState()->Manager(index));
}

AIFixture::AIFixture() {
    support::WriteTable("entityscriptoptions",
                        R"([{"id": 1, "events": [false, false, false, false, false, false, false, false,
                             false, false, false, false, true]}])");
    manager = engine::Node::Create("EntityManager")->AddComponent<GameLogic::EntityManager>();
}

engine::Handle<AICreature> AIFixture::Make(std::int64_t handle, engine::Vector3 position, int type, int id) {
    const engine::Handle<AICreature> creature = engine::Node::Create("creature")->AddComponent<AICreature>();
    auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
    record->set_handle(handle);
    record->set_type(type);
    record->set_id(id);
    creature->SetHandle(handle);
    creature->SetEntityAttr(record);
    creature->ThisTransform().SetPosition(position);
    creature->InitActorEasyCollider2D();
    if (manager) {
        manager->AddEntity(handle, creature);
    }
    return creature;
}

void AIFixture::StartIdle(AICreature& creature) {
    // In a helper, a failed ASSERT returns only from the helper; the calling test goes on. The log
    // is cleared afterwards so that tests do not see the notes of this start.
    ASSERT_TRUE(creature.StartAI("idle", 0));
    creature.log.clear();
}

lua::Table AIFixture::EventTable() {
    return Eval<lua::Table>(R"({heard = {},
        OnEntityEvent = function(self, id, a, b) self.heard[#self.heard + 1] = id .. " " .. a .. " " .. b end})");
}

std::string AIFixture::Heard(const lua::Table& table) {
    SetGlobal("t", table);
    std::string text = Eval<std::string>("table.concat(t.heard, ', ')");
    // Empties the list, so the next call returns only the events that came since this one.
    RunLua("t.heard = {}");
    return text;
}

}  // namespace GameState::AI::testing_ai
