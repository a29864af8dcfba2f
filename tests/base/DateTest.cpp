/*
 * Tests a calendar date that can also be empty: parsing of typed text and words, validation,
 * stepping by days, weekdays, display formats and ordering. Most tests walk a table of cases and
 * name the failing one in the message. Failure cases start from 7 June 2001, a date none of the
 * inputs means, to prove that a refused input leaves the old date alone. Tests of relative dates
 * work out their expected values from the current day.
 */
#include "base/Date.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Ymd {
  int year, month, day;
};

::testing::AssertionResult Is(const Date& d, Ymd want) {
  // Compares the three parts itself instead of using IsEqual, so a fault in that method cannot
  // hide a wrong date.
  if (d.Year() == want.year && d.Month() == want.month && d.Day() == want.day)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << d.Year() << "-" << d.Month() << "-" << d.Day() << " instead of "
                                       << want.year << "-" << want.month << "-" << want.day;
}

std::string Formatted(const Date& d, int format, int size = 64) {
  // The marker text tells a Format that wrote an empty string from one that wrote nothing. The
  // size passed must not exceed the 64 bytes of this array.
  char out[64] = "untouched";
  d.Format(format, size, out);
  return out;
}

Date Today() {
  Date d;
  d.SetToday();
  return d;
}

// Days from `from` forward to `to`, by stepping; -1 beyond a week.
int DaysUntil(Date from, const Date& to) {
  // The range includes 7 because a weekday word naming today's weekday means a week ahead. The
  // date is taken by value, so stepping leaves the caller's copy alone.
  for (int n = 0; n <= 7; ++n) {
    if (from.IsEqual(to)) return n;
    from.NextDay();
  }
  return -1;
}

}  // namespace

// One- and two-digit years 0 to 19 fall in the 2000s and 20 to 99 in the 1900s, so "19" is 2019
// but "20" is 1920. Parts left out come from the base date: "7" on a base of 3 March 1994 gives 7
// March 1994, while an empty base has nothing to lend and the text is refused. The number of
// digits counts too: "0" is the year 2000 but "000" is the year 0. February is allowed 29 days in
// any year.
TEST(Date, ParsesTypedDates) {
  const Date none;
  const Date base(1994, 3, 3);
  struct Case {
    const char* text;
    const Date* base;
    bool ok;
    Ymd want;
  } cases[] = {
      {"12/25/95", &none, true, {1995, 12, 25}},
      {"12-25-95", &none, true, {1995, 12, 25}},
      {"12.25.95", &none, true, {1995, 12, 25}},
      {"1/2/19", &none, true, {2019, 1, 2}},
      {"1/2/20", &none, true, {1920, 1, 2}},
      {"1/2/5", &none, true, {2005, 1, 2}},
      {"12/25", &none, false, {}},
      {"12/25", &base, true, {1994, 12, 25}},
      {"7", &base, true, {1994, 3, 7}},
      {"   ", &base, true, {1994, 3, 3}},
      {"   ", &none, false, {}},
      {"2/29/95", &none, true, {1995, 2, 29}},
      {"2/30/95", &none, false, {}},
      {"13/1/95", &none, false, {}},
      {"0/1/95", &none, false, {}},
      {"1/0/95", &none, false, {}},
      {"12 / 25 / 95", &none, false, {}},  // 12 characters: refused before the scan
      {"12 /25/ 95", &none, true, {1995, 12, 25}},
      {"1/2/3/4", &none, true, {2003, 1, 2}},  // a fourth group stops the scan
      {"x1y2z95", &none, true, {1995, 1, 2}},
      // Years of three or more digits are taken as typed.
      {"1/5/1995", &none, true, {1995, 1, 5}},
      {"1/5/123", &none, true, {123, 1, 5}},
      {"1/5/005", &none, true, {5, 1, 5}},
      {"12/31/9999", &none, true, {9999, 12, 31}},
      {"1/1/0", &none, true, {2000, 1, 1}},
      {"1/1/000", &none, true, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    Date d(2001, 6, 7);
    EXPECT_EQ(c.ok, d.Parse(c.text, *c.base)) << c.text;
    EXPECT_TRUE(Is(d, c.ok ? c.want : Ymd{2001, 6, 7})) << c.text;
  }
}

// Digits were gathered into a 16-bit group that wrapped, so 65561 became 25
// and a mistyped date was taken for another one.
TEST(Date, NumbersTooLargeForADateAreRefusedNotWrapped) {
  const Date base(1994, 3, 3);
  // 65537 cut to 16 bits would be 1, a valid day of the base month. "12 25 95" is here because
  // blanks do not separate groups, whereas the slashes, dots, dashes and letters of the previous
  // test do.
  for (const char* text : {"1/65561/95", "65537", "1/1/10000", "1/1/65536", "12 25 95", "99999999999"}) {
    Date d(2001, 6, 7);
    EXPECT_FALSE(d.Parse(text, base)) << text;
    EXPECT_TRUE(Is(d, {2001, 6, 7})) << text;
  }
}

TEST(Date, EmptyAndNullTexts) {
  Date d(2001, 6, 7);
  // Null is refused and keeps the date, while the empty text below is a valid way to clear it.
  EXPECT_FALSE(d.Parse(nullptr, Date()));
  EXPECT_TRUE(Is(d, {2001, 6, 7}));
  EXPECT_TRUE(d.SetText(""));
  EXPECT_TRUE(d.IsEmpty());
  EXPECT_EQ("", Formatted(d, 9));
}

TEST(Date, RelativeWords) {
  Date today = Today();
  Date tomorrow = today;
  tomorrow.NextDay();
  Date yesterday = today;
  yesterday.PrevDay();
  // The first three letters decide, in either case, and what follows them is not checked: "TODAYS"
  // still means today.
  struct Case {
    const char* text;
    const Date* want;
  } cases[] = {
      {"tod", &today},         {"Today", &today},   {"TODAYS", &today},        {"tom", &tomorrow},
      {"Tomorrow", &tomorrow}, {"yes", &yesterday}, {"YESTERDAY", &yesterday},
  };
  for (const Case& c : cases) {
    Date d;
    ASSERT_TRUE(d.SetText(c.text)) << c.text;
    EXPECT_TRUE(d.IsEqual(*c.want)) << c.text;
  }
  EXPECT_TRUE(Date("tod").IsEqual(today));
}

TEST(Date, WeekdayWordsGiveTheNextSuchDayAfterToday) {
  const Date today = Today();
  const char* words[] = {"mon", "TUESDAY", "Wed", "thu", "fri", "sat", "sunday"};
  // Weekdays count from Monday as 1 to Sunday as 7, so the word for a weekday stands at index
  // weekday - 1.
  for (int weekday = 1; weekday <= 7; ++weekday) {
    Date d;
    ASSERT_TRUE(d.SetText(words[weekday - 1])) << words[weekday - 1];
    EXPECT_EQ(weekday, d.Weekday()) << words[weekday - 1];
    int days = DaysUntil(today, d);
    // Strictly after today: a week ahead when today is that weekday.
    EXPECT_EQ(today.Weekday() == weekday ? 7 : (weekday - today.Weekday() + 7) % 7, days)
        << words[weekday - 1];
  }
}

TEST(Date, WordsNeedThreeMatchingLetters) {
  // Two letters are too few, "tox" differs in its third, and "1tod" shows that the word must start
  // the text.
  for (const char* text : {"mo", "to", "tox", "xyz", "1tod"}) {
    Date d(2001, 6, 7);
    EXPECT_FALSE(d.ParseWord(text)) << text;
    EXPECT_TRUE(Is(d, {2001, 6, 7})) << text;
  }
}

// A weekday outside 1 to 7 was never reached and stepping went on forever.
TEST(Date, SetRelativeRefusesUnknownCodesAndWeekdays) {
  Date d(2001, 6, 7);
  // 0 and 8 lie just outside the valid weekdays. The two calls after them pass codes that are not
  // relative codes at all.
  EXPECT_FALSE(d.SetRelative(kDateNextWeekday, 0));
  EXPECT_FALSE(d.SetRelative(kDateNextWeekday, 8));
  EXPECT_FALSE(d.SetRelative(-5, 1));
  EXPECT_FALSE(d.SetRelative(0, 0));
  EXPECT_TRUE(Is(d, {2001, 6, 7}));
}

TEST(Date, SetValidatesOrTakesARelativeCode) {
  Date d(2001, 6, 7);
  // The negative years are neither real years nor known relative codes, so they must fail like a
  // bad month or day.
  for (Ymd bad : {Ymd{2001, 13, 1}, Ymd{2001, 0, 1}, Ymd{2001, 4, 31}, Ymd{2001, 1, 0}, Ymd{10000, 1, 1},
                  Ymd{-4, 1, 1}, Ymd{-7, 1, 1}}) {
    EXPECT_FALSE(d.Set(bad.year, bad.month, bad.day)) << bad.year << "-" << bad.month;
    EXPECT_TRUE(Is(d, {2001, 6, 7}));
  }
  EXPECT_TRUE(d.Set(1995, 2, 29));
  // With a relative code in the place of the year, the month and day are ignored, even impossible
  // ones.
  EXPECT_TRUE(d.Set(kDateYesterday, 99, 99));
  Date yesterday = Today();
  yesterday.PrevDay();
  EXPECT_TRUE(d.IsEqual(yesterday));
  // Three zeros make the empty date. Year 0 itself is valid, as 1 January of year 0 is used as a
  // real date elsewhere.
  EXPECT_TRUE(Date(0, 0, 0).IsEmpty());
}

TEST(Date, StepsAcrossMonthsYearsAndCenturies) {
  struct Case {
    Ymd from;
    bool forward;
    Ymd to;
  } cases[] = {
      {{1995, 2, 28}, true, {1995, 3, 1}},
      {{1996, 2, 28}, true, {1996, 2, 29}},
      {{1996, 2, 29}, true, {1996, 3, 1}},
      {{1995, 2, 29}, true, {1995, 3, 1}},  // accepted by validation, stepped out of
      {{1995, 12, 31}, true, {1996, 1, 1}},
      {{1995, 4, 30}, true, {1995, 5, 1}},
      {{2000, 2, 28}, true, {2000, 2, 29}},
      {{2100, 2, 28}, true, {2100, 3, 1}},  // no 29 February in 2100
      {{1900, 2, 28}, true, {1900, 3, 1}},
      {{1995, 3, 1}, false, {1995, 2, 28}},
      {{1996, 3, 1}, false, {1996, 2, 29}},
      {{2100, 3, 1}, false, {2100, 2, 28}},
      {{2000, 3, 1}, false, {2000, 2, 29}},
      {{1996, 1, 1}, false, {1995, 12, 31}},
      {{1995, 5, 1}, false, {1995, 4, 30}},
      {{9999, 12, 31}, true, {9999, 12, 31}},  // the last day stays
      {{0, 1, 1}, false, {0, 1, 1}},           // so does the first
  };
  for (const Case& c : cases) {
    Date d(c.from.year, c.from.month, c.from.day);
    // A step changes the object and also returns the new date, so both are checked.
    Date answer = c.forward ? d.NextDay() : d.PrevDay();
    EXPECT_TRUE(Is(d, c.to)) << c.from.year << "-" << c.from.month << "-" << c.from.day;
    EXPECT_TRUE(answer.IsEqual(d));
  }
  // An empty date has no neighbours: stepping either way leaves it empty.
  Date empty;
  empty.NextDay();
  empty.PrevDay();
  EXPECT_TRUE(empty.IsEmpty());
}

// The Gregorian rules are applied backwards without a break. 1 January of year 1 is a Monday, and
// year 0 is a leap year of 366 days, or 52 weeks and 2 days, so it starts two weekdays earlier, on
// a Saturday (6).
TEST(Date, WeekdaysOfKnownDates) {
  struct Case {
    Ymd date;
    int weekday;
  } cases[] = {
      {{1995, 1, 5}, 4}, {{1996, 1, 1}, 1},  {{1900, 1, 1}, 1},   {{1925, 2, 28}, 6},
      {{2000, 1, 1}, 6}, {{2000, 2, 29}, 2}, {{2099, 12, 31}, 4}, {{2100, 3, 1}, 1},
      {{1776, 7, 4}, 4}, {{1, 1, 1}, 1},     {{0, 1, 1}, 6},      {{9999, 12, 31}, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.weekday, Date(c.date.year, c.date.month, c.date.day).Weekday())
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
  // 0 is no weekday and marks the empty date.
  EXPECT_EQ(0, Date().Weekday());
}

// Stepping from the first day the parser accepts to the last must pass the
// Gregorian days of 10000 years (3652425, of which 2425 leap days) and keep
// the weekday in step the whole way.
TEST(Date, EveryDayFromYear0To9999StaysInStep) {
  Date d(0, 1, 1);
  int weekday = d.Weekday();
  long days = 0;
  while (!(d.Year() == 9999 && d.Month() == 12 && d.Day() == 31)) {
    d.NextDay();
    ++days;
    // Moves to the next weekday and wraps after Sunday: 3 becomes 4, 7 becomes 1.
    weekday = weekday % 7 + 1;
    ASSERT_EQ(weekday, d.Weekday()) << d.Year() << "-" << d.Month() << "-" << d.Day();
  }
  // The leap days are 2500 - 100 + 25 = 2425. One is subtracted because going from the first day
  // to the last takes one step fewer than there are days.
  EXPECT_EQ(10000L * 365 + 2425 - 1, days);
  while (!(d.Year() == 0 && d.Month() == 1 && d.Day() == 1)) {
    d.PrevDay();
    --days;
  }
  // The way back must take exactly as many steps, so PrevDay undoes NextDay across the whole
  // range.
  EXPECT_EQ(0, days);
}

// Format 0 pads month, day and year with blanks, so 2005 ends in " 5", while the all-digit formats
// pad with zeros. Formats 9 and 10 pad the day with a blank; 7 and 8 do not. Numbers outside 0 to
// 10 give an empty string, not an untouched buffer.
TEST(Date, DisplayFormats) {
  const Date jan5(1995, 1, 5);
  const Date y2005(2005, 1, 5);
  const Date dec31(1999, 12, 31);
  struct Case {
    const Date* date;
    int format;
    const char* want;
  } cases[] = {
      {&jan5, 0, " 1/ 5/95"},
      {&jan5, 1, "950105"},
      {&jan5, 2, "19950105"},
      {&jan5, 3, "010595"},
      {&jan5, 4, "01051995"},
      {&jan5, 5, "050195"},
      {&jan5, 6, "05011995"},
      {&jan5, 7, "Jan 5, 1995"},
      {&jan5, 8, "January 5, 1995"},
      {&jan5, 9, "Thursday January  5, 1995"},
      {&jan5, 10, " 5 Jan 1995"},
      {&y2005, 0, " 1/ 5/ 5"},
      {&y2005, 1, "050105"},
      {&dec31, 0, "12/31/99"},
      {&dec31, 9, "Friday December 31, 1999"},
      {&dec31, 10, "31 Dec 1999"},
      {&jan5, -1, ""},
      {&jan5, 11, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.want, Formatted(*c.date, c.format)) << c.format;
}

// Regression: a date of 2026 chosen in the calendar was written "12/28/26"
// into its box, which reads back as 1926, the date then stored.
TEST(Date, FormatZeroReadsBackAsTheSameDate) {
  // Two digits are enough for 1920 to 2019, the years the parser gives back for them. Other years
  // need four: the year 20 is written "0020", since "20" would come back as 1920.
  struct Case {
    Date date;
    const char* want;
  } cases[] = {
      {Date(1920, 3, 4), " 3/ 4/20"},   {Date(2019, 12, 31), "12/31/19"},  {Date(2026, 12, 28), "12/28/2026"},
      {Date(2020, 1, 1), " 1/ 1/2020"}, {Date(1919, 6, 30), " 6/30/1919"}, {Date(1850, 2, 1), " 2/ 1/1850"},
      {Date(20, 7, 4), " 7/ 4/0020"},
  };
  for (const Case& c : cases) {
    const std::string text = Formatted(c.date, 0);
    EXPECT_EQ(c.want, text) << c.date.Year();
    Date back;
    ASSERT_TRUE(back.SetText(text.c_str())) << text;
    EXPECT_TRUE(back.IsEqual(c.date)) << text;
  }
}

TEST(Date, FormatKeepsToTheBuffer) {
  const Date jan5(1995, 1, 5);
  // The size counts the null: five bytes hold "Janu", one byte holds an empty string, and with a
  // size of zero nothing is written.
  EXPECT_EQ("Janu", Formatted(jan5, 8, 5));
  EXPECT_EQ("", Formatted(jan5, 8, 1));
  EXPECT_EQ("untouched", Formatted(jan5, 8, 0));
}

TEST(Date, ComparesByYearThenMonthThenDay) {
  struct Case {
    Ymd a, b;
    int order;  // -1 a before b, 0 equal, 1 a after b
  } cases[] = {
      {{1995, 1, 5}, {1995, 1, 5}, 0},    {{1995, 1, 5}, {1995, 1, 6}, -1},  {{1995, 2, 1}, {1995, 1, 31}, 1},
      {{1994, 12, 31}, {1995, 1, 1}, -1}, {{2000, 1, 1}, {1999, 12, 31}, 1}, {{0, 12, 31}, {1, 1, 1}, -1},
  };
  for (const Case& c : cases) {
    // 1 February against 31 January shows that the month outweighs the day, although 1 is less
    // than 31.
    Date a(c.a.year, c.a.month, c.a.day), b(c.b.year, c.b.month, c.b.day);
    EXPECT_EQ(c.order == 0, a.IsEqual(b));
    EXPECT_EQ(c.order < 0, a.IsBefore(b));
    EXPECT_EQ(c.order > 0, a.IsAfter(b));
  }
  // The empty date sorts before even the first valid day.
  EXPECT_TRUE(Date().IsBefore(Date(0, 1, 1)));
}
