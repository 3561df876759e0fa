/*
 * Drives the coroutine task manager frame by frame and checks when steps run, how endings are
 * reported and when a name becomes free again. The fixture registers its tasks under the single
 * name "task", so a second Add while the first is registered meets that first task. Two members
 * record what happens: a step counter raised by routines and actions, and a list of endings, true
 * for a routine that ran out and false for one that was stopped or failed. Time moves only through
 * RunFrames and RunFor.
 */
#include <gmock/gmock.h>

#include "core/tasks/coroutine_task_manager.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace GameCore {
namespace {

using support::RunFor;
using support::RunFrames;
using testing::ElementsAre;

class Tasks : public support::GameFixture {
protected:
    /// Counts a step a frame.
    CoroutineTaskManager::Task AddCounter(int steps, engine::Handle<engine::Object> bound = {}) {
        return Add(Count(steps), bound);
    }

    CoroutineTaskManager::Task Add(TaskRoutine routine, engine::Handle<engine::Object> bound = {}) {
        // Appending instead of keeping the last value lets the tests catch an ending that is
        // reported twice.
        const auto note = [this](bool ran_to_end) { m_endings.push_back(ran_to_end); };
        return m_manager->AddTask(std::move(routine), {"task", note, bound});
    }

    TaskRoutine Count(int steps) {
        // The step is counted before the yield, so a task added with AddCounter has already
        // counted 1 when AddTask returns.
        for (int i = 0; i < steps; ++i) {
            ++m_steps;
            co_yield engine::NextFrame();
        }
    }

    engine::Action Counting() {
        return [this] { ++m_steps; };
    }

    engine::Handle<CoroutineTaskManager> m_manager =
        engine::Node::Create("tasks")->AddComponent<CoroutineTaskManager>();
    int m_steps = 0;
    std::vector<bool> m_endings;
};

TEST_F(Tasks, PausesResumesAndUnregistersAtItsEnd) {
    AddCounter(3);
    m_manager->Pause("task");
    RunFrames(5);
    EXPECT_EQ(m_steps, 1);
    m_manager->Resume("task");
    RunFrames(5);
    EXPECT_EQ(m_steps, 3);
    EXPECT_THAT(m_endings, ElementsAre(true));
    EXPECT_FALSE(m_manager->HasTask("task"));
}

TEST_F(Tasks, ASecondTaskOfANameRestartsTheFirstWhichGoesOnAtItsOwnPace) {
    const auto first = AddCounter(100);
    // The manager hands back the first task, stopped but still registered, and the new routine is
    // dropped.
    EXPECT_EQ(AddCounter(1), first);
    EXPECT_FALSE(first->running());
    EXPECT_THAT(m_endings, ElementsAre(false));

    m_manager->Play("task");
    EXPECT_EQ(m_steps, 2);
    RunFrames(3);
    // One step on adding, one on Play and three frames make 5. The dropped routine had a single
    // step and would have stopped at 2.
    EXPECT_EQ(m_steps, 5);
}

TEST_F(Tasks, EndsWithItsBoundObjectAndOnAnError) {
    const auto node = engine::Node::Create("bound");
    AddCounter(100, node);
    engine::DestroyNow(node);
    RunFrames(2);
    EXPECT_EQ(m_steps, 1);

    // The exception ends the task with false and does not escape from the frame that ran it.
    Add(CoroutineTaskManager::IDoLoopForSeconds(1, 1, [] { throw engine::Error("boom"); }, 0));
    RunFor(3);
    EXPECT_THAT(m_endings, ElementsAre(false, false));
    EXPECT_FALSE(m_manager->HasTask("task"));
}

TEST_F(Tasks, APausedTaskStillEndsWithItsBoundObjectAndAStoppedWaitReportsOnce) {
    const auto node = engine::Node::Create("bound");
    AddCounter(100, node);
    m_manager->Pause("task");
    RunFrames(2);
    // The binding is still watched during a pause, when the routine itself takes no step.
    engine::DestroyNow(node);
    RunFrames(2);
    EXPECT_THAT(m_endings, ElementsAre(false));
    EXPECT_FALSE(m_manager->HasTask("task"));

    Add(CoroutineTaskManager::IWaitForSeconds(5));
    m_manager->Stop("task");
    EXPECT_THAT(m_endings, ElementsAre(false, false)) << "at once";
    // Six seconds go past the five of the wait, so a wait left running would report here.
    RunFor(6);
    EXPECT_THAT(m_endings, ElementsAre(false, false)) << "and never again";
}

TEST_F(Tasks, ARoutineThatEndsAtItsFirstStepStaysRegisteredUntilStopped) {
    // The routine finishes inside AddTask, so the true ending comes at once while the name stays
    // taken. Stop then frees it and adds a second report.
    AddCounter(0);
    EXPECT_THAT(m_endings, ElementsAre(true));
    EXPECT_TRUE(m_manager->HasTask("task"));
    m_manager->Stop("task");
    EXPECT_THAT(m_endings, ElementsAre(true, false));
    EXPECT_FALSE(m_manager->HasTask("task"));
}

TEST_F(Tasks, MayRestartItselfFromItsOwnStep) {
    const auto restart = [this] {
        ++m_steps;
        // Restart reports a false ending while the routine is in the middle of its step. It does
        // not rewind the loop, so two rounds give two false endings and then the true one.
        m_manager->Restart("task");
        m_manager->Play("task");
    };
    Add(CoroutineTaskManager::ILoopForEveryFrame(0.1f, restart, 2));
    RunFor(1);
    EXPECT_EQ(m_steps, 2);
    EXPECT_THAT(m_endings, ElementsAre(false, false, true));
}

TEST_F(Tasks, WaitsRunTheirActionUnlessStopped) {
    bool ready = false;
    m_manager->WaitForEndOfFrame(Counting());
    m_manager->WaitForFixedUpdate(Counting());
    const auto met = m_manager->WaitWhile(Counting(), [&] { return ready; });
    m_manager->WaitUntil(Counting(), [&] { return ready; });
    m_manager->WaitForSeconds(Counting(), 1);
    EXPECT_EQ(m_steps, 0);
    RunFor(0.5);
    // End of frame, fixed update and WaitWhile have run, the last because its condition was false
    // from the start. WaitUntil and the one-second wait are still pending.
    EXPECT_EQ(m_steps, 3);
    EXPECT_FALSE(m_manager->HasTask(met->name()));

    m_manager->StopAll();
    // Makes the WaitUntil condition true after the stop, so that a task still alive would raise
    // the counter.
    ready = true;
    RunFor(1);
    EXPECT_EQ(m_steps, 3);
}

TEST_F(Tasks, ALoopWithoutDelayBeginsAtOnce) {
    m_manager->DoLoopForSeconds(0, 1, Counting(), 0);
    EXPECT_EQ(m_steps, 1);
    RunFor(3.5);
    // One run at once and one after each of the seconds 1, 2 and 3 make 4 within 3.5 seconds.
    EXPECT_EQ(m_steps, 4);
}

}  // namespace
}  // namespace GameCore
