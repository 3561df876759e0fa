/*
 * Checks how a creature runs commands in its layers: RunCommand wakes one, OnCommandUpdate starts,
 * updates and ends it, and a probe that has ended or been replaced goes back to CommandPool for
 * its next use. ProbeCommand writes the calls made on it to one shared journal, which tests
 * compare to fix their exact order. SetUp makes the pool, two action trees and their tables before
 * the creature, since probes are spawned from the pool and generic commands find their trees by
 * behaviour id. The later tests turn to action managers, walkers, animations, walking and skills.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/files/action_data_source.h"
#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_runner.h"
#include "actions/setup/action_system_config.h"
#include "effects/states/state_effect_base.h"
#include "effects/states/state_effect_manager.h"
#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/commands/any_command.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "skills/commands/cast_skill_command.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/action_trees.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A creature kind that only notes the animations it is asked to play.
class CommandedCreature : public Creature {
public:
    int CurrentAnimationID() const override { return current_animation; }
    void RunAnimator(int animationID, bool /*bLeaveState*/, float PlaySpeed) override {
        played.emplace_back(animationID, PlaySpeed);
    }

    // Starts off 0, the id of the idle animation, so a stopped walk has an idle to restore.
    // RunAnimator does not change it; a test that needs another value sets it.
    int current_animation = 3;
    std::vector<std::pair<int, float>> played;
};

REGISTER_CLASS(CommandedCreature, Creature);

/// Every call that the creature makes on it goes to one journal, as "name: call".
class ProbeCommand : public Command {
public:
    // The type picks the pool list that the probe returns to. AnyCommand uses another type, so
    // counts of the two kinds do not mix.
    ProbeCommand() : Command(eCommandType::eAnyCommandEXT) {}

    static engine::Shared<ProbeCommand> Create() {
        return CommandPool::Spawn<ProbeCommand>(eCommandType::eAnyCommandEXT);
    }
    void Init(Creature& creature, std::string name, int layer = kMainCommandLayer, int priority = 0) {
        mCreature = creature;
        m_name = std::move(name);
        m_layer = layer;
        mPriority = priority;
        // From here on the leftovers of an earlier use are dropped, as Create may hand out a probe
        // that served before. An old on_stop or on_end would otherwise fire in a command that
        // never asked for it.
        answer = eCommandState::eRunning;
        on_update = nullptr;
        on_stop = nullptr;
        on_end = nullptr;
    }
    // A ready probe still holds its layer and goes on being updated, but its priority no longer
    // keeps others from replacing it.
    void SetReady() { mIsReadyForNextCommand = true; }
    const std::string& Name() const { return m_name; }

    int CommandLayer() const override { return m_layer; }
    void OnAwake() override { Note("awake"); }
    void OnStart() override { Note("start"); }
    eCommandState OnUpdate() override {
        Note("update");
        // Works on a copy, because the callback may stop this probe and run it again out of the
        // pool. Init then sets on_update to null while the callback is still executing.
        if (const std::function<void(ProbeCommand&)> callback = on_update) {
            callback(*this);
        }
        return answer;
    }
    void OnEnd() override {
        Note("end");
        Command::OnEnd();
        // Comes after the base has dealt with the end and before complete and despawn, so a test
        // can act on a command that is leaving but not yet free.
        if (const std::function<void()> callback = on_end) {
            callback();
        }
    }
    bool OnStop(Command* next) override {
        // Gives null both for no successor and for one of another class, so next is asked as well:
        // none for the first, other for the second.
        const auto* probe = dynamic_cast<ProbeCommand*>(next);
        Note("stop by " + (probe ? probe->Name() : std::string(next ? "other" : "none")));
        const bool answer_of_base = Command::OnStop(next);
        if (const std::function<void()> callback = on_stop) {
            callback();
        }
        return answer_of_base;
    }
    void OnComplete() override {
        Note("complete");
        Command::OnComplete();
    }
    bool OnCommandEvent(eCommandEvent eventType, int paramID) override {
        Note("event " + std::to_string(static_cast<int>(eventType)) + " " + std::to_string(paramID));
        return false;
    }
    bool SendMessage(eCommandMessage message, eCommandType type, int id, int param) override {
        Note("message " + std::to_string(static_cast<int>(message)) + " " +
             std::to_string(static_cast<int>(type)) + " " + std::to_string(id) + " " + std::to_string(param));
        return true;
    }
    void Despawn() override {
        Note("despawn");
        Command::Despawn();
    }

    // Static, so the calls of all probes fall into a single order. It outlasts a test, which is
    // why SetUp clears it.
    static inline std::vector<std::string> journal;
    eCommandState answer = eCommandState::eRunning;
    std::function<void(ProbeCommand&)> on_update;
    std::function<void()> on_stop;
    std::function<void()> on_end;

private:
    void Note(const std::string& call) { journal.push_back(m_name + ": " + call); }

    std::string m_name;
    int m_layer = kMainCommandLayer;
};

/// A skill cast that waits until it is told that it is done, and lets its caster walk when told to.
class HeldCast : public CastSkillBase {
public:
    HeldCast() : CastSkillBase(eCommandType::eCastSkillCommand) {}

    void OnAwake() override {}
    bool CanWalk() const override { return lets_walk; }
    void SetReady() { mIsReadyForNextCommand = true; }

    bool lets_walk = false;
};

class CreatureCommands : public support::GameFixture, public support::LuaSandbox {
protected:
    void SetUp() override {
        ProbeCommand::journal.clear();
        engine::Node::Create("#GameModeManager")->AddComponent<CommandPool>();
        // Short waits 0.1 and is over within one frame of 0.25. Long waits 9, more than the 2 that
        // the longest loop of frames below adds up to, so it counts as still running.
        const std::string wait_short =
            R"({"kind": "Wait", "data": [{"bool": true}, {"float": 0.1}, {"float": 0.1}]})";
        const std::string wait_long =
            R"({"kind": "Wait", "data": [{"bool": true}, {"float": 9}, {"float": 9}]})";
        for (const auto& [name, root] :
             std::vector<std::pair<std::string, std::string>>{{"short", wait_short}, {"long", wait_long}}) {
            ActionSystem::ActionGroupPool::Instance().AddActionDataSource(
                ActionSystem::ActionDataSource::FromBytes(
                    support::ActionTreeFile(R"({"root": )" + root + "}"), name));
        }
        support::WriteTable("common_behavior_config", R"([
            {"id": 1, "behavior": "long"}, {"id": 2, "behavior": "short"}, {"id": 10, "behavior": "short"},
            {"id": 20, "behavior": "long"}, {"id": 2101, "behavior": "short"}, {"id": 3001, "behavior": "long"}])");
        // Row 1 is short here and long in the common table, so how long behaviour 1 runs tells
        // which table was read.
        support::WriteTable("skill_behavior_config", R"([{"id": 1, "behavior": "short"}])");
        creature = MakeCreature(2);
    }

    static engine::Handle<CommandedCreature> MakeCreature(int layers) {
        const engine::Handle<CommandedCreature> made =
            engine::Node::Create("creature")->AddComponent<CommandedCreature>();
        made->InitialBehaviorTree(layers);
        return made;
    }

    // The command wakes inside this call but starts at the next update. The returned pointer keeps
    // the object in reach after it has gone back to the pool, where a later Create may hand out
    // the same one.
    engine::Shared<ProbeCommand> Run(const std::string& name, int layer = kMainCommandLayer,
                                     int priority = 0) {
        engine::Shared<ProbeCommand> command = ProbeCommand::Create();
        command->Init(*creature, name, layer, priority);
        creature->RunCommand(command);
        return command;
    }

    static std::vector<std::string> TakeJournal() { return std::exchange(ProbeCommand::journal, {}); }
    // Counts the waiting commands of one type. A command returned twice would be counted twice,
    // which is how tests catch a double despawn.
    static std::size_t Free(eCommandType type) {
        return CommandPool::Instance()->CommandPools()[static_cast<int>(type)].size();
    }

    /// Counts the creature's script notifications by name.
    lua::Table ListeningTable() {
        support::WriteTable("entityscriptoptions", R"([{"id": 0, "events": [false, false, false, false, false,
            true, true, false, false, false, false, false, false]}])");
        return Eval<lua::Table>(R"({heard = {},
            OnCommandEnd = function(self, type) self.heard[#self.heard + 1] = "end " .. type end,
            OnCommandStop = function(self, type) self.heard[#self.heard + 1] = "stop " .. type end})");
    }
    // The list is not emptied, so a second call would return the earlier entries as well.
    std::string Heard(const lua::Table& table) {
        SetGlobal("probe", table);
        return Eval<std::string>("table.concat(probe.heard, ', ')");
    }

    engine::Handle<CommandedCreature> creature;
};

TEST_F(CreatureCommands, AReplacedCommandIsStoppedByItsSuccessorBeforeTheSuccessorWakes) {
    const auto first = Run("first");
    Run("second");
    EXPECT_THAT(TakeJournal(), ElementsAre("first: awake", "first: stop by second", "first: complete",
                                           "first: despawn", "second: awake"))
        << "replaced in the frame it was run, it never starts";
    EXPECT_EQ(Free(eCommandType::eAnyCommandEXT), 1);

    const auto walk = Run("walk", kMoveCommandLayer);
    creature->StopMoveCommand(false);
    EXPECT_THAT(TakeJournal(),
                ElementsAre("walk: awake", "walk: stop by none", "walk: complete", "walk: despawn"));
    EXPECT_EQ(creature->CurrentMainCommand()->CommandType(), eCommandType::eAnyCommandEXT);
    EXPECT_FALSE(creature->RunningMoveCommand());
}

/// A look that takes a step every frame and counts them.
class SteppedLook : public GameEffects::StateEffectBase {
public:
    int slotID() const override { return GameEffects::SlotId(GameEffects::StateEffectSlotType::eScaler); }
    GameEffects::StateUpdateFlag OnUpdate() override {
        ++steps;
        return GameEffects::StateUpdateFlag::eRunning;
    }
    int steps = 0;
};

TEST_F(CreatureCommands, ACreatureWithNothingToRunRestsFromItsFrameStepUntilACommandOrALookNeedsIt) {
    support::RunFrames(1);
    EXPECT_TRUE(creature->IsResting(engine::Pass::Frame));

    const auto command = Run("c");
    EXPECT_FALSE(creature->IsResting(engine::Pass::Frame));
    support::RunFrames(1);
    EXPECT_THAT(TakeJournal(), ElementsAre("c: awake", "c: start", "c: update"));
    // Taken up by the next frame, which ends the command, returns it to the pool and lets the
    // creature rest, all in one step.
    command->answer = eCommandState::eSuccess;
    support::RunFrames(1);
    EXPECT_THAT(TakeJournal(), ElementsAre("c: update", "c: end", "c: complete", "c: despawn"));
    EXPECT_TRUE(creature->IsResting(engine::Pass::Frame)) << "rests again once its layers are empty";

    const auto look = std::make_shared<SteppedLook>();
    creature->stateEffect().EnableState(look);
    EXPECT_FALSE(creature->IsResting(engine::Pass::Frame));
    support::RunFrames(2);
    EXPECT_EQ(look->steps, 2);
}

TEST_F(CreatureCommands, OnlyFailureAndSuccessEndACommandAndEachEndsItOnce) {
    struct Case {
        eCommandState answer;
        bool ends;
    };
    for (const Case& c : {Case{eCommandState::eNone, false}, Case{eCommandState::eRunning, false},
                          Case{eCommandState::eInterrupt, false}, Case{eCommandState::eFail, true},
                          Case{eCommandState::eSuccess, true}}) {
        const auto command = Run("c");
        command->answer = c.answer;
        TakeJournal();
        // Two updates for each answer: the second shows that a surviving command is not started
        // again, and that an ended one gets no further call.
        creature->OnCommandUpdate();
        creature->OnCommandUpdate();
        const std::vector<std::string> expected =
            c.ends ? std::vector<std::string>{"c: start", "c: update", "c: end", "c: complete", "c: despawn"}
                   : std::vector<std::string>{"c: start", "c: update", "c: update"};
        EXPECT_EQ(TakeJournal(), expected) << static_cast<int>(c.answer);
        EXPECT_EQ(creature->CurrentMainCommand() == nullptr, c.ends);
        // Empties the layer for the next case. What it adds to the journal is dropped by the
        // TakeJournal after the next Run.
        creature->StopMainCommand();
    }
}

TEST_F(CreatureCommands, ACommandThatRunsAnotherInItsOwnUpdateIsFinishedOnceAndItsSuccessorStays) {
    const lua::Table table = ListeningTable();
    creature->SetLuaTable(table);
    const auto first = Run("first");
    first->answer = eCommandState::eSuccess;
    // By the time this update returns eSuccess, first has been stopped and pooled and second holds
    // the slot. The creature has to see that the slot changed hands: acting on the answer would
    // complete first a second time or end second before it started.
    first->on_update = [this](ProbeCommand&) { Run("second"); };
    TakeJournal();
    creature->OnCommandUpdate();
    EXPECT_THAT(TakeJournal(), ElementsAre("first: start", "first: update", "first: stop by second",
                                           "first: complete", "first: despawn", "second: awake"));
    ASSERT_TRUE(creature->CurrentMainCommand());
    EXPECT_NE(creature->CurrentMainCommand(), first.get());
    EXPECT_EQ(Free(eCommandType::eAnyCommandEXT), 1) << "the first is in the pool once";
    // No end is told, only the stop; the 1 is the type of the probe.
    EXPECT_EQ(Heard(table), "stop 1");

    creature->OnCommandUpdate();
    EXPECT_THAT(TakeJournal(), ElementsAre("second: start", "second: update"));
}

TEST_F(CreatureCommands, ACommandThatComesBackFromThePoolIntoItsOwnSlotIsANewUseAndStays) {
    const auto first = Run("first");
    first->answer = eCommandState::eSuccess;
    // Comparing pointers cannot show the change here, because the pool hands the freed object
    // straight back. The answer is set after Init, so eSuccess is returned by an update of the old
    // use while the object already serves the new one; the creature must not end it for that.
    first->on_update = [this](ProbeCommand& self) {
        creature->StopMainCommand();
        Run("again");
        self.answer = eCommandState::eSuccess;
    };
    creature->OnCommandUpdate();
    ASSERT_EQ(creature->CurrentMainCommand(), first.get()) << "the same object, in its next life";
    EXPECT_THAT(TakeJournal(),
                ElementsAre("first: awake", "first: start", "first: update", "first: stop by none",
                            "first: complete", "first: despawn", "again: awake"));
    EXPECT_EQ(first->CommandState(), eCommandState::eNone);
}

TEST_F(CreatureCommands, ARemovalInsideTheEndNotificationLeavesEveryCommandEndedOnce) {
    const lua::Table table = ListeningTable();
    creature->SetLuaTable(table);
    int completes = 0;
    int ends = 0;
    const engine::Handle<CommandedCreature> held = creature;
    // Ends in its first update, and the end callback then empties the layers, runs a new command
    // and destroys the creature while OnCommandUpdate is still at work. The counts of 1 below, in
    // the callbacks and in the pool, show that the leaving command is neither finished twice nor
    // lost.
    creature->CommandAny(
        2, 0, [](AnyCommand&) { return true; },
        [&] {
            ++ends;
            held->StopAllCommands();
            Run("late");
            engine::DestroyNow(engine::Handle<engine::Node>(&held->GetNode()));
        },
        [&] { ++completes; });
    Run("walk", kMoveCommandLayer);
    creature->OnCommandUpdate();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_THAT(TakeJournal(), ElementsAre("walk: awake", "walk: stop by none", "walk: complete",
                                           "walk: despawn", "late: awake"));
    // The generic command ends as type 0 and the walk stops as type 1. Late goes down with its
    // creature and is reported neither way.
    EXPECT_EQ(Heard(table), "end 0, stop 1");
    EXPECT_FALSE(creature);
    EXPECT_EQ(Free(eCommandType::eAnyCommand), 1);
}

TEST_F(CreatureCommands, PriorityAndReadinessDecideWhetherANewMainCommandMayBeIssued) {
    EXPECT_TRUE(creature->CanOverrideCommand(0)) << "nothing runs";
    const auto skill = Run("skill", kMainCommandLayer, 3);
    EXPECT_TRUE(creature->CanOverrideCommand(3)) << "equal priority replaces";
    EXPECT_FALSE(creature->CanOverrideCommand(2));
    const auto running = Run("running", kMainCommandLayer, 5);
    EXPECT_FALSE(creature->CanOverrideCommand(3));
    EXPECT_EQ(creature->RunningMainCommandType(), static_cast<int>(eCommandType::eAnyCommandEXT));
    // From here priority 5 no longer counts against 3. The Running queries answer as if nothing
    // ran, -1 for the type, while CurrentMainCommand still finds the command.
    running->SetReady();
    EXPECT_TRUE(creature->CanOverrideCommand(3));
    EXPECT_FALSE(creature->RunningMainCommand());
    EXPECT_EQ(creature->RunningMainCommandType(), -1);
    EXPECT_TRUE(creature->CurrentMainCommand()) << "a ready command still holds its layer";
}

// A script's generic command is handed itself in its updates, and may give it back to its creature.
TEST_F(CreatureCommands, TheCommandThatHoldsItsLayerGivenAgainRunsOn) {
    const auto command = Run("held");
    TakeJournal();
    creature->RunCommand(command);
    // The first rerun came between two updates, this one comes from inside the update, where a
    // stop would put the command into the pool while it is still running.
    command->on_update = [&](ProbeCommand& self) { creature->RunCommand(engine::ShareOf(self)); };
    creature->OnCommandUpdate();
    EXPECT_THAT(TakeJournal(), ElementsAre("held: start", "held: update"))
        << "neither stopped into the pool nor woken again";
    EXPECT_EQ(creature->CurrentMainCommand(), command.get());
    EXPECT_EQ(Free(eCommandType::eAnyCommandEXT), 0u);
}

// A script may keep the command that its callbacks were handed. Once that command has ended or been stopped
// it waits in the pool, and run again it would be in a layer and free at once: the next builder of its kind
// would take it over.
TEST_F(CreatureCommands, ACommandBackInThePoolIsRefusedAndTheLayerKeepsItsCommand) {
    const auto ended = Run("ended", kMoveCommandLayer);
    const auto stopped = Run("stopped");
    // Created while neither probe under test is free, or the pool would hand out one of them.
    const auto holder = ProbeCommand::Create();
    holder->Init(*creature, "holder");
    // Sets the order in the pool: ended goes in with this update, stopped only when holder
    // replaces it. That is why Create further down returns ended.
    ended->answer = eCommandState::eSuccess;
    creature->OnCommandUpdate();
    creature->RunCommand(holder);
    ASSERT_EQ(Free(eCommandType::eAnyCommandEXT), 2u);
    TakeJournal();

    for (const engine::Shared<ProbeCommand>& kept : {ended, stopped}) {
        EXPECT_THROW(creature->RunCommand(kept), engine::Error) << kept->Name();
    }
    EXPECT_THAT(TakeJournal(), IsEmpty());
    EXPECT_EQ(creature->CurrentMainCommand(), holder.get());
    EXPECT_FALSE(creature->RunningMoveCommand());
    EXPECT_EQ(Free(eCommandType::eAnyCommandEXT), 2u);

    const auto again = ProbeCommand::Create();
    EXPECT_EQ(again, ended) << "the oldest free one";
    again->Init(*creature, "again");
    creature->RunCommand(again);
    EXPECT_EQ(creature->CurrentMainCommand(), again.get()) << "taken out of the pool, it runs";
}

// Told of its own end or stop, a script that runs the command again is refused as well: placed in a layer
// then, the command would go back to the pool a moment later while it runs there.
TEST_F(CreatureCommands, ACommandOnItsWayToThePoolIsRefusedByTheCallbacksThatTellOfIt) {
    for (const bool stopped : {false, true}) {
        const auto command = Run(stopped ? "stopped" : "ended");
        // Runs between the end or stop and the despawn. The error is caught inside the callback,
        // so the command's own departure goes on and still reaches the pool.
        const std::function<void()> again = [&] {
            EXPECT_THROW(creature->RunCommand(command), engine::Error) << command->Name();
        };
        if (stopped) {
            command->on_stop = again;
            creature->StopMainCommand();
        } else {
            command->answer = eCommandState::eSuccess;
            command->on_end = again;
            creature->OnCommandUpdate();
        }
        EXPECT_FALSE(creature->CurrentMainCommand()) << command->Name();
        EXPECT_TRUE(command->IsFree()) << command->Name();

        const auto next = ProbeCommand::Create();
        EXPECT_EQ(next, command) << "back in the pool, it serves the next use";
        // Init also drops the callback, so the stop at the end of the round does not try the rerun
        // again.
        next->Init(*creature, "next");
        creature->RunCommand(next);
        EXPECT_EQ(creature->CurrentMainCommand(), next.get()) << "a new use is not leaving";
        creature->StopMainCommand();
    }
}

TEST_F(CreatureCommands, APooledCommandComesBackResetAsANewLife) {
    const auto command = Run("c");
    command->answer = eCommandState::eSuccess;
    command->SetReady();
    // The first tick is due at once and the second, of the same 0.05, is not. After the trip
    // through the pool the first is due again, which shows that the tick state was reset.
    EXPECT_TRUE(command->NextTick(0.05f));
    EXPECT_FALSE(command->NextTick(0.05f));
    const std::uint32_t life = command->Life();
    creature->OnCommandUpdate();
    ASSERT_EQ(Free(eCommandType::eAnyCommandEXT), 1);

    const auto again = ProbeCommand::Create();
    EXPECT_EQ(again, command);
    EXPECT_EQ(again->Life(), life + 1);
    EXPECT_EQ(again->CommandState(), eCommandState::eNone);
    EXPECT_FALSE(again->IsReadyForNextCommand());
    EXPECT_TRUE(again->NextTick(0.05f));
    EXPECT_EQ(Free(eCommandType::eAnyCommandEXT), 0);
    again->Init(*creature, "again");
    creature->RunCommand(again);
    TakeJournal();
    creature->OnCommandUpdate();
    EXPECT_THAT(TakeJournal(), ElementsAre("again: start", "again: update")) << "it starts again";

    // The running command is not in the pool, so clearing leaves it alone, and its stop still
    // returns it: the count goes to 1.
    CommandPool::Clear();
    creature->StopMainCommand();
    EXPECT_EQ(Free(eCommandType::eAnyCommandEXT), 1);
    CommandPool::Clear();
    EXPECT_EQ(Free(eCommandType::eAnyCommandEXT), 0);
}

TEST_F(CreatureCommands, AGenericCommandWithAMissingRowEndsAtItsNextUpdate) {
    int ends = 0;
    int completes = 0;
    // No row has the id 999. With no update callback that failure ends the command in the next
    // update, and both callbacks still hear of it once.
    creature->CommandAny(999, 0, nullptr, [&] { ++ends; }, [&] { ++completes; });
    creature->OnCommandUpdate();
    EXPECT_FALSE(creature->CurrentMainCommand());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(completes, 1);

    int calls = 0;
    creature->CommandAny(
        999, 0,
        [&](AnyCommand& command) {
            EXPECT_EQ(command.CommandState(), eCommandState::eFail);
            // False at the first update, true at the second: the command lives through its eFail
            // until the callback lets it end.
            return ++calls == 2;
        },
        nullptr, nullptr);
    creature->OnCommandUpdate();
    EXPECT_TRUE(creature->CurrentMainCommand()) << "the update callback still decides";
    creature->OnCommandUpdate();
    EXPECT_FALSE(creature->CurrentMainCommand());
}

TEST_F(CreatureCommands, AGenericCommandFollowsItsTreeAndItsCallbacksByHowItLeaves) {
    std::vector<std::string> heard;
    const auto run = [&](int behaviour, int skill = 0) {
        const auto command = AnyCommand::Create();
        command->Init(*creature, behaviour, 0, skill);
        command->SetEndCallback([&] { heard.push_back("end"); });
        command->SetCompleteCallback([&] { heard.push_back("complete"); });
        creature->RunCommand(command);
        return command;
    };
    for (const int skill : {0, 7}) {
        // Skill 7 goes with behaviour 1, which is long in the common table. It ends inside the
        // loop only because a command with a skill reads the skill table, where row 1 is short.
        const auto command = run(skill ? 1 : 2, skill);
        creature->OnCommandUpdate();
        EXPECT_EQ(creature->MainActionManager()->CurrentActionStatus(), ActionSystem::ActionStatus::Running);
        // Eight frames of 0.25 leave room for a wait of 0.1 and stop well short of 9, so a wrong
        // tree fails the check below and does not hang the test.
        for (int frame = 0; frame < 8 && creature->CurrentMainCommand(); ++frame) {
            support::RunFrames(1, 0.25);
            creature->OnCommandUpdate();
        }
        EXPECT_THAT(heard, ElementsAre("end", "complete")) << "a finished tree ends it, skill " << skill;
        EXPECT_FALSE(creature->CurrentMainCommand());
        heard.clear();
    }

    run(1);
    creature->OnCommandUpdate();
    run(1);
    EXPECT_THAT(heard, ElementsAre("complete")) << "a stopped command does not end";
    EXPECT_FALSE(creature->MainActionManager()->Enabled()) << "the stop disabled the tree";
    creature->OnCommandUpdate();
    EXPECT_TRUE(creature->CurrentMainCommand())
        << "the successor's own tree runs: its first update bound and enabled it";

    heard.clear();
    const auto stays = AnyCommand::Create();
    stays->Init(*creature, 2, 0, 0);
    stays->SetUpdateCallback([](AnyCommand&) { return false; });
    creature->RunCommand(stays);
    creature->OnCommandUpdate();
    // Two frames of 0.25 finish the short tree, so the false answer is all that keeps the command.
    support::RunFrames(2, 0.25);
    creature->OnCommandUpdate();
    EXPECT_EQ(creature->CurrentMainCommand(), stays.get())
        << "an update callback that answers false keeps it";
}

TEST_F(CreatureCommands, LayersOutsideTheArrayAreLeftAloneAndNegativeOnesRaise) {
    // Indices run from 0 to 1 here. Above that a call does nothing, below 0 it throws, in
    // StopCommand as in RunCommand.
    creature->StopCommand(5, nullptr);
    EXPECT_THROW(creature->StopCommand(-1, nullptr), engine::IndexError);
    const auto beyond = ProbeCommand::Create();
    beyond->Init(*creature, "beyond", 2);
    creature->RunCommand(beyond);
    EXPECT_THROW(Run("negative", -1), engine::IndexError);
    const engine::Handle<CommandedCreature> bare =
        engine::Node::Create("bare")->AddComponent<CommandedCreature>();
    const auto dropped = ProbeCommand::Create();
    dropped->Init(*bare, "dropped");
    bare->RunCommand(dropped);
    EXPECT_FALSE(bare->CurrentMainCommand());
    bare->OnCommandUpdate();
    // On a creature without layers even -1 passes quietly, unlike above.
    bare->StopCommand(-1, nullptr);
    bare->StopMainCommand();
    EXPECT_FALSE(bare->InitialBehaviorTree(0));
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "no call reaches a command that never ran";
    EXPECT_FALSE(bare->HasBehaviorTree());
}

TEST_F(CreatureCommands, EventsGoToTheMainCommandAndMessagesToEveryLayer) {
    EXPECT_FALSE(creature->OnCommandEvent(eCommandEvent::eFire, 1)) << "an empty layer";
    const auto main = Run("main");
    TakeJournal();
    // Main is not ready, so it gets the hit as event 5 and keeps its layer. The second
    // CommandHitReact finds it ready: no event 5 this time, a hit reaction takes the layer
    // instead.
    creature->CommandHitReact(false);
    main->SetReady();
    EXPECT_FALSE(creature->OnCommandEvent(eCommandEvent::eFire, 1)) << "the command's answer";
    creature->CommandHitReact(false);
    EXPECT_THAT(TakeJournal(), ElementsAre("main: event 5 0", "main: event 4 1", "main: stop by other",
                                           "main: complete", "main: despawn"))
        << "a hit reaches a running command; other events even a ready one, which a hit reaction replaces";
    EXPECT_EQ(creature->RunningMainCommandType(), static_cast<int>(eCommandType::eHitReactCommand));
    Run("next");
    Run("walk", kMoveCommandLayer);
    TakeJournal();
    // Both probes get the message although neither is a cast: the creature passes the type along
    // as an argument and does not filter by it.
    creature->SendCommandMessage(eCommandType::eCastSkillCommand, eCommandMessage::eStopCast, 4, 9);
    EXPECT_THAT(TakeJournal(), ElementsAre("next: message 1 8 4 9", "walk: message 1 8 4 9"));
}

TEST_F(CreatureCommands, ACommandRunIntoTheLayerWhileItsHolderStopsIsReplacedWithoutAFurtherStop) {
    const auto holder = Run("holder");
    // Intruder enters the layer in the middle of the holder's stop, before next is placed. It is
    // completed and despawned, so it returns to the pool, but it gets no stop call, and next still
    // ends up in the layer.
    holder->on_stop = [this] { Run("intruder"); };
    const auto next = ProbeCommand::Create();
    next->Init(*creature, "next");
    TakeJournal();
    creature->RunCommand(next);
    EXPECT_THAT(TakeJournal(),
                ElementsAre("holder: stop by next", "intruder: awake", "holder: complete", "holder: despawn",
                            "intruder: complete", "intruder: despawn", "next: awake"));
    EXPECT_EQ(creature->CurrentMainCommand(), next.get());
}

TEST_F(CreatureCommands, RuntimeManagersAreReusedIdleFirstThenTheEarliestEnabledOfFour) {
    std::vector<engine::Handle<ActionSystem::ActionManager>> managers;
    for (int i = 0; i < 4; ++i) {
        const auto manager = creature->GetRuntimeActionManager(i);
        EXPECT_EQ(manager->CommandTag, i);
        ActionSystem::ActionSystemConfig::Instance().SetupCommon(*manager, 1);
        manager->EnableAction();
        // The frame sets the enable times apart, so that one manager is clearly the earliest.
        // Behaviour 1 waits 9, so all four are still running when a fifth is asked for.
        support::RunFrames(1, 0.25);
        managers.push_back(manager);
    }
    EXPECT_EQ(std::set(managers.begin(), managers.end(),
                       [](const auto& a, const auto& b) { return a.Id() < b.Id(); })
                  .size(),
              4)
        << "three running managers make room for a fourth";
    // Nothing is idle, so the earliest enabled manager is disabled, tagged 9 and handed out.
    const auto reused = creature->GetRuntimeActionManager(9);
    EXPECT_EQ(reused, managers[0]);
    EXPECT_EQ(reused->CommandTag, 9);
    EXPECT_FALSE(reused->Enabled());
    // Now managers[0] is idle and is returned untouched: its tag stays 9 and does not become 10.
    EXPECT_EQ(creature->GetRuntimeActionManager(10), managers[0]) << "an idle one comes back as it is";
    EXPECT_EQ(managers[0]->CommandTag, 9);
    creature->DisableRuntimeActionManager();
    for (const auto& manager : managers) {
        EXPECT_FALSE(manager->Enabled());
    }
}

TEST_F(CreatureCommands, TheTreesOfACreatureRunOnItInItsCurrentLife) {
    const engine::Shared<ActionSystem::ActionRunner> runner =
        creature->MainActionManager()->CurrentActionRunner();
    ASSERT_TRUE(runner->Creature().IsVaild());
    EXPECT_EQ(runner->Creature(), creature->ThisWeakPtr());
    // Emptied first, so the creature found after the update can only come from the new bind.
    runner->SetOwner({});
    creature->CommandAny(2, 0, nullptr, nullptr, nullptr);
    creature->OnCommandUpdate();
    EXPECT_EQ(runner->Creature(), creature->ThisWeakPtr()) << "each bind takes the creature again";

    const auto loose = engine::Node::Create("loose")->AddComponent<ActionSystem::ActionManager>();
    EXPECT_FALSE(loose->CurrentActionRunner()->Creature().IsVaild());
}

TEST_F(CreatureCommands, StoppingTheWalkersStopsEachOnlyInTheLifeItRegisteredIn) {
    const engine::Handle<CommandedCreature> gone = MakeCreature(2);
    EntityUtils::RegWalker(*creature);
    // A second registration of the same creature; the journal below still shows a single stop.
    EntityUtils::RegWalker(*creature);
    EntityUtils::RegWalker(*gone);
    Run("walk", kMoveCommandLayer);
    const auto other = ProbeCommand::Create();
    other->Init(*gone, "other", kMoveCommandLayer);
    gone->RunCommand(other);
    // Ends the life that the registration points to. The object and its running command remain, so
    // only the check of the life keeps StopWalkers from stopping it.
    gone->ThisWeakPtr().Clean();
    TakeJournal();
    EntityUtils::StopWalkers();
    EXPECT_THAT(TakeJournal(), ElementsAre("walk: stop by none", "walk: complete", "walk: despawn"));
    EXPECT_TRUE(gone->RunningMoveCommand()) << "recycled since it registered";
    Run("again", kMoveCommandLayer);
    EntityUtils::StopWalkers();
    EXPECT_TRUE(creature->RunningMoveCommand()) << "the set was emptied";
}

TEST_F(CreatureCommands, ABehaviourPlaysOnTheMainManagerOnlyWhenItsRowExists) {
    support::LogCapture log;
    EXPECT_FALSE(creature->SetupActionManager(4, 77));
    EXPECT_FALSE(creature->DoBehavior(4, 77));
    EXPECT_EQ(log.Count("unable to load behavoir 4 77"), 2);
    EXPECT_FALSE(creature->MainActionManager()->Enabled());
    EXPECT_TRUE(creature->DoBehavior(4, 1));
    EXPECT_TRUE(creature->MainActionManager()->Enabled());
    // Returns the main manager with the new behaviour set up, and leaves switched off what
    // DoBehavior had started.
    EXPECT_EQ(creature->SetupActionManager(4, 2), creature->MainActionManager());
    EXPECT_FALSE(creature->MainActionManager()->Enabled()) << "set up, not played";
}

TEST_F(CreatureCommands, AStoppedWalkRestoresIdleOnlyWhenNothingElsePlays) {
    using Played = std::vector<std::pair<int, float>>;
    Run("walk", kMoveCommandLayer);
    creature->StopMoveCommand(true);
    // Animation 3 was current and no main command ran, so idle, id 0, is played at speed 1. The
    // list must still have this single entry after the stops that follow.
    EXPECT_EQ(creature->played, (Played{{0, 1.0f}}));
    Run("main");
    Run("walk", kMoveCommandLayer);
    creature->StopMove(true, true);
    creature->StopMainCommand();
    creature->current_animation = 0;
    creature->StopMoveCommand(true);
    creature->StopMoveCommand(false);
    EXPECT_EQ(creature->played, (Played{{0, 1.0f}})) << "a main command plays, then idle already plays";
    creature->DOHitReactAnimation(false);
    EXPECT_EQ(creature->played.back(), (std::pair<int, float>{1040, 1.0f}));
}

TEST_F(CreatureCommands, TheWalkAnimationFollowsTheSpeedWithinItsClamp) {
    // The pairs fit speed / 5 held between 0.1 and 2: 2.5 gives 0.5, 20 would give 4 and is cut to
    // 2, 0.1 would give 0.02 and is raised to 0.1.
    for (const auto& [speed, rate] :
         std::vector<std::pair<float, float>>{{2.5f, 0.5f}, {20, 2}, {0.1f, 0.1f}}) {
        creature->SetMoveSpeed(speed);
        Command::RunWalkAnimator(*creature);
        EXPECT_EQ(creature->played.back(), (std::pair<int, float>{1, rate})) << speed;
    }
}

TEST_F(CreatureCommands, AWalkIsAnsweredBeforeAnythingRunsWhenTheCreatureStandsThereOrIsBusy) {
    EXPECT_EQ(creature->CommandWalk(engine::Vector3(0, 0, 0), 1), eWalkCommandResult::eArrived);
    EXPECT_TRUE(creature->Walk(engine::Vector3(0, 0, 0), 1));
    const auto cast = Run("busy", kMainCommandLayer, static_cast<int>(eCommandPriority::eMove));
    EXPECT_EQ(creature->CommandWalk(engine::Vector3(3, 0, 0), 1), eWalkCommandResult::eError);
    EXPECT_EQ(creature->CurrentMainCommand(), cast.get()) << "a refused walk stops nothing";
    // The probe is made ready too, so speed 0 is what refuses the second walk.
    creature->SetMoveSpeed(0);
    cast->SetReady();
    EXPECT_EQ(creature->CommandWalk(engine::Vector3(3, 0, 0), 1), eWalkCommandResult::eError);
    EXPECT_FALSE(creature->RunningMoveCommand());
}

TEST_F(CreatureCommands, ACastHoldsAWalkBackUntilItIsReadyAndThenGivesWayUnlessItLetsTheCasterWalk) {
    const auto cast = engine::MakeShared<HeldCast>();
    cast->Init(*creature, 5, 1, 0, 0, 0, 0);
    creature->RunCommand(cast);
    // The same walk gets eError from a plain busy command, so this answer tells the caller that a
    // skill is in the way.
    EXPECT_EQ(creature->CommandWalk(engine::Vector3(3, 0, 0), 1), eWalkCommandResult::eBlockBySkill);
    EXPECT_EQ(creature->CurrentMainCommand(), cast.get());

    cast->SetReady();
    cast->lets_walk = true;
    creature->CommandWalk(engine::Vector3(3, 0, 0), 1);
    EXPECT_EQ(creature->CurrentMainCommand(), cast.get()) << "a cast that lets its caster walk stays";

    cast->lets_walk = false;
    creature->CommandWalk(engine::Vector3(3, 0, 0), 1);
    EXPECT_FALSE(creature->CurrentMainCommand()) << "a ready cast gives way to the walk";
}

TEST_F(CreatureCommands, AServerCastOfAnUnknownSkillIsLoggedAndRefused) {
    support::WriteTable("skillconfig", R"([{"id": 5, "name": "Strike"}])");
    support::LogCapture log;
    // Only id 5 has a row, so 6 is refused with a log entry. The client call below uses 5, which
    // the creature lacks, and is accepted.
    EXPECT_FALSE(creature->CommandServerSkill(6, 1, 0, 0, 0, 0, 0));
    EXPECT_EQ(log.Count("技能ID 未配置ID=6"), 1);
    EXPECT_TRUE(creature->CommandClientSkill(5, 1, false, 0, 0, 0, 0))
        << "a skill the creature lacks is no error";
}

TEST_F(CreatureCommands, ACreatureWithoutSkillsIsInTheCommonCoolDownAndHasUsedNoAttack) {
    // No skill list was ever given. The queries answer without one, and the common cooldown counts
    // as running.
    EXPECT_TRUE(creature->IsInCommonCD());
    EXPECT_FALSE(creature->LastSkillIsAttack());
    EXPECT_TRUE(creature->IsNormalAttackComboComplete());
    EXPECT_FALSE(creature->UsableSkill());
    EXPECT_FALSE(creature->FindUsableSkill(5));
    EXPECT_FALSE(creature->RunUsableSkill(0, 0));
    // Starts at 7 to show that the call writes 0 even when it answers false.
    float dist = 7;
    EXPECT_FALSE(creature->IsInCastRange(engine::Vector3(1, 0, 0), 1, dist));
    EXPECT_EQ(dist, 0);
    EXPECT_EQ(creature->UsableSkillCastRange(), 0);
    // A number is not a skill entry, so the cast throws, and the skill module is still null
    // afterwards.
    EXPECT_THROW(creature->InitWithNetSkillList({engine::Value(3)}, SkillInitFlag::eInital),
                 engine::CastError);
    EXPECT_FALSE(creature->SkillModuleOf()) << "a bad list changes nothing";
}

}  // namespace
}  // namespace GameLogic
