#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "server/connection.h"

namespace sample {

using Clock = std::chrono::steady_clock;

template <class Message>
bool Is(const server::Request& request) {
    return request.system == Message::kSystem && request.message == Message::kMessage;
}

/// One client's game, from its login until it goes: what it has been told, and what is due to happen to it.
/// Everything runs on the client's own thread.
class Session {
public:
    explicit Session(server::Connection& client) : m_client(client) {}

    void Send(const server::Body& body) const { m_client.Send(body); }

    /// Runs `action` once `delay` has passed, after whatever is due before or at the same time.
    void After(Clock::duration delay, std::function<void()> action);
    /// Runs what is due now, in order; an action may schedule more.
    void RunDue();
    /// How long until the next scheduled action, at most `longest`.
    Clock::duration Idle(Clock::duration longest) const;

    std::string account;

private:
    struct Due {
        Clock::time_point at;
        std::function<void()> action;
    };

    server::Connection& m_client;
    std::vector<Due> m_due;
};

}  // namespace sample
