/*
 * Converts between the device's clock, DateTime and text, applying a time zone only when it reads
 * the clock.
 */
#include "core/timing/date_time.h"

#include <ctime>

#include "engine/base/error.h"
#include "engine/base/time.h"

namespace GameCore {

DateTime LocalNow() {
    const std::time_t now = engine::Time::WallMilliseconds() / 1000;
    std::tm local{};
    localtime_r(&now, &local);
    // The offset turns UTC seconds into the local reading: at UTC+8, second 0 becomes 28800, which
    // reads 08:00.
    return DateTime(std::chrono::seconds(now + local.tm_gmtoff));
}

std::string FormatDate(DateTime time) {
    const std::string text = FormatDateTime(time);
    return text.substr(0, text.find(' '));
}

std::string FormatDateTime(DateTime time) {
    std::string text = engine::Format("{0:u}", time.time_since_epoch().count());
    // The "Z" would claim a time zone.
    text.pop_back();
    return text;
}

DateTime ParseDateTime(std::string_view text) {
    const std::string terminated(text);
    std::tm fields{};
    const char* end = strptime(terminated.c_str(), "%Y-%m-%d %H:%M:%S", &fields);
    // strptime gives null on a mismatch, so this one test catches both bad text and anything left
    // over behind the seconds.
    if (end != terminated.c_str() + terminated.size()) {
        throw engine::FormatError("'{0}' is not a date and time", text);
    }
    return DateTime(std::chrono::seconds(timegm(&fields)));
}

}  // namespace GameCore
