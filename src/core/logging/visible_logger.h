#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/log.h"
#include "engine/base/text/text.h"

namespace GameCore {

/// The overlay for testers: a few figures in the top corners, and the last lines of the log at the bottom.
class VisibleLogger : public SharedSingletonBehaviour<VisibleLogger> {
public:
    using Slots = std::map<int, std::string>;

    struct Texts {
        Slots top_left;
        Slots top_right;
        /// Oldest first.
        std::deque<std::string> bottom_left;
    };

    /// Where the figures come from. Each answers none while its manager does not exist.
    struct Probes {
        /// The effect manager's count of live effects.
        engine::Delegate<std::optional<int>()> effect_count;
        /// The entity manager's count of registered entities.
        engine::Delegate<std::optional<int>()> entity_count;
        engine::Delegate<engine::OptionalText()> download_status;
    };

    /// While false, the overlay takes no text and shows none.
    static inline bool enableLog = false;
    static inline bool logEffect = false;
    static inline bool logEntity = false;
    static inline bool logWWW = false;

    /// An empty text removes the slot.
    static void logTL(int slot, std::string text);
    static void logTR(int slot, std::string text);
    static void logBL(std::string text);
    /// A listener for the engine's log.
    static void OnLogMessageReceived(const engine::LogEntry& entry) { logBL(entry.text); }

    static const Texts& Shown();
    static Probes& GetProbes();

private:
    void FrameStep() override;

    float m_pass_time = 0;
};

}  // namespace GameCore
