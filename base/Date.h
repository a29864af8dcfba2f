// Date: a calendar date (day, month, full year 0 to 9999) with the parsing
// of typed dates, the words "today", "tomorrow", "yesterday" and the weekday
// names, and the eleven display formats of date fields, the calendar and
// the data exchange template. All fields 0 is the empty date (no value).
//
// Validation accepts 29 February in every year, as typed dates and stored
// values always have; stepping and weekdays follow the Gregorian calendar
// for every year from 0 to 9999.
#pragma once

#include <cstdint>

// Relative codes for Set (as the year) and SetRelative.
constexpr int kDateToday = -1;
constexpr int kDateYesterday = -2;
constexpr int kDateTomorrow = -3;
constexpr int kDateNextWeekday = -4;  // SetRelative only, with a weekday 1 to 7

constexpr int kDateFormatCount = 11;

class Date {
 public:
  Date() = default;
  Date(int year, int month, int day);
  explicit Date(const char* text);

  // A year of kDateToday, kDateYesterday or kDateTomorrow sets that day and
  // succeeds. Otherwise stores the date only when it is valid.
  bool Set(int year, int month, int day);
  void SetToday();
  // Parse with the empty date as base.
  bool SetText(const char* text);
  // Parses a typed date: a relative word, or up to three groups of digits
  // (month, day, year) split by any other characters; missing parts come
  // from `base`. Two-digit years 0 to 19 are 20xx, 20 to 99 are 19xx; a year
  // of three or more digits is taken as typed. Fails, leaving the date
  // unchanged, for anything that is no valid date.
  bool Parse(const char* text, const Date& base);
  // "tod", "tom", "yes" or the first three letters of a weekday name, in any
  // case, at the start of the text.
  bool ParseWord(const char* text);
  // Today, yesterday, tomorrow, or (kDateNextWeekday) the first date after
  // today that falls on `weekday` (1 Monday to 7 Sunday).
  bool SetRelative(int code, int weekday);

  // Step one day and answer the new value. The empty date, and a step that
  // would leave the years 0 to 9999, change nothing.
  Date NextDay();
  Date PrevDay();

  // 1 Monday to 7 Sunday; 0 for the empty date.
  int Weekday() const;

  // Writes display format 0 to 10 into `out`, at most size - 1 characters
  // and a NUL; the empty date and other format numbers give the empty text.
  // Format 0 reads back as the same date: its year has two digits only
  // where Parse takes them to mean that year (1920 to 2019).
  void Format(int format, int size, char* out) const;

  bool IsEqual(const Date& other) const;
  bool IsAfter(const Date& other) const;
  bool IsBefore(const Date& other) const;

  bool IsEmpty() const { return day_ == 0 && month_ == 0 && year_ == 0; }
  int Day() const { return day_; }
  int Month() const { return month_; }
  int Year() const { return year_; }

 private:
  static bool IsValid(int year, int month, int day);
  int Key() const;

  uint8_t day_ = 0;
  uint8_t month_ = 0;
  int16_t year_ = 0;
};
