#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace UpdateSystem {

/// Runs jobs in the order posted, on threads that it starts when they are needed and joins when it goes.
class WorkQueue {
public:
    /// Must not raise. A long one looks at the token.
    using Job = std::function<void(std::stop_token)>;

    ~WorkQueue() { Stop(); }

    /// How many jobs may run at once; 1 until it is set.
    void SetLimit(std::size_t limit);
    /// From any thread.
    void Post(Job job);
    /// Drops the waiting jobs and waits for the running ones. The queue can be used again afterwards.
    void Stop();

private:
    void Work(const std::stop_token& stop);

    std::mutex m_lock;
    std::condition_variable_any m_changed;
    std::deque<Job> m_jobs;
    std::size_t m_limit = 1;
    std::size_t m_running = 0;
    std::vector<std::jthread> m_threads;
};

}  // namespace UpdateSystem
