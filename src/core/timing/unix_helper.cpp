/*
 * Reads the wall clock as Unix or short timestamps and turns a short timestamp into a date and
 * time.
 */
#include "core/timing/unix_helper.h"

#include "engine/base/numbers.h"
#include "engine/base/time.h"

namespace GameCore {

double UnixHelper::UnixTimestamp() {
    return static_cast<double>(engine::Time::WallMilliseconds()) / 1000;
}

std::uint32_t UnixHelper::UnixShortTimestamp() {
    return engine::Truncate<std::uint32_t>(UnixTimestamp() - kShortEpoch);
}

DateTime UnixHelper::ShortUnixTimeToDateTime(std::uint32_t short_timestamp) {
    // Widened first, since a large short timestamp plus the epoch no longer fits into 32 bits.
    return DateTime(std::chrono::seconds(std::int64_t{short_timestamp} + kShortEpoch + kServerZoneSeconds));
}

}  // namespace GameCore
