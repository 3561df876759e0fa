#pragma once

#include <cstdint>

#include "core/timing/date_time.h"

namespace GameCore {

/// The wall clock as timestamps. The game's short timestamp counts seconds since 2010-01-01 00:00 at UTC+8.
class UnixHelper {
public:
    /// The Unix time at which the short timestamp was 0.
    static constexpr int kShortEpoch = 1262275200;
    static constexpr int kServerZoneSeconds = 8 * 3600;

    /// Seconds since 1970 in UTC, with their fraction.
    static double UnixTimestamp();
    static std::uint32_t UnixShortTimestamp();
    /// As a clock at UTC+8 shows it.
    static DateTime ShortUnixTimeToDateTime(std::uint32_t short_timestamp);
};

}  // namespace GameCore
