#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ConfigData {
struct petaiconfig;
struct pettalentconfig;
}  // namespace ConfigData

namespace GameLogic {

/// The tuning of a creature's client AI, from a pet AI row and optionally raised by a pet talent. The rows
/// keep centimetres, milliseconds and percentages; the getters give metres, seconds and draws.
class PetAIParams {
public:
    bool Get_selectSkillRandomly() const { return selectSkillRandomly; }
    void Set_selectSkillRandomly(bool val) { selectSkillRandomly = val; }
    /// None before a row is applied.
    const std::optional<std::vector<std::int32_t>>& Get_attack_habit() const { return attack_habit; }
    void Set_attack_habit(std::optional<std::vector<std::int32_t>> ah) { attack_habit = std::move(ah); }
    /// The line for a talk kind; no kind has one yet.
    std::string Get_talk(std::int32_t types) const;

    /// Seconds.
    float Get_battleRangeDelay() const;
    float Get_ch2ptDelay() const;
    /// Metres.
    float Get_battleRange() const;
    float Get_awareRange() const;
    float Get_ch2followRange() const;
    float Get_minFollowRadius() const { return minFollowRadius; }
    float Get_maxFollowRadius() const { return maxFollowRadius; }

    // Each draws a whole number from 0 to 99 and is true when it is below the percentage.
    bool Is_ch2ptChance() const;
    bool Is_dodgeRate() const;
    bool Is_helpOtherChance() const;
    /// True when the call-for-help percentage is below the hit-point ratio (0 to 1).
    bool Is_callHelp(float hprate) const;
    /// Seconds before a dodge: a percentage of `awareTime` drawn from the dodge delay's bounds, at least the
    /// common minimum (or `awareTime` when that is shorter). 0 without both bounds.
    float Get_dodgeDelay(float awareTime) const;

    /// Takes every value of the row, which it remembers.
    void Apply(const ConfigData::petaiconfig& config);
    /// Adds the talent's values to the current ones; a talk id above 0 replaces the talk.
    void Apply(const ConfigData::pettalentconfig& talent);

    std::optional<std::vector<std::int32_t>> attack_habit;
    std::int32_t talk = 0;
    /// Milliseconds.
    std::int32_t battleRangeDelay = 5000;
    /// Centimetres.
    std::int32_t battleRange = 200;
    /// Centimetres.
    std::int32_t awareRange = 5000;
    /// Milliseconds.
    std::int32_t ch2ptDelay = 8000;
    std::int32_t ch2ptChance = 100;
    std::int32_t dodgeRate = 100;
    /// Lower (included) and upper (excluded) bound, in percent of the aware time.
    std::optional<std::vector<std::int32_t>> dodgeDelay;
    std::int32_t callHelp = 50;
    std::int32_t helpOtherChance = 100;
    /// Centimetres from the owner beyond which the pet turns to following.
    std::int32_t ch2followRange = 2000;
    bool selectSkillRandomly = false;
    /// Metres.
    float minFollowRadius = 0;
    float maxFollowRadius = 0;
    /// The row applied last; null before.
    const ConfigData::petaiconfig* mAIConfig = nullptr;
};

}  // namespace GameLogic
