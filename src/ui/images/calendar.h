#pragma once

#include <chrono>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace CSGUI {

/// A month calendar: a header of weekday names over a grid of 6 weeks of 7 days, Sunday first, with buttons
/// that step by month and by year. It opens itself, on today's month, when it wakes.
class MyCalender : public engine::Component {
public:
    static constexpr int kDays = 7;
    static constexpr int kCells = 42;

    static void Describe(engine::Type<MyCalender>& type);

    void OpenCalendar();
    /// Years first, then months; a day past the end of the new month becomes its last day.
    void AddMonths(int shift_date, int shift_year);
    void CloseCalendar(bool is_close);
    /// Monday 1 to Saturday 6, Sunday 7, from the weekday 0 (Sunday) to 6. Raises for anything else.
    static int WeekByDay(int day);
    void PrintValue(engine::Handle<engine::Button> button);
    void ShowSignDayIcon(const std::vector<int>& days);
    void ShowFillSignDayIcon(const std::vector<int>& days) { ShowSignDayIcon(days); }

    std::chrono::year_month_day Shown() const { return now; }
    int TodayBtnindex = 0;
    /// Every fill appends the day cells of its month, so the first entries are those of the month first
    /// shown.
    std::vector<engine::Handle<engine::Button>> curMonthList;
    int todayDate = 0;
    engine::Color selectColor{1, 0, 0, 1};
    std::vector<engine::Handle<engine::Button>> list;
    engine::Handle<engine::Node> List2_Obj;
    engine::Handle<engine::Node> panel;

protected:
    void DidWake() override { OpenCalendar(); }

private:
    void BindChildren();
    void Step(int months, int years);

    engine::Handle<engine::Text> YearMonthDay;
    engine::Handle<engine::Text> Year;
    engine::Handle<engine::Text> Month;
    std::vector<std::vector<engine::Handle<engine::Button>>> m_rows;
    std::chrono::year_month_day now{};
    engine::Handle<engine::Button> lastButton;
    engine::Color lastColor = engine::kWhite;
    bool m_bound = false;
};

}  // namespace CSGUI
