/*
 * Runs posted jobs on a growing set of threads, with m_lock guarding all the state and m_changed
 * waking the waiting threads.
 */
#include "update/work_queue.h"

#include <algorithm>
#include <utility>

namespace UpdateSystem {

void WorkQueue::SetLimit(std::size_t limit) {
    const std::scoped_lock lock(m_lock);
    m_limit = limit;
    m_changed.notify_all();
}

void WorkQueue::Post(Job job) {
    const std::scoped_lock lock(m_lock);
    m_jobs.push_back(std::move(job));
    // With a limit of 4, two busy threads and one new job, min(4, 3) asks for a third thread; were
    // one of them idle, min(4, 2) would not.
    if (m_threads.size() < std::min(m_limit, m_running + m_jobs.size())) {
        m_threads.emplace_back([this](const std::stop_token& stop) { Work(stop); });
    }
    m_changed.notify_one();
}

void WorkQueue::Stop() {
    std::unique_lock lock(m_lock);
    // A wait that is told to stop still returns its predicate, so the queue must be emptied for
    // the threads to end. Leaving the scope then stops and joins them, so a job must not call
    // this.
    const std::deque<Job> dropped = std::exchange(m_jobs, {});
    const std::vector<std::jthread> joined = std::exchange(m_threads, {});
    // The threads need the lock to end.
    lock.unlock();
}

void WorkQueue::Work(const std::stop_token& stop) {
    std::unique_lock lock(m_lock);
    while (m_changed.wait(lock, stop, [this] { return !m_jobs.empty() && m_running < m_limit; })) {
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        ++m_running;
        lock.unlock();
        job(stop);
        // Destroys what the job captured while the lock is free, so that a destructor there may
        // post again.
        job = nullptr;
        lock.lock();
        --m_running;
    }
}

}  // namespace UpdateSystem
