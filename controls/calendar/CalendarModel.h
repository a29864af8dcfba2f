// The month calendar without its window: the selected date, the month grid
// (seven columns from Sunday, six rows of 30 x 30 cells), the moves by days,
// months and years, and the texts of the title, the neighbour buttons and
// the Go To Date edit. `TvCalWin` shows it.
//
// Every year the date type holds (0 to 9999) can be shown; a move that would
// leave that range is refused. Months count February 29 days in years that
// are multiples of 4.
#pragma once

#include <string>

#include "base/Rect.h"
#include "base/Date.h"

// What a move asks the window to repaint.
enum CalRedraw {
  kCalNothing,  // refused, or no change
  kCalCells,    // the old and the new day's cells
  kCalAll,      // another month: everything
};

class CalendarModel {
 public:
  // Layout of the window's inner area.
  static constexpr Rect kButtonRow{6, 10, 216, 30};
  static constexpr Rect kTitle{6, 38, 216, 63};
  static constexpr Rect kWeekdays{6, 67, 216, 87};
  static constexpr Rect kGrid{6, 91, 216, 271};
  static constexpr int kCell = 30;
  static constexpr int kInnerWidth = 218;
  static constexpr int kInnerHeight = 277;

  // Shows the target unless it is the empty date, else today.
  CalendarModel(const Date& today, const Date& target);

  const Date& Shown() const { return shown_; }
  const Date& Today() const { return today_; }
  int Year() const { return shown_.Year(); }
  int Month() const { return shown_.Month(); }
  int Day() const { return shown_.Day(); }
  // Column of the month's 1st minus one: -1 for a Sunday to 5 for a Saturday.
  int FirstOffset() const { return firstOffset_; }

  static int DaysInMonth(int year, int month);
  // Days drawn in the grid: the month's days, and a shown 29 February of
  // another year as well.
  int DayCount() const;
  // The cell of a day of the shown month (not shrunk).
  Rect CellOf(int day) const;
  // The day of the shown month under the point, 0 for none.
  int DayAt(int x, int y) const;

  // Shows a date; the empty date is refused.
  CalRedraw GoTo(const Date& date);
  CalRedraw GoToday() { return GoTo(today_); }
  CalRedraw MoveDays(int days);
  // The day comes down to the new month's last day when it is beyond it.
  CalRedraw MoveMonths(int months);
  // Refused when the day does not exist in the other year.
  CalRedraw MoveYears(int years);
  // A click on a day of the shown month.
  CalRedraw SelectDay(int day);

  // "March 1995".
  std::string Title() const;
  // The year `delta` years away ("" outside the years the date holds) and
  // the abbreviation of the month `delta` months away.
  std::string YearText(int delta) const;
  std::string MonthText(int delta) const;

  // The edit text of Go To Date for the shown date: display format 0, which
  // reads back as the same date.
  std::string GoToText() const;
  // Parses a Go To Date text with the shown date as base; false for text
  // that is no date: the empty text, and text with neither a digit nor a
  // relative word.
  bool ParseGoTo(const char* text, Date& out) const;

 private:
  void SetHeader();

  Date today_;
  Date shown_;
  int firstOffset_ = 0;
};
