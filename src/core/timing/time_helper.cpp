/*
 * Turns seconds into durations, clock readings and dates for display. Durations are spelled by
 * dividing through a list of units from the largest down and passing the remainder on, with words
 * from the language table or fixed ones. Clock readings share ClockText, and the current time
 * comes from LocalNow, which already includes the zone offset. The functions keep no state of
 * their own.
 */
#include "core/timing/time_helper.h"

#include <algorithm>
#include <initializer_list>

#include "core/text/language.h"
#include "core/timing/unix_helper.h"
#include "engine/base/numbers.h"
#include "engine/base/text/format.h"

namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;
constexpr int kWeek = 7 * kDay;

struct Unit {
    int seconds = 0;
    std::string word;
};

Unit Translated(int seconds, std::string_view key) {
    return {seconds, GameCore::Language::Get(key)};
}

std::string Spell(int count, const Unit& unit) {
    return std::to_string(count) + unit.word;
}

/// Leaves out the units that count 0.
std::string SpellDuration(int time, std::initializer_list<Unit> descending_units) {
    std::string text;
    // The units must come largest first, because each one takes its share and leaves the remainder
    // to the next. With hours, minutes and seconds, 3605 gives 1 hour and 5 seconds, and the
    // minutes are left out.
    for (const Unit& unit : descending_units) {
        if (time / unit.seconds != 0) {
            text += Spell(time / unit.seconds, unit);
        }
        time %= unit.seconds;
    }
    return text;
}

std::string ClockText(int time) {
    // The hours are not wrapped at 24: 360123 gives "100:02:03".
    return engine::Format("{0:00}:{1:00}:{2:00}", time / kHour, time % kHour / kMinute, time % kMinute);
}

}  // namespace

namespace Helpers {

int TimeHelper::GetNowLongTime() {
    return static_cast<int>(GameCore::LocalNow().time_since_epoch().count());
}

int TimeHelper::GetTodayLongTime() {
    // The value is already local, so rounding down to whole days lands on local midnight, not on
    // midnight in UTC.
    const GameCore::DateTime midnight = std::chrono::floor<std::chrono::days>(GameCore::LocalNow());
    return static_cast<int>(midnight.time_since_epoch().count());
}

int TimeHelper::GetStoreLongTime(int short_timestamp) {
    using GameCore::UnixHelper;
    // The two constants add up to 1262304000, so a short timestamp of 0 becomes 2010-01-01 00:00
    // on that clock.
    return engine::WrappingAdd(short_timestamp, UnixHelper::kShortEpoch + UnixHelper::kServerZoneSeconds);
}

int TimeHelper::GetNowBeijingTime() {
    // Reads the device's own clock, with no shift to a fixed zone.
    return static_cast<int>(GameCore::LocalNow().time_since_epoch().count() % kDay);
}

int TimeHelper::GetBeijingTimeOnSecond(int hour, int minute, int second) {
    // Computed in 64 bits, so that a large hour or minute does not overflow before the sum is
    // narrowed. 1, 2 and 3 give 3723.
    return static_cast<int>(std::int64_t{hour} * kHour + std::int64_t{minute} * kMinute + second);
}

void TimeHelper::GetBeijingTimeFromSecond(int time, int& hour, int& minute, int& second) {
    hour = time / kHour;
    minute = time % kHour / kMinute;
    second = time % kMinute;
}

std::string TimeHelper::GetTimeOnChinese(int time) {
    const Unit seconds = Translated(1, "miao");
    // SpellDuration would leave out every unit and give an empty text.
    if (time == 0) {
        return Spell(0, seconds);
    }
    return SpellDuration(time, {Translated(kDay, "time_day"), Translated(kHour, "xiaoshi"),
                                Translated(kMinute, "fenzhong"), seconds});
}

std::string TimeHelper::GetTimeOnStandred(int time) {
    const int days = time / kDay;
    // 93784 is one day and 02:03:04, and reads "102:03:04".
    return (days != 0 ? std::to_string(days) : "") + ClockText(time % kDay);
}

std::string TimeHelper::GetTimeOnTwoBit(int time) {
    std::string text;
    for (const Unit& unit :
         {Translated(kDay, "time_day"), Translated(kHour, "xiaoshi"), Translated(kMinute, "fenzhong")}) {
        // Units that count 0 are passed over, so the two that are shown need not be neighbours:
        // 86700 gives 1 day and 5 minutes. 3600 finds only the hour, leaves the loop and gets 0
        // seconds added.
        if (time >= unit.seconds) {
            const bool is_second_unit = !text.empty();
            text += Spell(time / unit.seconds, unit);
            if (is_second_unit) {
                return text;
            }
        }
        time %= unit.seconds;
    }
    return time < 0 ? text : text + Spell(time, Translated(1, "miao"));
}

}  // namespace Helpers

namespace Common {

std::string TimeHelper::GetHMS(int time) {
    // A negative time would put a minus sign into the separate fields.
    return ClockText(std::max(time, 0));
}

std::string TimeHelper::GetStyle1(int time) {
    if (time <= 0) {
        return "wu";
    }
    return SpellDuration(
        time, {Translated(kWeek, "time_week"), Translated(kDay, "time_day"), Translated(kHour, "time_hour"),
               Translated(kMinute, "time_minute"), Translated(1, "time_second")});
}

std::string TimeHelper::GetYTD(int time) {
    // The seconds are taken as a local reading and no offset is added: 86400 gives "1970-01-02".
    return GameCore::FormatDate(GameCore::DateTime(std::chrono::seconds(time)));
}

std::string TimeFormatTool::GetStyle1(int time) {
    if (time <= 0) {
        return "无";
    }
    // 691200 is eight days and gives "1周1天".
    return SpellDuration(time, {{kWeek, "周"}, {kDay, "天"}, {kHour, "小时"}, {kMinute, "分"}, {1, "秒"}});
}

}  // namespace Common
