/*
 * Runs one frame as a fixed sequence of stages, component passes, routine queues and destruction,
 * and takes everything down at the end. AddFrameSystem files systems by stage in one shared table,
 * and RunStage calls them through Guarded. Before each kind of pass the pending starts run and new
 * members are admitted, so the lists keep their layout while components step.
 */
#include "engine/scene/frame/frame_loop.h"

#include <array>
#include <map>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/profiler.h"
#include "engine/base/time.h"
#include "engine/scene/frame/routine_task.h"
#include "engine/scene/frame/step_lists.h"
#include "engine/scene/graph/destroyer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Counts on Shutdown being the last enumerator: its value 6 gives 7 stages.
constexpr std::size_t kStageCount = static_cast<std::size_t>(Stage::Shutdown) + 1;

/// By order. A tree, so that a system may add another while its stage runs.
using Systems = std::multimap<int, Action>;

Systems& SystemsOf(Stage stage) {
    return Immortal<std::array<Systems, kStageCount>>()[static_cast<std::size_t>(stage)];
}

void RunStage(Stage stage) {
    // A system added to this stage meanwhile still runs in this pass if its order is equal to or
    // above the current one; with a lower order it waits for the next pass.
    for (const auto& [order, system] : SystemsOf(stage)) {
        Guarded(system);
    }
}

void RunFixedSteps() {
    StepLists& steps = StepLists::Instance();
    steps.RunStarts();
    // Admitted once, ahead of the loop: a component enabled by a fixed step joins no earlier than
    // the next frame, however many steps this one takes.
    steps.Admit(Pass::Fixed);
    while (Time::NextFixedStep()) {
        steps.Run(Pass::Fixed);
        RoutineTask::ResumeDue(RoutineTask::Queue::FixedStep);
    }
}

void RunSteps(Pass pass) {
    StepLists& steps = StepLists::Instance();
    steps.RunStarts();
    steps.Admit(pass);
    steps.Run(pass);
}

void UnloadAllScenes() {
    for (const Handle<Scene>& scene : Scene::All()) {
        if (scene) {
            scene->Unload();
        }
    }
}

}  // namespace

bool AddFrameSystem(Stage stage, Action system, int order) {
    SystemsOf(stage).emplace(order, std::move(system));
    return true;
}

void RunFrame() {
    Time::BeginFrame();
    Profiler::BeginFrame();
    DeliverThreadLogs();
    RunPostedActions();
    RunStage(Stage::Platform);
    RunFixedSteps();
    RunStage(Stage::Pointer);
    RunSteps(Pass::Frame);
    RoutineTask::ResumeDue(RoutineTask::Queue::Frame);
    RunStage(Stage::Tweens);
    RunStage(Stage::Animation);
    RunSteps(Pass::Late);
    RunStage(Stage::Canvas);
    RunStage(Stage::Drawing);
    RoutineTask::ResumeDue(RoutineTask::Queue::EndOfFrame);
    Destroyer::Instance().DestroyDue();
    Destroyer::Instance().Free();
}

void ShutDown() {
    // Comes before any unloading, so that WillQuit still finds the scenes in place.
    for (const Handle<Component>& component : Node::FindAllComponents<Component>()) {
        if (component && component->HasWoken()) {
            Guarded([&] { component->WillQuit(); });
        }
    }
    UnloadAllScenes();
    Scene::Persistent().Clear();
    // Destroy hooks may have made new nodes.
    UnloadAllScenes();
    Destroyer::Instance().Free();
    // With the nodes gone, what is left of the pending entries is mostly stale.
    StepLists::Instance().DropTheDead();
    RunStage(Stage::Shutdown);
    DeliverThreadLogs();
}

}  // namespace engine
