#include "engine/io/transfer_thread.h"

#include <csignal>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <curl/curl.h>

#include "engine/base/main_thread.h"
#include "engine/io/transfer.h"

namespace engine {
namespace {

/// How soon a cancelled transfer that is silent lets go of its connection.
constexpr int kBusyWaitMilliseconds = 100;
constexpr int kIdleWaitMilliseconds = 60'000;

struct Job {
    std::shared_ptr<Transfer> transfer;
    std::function<void()> ended;
};

class TransferThread {
public:
    TransferThread() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_multi = curl_multi_init();
        m_thread = std::thread([this] { Run(); });
    }

    ~TransferThread() {
        m_stopping = true;
        curl_multi_wakeup(m_multi);
        m_thread.join();
        curl_multi_cleanup(m_multi);
        curl_global_cleanup();
    }

    void Add(Job job) {
        const std::lock_guard lock(m_mutex);
        m_arrivals.push_back(std::move(job));
        curl_multi_wakeup(m_multi);
    }

private:
    void Run() {
        // Writing to a closed connection must not kill the process, and other signals are the main thread's.
        sigset_t signals;
        sigfillset(&signals);
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);

        while (!m_stopping) {
            BeginArrivals();
            DropUnwanted();
            int active = 0;
            curl_multi_perform(m_multi, &active);
            EndFinished();
            const int wait = m_running.empty() ? kIdleWaitMilliseconds : kBusyWaitMilliseconds;
            curl_multi_poll(m_multi, nullptr, 0, wait, nullptr);
        }
        DropUnwanted();
    }

    std::vector<Job> TakeArrivals() {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_arrivals, {});
    }

    void BeginArrivals() {
        for (Job& job : TakeArrivals()) {
            if (job.transfer->IsCancelled()) {
                continue;
            }
            CURL* handle = job.transfer->Begin();
            if (!handle) {
                PostToMainThread(std::move(job.ended));
                continue;
            }
            m_running.emplace(handle, std::move(job));
            if (curl_multi_add_handle(m_multi, handle) != CURLM_OK) {
                PostToMainThread(End(handle, CURLE_FAILED_INIT).ended);
            }
        }
    }

    void DropUnwanted() {
        for (auto next = m_running.begin(); next != m_running.end();) {
            const auto& [handle, job] = *next++;
            if (m_stopping || job.transfer->IsCancelled()) {
                End(handle, CURLE_ABORTED_BY_CALLBACK);
            }
        }
    }

    void EndFinished() {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg == CURLMSG_DONE) {
                PostToMainThread(End(message->easy_handle, message->data.result).ended);
            }
        }
    }

    Job End(CURL* handle, CURLcode result) {
        curl_multi_remove_handle(m_multi, handle);
        Job job = std::move(m_running.extract(handle).mapped());
        job.transfer->End(result);
        return job;
    }

    CURLM* m_multi = nullptr;
    std::atomic<bool> m_stopping = false;
    std::mutex m_mutex;
    std::vector<Job> m_arrivals;
    /// The thread's own.
    std::unordered_map<CURL*, Job> m_running;
    std::thread m_thread;
};

std::unique_ptr<TransferThread>& Running() {
    static std::unique_ptr<TransferThread> thread;
    return thread;
}

}  // namespace

void StartTransfer(std::shared_ptr<Transfer> transfer, std::function<void()> ended) {
    std::unique_ptr<TransferThread>& thread = Running();
    if (!thread) {
        thread = std::make_unique<TransferThread>();
    }
    thread->Add({std::move(transfer), std::move(ended)});
}

void StopTransfers() {
    Running().reset();
}

}  // namespace engine
