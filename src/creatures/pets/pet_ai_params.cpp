/*
 * Holds one pet's working copy of its AI numbers and answers questions about them. Apply with a
 * config row fills the copy, and Apply with a talent then adds to it; the row has to come first,
 * since it overwrites what talents have added. Most values stay in the table's milliseconds,
 * centimetres and percents, and the getters convert them on each call. The chance questions draw
 * anew each time, so two calls in a row may differ.
 */
#include "creatures/pets/pet_ai_params.h"

#include <algorithm>
#include <cstddef>

#include "config/models/pet_model.h"
#include "config/rows/combat/behavior_rows.h"
#include "config/rows/pet_rows.h"
#include "engine/base/random.h"

namespace GameLogic {

namespace {

constexpr float kMilliseconds = 0.001f;
constexpr float kCentimetres = 0.01f;

// With 30, draws from 0 to 29 succeed. A percent of 0 or less never succeeds and one above 100
// always does, so sums raised by talents need no clamping.
bool Chance(std::int32_t percent) {
    return engine::Random::Range(0, 100) < percent;
}

}  // namespace

std::string PetAIParams::Get_talk(std::int32_t /*types*/) const {
    return "undefined";
}

float PetAIParams::Get_battleRangeDelay() const {
    return static_cast<float>(battleRangeDelay) * kMilliseconds;
}

float PetAIParams::Get_ch2ptDelay() const {
    return static_cast<float>(ch2ptDelay) * kMilliseconds;
}

float PetAIParams::Get_battleRange() const {
    return static_cast<float>(battleRange) * kCentimetres;
}

float PetAIParams::Get_awareRange() const {
    return static_cast<float>(awareRange) * kCentimetres;
}

float PetAIParams::Get_ch2followRange() const {
    return static_cast<float>(ch2followRange) * kCentimetres;
}

bool PetAIParams::Is_ch2ptChance() const {
    return Chance(ch2ptChance);
}

bool PetAIParams::Is_dodgeRate() const {
    return Chance(dodgeRate);
}

bool PetAIParams::Is_helpOtherChance() const {
    return Chance(helpOtherChance);
}

bool PetAIParams::Is_callHelp(float hprate) const {
    return static_cast<float>(callHelp) < hprate * 100;
}

// Draws a percentage of awareTime between the two bounds and applies a minimum. If 30 is drawn
// with an awareTime of 2 and a minimum of 0.8, the share is 0.6 and the result 0.8.
float PetAIParams::Get_dodgeDelay(float awareTime) const {
    // A row with a single bound has no range to draw from.
    if (!dodgeDelay || dodgeDelay->size() < 2) {
        return 0;
    }
    const int percent = engine::Random::Range((*dodgeDelay)[0], (*dodgeDelay)[1]);
    const ConfigData::pet_common_config* common = ConfigData::PetModel::Instance().PetCommonConfig();
    // The minimum is capped by awareTime, so it cannot by itself push the delay beyond that time:
    // with an awareTime of 0.5 a minimum of 0.8 counts as 0.5. Without a common row there is no
    // minimum.
    const float least = std::min(common ? common->dodge_min_time : 0.0f, awareTime);
    return std::max(static_cast<float>(percent) * awareTime / 100, least);
}

void PetAIParams::Apply(const ConfigData::petaiconfig& config) {
    // Keeps the address of the row, which therefore has to outlive this object; a temporary must
    // not be passed.
    mAIConfig = &config;
    attack_habit = config.attack_habit;
    talk = config.talk;
    battleRangeDelay = config.battleRangeDelay;
    battleRange = config.battleRange;
    awareRange = config.awareRange;
    ch2ptDelay = config.ch2ptDelay;
    ch2ptChance = config.ch2ptChance;
    dodgeRate = config.dodgeRate;
    // A copy: talents raise it, never the row.
    dodgeDelay = config.dodgeDelay;
    callHelp = config.callHelp;
    helpOtherChance = config.helpOtherChance;
    ch2followRange = config.ch2followRange;
    // The two follow radii are turned into metres here already, 250 into 2.5, and must not be
    // scaled again by their readers.
    minFollowRadius = static_cast<float>(config.minFollowRadius) * kCentimetres;
    maxFollowRadius = static_cast<float>(config.maxFollowRadius) * kCentimetres;
}

// Adds in the raw units of the table: a battleRange of 500 with a talent of 100 makes
// Get_battleRange return 6. Nothing remembers which talents were applied, so the same one applied
// twice counts twice.
void PetAIParams::Apply(const ConfigData::pettalentconfig& talent) {
    // Talk is replaced rather than summed, and 0 keeps the present one.
    if (talent.talk > 0) {
        talk = talent.talk;
    }
    battleRangeDelay += talent.battleRangeDelay;
    battleRange += talent.battleRange;
    awareRange += talent.awareRange;
    ch2ptDelay += talent.ch2ptDelay;
    ch2ptChance += talent.ch2ptChance;
    dodgeRate += talent.dodgeRate;
    callHelp += talent.callHelp;
    helpOtherChance += talent.helpOtherChance;
    ch2followRange += talent.ch2followRange;
    if (dodgeDelay) {
        // Only bounds present on both sides are raised: a talent with one entry lifts the lower
        // bound and leaves the upper one. If the row had no bounds, the talent does not create
        // them.
        const std::size_t both = std::min(dodgeDelay->size(), talent.dodgeDelay.size());
        for (std::size_t i = 0; i < both; ++i) {
            (*dodgeDelay)[i] += talent.dodgeDelay[i];
        }
    }
}

}  // namespace GameLogic
