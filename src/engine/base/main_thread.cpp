#include "engine/base/main_thread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/immortal.h"
#include "engine/base/log.h"

namespace engine {
namespace {

struct Mailbox {
    std::mutex mutex;
    std::vector<std::function<void()>> actions;
};

/// The first thread to ask is the main one, so ask before any other can exist.
[[maybe_unused]] const bool kMainThreadKnown = IsMainThread();

}  // namespace

bool IsMainThread() {
    static const std::thread::id main_thread = std::this_thread::get_id();
    return std::this_thread::get_id() == main_thread;
}

void PostToMainThread(std::function<void()> action) {
    auto& mailbox = Immortal<Mailbox>();
    const std::lock_guard lock(mailbox.mutex);
    mailbox.actions.push_back(std::move(action));
}

void RunPostedActions() {
    auto& mailbox = Immortal<Mailbox>();
    std::vector<std::function<void()>> actions;
    {
        const std::lock_guard lock(mailbox.mutex);
        actions.swap(mailbox.actions);
    }
    if (!actions.empty()) {
        // What a thread logged before it posted is heard before its actions run.
        DeliverThreadLogs();
    }
    for (const auto& action : actions) {
        Guarded(action);
    }
}

std::size_t PostedActionCount() {
    auto& mailbox = Immortal<Mailbox>();
    const std::lock_guard lock(mailbox.mutex);
    return mailbox.actions.size();
}

}  // namespace engine
