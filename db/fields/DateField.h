// DateField: a Date value (type 4) stored as day (8 bits), month (8 bits)
// and year (16 bits); null when all four bytes are 0. Typed text is parsed
// against the day the program started; output uses one of the eleven
// display formats.
#pragma once

#include "db/fields/Field.h"

class DateField : public Field {
 public:
  using Field::Field;

  int IsA() const override { return kClassDateField; }
  const char* NameOf() const override { return "Date Field"; }
  int IsNull() const override;
  void SetNull() override;
  int GetText(char* buffer, int size) const override;
  // Text that is no date answers kFieldMissing and keeps the value.
  int SetText(const char* text) override;
  int GetDate(Date& out) const override;
  int SetDate(const Date& date) override;
  int CheckRange(DataDictionary& dictionary) override;
  void SetDateFormat(int format) override;
  int GetDateFormat() const { return format_; }
  // The other Field's four value bytes are read as a date whatever its
  // type. With the comparison option set only month and day count.
  int Compare(const Field& other) const override;
  int IsEqual(const Field& other) const override { return Compare(other) == 0; }
  int IsNotEqual(const Field& other) const override { return Compare(other) != 0; }
  int IsGreater(const Field& other) const override { return Compare(other) > 0; }
  int IsLess(const Field& other) const override { return Compare(other) < 0; }
  int IsGreaterOrEqual(const Field& other) const override { return Compare(other) >= 0; }
  int IsLessOrEqual(const Field& other) const override { return Compare(other) <= 0; }

  // The base of relative words and missing parts of typed dates.
  static const Date& ProgramStartDate();

 private:
  int format_ = 0;
};
