#pragma once

#include <string>

// Durations and dates as the player reads them. All times are in seconds.

namespace Helpers {

/// Its unit words come from the language table.
class TimeHelper {
public:
    // Since 1970 on the device's local clock.
    static int GetNowLongTime();
    static int GetTodayLongTime();
    /// A short timestamp as seconds since 1970 on a clock at UTC+8.
    static int GetStoreLongTime(int short_timestamp);

    /// Since local midnight.
    static int GetNowBeijingTime();
    static int GetBeijingTimeOnSecond(int hour, int minute, int second);
    /// The hour is not limited to 24.
    static void GetBeijingTimeFromSecond(int time, int& hour, int& minute, int& second);

    /// Every unit from days to seconds that is not 0.
    static std::string GetTimeOnChinese(int time);
    /// "01:02:03", with the number of days, if any, directly in front.
    static std::string GetTimeOnStandred(int time);
    /// The two largest units that are not 0. With fewer, the seconds follow even when they are 0.
    static std::string GetTimeOnTwoBit(int time);
};

using TimeRelateHelper = TimeHelper;

}  // namespace Helpers

namespace Common {

/// Its unit words come from the language table.
class TimeHelper {
public:
    /// "100:02:03". A negative time reads as 0.
    static std::string GetHMS(int time);
    /// Every unit from weeks to seconds that is not 0.
    static std::string GetStyle1(int time);
    /// The date so long after the start of 1970.
    static std::string GetYTD(int time);
};

/// As TimeHelper, with unit words of its own.
class TimeFormatTool {
public:
    static std::string GetStyle1(int time);
    static std::string GetYTD(int time) { return TimeHelper::GetYTD(time); }
};

}  // namespace Common
