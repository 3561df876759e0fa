/*
 * Tests a month calendar on a hand-built node tree, with the wall clock fixed so that expected
 * dates and cell positions can be worked out on paper. The fixture builds labels, buttons and day
 * cells, then attaches the component and activates the root. Tests step the calendar by raising
 * button clicks, by calling its methods or from Lua, and read the outcome from label texts, cell
 * visibility and image colours. Day d of a month sits at list index w + d - 1, where w is the
 * weekday of the 1st and Sunday is 0.
 */
#include "ui/images/calendar.h"

#include <cstdlib>
#include <ctime>
#include <limits>

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "support/engine/lua_fixture.h"

namespace CSGUI {
namespace {

/// Noon on 31 January 2032.
constexpr std::int64_t kLastOfJanuary = 1959163200000;

// The tree has seven rows of seven cells. List_1 holds the weekday headings, so the calendar's
// list covers the other six rows, indexes 0 to 41.
class Calendar : public testing::Test {
protected:
    Calendar() {
        // The zone is set before the calendar reads the date. The clock stands at noon UTC, which
        // in a zone twelve or more hours ahead is already 1 February.
        setenv("TZ", "UTC", 1);
        tzset();
        engine::Time::SetSimulatedWallClock(kLastOfJanuary);
        m_root = engine::Node::Create("Calendar");
        // The root stays inactive while the tree is built, so the calendar is first activated with
        // its labels, buttons and cells in place.
        m_root->SetActive(false);
        // Text and Press build their paths from these node names, so the spelling has to match
        // theirs.
        const engine::Handle<engine::Node> panel =
            engine::Node::Create("Panel", engine::Node::Create("Calender", m_root));
        for (const char* label : {"YearMonthDay", "Month", "Year"}) {
            Labelled(panel, label);
        }
        for (const char* button : {"Month_Reduce", "Month_Add", "Year_Reduce", "Year_Add"}) {
            Labelled(panel, button)->AddComponent<engine::Button>();
        }
        const engine::Handle<engine::Node> list = engine::Node::Create("List", panel);
        for (int row = 1; row <= 7; ++row) {
            const engine::Handle<engine::Node> cells =
                engine::Node::Create(engine::Format("List_{0}", row), list);
            for (int column = 0; column < 7; ++column) {
                const engine::Handle<engine::Node> cell = engine::Node::Create("Day", cells);
                cell->AddComponent<engine::Image>();
                cell->AddComponent<engine::Button>();
                Labelled(cell, "Number");
                // Starts inactive, so a mark found active later was switched on by the calendar.
                engine::Node::Create("SignIn", cell)->SetActive(false);
            }
        }
        m_calendar = m_root->AddComponent<MyCalender>();
        m_root->SetActive(true);
    }

    static engine::Handle<engine::Node> Labelled(const engine::Handle<engine::Node>& parent,
                                                 const char* name) {
        const engine::Handle<engine::Node> node = engine::Node::Create(name, parent);
        node->AddComponent<engine::Text>();
        return node;
    }

    // The text may sit on a descendant: List/List_1 has none of its own, and the search ends at
    // the first heading cell's Number.
    std::string Text(const char* path) const {
        return m_root->FindChild(engine::Format("Calender/Panel/{0}", path))
            ->GetComponentInChildren<engine::Text>()
            ->GetText();
    }

    // Inactive nodes are included because days outside the month keep their number while their
    // cell is hidden.
    std::string Cell(int index) const {
        return m_calendar->list[static_cast<std::size_t>(index)]
            ->GetNode()
            .GetComponentInChildren<engine::Text>(engine::Inactive::Include)
            ->GetText();
    }

    // Reads the cell's own flag. A row hidden as a whole has to be checked on the row, as with
    // List2_Obj.
    bool Shown(int index) const {
        return m_calendar->list[static_cast<std::size_t>(index)]->GetNode().ActiveSelf();
    }

    void Press(const char* button) const {
        m_root->FindChild(engine::Format("Calender/Panel/{0}", button))
            ->GetComponent<engine::Button>()
            ->Clicked()
            .Raise();
    }

    engine::Handle<engine::Node> m_root;
    engine::Handle<MyCalender> m_calendar;
};

TEST_F(Calendar, OpensOnTodaysMonth) {
    EXPECT_EQ(Text("YearMonthDay"), "今天是2032年1月31日");
    EXPECT_EQ(Text("List/List_1"), "星期天");
    // 1 January 2032 is a Thursday.
    EXPECT_EQ(Cell(4), "1");
    // The cell before the 1st carries 31 December, hidden.
    EXPECT_EQ(Cell(3), "31");
    EXPECT_FALSE(Shown(3));
    // Thursday is 4, so the 31st sits at 4 + 31 - 1 = 34.
    EXPECT_EQ(m_calendar->TodayBtnindex, 34);
    EXPECT_EQ(m_calendar->curMonthList.size(), 31u);
}

TEST_F(Calendar, FebruaryOfALeapYearThatBeginsOnASundayDropsTheFirstRow) {
    m_calendar->OpenCalendar();
    Press("Month_Add");
    EXPECT_EQ(Text("Month"), "2月");
    EXPECT_EQ(Text("Year"), "2032年");
    // January's 31 days after a Thursday put 1 February on a Sunday, (4 + 31) % 7 = 0. The month
    // then starts at index 7, and the first row of days has nothing to show.
    EXPECT_FALSE(m_calendar->List2_Obj->ActiveSelf());
    for (int day = 1; day <= 29; ++day) {
        EXPECT_EQ(Cell(6 + day), engine::Format("{0}", day));
        EXPECT_TRUE(Shown(6 + day));
    }
    // The 29 days end at index 35, so 36 to 41 carry 1 to 6 March.
    EXPECT_EQ(Cell(36), "1");
    EXPECT_EQ(Cell(41), "6");
    EXPECT_FALSE(Shown(36));
    // 31 January plus one month is clamped to the last day of February.
    EXPECT_EQ(m_calendar->Shown().day(), std::chrono::day(29));

    Press("Month_Add");
    EXPECT_EQ(Text("Month"), "3月");
    Press("Year_Reduce");
    EXPECT_EQ(Text("Year"), "2031年");
    // From March 2031, three steps back pass February and January and carry into the previous
    // year.
    Press("Month_Reduce");
    Press("Month_Reduce");
    Press("Month_Reduce");
    EXPECT_EQ(Text("Month"), "12月");
    EXPECT_EQ(Text("Year"), "2030年");
}

TEST_F(Calendar, SignMarksStayOnTheFirstMonthsDays) {
    Press("Month_Add");
    // Marks go by January's layout although February is on show: days 1 and 3 are at indexes 4 and
    // 6. Day 40 would be index 43, past the last cell, and must do no harm.
    m_calendar->ShowSignDayIcon({1, 3, 40});
    EXPECT_TRUE(m_calendar->list[4]->GetNode().FindChild("SignIn")->ActiveSelf());
    EXPECT_TRUE(m_calendar->list[6]->GetNode().FindChild("SignIn")->ActiveSelf());
    EXPECT_THROW(MyCalender::WeekByDay(7), engine::Error);
    // Steps that a script may ask for beyond any calendar raise.
    EXPECT_THROW(m_calendar->AddMonths(std::numeric_limits<int>::max(), 0), engine::Error);
    EXPECT_THROW(m_calendar->AddMonths(0, std::numeric_limits<int>::min()), engine::Error);
    // The steps that raised left the shown month as it was.
    EXPECT_EQ(m_calendar->Shown().month(), std::chrono::month(2));
}

TEST_F(Calendar, PressedDaysTakeTurnsAtTheMark) {
    const auto first = m_calendar->list[10];
    const auto second = m_calendar->list[11];
    m_calendar->PrintValue(first);
    m_calendar->PrintValue(second);
    // Pressing the second day gives the first its white back, so one day at a time is marked.
    EXPECT_EQ(first->GetComponent<engine::Image>()->GetColor(), engine::kWhite);
    EXPECT_EQ(second->GetComponent<engine::Image>()->GetColor(), engine::Color(1, 0, 0, 1));
}

class CalendarScripts : public Calendar, public support::LuaSandbox {};

TEST_F(CalendarScripts, ScriptsStepMarkAndPressDaysByName) {
    SetGlobal("calendar", m_calendar);
    // Lua counts from 1, so curMonthList[3] is the cell that C++ reads as curMonthList[2]. The
    // colour is set before PrintValue, which paints the pressed day with it. Day 99 has no cell
    // and is passed over, while the oversized year step has to fail inside pcall.
    RunLua(R"(
        assert(calendar.todayDate == 31 and #calendar.curMonthList == 31)
        calendar.selectColor = {r = 0, g = 1, b = 0, a = 1}
        calendar:AddMonths(1, 0)
        calendar:ShowSignDayIcon({2})
        calendar:ShowFillSignDayIcon({5, 99})
        calendar:PrintValue(calendar.curMonthList[3])
        calendar:CloseCalendar(true)
        assert(not pcall(calendar.AddMonths, calendar, 0, 2147483647)))");
    EXPECT_EQ(Text("Month"), "2月");
    EXPECT_TRUE(m_calendar->curMonthList[1]->GetNode().FindChild("SignIn")->ActiveSelf());
    EXPECT_TRUE(m_calendar->curMonthList[4]->GetNode().FindChild("SignIn")->ActiveSelf());
    EXPECT_EQ(m_calendar->curMonthList[2]->GetComponent<engine::Image>()->GetColor(),
              engine::Color(0, 1, 0, 1));
    EXPECT_FALSE(m_calendar->panel->ActiveSelf());
    // Reopening goes back to the month of the fixed clock, even though February was on show at
    // closing.
    RunLua("assert(not pcall(calendar.PrintValue, calendar, nil)); calendar:OpenCalendar()");
    EXPECT_TRUE(m_calendar->panel->ActiveSelf());
    EXPECT_EQ(Text("Month"), "1月");
}

}  // namespace
}  // namespace CSGUI
