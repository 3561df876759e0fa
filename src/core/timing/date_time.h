#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace GameCore {

/// What a wall clock shows, in no particular time zone, as seconds since it showed 1970-01-01 00:00:00.
using DateTime = std::chrono::local_seconds;

/// In the device's time zone.
DateTime LocalNow();

/// "2024-05-06"
std::string FormatDate(DateTime time);
/// "2024-05-06 07:08:09"
std::string FormatDateTime(DateTime time);
/// The reverse of FormatDateTime. Raises FormatError.
DateTime ParseDateTime(std::string_view text);

}  // namespace GameCore
