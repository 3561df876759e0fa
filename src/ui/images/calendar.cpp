/*
 * Shows a month as a grid of day buttons, with buttons that step by month or year. OpenCalendar
 * sets the shown date to today, binds the child nodes, builds the flat cell list and draws. Each
 * step click goes through AddMonths, which moves the date with Step and then rewrites the cells.
 * The bound rows and the cell list must exist before the first draw, so OpenCalendar has to run
 * before AddMonths.
 */
#include "ui/images/calendar.h"

#include <ctime>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(MyCalender, engine::Component);

namespace {

// Starts with Sunday, in line with the 0 to 6 numbering that WeekByDay receives.
constexpr const char* kWeekdays[MyCalender::kDays] = {"星期天", "星期一", "星期二", "星期三",
                                                      "星期四", "星期五", "星期六"};
// One row of weekday names and six rows of days.
constexpr int kRows = 7;
/// The years that the calendar arithmetic handles.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

std::chrono::year_month_day Today() {
    const std::time_t seconds = static_cast<std::time_t>(engine::Time::WallMilliseconds() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024. The day is the
    // one in the device's local time zone.
    return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                       std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

int YearOf(const std::chrono::year_month_day& date) {
    return static_cast<int>(date.year());
}

int MonthOf(const std::chrono::year_month_day& date) {
    return static_cast<int>(static_cast<unsigned>(date.month()));
}

int DayOf(const std::chrono::year_month_day& date) {
    return static_cast<int>(static_cast<unsigned>(date.day()));
}

// Days of the neighbouring months get their number too, but their cell is deactivated. The text is
// therefore looked up among inactive children as well, or a cell hidden for one month could not be
// filled for the next.
void SetCell(engine::Button& cell, int day, bool in_month) {
    cell.GetNode()
        .GetComponentInChildren<engine::Text>(engine::Inactive::Include)
        ->SetText(engine::Format("{0}", day));
    cell.SetInteractable(in_month);
    cell.GetNode().SetActive(in_month);
}

}  // namespace

void MyCalender::Describe(engine::Type<MyCalender>& type) {
    type.Field("selectColor", &MyCalender::selectColor, engine::Scripted())
        .Method("OpenCalendar", &MyCalender::OpenCalendar);
}

// Turns Sunday from 0 into 7 and leaves Monday to Saturday as 1 to 6. AddMonths uses the result as
// the cell index of the first of the month.
int MyCalender::WeekByDay(int day) {
    if (day < 0 || day > 6) {
        throw engine::Error("Unexpected DayOfWeek: {0}", day);
    }
    return day == 0 ? kDays : day;
}

void MyCalender::BindChildren() {
    const auto find = [this](std::string_view path) -> engine::Node& {
        const engine::Handle<engine::Node> found =
            GetNode().FindChild(engine::Format("Calender/Panel/{0}", path));
        if (!found) {
            throw engine::NullError("{0} has no child Calender/Panel/{1}", GetNode().Name(), path);
        }
        return *found;
    };
    panel = GetNode().FindChild("Calender/Panel");
    YearMonthDay = find("YearMonthDay").GetComponent<engine::Text>();
    Month = find("Month").GetComponent<engine::Text>();
    Year = find("Year").GetComponent<engine::Text>();
    // Opening again must not add the steps a second time, or one click would step several months.
    if (!m_bound) {
        m_bound = true;
        // The click handlers hold a handle and not a bare this, so a click that arrives after the
        // calendar is destroyed does nothing.
        const auto step = [self = engine::Handle<MyCalender>(this)](int months, int years) {
            return [self, months, years] {
                if (self) {
                    self->AddMonths(months, years);
                }
            };
        };
        find("Month_Reduce").GetComponent<engine::Button>()->Clicked().Add(step(-1, 0));
        find("Month_Add").GetComponent<engine::Button>()->Clicked().Add(step(1, 0));
        find("Year_Reduce").GetComponent<engine::Button>()->Clicked().Add(step(0, -1));
        find("Year_Add").GetComponent<engine::Button>()->Clicked().Add(step(0, 1));
    }
    List2_Obj = &find("List/List_2");
    m_rows.clear();
    for (int row = 1; row <= kRows; ++row) {
        // Inactive buttons must be included: an earlier draw has deactivated cells, and leaving
        // them out on reopening would shift the columns. The order of the buttons found is taken
        // as the column order.
        m_rows.push_back(find(engine::Format("List/List_{0}", row))
                             .GetComponentsInChildren<engine::Button>(engine::Inactive::Include));
    }
}

void MyCalender::OpenCalendar() {
    now = Today();
    todayDate = DayOf(now);
    BindChildren();
    for (int i = 0; i < kDays; ++i) {
        engine::Button& header = *engine::At(engine::At(m_rows, 0), i);
        header.GetNode()
            .GetComponentInChildren<engine::Text>(engine::Inactive::Include)
            ->SetText(kWeekdays[i]);
        header.SetInteractable(false);
    }
    list.assign(kCells, nullptr);
    for (int row = 1; row < kRows; ++row) {
        for (int column = 0; column < kDays; ++column) {
            // Row 0 holds the weekday names, so days start at row 1. The last cell, row 6 and
            // column 6, lands at 5 * 7 + 6 = 41.
            list[static_cast<std::size_t>(row - 1) * kDays + column] =
                engine::At(engine::At(m_rows, row), column);
        }
    }
    YearMonthDay->SetText(engine::Format("今天是{0}年{1}月{2}日", YearOf(now), MonthOf(now), DayOf(now)));
    // Draws the current month without moving the date. The panel is shown after that, when its
    // cells are filled.
    AddMonths(0, 0);
    CloseCalendar(false);
}

void MyCalender::Step(int months, int years) {
    using namespace std::chrono;
    const std::int64_t total = std::int64_t{MonthOf(now)} - 1 + months;
    // Rounds down for negative totals, where plain division would round towards zero. One month
    // back from January gives total -1, carry (-1 - 11) / 12 = -1 and month -1 + 12 + 1 = 12 of
    // the year before. December plus one gives total 12, carry 1 and month 1.
    const std::int64_t carry = total >= 0 ? total / 12 : (total - 11) / 12;
    const int month = static_cast<int>(total - carry * 12 + 1);
    const std::int64_t target_year = std::int64_t{YearOf(now)} + years + carry;
    // Checked before now is assigned, so a refused step leaves the date as it was.
    if (target_year < kFirstYear || target_year > kLastYear) {
        throw engine::Error("the calendar cannot show the year {0}", target_year);
    }
    const year_month target{year(static_cast<int>(target_year)),
                            std::chrono::month(static_cast<unsigned>(month))};
    const auto last = year_month_day_last{target.year(), month_day_last{target.month()}}.day();
    // The day is cut to the length of the target month: 31 January plus one month becomes 28 or 29
    // February. The shorter day is kept, so stepping back does not return to the 31st.
    now = year_month_day{target.year(), target.month(), std::min(now.day(), last)};
}

void MyCalender::AddMonths(int shift_date, int shift_year) {
    using namespace std::chrono;
    Step(0, shift_year);
    Step(shift_date, 0);
    Month->SetText(engine::Format("{0}月", MonthOf(now)));
    Year->SetText(engine::Format("{0}年", YearOf(now)));
    const year_month_day first{now.year(), now.month(), day(1)};
    const int column = WeekByDay(static_cast<int>(weekday(sys_days(first)).c_encoding()));
    const int days = DayOf(year_month_day_last{now.year(), month_day_last{now.month()}});
    const std::string today = engine::Format("{0}", DayOf(Today()));
    int after = 1;
    for (int i = 0; i < kCells; ++i) {
        if (i < column) {
            // Filled from right to left. With the first on a Wednesday, column is 3: i = 0 writes
            // the last day of the previous month to cell 2, and i = 2 writes the third last to
            // cell 0.
            const year_month_day before{sys_days(first) - std::chrono::days(i + 1)};
            SetCell(*engine::At(list, column - 1 - i), DayOf(before), false);
        } else if (i <= column + days - 1) {
            engine::Button& cell = *engine::At(list, i);
            // With column 3, cell 3 is day 1 and cell 33 is day 31. The latest possible end is 7 +
            // 31 - 1 = 37, which fits in the six rows.
            SetCell(cell, i - column + 1, true);
            curMonthList.push_back(&cell);
            if (engine::Format("{0}", i - column + 1) == today) {
                TodayBtnindex = i;
            }
        } else {
            SetCell(*engine::At(list, i), after++, false);
        }
    }
    // When the month starts on a Sunday, column is 7 and the first day row holds nothing but days
    // of the previous month, so the whole row is hidden.
    List2_Obj->SetActive(column < kDays);
}

void MyCalender::CloseCalendar(bool is_close) {
    panel->SetActive(!is_close);
}

void MyCalender::PrintValue(engine::Handle<engine::Button> button) {
    // The old colour goes back before the new one is read. When the same button is chosen twice,
    // lastColor is then its own colour and not selectColor.
    if (lastButton) {
        lastButton->GetComponent<engine::Image>()->SetColor(lastColor);
    }
    lastButton = button;
    const engine::Handle<engine::Image> image = button->GetComponent<engine::Image>();
    lastColor = image->GetColor();
    image->SetColor(selectColor);
    engine::Log("进行签到的哟~~~~~~");
}

void MyCalender::ShowSignDayIcon(const std::vector<int>& days) {
    for (const int day : days) {
        // Days outside the list are skipped, so the index below stays in range.
        if (day < 1 || day > static_cast<int>(curMonthList.size())) {
            continue;
        }
        const engine::Handle<engine::Button>& cell = curMonthList[static_cast<std::size_t>(day - 1)];
        // A cell that is gone or has no SignIn child is passed over. Marks are switched on here
        // and not off again.
        if (const engine::Handle<engine::Node> mark = cell ? cell->GetNode().FindChild("SignIn") : nullptr) {
            mark->SetActive(true);
        }
    }
}

}  // namespace CSGUI
