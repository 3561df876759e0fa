#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/text/text.h"
#include "engine/base/value.h"
#include "engine/math/vector.h"

namespace GameState::AI {

/// Whether a machine is out of combat or fighting; states set it when they are entered.
enum class eAIMode : std::int32_t {
    eIdle = 0,
    eBattle = 1,
};

/// The main player's machines, by their index in its AI component.
enum class AIManagerType : std::int32_t {
    eNone = -1,
    eUseSkill = 0,
    eAttack = 1,
    eAuto = 2,
};

enum class eAIMessageType : std::int32_t {
    eAwareEnemy = 0,
    eRequestPurge = 1,
    eRequestLowHP = 2,
    eAlarmArea = 3,
    eAlarmDodgeOK = 4,
    eAlarmDodgeFailed = 5,
};

enum class AITaskResult : std::int32_t {
    eRunning = 0,
    eOK = 1,
    eFailed = 2,
};

/// The names that states are registered and changed by, and the option keys of the machines.
struct AIDefines {
    static constexpr const char* state_idle = "idle";
    static constexpr const char* state_chase = "chase";
    static constexpr const char* state_follow = "follow";
    static constexpr const char* state_escape_follow = "escape_follow";
    static constexpr const char* state_useskill = "useskill";
    static constexpr const char* state_harm = "harm";
    static constexpr const char* state_away = "away";
    static constexpr const char* state_heal_follow = "heal_follow";
    static constexpr const char* state_heal = "heal";
    static constexpr const char* state_evade = "evade";
    static constexpr const char* state_lost_target = "lost_target";
    static constexpr const char* state_panic = "panic";
    static constexpr const char* state_purge_follow = "purge_follow";
    static constexpr const char* state_purge = "purge";
    static constexpr const char* state_reposition = "reposition";
    static constexpr const char* state_seek_and_chase = "seek_and_chase";
    static constexpr const char* state_approach_capture = "approach_capture";
    static constexpr const char* state_start = "start";
    static constexpr const char* state_end = "end";
    static constexpr const char* state_restart = "restart";
    static constexpr const char* state_pickup = "pickup";
    static constexpr const char* state_error = "error";
    static constexpr const char* state_dart = "dart";

    /// Read by the pet states: whether the pet attacks on its own.
    static constexpr std::int32_t option_aggressive = 0;
};

/// What a state is entered with: the name of the state to come back to, and a point on the ground. Each part
/// may be missing, from the end on; scripts pass the same three as a list.
struct AIArgs {
    engine::OptionalText name;
    std::optional<float> x;
    std::optional<float> z;

    /// From a script's list [name, x, z]: the first entry counts only as a text, the other two must be
    /// numbers. Raises CastError for a number that is not one, and IndexError for more than three entries.
    static AIArgs FromValues(const engine::Values& values);
    /// Only the state to come back to.
    static AIArgs ReturningTo(std::string name) {
        return AIArgs{std::move(name), std::nullopt, std::nullopt};
    }

    bool Empty() const { return !name && !x && !z; }
    /// How many entries were given, counted up to the last one present.
    int Count() const;
    /// (x, z) when both are given, else (-1, -1).
    engine::Vector2 Point() const;
};

}  // namespace GameState::AI
