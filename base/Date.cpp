/*
 * Turns typed text into a date, steps it day by day, compares it and prints it. Parse tries
 * ParseWord first and then splits the text into groups of digits; a matched word ends in
 * SetRelative, which starts from the current local day and walks with NextDay or PrevDay.
 * Validation uses a month table that gives February 29 days, so the stepping methods correct for
 * common years themselves. Fields are stored from outside values only after IsValid has accepted
 * them.
 */
#include "base/Date.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Days of each month as validation sees them: 29 February is always allowed.
const int kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

const char kMonthAbbrev[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char kMonthName[12][10] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
// Indexed by what Weekday answers, 1 to 7; entry 0 stands for no valid date.
const char kWeekdayName[8][10] = {"",         "Monday", "Tuesday",  "Wednesday",
                                  "Thursday", "Friday", "Saturday", "Sunday"};

// Relative words, matched by their first three letters, in this order.
struct Word {
  // Must have at least three letters, since ParseWord compares exactly three.
  const char* text;
  int code;
  int weekday;
};
const Word kWords[] = {
    {"today", kDateToday, 0},          {"tomorrow", kDateTomorrow, 0},   {"yesterday", kDateYesterday, 0},
    {"Monday", kDateNextWeekday, 1},   {"Tuesday", kDateNextWeekday, 2}, {"Wednesday", kDateNextWeekday, 3},
    {"Thursday", kDateNextWeekday, 4}, {"Friday", kDateNextWeekday, 5},  {"Saturday", kDateNextWeekday, 6},
    {"Sunday", kDateNextWeekday, 7},
};

constexpr int kMaxYear = 9999;
// A typed group above this can be no day, month or year: refuse it rather
// than let it wrap into one.
constexpr int kMaxGroup = 9999;
// A full date such as 12/31/1999 takes 10 characters. Words are tried before this limit applies,
// so "Wednesday next week" still matches.
constexpr size_t kMaxTextLength = 11;

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Days from 1 January 1970 in the proleptic Gregorian calendar.
long DaysFromCivil(int year, int month, int day) {
  // Counts years from March, so January and February belong to the year before and the leap day
  // falls at the end of a year.
  year -= month <= 2;
  // Rounds down for negative years too: January of year 0 becomes year -1 and so era -1.
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yearOfEra = year - era * 400;
  // The 153 / 5 term gives the days before a month counted from March: 0 for March, (153 + 2) / 5
  // = 31 for April.
  const long dayOfYear = (153L * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days. For 1 January 1970 the era is 4 and dayOfEra is 135080,
  // so 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// An invalid date leaves the fields at 0, which is the empty date.
Date::Date(int year, int month, int day) { Set(year, month, day); }

Date::Date(const char* text) { SetText(text); }

bool Date::IsValid(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= kMonthDays[month - 1] && year >= 0 &&
         year <= kMaxYear;
}

bool Date::Set(int year, int month, int day) {
  // The codes are negative, so they cannot clash with a valid year; month and day are ignored for
  // them.
  if (year == kDateToday || year == kDateYesterday || year == kDateTomorrow) {
    SetRelative(year, 0);
    return true;
  }
  if (!IsValid(year, month, day)) return false;
  day_ = static_cast<uint8_t>(day);
  month_ = static_cast<uint8_t>(month);
  year_ = static_cast<int16_t>(year);
  return true;
}

// Takes the day in the local time zone. tm_mon counts from 0 and tm_year from 1900, hence the
// additions.
void Date::SetToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  day_ = static_cast<uint8_t>(local.tm_mday);
  month_ = static_cast<uint8_t>(local.tm_mon + 1);
  year_ = static_cast<int16_t>(local.tm_year + 1900);
}

// An empty base has no parts to lend, so text made of digits needs all three groups.
bool Date::SetText(const char* text) { return Parse(text, Date()); }

bool Date::Parse(const char* text, const Date& base) {
  if (text == nullptr) return false;
  // Empty text succeeds and clears the date, whatever the base is.
  if (text[0] == '\0') {
    *this = Date();
    return true;
  }
  if (ParseWord(text)) return true;
  if (std::strlen(text) > kMaxTextLength) return false;

  int group[3] = {0, 0, 0};
  int groups = 0;
  int yearDigits = 0;
  bool inGroup = false;
  for (const char* p = text; *p != '\0'; ++p) {
    // A blank does not end a group: "1 2/3/99" reads as 12, 3 and 99. Other non-digits do end it.
    if (IsSpace(*p)) continue;
    if (!IsDigit(*p)) {
      inGroup = false;
      continue;
    }
    if (!inGroup) {
      // A fourth group ends the scan; the rest of the text is ignored.
      if (groups == 3) break;
      ++groups;
      inGroup = true;
    }
    int& value = group[groups - 1];
    value = value * 10 + (*p - '0');
    if (value > kMaxGroup) return false;
    // Counts typed digits, not the value, so "05" can become 2005 while "0005" stays year 5.
    if (groups == 3) ++yearDigits;
  }

  // With a base that is not empty, even text without digits passes here and yields the base date.
  if (groups < 3 && base.IsEmpty()) return false;
  int year = base.year_;
  if (groups == 3) {
    year = group[2];
    if (yearDigits <= 2) year += year < 20 ? 2000 : 1900;
  }
  int month = base.month_;
  int day = base.day_;
  // One group alone is the day: "15" on a base of 3/7/2001 gives 3/15/2001. Two groups are month
  // and day.
  if (groups >= 2) {
    month = group[0];
    day = group[1];
  } else if (groups == 1) {
    day = group[0];
  }
  if (!IsValid(year, month, day)) return false;
  day_ = static_cast<uint8_t>(day);
  month_ = static_cast<uint8_t>(month);
  year_ = static_cast<int16_t>(year);
  return true;
}

// Only the first three letters count, so "Tuesday", "tue" and "Tuesxyz" all match. A text that
// matches nothing leaves the date as it was.
bool Date::ParseWord(const char* text) {
  if (text == nullptr || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  if (std::strlen(text) < 3) return false;
  for (const Word& word : kWords) {
    bool match = true;
    for (int i = 0; i < 3 && match; ++i)
      match = std::tolower(static_cast<unsigned char>(text[i])) ==
              std::tolower(static_cast<unsigned char>(word.text[i]));
    if (match) return SetRelative(word.code, word.weekday);
  }
  return false;
}

bool Date::SetRelative(int code, int weekday) {
  // SetToday overwrites the fields before the code is checked; this copy brings them back when the
  // code or weekday is unknown.
  Date old = *this;
  SetToday();
  switch (code) {
    case kDateToday:
      return true;
    case kDateTomorrow:
      NextDay();
      return true;
    case kDateYesterday:
      PrevDay();
      return true;
    case kDateNextWeekday:
      // Any other weekday would never be reached.
      if (weekday >= 1 && weekday <= 7) {
        // Steps before it tests, so asking for Monday on a Monday gives the day one week later.
        do NextDay();
        while (Weekday() != weekday);
        return true;
      }
      break;
  }
  *this = old;
  return false;
}

// Changes this object and also returns a copy of the result.
Date Date::NextDay() {
  if (!IsValid(year_, month_, day_) || (year_ == kMaxYear && month_ == 12 && day_ == 31)) return *this;
  // In a common year, 28 February first becomes 29, so the increment gives 30, passes the table's
  // 29 and rolls over to 1 March.
  if (month_ == 2 && day_ == 28 && !IsLeapYear(year_)) day_ = 29;
  ++day_;
  if (day_ > kMonthDays[month_ - 1]) {
    day_ = 1;
    if (++month_ > 12) {
      month_ = 1;
      ++year_;
    }
  }
  return *this;
}

Date Date::PrevDay() {
  if (!IsValid(year_, month_, day_) || (year_ == 0 && month_ == 1 && day_ == 1)) return *this;
  // In a common year, 1 March steps back as if from 29 February, so the decrement lands on 28.
  if (month_ == 3 && day_ == 1 && !IsLeapYear(year_)) {
    month_ = 2;
    day_ = 29;
  }
  if (day_ > 1) {
    --day_;
  } else {
    if (--month_ < 1) {
      month_ = 12;
      --year_;
    }
    // For 1 March of a leap year this gives 29 February.
    day_ = static_cast<uint8_t>(kMonthDays[month_ - 1]);
  }
  return *this;
}

int Date::Weekday() const {
  if (!IsValid(year_, month_, day_)) return 0;
  // Negative before 1970, hence the double remainder below: 31 December 1969 is -1, (-1 + 3) % 7 =
  // 2, and the answer is 3, Wednesday. A 29 February in a common year counts like 1 March.
  long days = DaysFromCivil(year_, month_, day_);
  // 1 January 1970 was a Thursday.
  long fromMonday = ((days + 3) % 7 + 7) % 7;
  return static_cast<int>(fromMonday) + 1;
}

void Date::Format(int format, int size, char* out) const {
  if (out == nullptr || size <= 0) return;
  // Set first, so that each early return below leaves an empty text.
  out[0] = '\0';
  if (IsEmpty() || format < 0 || format >= kDateFormatCount) return;
  if (month_ < 1 || month_ > 12) return;
  const int year = year_;
  const int yy = year % 100;
  const int month = month_;
  const int day = day_;
  char text[64];
  switch (format) {
    case 0:
      // The text of an edit box, read back by Parse: a year whose two digits
      // would read as another century keeps all its digits.
      if (year == yy + (yy < 20 ? 2000 : 1900))
        std::snprintf(text, sizeof text, "%2d/%2d/%2d", month, day, yy);
      else
        std::snprintf(text, sizeof text, "%2d/%2d/%04d", month, day, year);
      break;
    case 1:
      std::snprintf(text, sizeof text, "%2d%2d%2d", yy, month, day);
      break;
    case 2:
      std::snprintf(text, sizeof text, "%4d%2d%2d", year, month, day);
      break;
    case 3:
      std::snprintf(text, sizeof text, "%2d%2d%2d", month, day, yy);
      break;
    case 4:
      std::snprintf(text, sizeof text, "%2d%2d%4d", month, day, year);
      break;
    case 5:
      std::snprintf(text, sizeof text, "%2d%2d%2d", day, month, yy);
      break;
    case 6:
      std::snprintf(text, sizeof text, "%2d%2d%4d", day, month, year);
      break;
    case 7:
      std::snprintf(text, sizeof text, "%s %d, %d", kMonthAbbrev[month - 1], day, year);
      break;
    case 8:
      std::snprintf(text, sizeof text, "%s %d, %d", kMonthName[month - 1], day, year);
      break;
    case 9:
      std::snprintf(text, sizeof text, "%s %s %2d, %d", kWeekdayName[Weekday()], kMonthName[month - 1], day,
                    year);
      break;
    default:
      std::snprintf(text, sizeof text, "%2d %s %d", day, kMonthAbbrev[month - 1], year);
      break;
  }
  // The numeric formats were padded with blanks to keep their columns; here the blanks become
  // zeros. Format 2 turns "2005 1 2" into "20050102".
  if (format >= 1 && format <= 6)
    for (char* p = text; *p != '\0'; ++p)
      if (*p == ' ') *p = '0';
  size_t n = std::strlen(text);
  // The size includes the NUL, so a longer text is cut: a size of 6 keeps 5 characters.
  if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
  std::memcpy(out, text, n);
  out[n] = '\0';
}

// Gives year, month and day their own decimal places, so number order is date order: 2 March 2001
// is 20010302. The empty date is 0 and sorts before every valid one.
int Date::Key() const { return year_ * 10000 + month_ * 100 + day_; }

bool Date::IsEqual(const Date& other) const { return Key() == other.Key(); }
bool Date::IsAfter(const Date& other) const { return Key() > other.Key(); }
bool Date::IsBefore(const Date& other) const { return Key() < other.Key(); }
