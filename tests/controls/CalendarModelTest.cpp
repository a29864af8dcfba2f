/*
 * Checks the calendar's date arithmetic, cell geometry and texts without a window. The tests build
 * a model from a fixed today and a target date, move or query it, and compare the result with
 * literal values. The moves return kCalNothing when the date stays, kCalCells for another day of
 * the shown month and kCalAll when the month or year changes, so the return value and the shown
 * date are checked together. A refused move must leave the model as it was, since later steps of
 * the same test go on from there.
 */
#include "controls/calendar/CalendarModel.h"

#include <gtest/gtest.h>

namespace {

// A constant today keeps the expected dates independent of the system clock.
const Date kToday(1996, 6, 12);

CalendarModel On(int year, int month, int day) { return CalendarModel(kToday, Date(year, month, day)); }

bool Shows(const CalendarModel& c, int year, int month, int day) {
  return c.Year() == year && c.Month() == month && c.Day() == day;
}

// An empty target date makes the model open on today; a given one wins over it.
TEST(CalendarModel, OpensOnTheTargetOrOnToday) {
  CalendarModel empty(kToday, Date());
  EXPECT_TRUE(Shows(empty, 1996, 6, 12));
  CalendarModel march = On(1995, 3, 15);
  EXPECT_TRUE(Shows(march, 1995, 3, 15));
  EXPECT_EQ(march.Title(), "March 1995");
  // Year 0 is a year the date type holds, and is shown as such.
  EXPECT_TRUE(Shows(On(0, 1, 1), 0, 1, 1));
}

TEST(CalendarModel, TheFirstSitsInItsWeekdayColumn) {
  struct Case {
    int year, month, offset;
  } cases[] = {
      {1995, 1, -1},  // 1 January 1995 was a Sunday
      {1995, 7, 5},   // 1 July 1995 a Saturday
      {1996, 2, 3},   // 1 February 1996 a Thursday
      {2000, 1, 5},   // 1 January 2000 a Saturday
  };
  for (const Case& c : cases) {
    CalendarModel cal = On(c.year, c.month, 1);
    EXPECT_EQ(cal.FirstOffset(), c.offset) << c.year << "/" << c.month;
    // The offset counts from -1 for Sunday, the first column, so the column is offset + 1.
    // Saturday, 1 July 1995, has offset 5 and lies 6 * 30 = 180 right of the grid's edge.
    EXPECT_EQ(cal.CellOf(1).left, CalendarModel::kGrid.left + 30 * (c.offset + 1));
    EXPECT_EQ(cal.CellOf(1).top, CalendarModel::kGrid.top);
  }
  // A Saturday start with 31 days takes all six rows.
  CalendarModel july = On(1995, 7, 31);
  // The 1st is in column 6 of row 0 and the 31st is 30 cells further on: 6 + 30 = 36 = 5 * 7 + 1,
  // which is row 5, column 1.
  Rect last = july.CellOf(31);
  EXPECT_EQ(last.top, CalendarModel::kGrid.top + 5 * 30);
  EXPECT_EQ(last.bottom, CalendarModel::kGrid.bottom);
  EXPECT_EQ(last.left, CalendarModel::kGrid.left + 30);
}

TEST(CalendarModel, DaysInMonthCountFebruaryByMultiplesOfFour) {
  EXPECT_EQ(CalendarModel::DaysInMonth(1996, 2), 29);
  EXPECT_EQ(CalendarModel::DaysInMonth(1995, 2), 28);
  // Divisibility by four alone decides, so 1900 gets 29 days although the Gregorian calendar gives
  // it 28.
  EXPECT_EQ(CalendarModel::DaysInMonth(1900, 2), 29);
  EXPECT_EQ(On(1900, 2, 1).DayCount(), 29);
  EXPECT_EQ(CalendarModel::DaysInMonth(1995, 4), 30);
  EXPECT_EQ(CalendarModel::DaysInMonth(1995, 12), 31);
  // A 29 February the caller gives in another year is drawn all the same.
  EXPECT_EQ(On(1901, 2, 29).DayCount(), 29);
}

TEST(CalendarModel, ClicksMapToTheDayOfTheirCell) {
  CalendarModel cal = On(1995, 3, 15);  // 1 March 1995: a Wednesday
  Rect tenth = cal.CellOf(10);
  // A cell is 30 pixels wide and high with its far edges excluded: 29 is still the 10th, 30 is
  // already the 11th.
  EXPECT_EQ(cal.DayAt(tenth.left + 3, tenth.top + 3), 10);
  EXPECT_EQ(cal.DayAt(tenth.left + 29, tenth.top + 29), 10);
  EXPECT_EQ(cal.DayAt(tenth.left + 30, tenth.top), 11);
  EXPECT_EQ(cal.DayAt(CalendarModel::kGrid.left + 3, CalendarModel::kGrid.top + 3), 0)
      << "a cell before the 1st";
  // One pixel left of the grid is outside, and so is the bottom coordinate itself.
  EXPECT_EQ(cal.DayAt(CalendarModel::kGrid.left - 1, tenth.top), 0);
  EXPECT_EQ(cal.DayAt(tenth.left, CalendarModel::kGrid.bottom), 0);
  EXPECT_EQ(cal.DayAt(CalendarModel::kGrid.right - 1, CalendarModel::kGrid.bottom - 1), 0)
      << "after the 31st";
  EXPECT_EQ(cal.SelectDay(10), kCalCells);
  EXPECT_TRUE(Shows(cal, 1995, 3, 10));
  EXPECT_EQ(cal.SelectDay(32), kCalNothing);
}

// Months are carried in twelves: May 1995 plus 25 is 4 + 25 = 29 = 2 * 12 + 5 counted from January
// 1995, so June 1997, where day 31 is cut to 30.
TEST(CalendarModel, MonthMovesCarryIntoTheYearAndClampTheDay) {
  struct Case {
    int year, month, day, by, toYear, toMonth, toDay;
  } cases[] = {
      {1996, 1, 31, 1, 1996, 2, 29},   {1995, 1, 31, 1, 1995, 2, 28},  {1995, 12, 15, 1, 1996, 1, 15},
      {1995, 1, 15, -1, 1994, 12, 15}, {1995, 3, 31, -1, 1995, 2, 28}, {1995, 5, 31, 25, 1997, 6, 30},
  };
  for (const Case& c : cases) {
    CalendarModel cal = On(c.year, c.month, c.day);
    EXPECT_EQ(cal.MoveMonths(c.by), kCalAll);
    EXPECT_TRUE(Shows(cal, c.toYear, c.toMonth, c.toDay))
        << c.year << "/" << c.month << "/" << c.day << " by " << c.by;
  }
}

// A year move does not clamp the day as a month move does. 29 February 1996 plus one year has no
// such day and is refused, while plus four lands in 2000.
TEST(CalendarModel, YearMovesKeepTheDayOrAreRefused) {
  CalendarModel leap = On(1996, 2, 29);
  EXPECT_EQ(leap.MoveYears(1), kCalNothing);
  EXPECT_TRUE(Shows(leap, 1996, 2, 29));
  EXPECT_EQ(leap.MoveYears(4), kCalAll);
  EXPECT_TRUE(Shows(leap, 2000, 2, 29));
  CalendarModel plain = On(1995, 3, 15);
  EXPECT_EQ(plain.MoveYears(-1), kCalAll);
  EXPECT_TRUE(Shows(plain, 1994, 3, 15));
}

TEST(CalendarModel, DayMovesStepThroughMonthEnds) {
  CalendarModel cal = On(1995, 3, 15);
  EXPECT_EQ(cal.MoveDays(7), kCalCells);
  EXPECT_TRUE(Shows(cal, 1995, 3, 22));
  // 22 + 10 = 32 is one past March's 31 days, hence 1 April.
  EXPECT_EQ(cal.MoveDays(10), kCalAll);
  EXPECT_TRUE(Shows(cal, 1995, 4, 1));
  EXPECT_EQ(cal.MoveDays(-1), kCalAll);
  EXPECT_TRUE(Shows(cal, 1995, 3, 31));
  EXPECT_EQ(cal.GoToday(), kCalAll);
  EXPECT_TRUE(Shows(cal, 1996, 6, 12));
  EXPECT_EQ(cal.GoTo(Date()), kCalNothing) << "the empty date";
  EXPECT_TRUE(Shows(cal, 1996, 6, 12));
}

TEST(CalendarModel, MovesStopAtTheEndsOfTheYearsTheDateHolds) {
  CalendarModel first = On(0, 1, 1);
  EXPECT_EQ(first.MoveYears(-1), kCalNothing);
  EXPECT_EQ(first.MoveMonths(-1), kCalNothing);
  // The result of a day move at the limit is not compared; the date must stay.
  first.MoveDays(-1);
  EXPECT_TRUE(Shows(first, 0, 1, 1));
  // A neighbouring year outside 0 to 9999 has an empty text, not "-1" or "10000".
  EXPECT_EQ(first.YearText(-1), "");
  EXPECT_EQ(first.YearText(1), "1");
  CalendarModel last = On(9999, 12, 31);
  EXPECT_EQ(last.MoveYears(1), kCalNothing);
  EXPECT_EQ(last.MoveMonths(1), kCalNothing);
  last.MoveDays(1);
  EXPECT_TRUE(Shows(last, 9999, 12, 31));
  EXPECT_EQ(last.YearText(1), "");
}

TEST(CalendarModel, ButtonTextsNameTheNeighbours) {
  CalendarModel january = On(1995, 1, 10);
  EXPECT_EQ(january.YearText(-1), "1994");
  EXPECT_EQ(january.YearText(1), "1996");
  EXPECT_EQ(january.MonthText(-1), "Dec");
  EXPECT_EQ(january.MonthText(1), "Feb");
  EXPECT_EQ(On(1995, 12, 10).MonthText(1), "Jan");
}

// Years from 1920 to 2019 are written with two places, padded with a blank, so 2005 ends in " 5".
// Other years need four digits to read back as themselves, which is why year 5 is "0005".
TEST(CalendarModel, GoToDateTextReadsBackAsTheShownDate) {
  struct Case {
    int year, month, day;
    const char* text;
  } cases[] = {
      {1995, 3, 15, " 3/15/95"},
      {2005, 11, 2, "11/ 2/ 5"},
      // Regression: two-digit years read back in 1920 to 2019, so 1850
      // became 1950 when the text was accepted unchanged.
      {1850, 3, 15, " 3/15/1850"},
      {2050, 7, 4, " 7/ 4/2050"},
      {5, 1, 1, " 1/ 1/0005"},
  };
  for (const Case& c : cases) {
    CalendarModel cal = On(c.year, c.month, c.day);
    EXPECT_EQ(cal.GoToText(), c.text);
    Date back;
    ASSERT_TRUE(cal.ParseGoTo(cal.GoToText().c_str(), back)) << c.text;
    EXPECT_TRUE(back.IsEqual(cal.Shown())) << c.text;
  }
}

TEST(CalendarModel, GoToDateRefusesTextThatIsNoDate) {
  CalendarModel cal = On(1995, 3, 15);
  Date out(1980, 1, 1);
  // Regression: the empty text parsed as the empty date, which the
  // calendar then showed as month 0.
  EXPECT_FALSE(cal.ParseGoTo("", out));
  EXPECT_FALSE(cal.ParseGoTo("soon", out)) << "no digit and no word";
  EXPECT_FALSE(cal.ParseGoTo("2/30/96", out));
  // The three refused texts must leave the output date untouched.
  EXPECT_TRUE(out.IsEqual(Date(1980, 1, 1)));
  ASSERT_TRUE(cal.ParseGoTo("7", out));
  EXPECT_TRUE(out.IsEqual(Date(1995, 3, 7))) << "the shown month is the base";
  // For a word, acceptance alone is checked, not the date it yields.
  ASSERT_TRUE(cal.ParseGoTo("tomorrow", out));
  ASSERT_TRUE(cal.ParseGoTo("12/25/1999", out));
  EXPECT_TRUE(out.IsEqual(Date(1999, 12, 25)));
}

}  // namespace
