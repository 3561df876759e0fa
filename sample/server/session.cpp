#include "server/session.h"

#include <algorithm>
#include <utility>

namespace sample {

void Session::After(Clock::duration delay, std::function<void()> action) {
    const Clock::time_point at = Clock::now() + delay;
    // After the last one due by then, so that actions of one moment keep the order they were asked in.
    const auto place = std::upper_bound(m_due.begin(), m_due.end(), at,
                                        [](Clock::time_point when, const Due& due) { return when < due.at; });
    m_due.insert(place, Due{.at = at, .action = std::move(action)});
}

void Session::RunDue() {
    while (!m_due.empty() && m_due.front().at <= Clock::now()) {
        const std::function<void()> action = std::move(m_due.front().action);
        m_due.erase(m_due.begin());
        action();
    }
}

Clock::duration Session::Idle(Clock::duration longest) const {
    if (m_due.empty()) {
        return longest;
    }
    return std::clamp<Clock::duration>(m_due.front().at - Clock::now(), Clock::duration::zero(), longest);
}

}  // namespace sample
