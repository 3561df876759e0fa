/*
 * Runs queued loading work on the frame loop. Schedule appends a job, and RunJobs takes jobs in
 * order until the time is up; shutdown drops the rest unrun.
 */
#include "engine/assets/bundles/operation.h"

#include <deque>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/frame/frame_loop.h"

namespace engine {
namespace {

constexpr std::int64_t kBudgetMilliseconds = 8;

struct Queue {
    std::deque<std::function<void()>> jobs;
};

void RunJobs() {
    auto& jobs = Immortal<Queue>().jobs;
    const std::int64_t deadline = Time::TickMilliseconds() + kBudgetMilliseconds;
    // Jobs added meanwhile wait for a later run. Time is tested between jobs: with 5 ms each, the
    // second starts at 5, and at 10 the loop stops.
    for (std::size_t due = jobs.size(); due > 0 && Time::TickMilliseconds() < deadline; --due) {
        const std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        job();
    }
}

[[maybe_unused]] const bool kScheduled =
    AddFrameSystem(Stage::Platform, &RunJobs) &&
    AddFrameSystem(Stage::Shutdown, [] { Immortal<Queue>().jobs.clear(); });

}  // namespace

void LoadOperation::Schedule(std::function<void()> work) {
    // The job owns the operation, which also keeps the raw pointer in Pending::Start valid.
    Immortal<Queue>().jobs.emplace_back([self = ShareOf(*this), work = std::move(work)] {
        Guarded(work);
        self->m_done = true;
    });
}

}  // namespace engine
