/*
 * Keeps one selected date and derives the month grid and the texts from it. A move that is not
 * refused builds a new date and passes it to GoTo, the one place that changes shown_ after
 * construction. GoTo then calls SetHeader, so firstOffset_ fits the new month before CellOf and
 * DayAt use it to convert between days and pixels. The CalRedraw it returns tells the caller how
 * much to repaint.
 */
#include "controls/calendar/CalendarModel.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxYear = 9999;

// The text of display format `format` up to its first blank: the month's
// name in format 8, its abbreviation in format 7.
std::string MonthWord(int month, int format) {
  char text[40];
  Date(2000, month, 1).Format(format, sizeof text, text);
  const char* blank = std::strchr(text, ' ');
  return blank ? std::string(text, static_cast<size_t>(blank - text)) : std::string(text);
}

}  // namespace

CalendarModel::CalendarModel(const Date& today, const Date& target)
    : today_(today), shown_(target.IsEmpty() ? today : target) {
  SetHeader();
}

int CalendarModel::DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && year % 4 == 0) return 29;
  return kDays[month - 1];
}

int CalendarModel::DayCount() const { return std::max(DaysInMonth(Year(), Month()), Day()); }

void CalendarModel::SetHeader() {
  int weekday = Date(Year(), Month(), 1).Weekday();
  // Days count from 1, hence the minus one: in a month that starts on a Wednesday the offset is 2,
  // and day 1 lands in cell 3, the fourth column.
  firstOffset_ = weekday % 7 - 1;
}

Rect CalendarModel::CellOf(int day) const {
  // Six rows are enough for the latest start: day 31 after a Saturday 1st is cell 5 + 31 = 36, row
  // 5 and column 1, and its bottom edge is 271, that of the grid.
  int cell = firstOffset_ + day;
  int left = kGrid.left + kCell * (cell % 7);
  int top = kGrid.top + kCell * (cell / 7);
  return Rect{left, top, left + kCell, top + kCell};
}

int CalendarModel::DayAt(int x, int y) const {
  if (x < kGrid.left || x >= kGrid.right || y < kGrid.top || y >= kGrid.bottom) return 0;
  int column = (x - kGrid.left) / kCell;
  int row = (y - kGrid.top) / kCell;
  // Reverses CellOf. Cells before the 1st give zero or less and those after the month's end exceed
  // DayCount(), so both come out as 0.
  int day = row * 7 + column - firstOffset_;
  return day >= 1 && day <= DayCount() ? day : 0;
}

CalRedraw CalendarModel::GoTo(const Date& date) {
  if (date.IsEmpty()) return kCalNothing;
  // Must be compared before shown_ is overwritten. Going to the date already shown also gives
  // kCalCells, not kCalNothing.
  bool sameMonth = date.Month() == Month() && date.Year() == Year();
  shown_ = date;
  SetHeader();
  return sameMonth ? kCalCells : kCalAll;
}

CalRedraw CalendarModel::MoveDays(int days) {
  Date date = shown_;
  for (int i = 0; i < days; ++i) date.NextDay();
  for (int i = 0; i > days; --i) date.PrevDay();
  return GoTo(date);
}

CalRedraw CalendarModel::MoveMonths(int months) {
  // Months are numbered through from January of year 0, so a step carries over the year: January
  // 2000 less one is 23999, which splits into year 1999 and month 12.
  int index = Year() * 12 + (Month() - 1) + months;
  if (index < 0 || index > kMaxYear * 12 + 11) return kCalNothing;
  int year = index / 12;
  int month = index % 12 + 1;
  // One month back from 31 March 1995 gives 28 February.
  return GoTo(Date(year, month, std::min(Day(), DaysInMonth(year, month))));
}

CalRedraw CalendarModel::MoveYears(int years) {
  int year = Year() + years;
  // Unlike MoveMonths this does not shorten the day: from 29 February 1996 a step to 1997 is
  // refused.
  if (year < 0 || year > kMaxYear || Day() > DaysInMonth(year, Month())) return kCalNothing;
  return GoTo(Date(year, Month(), Day()));
}

CalRedraw CalendarModel::SelectDay(int day) {
  if (day < 1 || day > DayCount()) return kCalNothing;
  return GoTo(Date(Year(), Month(), day));
}

std::string CalendarModel::Title() const { return MonthWord(Month(), 8) + " " + std::to_string(Year()); }

std::string CalendarModel::YearText(int delta) const {
  int year = Year() + delta;
  return year < 0 || year > kMaxYear ? std::string() : std::to_string(year);
}

std::string CalendarModel::MonthText(int delta) const {
  // The remainder of a negative number is negative in C++, so 12 is added before the second one:
  // January with delta -1 goes from -1 to 11, month 12.
  int month = ((Month() - 1 + delta) % 12 + 12) % 12 + 1;
  return MonthWord(month, 7);
}

std::string CalendarModel::GoToText() const {
  char text[40];
  shown_.Format(0, sizeof text, text);
  return text;
}

// The date type reads a text without digits as its base; here such a text
// must be a word such as "today" to count as a date.
bool CalendarModel::ParseGoTo(const char* text, Date& out) const {
  if (text == nullptr) return false;
  Date word;
  if (std::strpbrk(text, "0123456789") == nullptr && !word.ParseWord(text)) return false;
  Date date = shown_;
  if (!date.Parse(text, shown_) || date.IsEmpty()) return false;
  // Written only on success; a rejected text leaves the caller's date as it was.
  out = date;
  return true;
}
